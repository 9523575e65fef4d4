/*
 * Lays out a current-account statement as a paged fixed-width text document, and reads its rows
 * and opening balance from the contacorrente table. MovimentosDaConta returns the period's rows
 * and SaldoAnteriorDaConta returns the balance before that period. MontaExtratoContaCorrente
 * passes the rows, with the balance carried in ExtratoParametros, to a single-use Extrato that
 * walks the rows once. Extrato keeps the current line and the page count as shared state: heading
 * resets the line to 9, rows and totals advance it, and a page break is taken only when the next
 * row comes.
 */
#include "finance/ExtratoContaCorrente.h"
#include "platform/ui/Format.h"

namespace {

const QString kMascara = QStringLiteral("###,##0.00");

class Extrato
{
public:
    explicit Extrato(const ExtratoParametros &p) : m_p(p), m_doc(95, 66, 12) { m_doc.setTransliterate(true); }

    // Walks the rows once in the order given, so the group breaks rely on equal tipo values being
    // next to each other; otherwise a group prints more than one subtotal.
    textprint::TextDocument build(const QList<MovimentoConta> &rows)
    {
        // subtotal restarts at each group break, while entradas, saidas and periodo run over the
        // whole statement.
        double subtotal = 0, entradas = 0, saidas = 0, periodo = 0;
        bool pageEnded = false;
        bool printed = false; // something on the current page
        for (int i = 0; i < rows.size(); ++i) {
            const MovimentoConta &m = rows.at(i);
            // A heading is printed before the first row and before the first row after a page
            // overflowed, never after the last row.
            if (!printed || pageEnded) {
                heading(false);
                pageEnded = false;
                printed = true;
            }
            subtotal += m.valor - m.debito;
            entradas += m.valor;
            saidas += m.debito;
            periodo += m.valor - m.debito;
            // Texts are cut to their columns; the amount keeps every digit.
            m_doc.field(m_line, 1, 38, ui::formatDate(m.data) + QStringLiteral("  ") + m.tipo);
            m_doc.field(m_line, 40, 41, m.fornecedor);
            // The amount column shows the credit for CREDITO rows (any case, surrounding spaces
            // ignored) and the debit otherwise, while the sums above always use both columns.
            m_doc.number(m_line, 82, m.tipos.trimmed().toUpper() == QLatin1String("CREDITO") ? m.valor : m.debito, kMascara);
            ++m_line;
            // A group closes on the last row or when the next row's tipo differs: a rule, the
            // absolute subtotal with C or D, then a blank line. Example: valor 0 and debito 150
            // prints 150,00 D.
            if (i + 1 == rows.size() || rows.at(i + 1).tipo != m.tipo) {
                m_doc.text(m_line, 82, QStringLiteral("-----------"));
                m_doc.text(m_line + 1, 69, QStringLiteral("SUB-TOTAL:"));
                m_doc.number(m_line + 1, 82, qAbs(subtotal), kMascara);
                m_doc.text(m_line + 1, 92, subtotal >= 0 ? QStringLiteral("C") : QStringLiteral("D"));
                subtotal = 0;
                m_line += 3;
            }
            if (m_line > 60)
                pageEnded = true;
        }
        // Totals.
        if (!printed || pageEnded || m_line > 54)
            heading(true);
        // The totals take up to seven lines from the cursor, which is why the closing heading
        // comes first when the cursor is past 54; with no rows at all, this heading is the only
        // one.
        const double dia = entradas - saidas;
        const double anterior = m_p.saldoAnterior ? m_p.valorSaldoAnterior : 0.0; // only when asked for
        // Example: with saldoAnterior on and 100, entradas 500 and saidas 200 give TOTAL DIA 300
        // and SALDO EM CAIXA 400 C.
        const double saldo = anterior + periodo;
        total(QStringLiteral("TOTAL ENTRADAS......:"), entradas, QStringLiteral("C"));
        total(QStringLiteral("TOTAL SAIDAS........:"), saidas, QStringLiteral("D"));
        total(QStringLiteral("TOTAL DIA...........:"), dia, QStringLiteral("D"));
        if (m_p.saldoAnterior)
            total(QStringLiteral("SALDO CAIXA ANTERIOR:"), m_p.valorSaldoAnterior,
                  m_p.valorSaldoAnterior >= 0 ? QStringLiteral("C") : QStringLiteral("D"));
        m_doc.text(m_line++, 82, QStringLiteral("-----------"));
        total(QStringLiteral("SALDO EM CAIXA......:"), saldo, saldo >= 0 ? QStringLiteral("C") : QStringLiteral("D"));
        return m_doc;
    }

private:
    void heading(bool totals)
    {
        if (m_pages > 0)
            m_doc.newPage();
        ++m_pages;
        const QString rule(95, QLatin1Char('='));
        const QString periodo = m_p.dataInicial + QStringLiteral(" a ") + m_p.dataFinal;
        m_doc.text(1, 1, rule);
        m_doc.text(2, 2, m_p.loja);
        m_doc.text(2, 81, QStringLiteral("Página: ") + ui::formatFloat(QStringLiteral("000000"), m_pages));
        m_doc.text(3, 2, (totals ? QStringLiteral("Fechamento de Caixa - Periodo: ") : QStringLiteral("Relatorio de Conta Corrente - Periodo: "))
                             + periodo);
        m_doc.text(3, 76, QStringLiteral("Emissao: ") + ui::formatDate(m_p.emissao));
        m_doc.text(4, 1, rule);
        m_doc.text(6, 1, rule);
        m_doc.text(7, 1, totals ? QStringLiteral("DATA        TIPO                       DESCRICAO                                       VALOR")
                                : QStringLiteral("DATA        GRUPO                      DESCRICAO                                       VALOR"));
        m_doc.text(8, 1, rule);
        m_line = 9;
    }
    // Prints one totals line at the cursor and advances it; the caller chooses the C or D marker.
    void total(const QString &label, double value, const QString &marker)
    {
        m_doc.text(m_line, 59, label);
        m_doc.number(m_line, 82, value, kMascara);
        m_doc.text(m_line, 92, marker);
        ++m_line;
    }

    ExtratoParametros m_p;
    textprint::TextDocument m_doc;
    int m_line = 9;
    int m_pages = 0;
};

} // namespace

// A fresh Extrato for each call, so the line and page state never carry over from one statement to
// the next.
textprint::TextDocument MontaExtratoContaCorrente(const QList<MovimentoConta> &movimentos, const ExtratoParametros &p)
{
    return Extrato(p).build(movimentos);
}

// Both dates are inclusive. Rows come ordered by tipos, date and fornecedor, and the columns map
// by position onto the fields of MovimentoConta.
QList<MovimentoConta> MovimentosDaConta(data::Connection &connection, const QDate &inicial, const QDate &final)
{
    QList<MovimentoConta> movimentos;
    QSqlQuery rows = connection.execute(QStringLiteral("select datalancamento, tipo, tipos, fornecedor, valor, debito "
                                                       "from contacorrente where datalancamento>=:mdatai and datalancamento<=:mdataf "
                                                       "order by tipos,datalancamento,fornecedor"),
                                        {{QStringLiteral("mdatai"), inicial}, {QStringLiteral("mdataf"), final}});
    while (rows.next())
        movimentos.push_back({rows.value(0).toDate(), rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString(),
                              rows.value(4).toDouble(), rows.value(5).toDouble()});
    return movimentos;
}

// Counts only rows strictly before antesDe; NULL amounts count as zero, and no rows give 0.
double SaldoAnteriorDaConta(data::Connection &connection, const QDate &antesDe)
{
    return connection
        .scalar(QStringLiteral("select COALESCE(SUM(COALESCE(valor,0) - COALESCE(debito,0)), 0) from contacorrente "
                               "where datalancamento<:mdatai"),
                {{QStringLiteral("mdatai"), antesDe}})
        .toDouble();
}

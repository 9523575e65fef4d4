/*
 * Lays out the reprint of a sale as a fixed-width text page. It prints a header with store, dates,
 * control number, client and employee, then one line per item and the total. Next come the payment
 * condition and, for a sale on credit, one line per instalment, then a signature line. All row
 * positions are worked out before drawing, because the page length is passed when the TextDocument
 * is built.
 */
#include "movements/Reimpressao.h"
#include "platform/ui/Format.h"

using textprint::Style;

namespace {
// The condition text that marks a cash sale. The match is exact, so any other text counts as a
// sale on credit.
const QString kAVista = QStringLiteral("VENDA À VISTA");
}

textprint::TextDocument MontaReimpressao(const VendaReimpressa &venda, const QString &loja, const QDate &hoje, const QString &hora)
{
    const bool aPrazo = venda.descParcela != kAVista;
    int recebimentos = 0;
    for (const VendaReimpressa::Recebimento &r : venda.recebimentos)
        if (r.descParcela != kAVista)
            ++recebimentos;
    // Items fill rows 14 to f - 1 and f is the rule after them. On credit, instalments start at f
    // + 7, after their heading at f + 5. Example: 3 items on credit give f = 17 and the first
    // instalment at 24. With 2 non-cash receivables, l = 26 and the page has 41 rows.
    const int f = 14 + int(venda.itens.size());
    const int primeiroRecebimento = aPrazo ? f + 7 : f + 5;
    const int l = primeiroRecebimento + recebimentos;

    textprint::TextDocument d(60, l + 15, 17);
    const QChar traco = QLatin1Char('-');
    d.centered(2, 28, loja, Style::Italic);
    d.centered(3, 28, QStringLiteral("Reimpressão de Notas"), Style::Italic);
    d.rule(4, traco);
    d.text(5, 1, QStringLiteral("Data da Emissão: ") + ui::formatDate(venda.data));
    d.text(6, 1, QStringLiteral("Data da Reimpressão: ") + ui::formatDate(hoje));
    d.centered(6, 45, QStringLiteral("Hora: ") + hora);
    d.text(7, 1, QStringLiteral("Nº.Controle: ") + ui::formatFloat(QStringLiteral("00000"), venda.codigoNota));
    d.rule(8, traco);
    d.text(9, 1, QStringLiteral("Cliente : ") + ui::formatFloat(QStringLiteral("0000"), venda.codigoCliente));
    d.centered(9, 30, QStringLiteral(" - : ") + venda.cliente);
    d.text(10, 1, QStringLiteral("Funcionario : ") + ui::formatFloat(QStringLiteral("0000"), venda.codigoFuncionario));
    d.rule(11, traco);
    d.text(12, 1, QStringLiteral("Qtd   Descrição do Produto            Pr.Unit.     Valor R$"));
    d.rule(13, traco);
    // Each line value is rounded to four decimals as an integer, and the total adds those
    // integers, so no floating error builds up. For example, 3 × 1.10 gives 33000, which prints as
    // 3.30.
    qint64 totalDecimilesimos = 0; // four decimals, summed exactly
    int linha = 14;
    for (const VendaReimpressa::Item &item : venda.itens) {
        const qint64 valor = std::llround(item.qt * item.preco * 10000.0);
        totalDecimilesimos += valor;
        d.number(linha, 1, item.qt, QStringLiteral("#####"));
        d.field(linha, 8, 31, item.produto);
        d.number(linha, 40, item.preco, QStringLiteral("##,##0.00"));
        d.number(linha, 48, double(valor) / 10000.0, QStringLiteral("##,##0.00"));
        ++linha;
    }
    d.rule(f, traco);
    d.text(f + 1, 1, QStringLiteral("Valor Nota R$"), Style::Italic);
    d.number(f + 1, 50, double(totalDecimilesimos) / 10000.0, QStringLiteral(",##0.00"), Style::Italic);
    d.rule(f + 2, traco);
    d.text(f + 3, 1, QStringLiteral("Condicao de Pagto.:") + venda.descParcela);
    if (aPrazo)
        d.text(f + 5, 1, QStringLiteral("Data de Vencimento        Parcela R$   Situacao"));
    linha = primeiroRecebimento;
    // Cash receivables are skipped here just as in the count above, so the rows filled end exactly
    // at l.
    for (const VendaReimpressa::Recebimento &r : venda.recebimentos) {
        if (r.descParcela == kAVista)
            continue;
        d.text(linha, 1, ui::formatDate(r.vencimento));
        d.number(linha, 25, r.valor, QStringLiteral("#,###,##0.00"));
        d.text(linha, 42, r.quitado ? QStringLiteral("Pago") : QStringLiteral("Aberto"));
        ++linha;
    }
    d.rule(l + 1, traco);
    d.text(l + 4, 1, QString(57, QLatin1Char('_')));
    d.text(l + 5, 1, QStringLiteral("                  Assinatura do Funcionario"));
    // Writing on row l + 15 makes the printed page reach the length the document was created with.
    d.text(l + 15, 1, QStringLiteral(" "));
    return d;
}

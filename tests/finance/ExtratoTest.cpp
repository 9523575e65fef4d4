/*
 * Checks the text layout MontaExtratoContaCorrente builds from a list of account movements:
 * 66-line pages with a ruled heading, rows grouped under a dashed rule and a SUB-TOTAL line, then
 * a block of totals ending in the balance. Helpers build the report parameters and the rows, and
 * at places a text at a 1-based column of a 95-character line so that expected lines can be
 * written by column. The tests cover one group, debit groups with a negative day, no rows, page
 * breaks, and amounts or texts wider than their fields.
 */
#include "finance/ExtratoContaCorrente.h"
#include <gtest/gtest.h>

namespace {

// Report parameters for November 2026. saldoAnterior decides whether the previous-balance line is
// printed, whatever anterior holds.
ExtratoParametros parametros(bool saldoAnterior = true, double anterior = 0)
{
    ExtratoParametros p;
    p.loja = QStringLiteral("OTICA E FOTO VISÃO CLARA");
    p.dataInicial = QStringLiteral("01/11/2026");
    p.dataFinal = QStringLiteral("30/11/2026");
    p.emissao = QDate(2026, 12, 11);
    p.saldoAnterior = saldoAnterior;
    p.valorSaldoAnterior = anterior;
    return p;
}

// Builds a row on the given day of November 2026. The tests expect valor to show for credit rows
// and debito for debit rows.
MovimentoConta mov(int day, const char *tipo, const char *tipos, const char *descricao, double valor, double debito)
{
    return {QDate(2026, 11, day), QLatin1String(tipo), QLatin1String(tipos), QString::fromUtf8(descricao), valor, debito};
}

// Overwrites line from a 1-based column with text, padding with spaces when the text runs past the
// end; e.g. at(82, "  1.500,00") fills columns 82 to 91. Nested calls apply the innermost first.
QString at(int column, const QString &text, const QString &line = QString(95, QLatin1Char(' ')))
{
    QString l = line;
    if (l.size() < column - 1 + text.size())
        l = l.leftJustified(column - 1 + int(text.size()), QLatin1Char(' '));
    l.replace(column - 1, text.size(), text);
    return l;
}

// The label starts at column 59, the amount is right-aligned to end at column 91, and the C or D
// marker sits at column 92; subtotals use the same layout with SUB-TOTAL: at column 69.
QString totalLine(const QString &label, const QString &amount, const QString &marker)
{
    return at(92, marker, at(82, amount.rightJustified(10, QLatin1Char(' ')), at(59, label)));
}

QString subtotalLine(const QString &amount, const QString &marker)
{
    return at(92, marker, at(82, amount.rightJustified(10, QLatin1Char(' ')), at(69, QStringLiteral("SUB-TOTAL:"))));
}

TEST(ExtratoTest, HeadingRowsAndOneGroup)
{
    const textprint::TextDocument doc = MontaExtratoContaCorrente(
        {mov(3, "DEPOSITO", "CREDITO", "DEPÓSITO EM DINHEIRO", 1500, 0), mov(5, "DEPOSITO", "CREDITO", "CHEQUES", 250.4, 0)},
        parametros(true, 1000));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList g = doc.pageLines(0);
    ASSERT_EQ(g.size(), 66);
    const QString rule(95, QLatin1Char('='));
    EXPECT_EQ(g.at(0), rule);
    // The expected heading has no accents, although the store name passed in has them; row
    // descriptions lose their accents the same way.
    EXPECT_EQ(g.at(1), at(81, QStringLiteral("Pagina: 000001"), at(2, QStringLiteral("OTICA E FOTO VISAO CLARA"))));
    EXPECT_EQ(g.at(2), at(76, QStringLiteral("Emissao: 11/12/2026"),
                          at(2, QStringLiteral("Relatorio de Conta Corrente - Periodo: 01/11/2026 a 30/11/2026"))));
    EXPECT_EQ(g.at(3), rule);
    EXPECT_EQ(g.at(4).trimmed(), QString());
    EXPECT_EQ(g.at(6), QStringLiteral("DATA        GRUPO                      DESCRICAO                                       VALOR")
                           .leftJustified(95, QLatin1Char(' ')));
    // The date is at column 1, the group at 13, the description at 40, and the amount ends at
    // column 91.
    EXPECT_EQ(g.at(8), at(82, QStringLiteral("  1.500,00"), at(40, QStringLiteral("DEPOSITO EM DINHEIRO"),
                                                               at(1, QStringLiteral("03/11/2026  DEPOSITO")))));
    EXPECT_EQ(g.at(9), at(82, QStringLiteral("    250,40"), at(40, QStringLiteral("CHEQUES"), at(1, QStringLiteral("05/11/2026  DEPOSITO")))));
    EXPECT_EQ(g.at(10), at(82, QStringLiteral("-----------")));
    EXPECT_EQ(g.at(11), at(92, QStringLiteral("C"), at(82, QStringLiteral("  1.750,40"), at(69, QStringLiteral("SUB-TOTAL:")))));
    EXPECT_EQ(g.at(12).trimmed(), QString());
    // Totals right after the group.
    auto total = [](const char *label, const char *amount, const char *marker) {
        return at(92, QLatin1String(marker), at(82, QLatin1String(amount), at(59, QLatin1String(label))));
    };
    EXPECT_EQ(g.at(13), total("TOTAL ENTRADAS......:", "  1.750,40", "C"));
    EXPECT_EQ(g.at(14), total("TOTAL SAIDAS........:", "      0,00", "D"));
    EXPECT_EQ(g.at(15), total("TOTAL DIA...........:", "  1.750,40", "D")); // positive, still "D"
    EXPECT_EQ(g.at(16), total("SALDO CAIXA ANTERIOR:", "  1.000,00", "C"));
    EXPECT_EQ(g.at(17), at(82, QStringLiteral("-----------")));
    // 1.000,00 previous balance plus 1.750,40 for the day gives 2.750,40.
    EXPECT_EQ(g.at(18), total("SALDO EM CAIXA......:", "  2.750,40", "C"));
}

TEST(ExtratoTest, DebitHeavyGroupNegativeDayAndNoPreviousBalance)
{
    const textprint::TextDocument doc = MontaExtratoContaCorrente(
        {mov(2, "ALUGUEL", "DEBITO", "IMOBILIARIA", 0, 1850), mov(4, "DEPOSITO", "CREDITO", "VENDAS", 300, 0)},
        parametros(false, 5000));
    const QStringList g = doc.pageLines(0);
    EXPECT_EQ(g.at(8).mid(81, 10), QStringLiteral("  1.850,00")); // the debit shows for a debit row
    EXPECT_EQ(g.at(10), subtotalLine(QStringLiteral("1.850,00"), QStringLiteral("D")));
    EXPECT_EQ(g.at(14), subtotalLine(QStringLiteral("300,00"), QStringLiteral("C")));
    EXPECT_EQ(g.at(16), totalLine(QStringLiteral("TOTAL ENTRADAS......:"), QStringLiteral("300,00"), QStringLiteral("C")));
    EXPECT_EQ(g.at(17), totalLine(QStringLiteral("TOTAL SAIDAS........:"), QStringLiteral("1.850,00"), QStringLiteral("D")));
    // 300,00 in minus 1.850,00 out gives -1.550,00.
    EXPECT_EQ(g.at(18), totalLine(QStringLiteral("TOTAL DIA...........:"), QStringLiteral("-1.550,00"), QStringLiteral("D")));
    EXPECT_EQ(g.at(19), at(82, QStringLiteral("-----------"))); // no previous-balance line
    EXPECT_EQ(g.at(20), totalLine(QStringLiteral("SALDO EM CAIXA......:"), QStringLiteral("-1.550,00"), QStringLiteral("D")));
}

TEST(ExtratoTest, NoRowsGiveOnlyTheClosingPage)
{
    // With nothing to list, only the totals are printed, under the Fechamento de Caixa title and a
    // TIPO column heading. A negative previous balance is marked D.
    const textprint::TextDocument doc = MontaExtratoContaCorrente({}, parametros(true, -20));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList g = doc.pageLines(0);
    EXPECT_TRUE(g.at(2).startsWith(QStringLiteral(" Fechamento de Caixa - Periodo: 01/11/2026 a 30/11/2026")));
    EXPECT_EQ(g.at(6).trimmed(), QStringLiteral("DATA        TIPO                       DESCRICAO                                       VALOR"));
    EXPECT_EQ(g.at(8), totalLine(QStringLiteral("TOTAL ENTRADAS......:"), QStringLiteral("0,00"), QStringLiteral("C")));
    EXPECT_EQ(g.at(11), totalLine(QStringLiteral("SALDO CAIXA ANTERIOR:"), QStringLiteral("-20,00"), QStringLiteral("D")));
    EXPECT_EQ(g.at(13), totalLine(QStringLiteral("SALDO EM CAIXA......:"), QStringLiteral("-20,00"), QStringLiteral("D")));
}

TEST(ExtratoTest, PageBreaksPastLineSixtyAndTotalsPastFiftyFour)
{
    // 60 rows of one group: lines 9 to 60 on the first page, the rest on the second.
    QList<MovimentoConta> rows;
    for (int i = 0; i < 60; ++i)
        rows << mov(1 + i % 28, "VENDAS", "CREDITO", "VENDA", 10, 0);
    textprint::TextDocument doc = MontaExtratoContaCorrente(rows, parametros());
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = doc.pageLines(0);
    EXPECT_TRUE(first.at(59).startsWith(QStringLiteral("24/11/2026  VENDAS"))); // row 52 on line 60
    EXPECT_TRUE(first.at(60).trimmed().isEmpty());
    QStringList second = doc.pageLines(1);
    EXPECT_TRUE(second.at(1).contains(QStringLiteral("Pagina: 000002")));
    EXPECT_TRUE(second.at(2).contains(QStringLiteral("Relatorio de Conta Corrente - Periodo:")));
    EXPECT_TRUE(second.at(8).startsWith(QStringLiteral("25/11/2026  VENDAS")));
    EXPECT_EQ(second.at(17), subtotalLine(QStringLiteral("600,00"), QStringLiteral("C")));
    EXPECT_EQ(second.at(19), totalLine(QStringLiteral("TOTAL ENTRADAS......:"), QStringLiteral("600,00"), QStringLiteral("C")));

    // Totals that would start below line 54 go to a page of their own.
    rows.clear();
    for (int i = 0; i < 44; ++i)
        rows << mov(1 + i % 28, "VENDAS", "CREDITO", "VENDA", 10, 0);
    doc = MontaExtratoContaCorrente(rows, parametros());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageLines(0).at(53), subtotalLine(QStringLiteral("440,00"), QStringLiteral("C")));
    second = doc.pageLines(1);
    EXPECT_TRUE(second.at(1).contains(QStringLiteral("Pagina: 000002")));
    EXPECT_TRUE(second.at(2).contains(QStringLiteral("Fechamento de Caixa - Periodo:")));
    EXPECT_EQ(second.at(8), totalLine(QStringLiteral("TOTAL ENTRADAS......:"), QStringLiteral("440,00"), QStringLiteral("C")));
}

} // namespace

namespace {

TEST(ExtratoTest, AnAmountNeverLosesADigitAndTextsStayInTheirColumns)
{
    const QString longName = QStringLiteral("DISTRIBUIDORA DE LENTES E ARMACOES DO BRASIL LTDA.");
    // This guard makes the cut to 41 characters below a real truncation.
    ASSERT_EQ(longName.size(), 50);
    const QList<MovimentoConta> rows = {mov(3, "DEPOSITO DO MES DE NOVEMBRO COM NOME COMPRIDO", "CREDITO", "", 1235317, 0),
                                        {QDate(2026, 11, 4), QStringLiteral("COMPRA"), QStringLiteral("CREDITO"), longName, 12.5, 0}};
    const QStringList lines = MontaExtratoContaCorrente(rows, parametros(false)).pageLines(0);
    const QString big = lines.filter(QStringLiteral("1.235.317,00")).value(0);
    ASSERT_FALSE(big.isEmpty());
    // 1.235.317,00 has 12 characters, two more than the field, so it starts at column 80 rather
    // than losing digits.
    EXPECT_EQ(big.mid(79, 12), QStringLiteral("1.235.317,00")); // extends to the left and still ends at column 91
    EXPECT_EQ(big.left(38), (QStringLiteral("03/11/2026  DEPOSITO DO MES DE NOVEMBRO COM NOME COMPRIDO")).left(38));
    const QString named = lines.filter(QStringLiteral("12,50")).value(0);
    ASSERT_FALSE(named.isEmpty());
    // The description is cut to the 41 columns between column 40 and the amount field.
    EXPECT_EQ(named.mid(39, 41), longName.left(41)); // cut at its column
    // 12,50 is right-aligned in the 10-character field. Added to 1.235.317,00 it gives
    // 1.235.329,50, whose marker at column 92 must follow the amount with no space.
    EXPECT_EQ(named.mid(81, 10), QStringLiteral("     12,50"));
    // The subtotal of the group keeps its digits and its marker.
    EXPECT_FALSE(lines.filter(QStringLiteral("1.235.329,50C")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace

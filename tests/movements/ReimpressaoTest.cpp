/*
 * Tests the reprint of a past sale in two ways. The first is the text page MontaReimpressao lays
 * out from a VendaReimpressa filled in by hand. The second is the TFrmReimprimir window, which
 * finds sales by number or by client text and exposes the chosen one through vendaAtual. The
 * layout test needs no database, while the window test reads the demo data.
 */
#include "movements/Reimpressao.h"
#include "movements/uReimprimir.h"
#include "platform/ui/SearchBox.h"
#include "tests/support/HubFixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Adds nothing to HubFixture; it only gives the window tests their own name.
class ReimpressaoTest : public HubFixture
{
};

// A plain TEST: the layout depends only on the sale, the shop name, the print date and the time
// passed in.
TEST(ReimpressaoLayoutTest, InstalmentsAndACashSale)
{
    VendaReimpressa venda;
    venda.codigoNota = 806;
    venda.data = QDate(2023, 12, 15);
    venda.codigoCliente = 2;
    venda.cliente = QStringLiteral("MARIANA OLIVEIRA SANTOS");
    venda.codigoFuncionario = 1;
    venda.descParcela = QStringLiteral("3X SEM ENTRADA");
    venda.itens = {{2, QStringLiteral("ARMACAO ACETATO"), 30.0}, {1, QStringLiteral("LENTE CR39"), 40.005}};
    venda.recebimentos = {{QDate(2024, 1, 14), 33.34, true, venda.descParcela}, {QDate(2024, 2, 13), 33.33, false, venda.descParcela}};
    const textprint::TextDocument d = MontaReimpressao(venda, QStringLiteral("OTICA TESTE"), QDate(2026, 12, 12), QStringLiteral("10:15:00"));
    QStringList l = d.pageLines(0);
    // Trailing spaces are cut from each line, so the comparisons below ignore the padding to 60
    // columns.
    for (QString &linha : l)
        while (linha.endsWith(u' '))
            linha.chop(1);
    EXPECT_EQ(d.columns(), 60);
    EXPECT_EQ(d.charsPerInch(), 17);
    EXPECT_EQ(l.size(), 16 + 7 + 2 + 15); // the page ends at its last line
    EXPECT_TRUE(l.at(2).contains(QStringLiteral("Reimpressão de Notas")));
    EXPECT_EQ(l.at(6).trimmed(), QStringLiteral("Nº.Controle: 00806"));
    EXPECT_TRUE(l.at(8).startsWith(QStringLiteral("Cliente : 0002")));
    EXPECT_EQ(l.at(13), QStringLiteral("    2  ARMACAO ACETATO                     30,00   60,00"));
    // 40,005 is shown to two decimals as 40,01, both in the unit price and in the line total.
    EXPECT_EQ(l.at(14), QStringLiteral("    1  LENTE CR39                          40,01   40,01"));
    EXPECT_EQ(l.at(15), QString(60, QLatin1Char('-')));
    EXPECT_TRUE(l.at(16).startsWith(QStringLiteral("Valor Nota R$")));
    EXPECT_TRUE(l.at(16).endsWith(QStringLiteral("100,01"))); // 60 + 40,005 to four decimals
    EXPECT_EQ(l.at(18), QStringLiteral("Condicao de Pagto.:3X SEM ENTRADA"));
    EXPECT_EQ(l.at(20).trimmed(), QStringLiteral("Data de Vencimento        Parcela R$   Situacao"));
    EXPECT_EQ(l.at(22), QStringLiteral("14/01/2024                     33,34     Pago"));
    EXPECT_EQ(l.at(23), QStringLiteral("13/02/2024                     33,33     Aberto"));

    // A cash sale: no receivable header, no receivable lines described "VENDA À VISTA".
    venda.descParcela = QStringLiteral("VENDA À VISTA");
    for (auto &r : venda.recebimentos)
        r.descParcela = venda.descParcela;
    const QStringList v = MontaReimpressao(venda, QStringLiteral("OTICA TESTE"), QDate(2026, 12, 12), QStringLiteral("10:15:00")).pageLines(0);
    EXPECT_FALSE(v.join(u'\n').contains(QStringLiteral("Data de Vencimento")));
    EXPECT_FALSE(v.join(u'\n').contains(QStringLiteral("Aberto")));
    EXPECT_EQ(v.size(), 16 + 5 + 15);
}

TEST_F(ReimpressaoTest, FindsASaleByNumberOrClient)
{
    TFrmReimprimir janela;
    janela.show();
    auto *pesquisa = child<QLineEdit>(&janela, "edtPesquisa");
    auto *vendas = child<QTableView>(&janela, "grdSaida");
    pesquisa->clear();
    click(&janela, "btnNdaNota");
    // An empty number box is refused with a message and leaves the grid empty.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Codigo da Nota em Branco !!!")});
    EXPECT_EQ(vendas->model()->rowCount(), 0);
    // The demo's first sale (the demo skips Sundays: its number depends on the day).
    const QString primeira = db->main().scalar(QStringLiteral("SELECT MIN(Codigonota) FROM saida")).toString();
    pesquisa->setText(primeira);
    click(&janela, "btnNdaNota");
    ASSERT_GE(vendas->model()->rowCount(), 1);
    EXPECT_EQ(currentText(vendas, QStringLiteral("Nº Nota")), primeira);
    // vendaAtual gives the sale loaded for the selected row, with its items.
    const VendaReimpressa venda = janela.vendaAtual();
    EXPECT_FALSE(venda.itens.isEmpty());
    EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblCodigonota"))->text(), primeira);
    // A client text containing an apostrophe must still run and find no sale.
    pesquisa->setText(QStringLiteral("O'"));
    click(&janela, "btnNomedoCliente");
    EXPECT_EQ(vendas->model()->rowCount(), 0);
}

} // namespace

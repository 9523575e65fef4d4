/*
 * Tests the product listings against five products that vary in stock, type, group, supplier and
 * barcode. The first test checks which product codes each report lists, in order, and its count
 * line. The second checks column headings, a CSV row, subtotals, totals and group headers. The
 * third opens option dialogs through their registered window names and records the order of
 * dialogs and previews.
 */
#include "common/Janelas.h"
#include "platform/report/Csv.h"
#include "reports/RegistraJanelas.h"
#include "reports/RelatoriosProduto.h"
#include "reports/uOpcoesProduto.h"
#include "tests/support/HubFixture.h"
#include "tests/support/PaginasDeRelatorio.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorio::mostra;

class RelatoriosProdutoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Deleting every product makes the five rows below the whole register, so each expected
        // list of codes is exact.
        db->main().execute(QStringLiteral("DELETE FROM produto"));
        // Stock is 0 for product 1, -1 for 2, 5 for 3, NULL for 4 and 10 for 5. Product 3 is the
        // only one of type N. Products 3 and 4 have an empty barcode and product 1 a NULL one.
        db->main().execute(QStringLiteral(
            "INSERT INTO produto (CodigoProduto, Descricao, Referencia, Tipoproduto, Quantidade, quantidadenaofiscal, QtMinima, PrecoCusto, "
            "Preco, PrecoVenda, CodigoGrupo, Grupo, Descricaogrupo, CodigoSubGrupo, DescricaosubGrupo, CodigoFornecedor, NomeFornecedor, "
            "DescricaoGrife, codbarra, ncm) VALUES "
            "(1, 'ARO', 'R1', 'F', 0, 1, 2, 10, 20, 25, 1, 'ARMACOES', 'ARMACOES', 3, 'METAL', 1, 'LUMEN', 'ZEISS', NULL, '90031100'),"
            "(2, 'BOLSA', 'R2', 'A', -1, 0, 0, 5, 8, 9, 1, 'ARMACOES', 'ARMACOES', 4, 'ACETATO', 1, 'LUMEN', NULL, '789', NULL),"
            "(3, 'CAIXA', 'R3', 'N', 5, 0, 0, 1, 2, 3, 2, 'ACESSORIOS', 'ACESSORIOS', 3, 'METAL', 2, 'PRECISAO', NULL, '', NULL),"
            "(4, 'DISCO', 'R4', 'F', NULL, 0, 1, 2, 4, 5, 2, 'ACESSORIOS', 'ACESSORIOS', 3, 'METAL', 2, 'PRECISAO', NULL, '', NULL),"
            "(5, 'ESTOJO', 'R5', 'F', 10, 0, 1, 3, 6, 7, 2, 'ACESSORIOS', 'ACESSORIOS', 4, 'ACETATO', 1, 'LUMEN', NULL, '123', NULL)"));
    }
    // The first column of the report's product rows.
    static QStringList primeiraColuna(const report::Document &d)
    {
        // Each report line is split at ';' and field 0, the product code, is kept in report order.
        QStringList codigos;
        for (const QString &l : relatorio::linhas(d))
            codigos << l.section(QLatin1Char(';'), 0, 0);
        return codigos;
    }
};

TEST_F(RelatoriosProdutoTest, EachReportListsItsProducts)
{
    data::Connection &c = db->main();
    const QString loja = DM->nomeLoja();
    struct Caso
    {
        const char *nome;
        report::Document documento;
        QStringList codigos;
        QString resumo;
    };
    // Product 3, of type N, appears only in the costed and barcode lists. Below minimum are
    // product 1 (0 < 2), product 2 (-1 < 0) and product 4 (NULL as 0 < 1). Product 5 (10 ≥ 1) and
    // product 3 (5 ≥ 0) are not below minimum.
    const QList<Caso> casos = {
        // Null stock counts as zero; negative stock is stock.
        {"without stock", TRptRelatorioZerado(c, false, loja), {"1", "4"}, {}},
        {"with stock", TRptRelatorioZerado(c, true, loja), {"2", "5"}, {}},
        {"minimum", TRptProdutoMinimo(c, QTime(9, 30), loja), {"1", "2", "4"}, QStringLiteral("Quantidade de Itens => 3")},
        {"costed: every product", TRptRelatorioZeradoCusto(c, loja), {"1", "2", "3", "4", "5"}, QStringLiteral("Quantidade de Itens => 5")},
        {"group", TrptGrupoProd(c, 2, QStringLiteral("ACESSORIOS"), loja), {"4", "5"}, QStringLiteral("Total de Produtos : 2")},
        {"supplier", TrptProdFor(c, 1, loja), {"1", "2", "5"}, QStringLiteral("Total de Itens : 3")},
        {"subgroup", TRptGrife(c, 3, loja), {"1", "4"}, QStringLiteral("Total de Itens : 2")},
        {"price table of a supplier", TrptProdutoII(c, 2, QStringLiteral("PRECISAO"), loja), {"4"}, QStringLiteral("Total de Itens : 1")},
        {"price table with stock", TrptProdutoIII(c, true, loja), {"2", "5"}, QStringLiteral("Total de Itens : 2")},
        {"by group", TrptGeralProduto(c, loja), {"4", "5", "1", "2"}, QStringLiteral("Total de Ietns : 4")},
        // An empty barcode of any type, a missing one only of a fiscal product.
        {"without barcode", TRptProdutoSemCodigoBarras(c, loja), {"1", "3", "4"}, QStringLiteral("Quantidade de Lançamentos => 3")},
    };
    // Codes are compared in order, which is why "by group" lists ACESSORIOS products 4 and 5
    // before ARMACOES products 1 and 2. The count line is checked only where a case gives one.
    for (const Caso &caso : casos) {
        EXPECT_EQ(primeiraColuna(caso.documento), caso.codigos) << caso.nome;
        if (!caso.resumo.isEmpty()) {
            EXPECT_TRUE(mostra(caso.documento, caso.resumo)) << caso.nome;
        }
    }
}

TEST_F(RelatoriosProdutoTest, HeadingsTotalsAndColumns)
{
    data::Connection &c = db->main();
    const QString loja = DM->nomeLoja();
    const report::Document custo = TRptRelatorioZeradoCusto(c, loja);
    EXPECT_EQ(report::csvTable(custo).headings.join(u';'),
              QStringLiteral("Codigo;Descrição do Produto;Preço de Custo;Quantidade;Custo Total R$;Preço Vista;Total Vista R$"));
    // value(4) is the fifth row, product 5: 10 units at cost 3,00 give 30,00, and at cash price
    // 6,00 give 60,00.
    EXPECT_EQ(relatorio::linhas(custo).value(4), QStringLiteral("5;ESTOJO;3,00;10,00;30,00;6,00;60,00"));
    EXPECT_EQ(custo.pages.first().named(QStringLiteral("total_CustoTotal"))->text, QStringLiteral("30,00")); // 0 - 5 + 5 + (unknown) + 30

    const report::Document fornecedor = TrptProdFor(c, 1, loja);
    EXPECT_EQ(fornecedor.pages.first().texts(report::BandKind::GroupHeader), QStringList{QStringLiteral("Descrição do Fornecedor => 1-LUMEN")});
    // Supplier 1's quantities sum to 0 - 1 + 10 = 9,00.
    EXPECT_EQ(fornecedor.pages.first().named(QStringLiteral("sub_Quantidade"))->text, QStringLiteral("9,00"));

    const report::Document minimo = TRptProdutoMinimo(c, QTime(9, 30), loja);
    EXPECT_TRUE(mostra(minimo, QStringLiteral("Hora : 09:30:00")));
    // Products below minimum fall in group 1 (products 1 and 2) and group 2 (product 4), with one
    // header for each group and group 1 first.
    EXPECT_EQ(minimo.pages.first().texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Descrição do Grupo => 1 ARMACOES"), QStringLiteral("Descrição do Grupo => 2 ACESSORIOS")}));

    // Supplier 1's price table joins the description and the brand, and prints 25,00, product 1's
    // PrecoVenda.
    EXPECT_EQ(relatorio::linhas(TrptProdutoII(c, 1, QStringLiteral("LUMEN"), loja)).value(0), QStringLiteral("1;ARO ZEISS;25,00"));
    EXPECT_TRUE(mostra(TrptGrupoProd(c, 2, QStringLiteral("ACESSORIOS"), loja), QStringLiteral("Grupo =>: ACESSORIOS")));
}

TEST_F(RelatoriosProdutoTest, OptionDialogsFromTheProductRegisterMenu)
{
    // Registers the report windows so janelas::open can find them by name.
    RegistraJanelasRelatorios();
    QStringList previstos;
    // Every preview is accepted without being shown.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    // Neither stock button chosen: the products without stock.
    messages->handlers.insert(QStringLiteral("TOpRelatorioZerado"), [](QDialog &d) {
        auto &o = static_cast<TOpRelatorioZerado &>(d);
        EXPECT_FALSE(child<QRadioButton>(&o, "rbComEstoque")->isChecked() || child<QRadioButton>(&o, "rbSemEstoque")->isChecked());
        child<QPushButton>(&o, "btnOk")->click();
        return o.result();
    });
    messages->handlers.insert(QStringLiteral("TOPGrife"), [](QDialog &d) {
        auto &o = static_cast<TOPGrife &>(d);
        // Selects subgroup 3 by its item data, not by its text.
        child<QComboBox>(&o, "cbSubGrupo")->setCurrentIndex(child<QComboBox>(&o, "cbSubGrupo")->findData(3));
        child<QPushButton>(&o, "btnOk")->click();
        return o.result();
    });
    // TRptProdutoMinimo has no option dialog and goes straight to its preview, as the expected
    // list of dialogs shows.
    for (const char *janela : {"TOpRelatorioZerado", "TOPGrife", "TRptProdutoMinimo"})
        EXPECT_TRUE(janelas::open(QLatin1String(janela))) << janela;
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TOpRelatorioZerado"), QStringLiteral("PreviewDialog"), QStringLiteral("TOPGrife"),
                                              QStringLiteral("PreviewDialog"), QStringLiteral("PreviewDialog")}));
}

} // namespace

/*
 * Tests the window that lists products with faulty tax data. The fixture leaves exactly four
 * products, runs the store as simplesnacional, and marks CSOSN 500 as requiring a CEST and 102 as
 * not. The single test then works through the window in order: the default listing, the CEST
 * filter, a CEST typed into a cell, a CFOP set before a re-read, and the print preview. The steps
 * depend on each other. The edits at row index 1 rely on the CEST filter still being active, and
 * the printed report is built with that same filter.
 */
#include "registers/uFiscalErrado.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

class FiscalErradoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Empties the product table so the listings, groups and item counts below come only from
        // the four rows inserted next.
        db->main().execute(QStringLiteral("DELETE FROM produto"));
        db->main().execute(QStringLiteral("UPDATE configuracao SET simplesnacional = 1"));
        // The upsert makes both CSOSN rows exist with these flags whatever the base data holds, so
        // the fixture can run again without a duplicate-key error.
        db->main().execute(QStringLiteral("INSERT INTO csosn (codigo, CEST_Obrigatorio) VALUES ('500', 'S'), ('102', 'N') "
                                          "ON DUPLICATE KEY UPDATE CEST_Obrigatorio = VALUES(CEST_Obrigatorio)"));
        // Two rows share product code 7: corrections go by the row's own key.
        db->main().execute(QStringLiteral(
            "INSERT INTO produto (controle, CodigoProduto, Descricao, Tipoproduto, cson, ncm, un, cest, Descricaogrupo, quantidade) VALUES "
            "(1, 7, 'A NAO FISCAL', 'N', '500', '12345678', 'UN', '1234567', 'G1', 1),"
            "(2, 7, 'B SEM CEST', 'F', '102', '12345678', 'UN', NULL, 'G1', 2),"
            "(3, 9, 'C CEST CURTO', 'F', '500', '12345678', 'UN', '123456', 'G2', 3),"
            "(4, 10, 'D NCM CURTO', 'F', '102', '1234567', 'UN', NULL, 'G2', 4)"));
    }
};

TEST_F(FiscalErradoTest, FiltersCorrectionsAndPrint)
{
    TFrmFiscalErrado janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QCoreApplication::processEvents();
    // Re-reads the list once the window is shown and active, so the first assertion sees the
    // fixture's rows.
    janela.releLista();
    // Complete tax data: a CSOSN without CEST and no CEST; never a 7-digit NCM or a 6-character CEST.
    EXPECT_EQ(columnTexts(child<QTableView>(&janela, "grdProduto"), QStringLiteral("Descrição do Produto")), (QStringList{QStringLiteral("A NAO FISCAL"), QStringLiteral("B SEM CEST")}));
    child<QRadioButton>(&janela, "rbObrigatorioCest")->click();
    EXPECT_EQ(columnTexts(child<QTableView>(&janela, "grdProduto"), QStringLiteral("Descrição do Produto")), (QStringList{QStringLiteral("A NAO FISCAL"), QStringLiteral("C CEST CURTO")}));

    // A CEST typed into its cell and the row left: saved on that row only.
    auto *grade = child<QTableView>(&janela, "grdProduto");
    QAbstractItemModel *m = grade->model();
    // Under the CEST filter, row 1 is "C CEST CURTO" (controle 3), and column 7 is its CEST cell.
    grade->setCurrentIndex(m->index(1, 7));
    typeInCell(grade, 7, QStringLiteral("1234567"));
    // Moving up leaves the edited row, which is what writes the typed CEST. The check reads
    // controle 3 only, so the other row with product code 7 is not touched.
    QTest::keyClick(grade, Qt::Key_Up);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT cest FROM produto WHERE controle = 3")).toString(), QStringLiteral("1234567"));

    // A pending correction survives the re-read of the list.
    clickRow(grade, 1);
    // Sets column 4 (CFOP) directly on the model without leaving the row. The change is still
    // pending when releLista runs.
    ASSERT_TRUE(m->setData(m->index(1, 4), QStringLiteral("5102"), Qt::EditRole));
    janela.releLista();
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT cfop FROM produto WHERE controle = 3")).toString(), QStringLiteral("5102"));
    // Controle 1 sits at row 0 of the same list. Its CFOP staying NULL shows the write went only
    // to the row that was edited.
    EXPECT_TRUE(db->main().scalar(QStringLiteral("SELECT cfop FROM produto WHERE controle = 1")).isNull());

    // Accepting the preview dialog through a handler lets the print click return instead of
    // waiting for a user.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnImpressao");
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("PreviewDialog")));
    // Builds the same report outside the window, with the CEST filter and "T", so its title,
    // headers and groups can be read directly.
    const report::Document impresso = TRptEstoqueGeralPorGrupoNcm(db->main(), FiltroObrigatorioCest(), QStringLiteral("T"), DM->nomeLoja());
    EXPECT_EQ(impresso.title, QStringLiteral("Relatório de Estoque de Produto "));
    const report::Page p = impresso.pages.value(0);
    EXPECT_EQ(p.texts(report::BandKind::ColumnHeader),
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descrição do Produto"), QStringLiteral("Qtd."), QStringLiteral("Cst"),
                           QStringLiteral("Cfop"), QStringLiteral("Cson"), QStringLiteral("Ncm"), QStringLiteral("Cest")}));
    // One group header per Descricaogrupo value among the printed rows, in G1, G2 order.
    EXPECT_EQ(p.texts(report::BandKind::GroupHeader), (QStringList{QStringLiteral("Grupo =>G1"), QStringLiteral("Grupo =>G2")}));
    EXPECT_TRUE(p.find(QStringLiteral("Quantidade de Ítens => 2")));
}

} // namespace

/*
 * Tests the period sales reports against five June 2030 items set up by the fixture. It covers the
 * fiscal filter text, the products-sold, profit and full-price reports built directly, and the
 * windows opened by name through the report registry, from the period dialog to the preview.
 * Dialogs are answered by handlers that the fixture's message recorder runs by class name. Each
 * window test points frmGeral at a local TfrmGeral and clears it before that object goes out of
 * scope.
 */
#include "common/Janelas.h"
#include "common/uGeral.h"
#include "reports/RegistraJanelas.h"
#include "reports/VendasDoPeriodo.h"
#include "tests/support/HubFixture.h"
#include <QDateEdit>
#include <QPushButton>

namespace {

class VendasDoPeriodoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // June 2030: only these items.
        db->main().execute(QStringLiteral(
            "INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Codigocliente, nomecliente, Data, Qt, Preco, PrecoCusto, precocheio, "
            "codigodevolucao, nfce) VALUES "
            "(9001, 1, 'ARMACAO A', 1, 'JOSE', '2030-06-01', 2, 10.5, 4, 12, 0, 55),"
            "(9002, 1, 'ARMACAO A', 2, 'MARIA', '2030-06-02', 1, 10, 4, 12, NULL, NULL),"
            "(9002, 2, 'LENTE B', 2, 'MARIA', '2030-06-02', 1, 100, 0, 100, 0, NULL),"
            "(9003, 2, 'LENTE B', 3, 'ANTONIO', '2030-06-03', 1, 100, 0, 110, 7, NULL),"   // returned
            "(9004, 0, 'SERVICO', 3, 'ANTONIO', '2030-06-03', 1, 30, 0, 30, 0, NULL)"));   // no product
    }
    // The period covers every fixture item; it is used both by the direct report calls and by the
    // dialog handlers.
    const QDate de{2030, 6, 1}, ate{2030, 6, 30};
};

TEST_F(VendasDoPeriodoTest, FiscalFilterValues)
{
    // F, N and A map to filter text, with A giving an empty text that adds no condition; any other
    // code, the empty one included, gives no value at all.
    EXPECT_EQ(FiltroFiscal(QStringLiteral("F")).value(), QStringLiteral("(Nfce IS NOT NULL)"));
    EXPECT_EQ(FiltroFiscal(QStringLiteral("N")).value(), QStringLiteral("(Nfce IS NULL)"));
    EXPECT_EQ(FiltroFiscal(QStringLiteral("A")).value(), QString());
    EXPECT_FALSE(FiltroFiscal(QStringLiteral("X")).has_value());
    EXPECT_FALSE(FiltroFiscal(QString()).has_value());
}

TEST_F(VendasDoPeriodoTest, ProductsSoldProfitAndFullPrice)
{
    // Item 9003 (returned) and item 9004 (product 0) are left out, so three items remain; the
    // total is their value, 2 × 10,5 + 10 + 100 = 131.
    const report::Page vendidos = TRptProdutoVendidos01(db->main(), de, ate, QString(), DM->nomeLoja()).pages().value(0);
    EXPECT_TRUE(vendidos.find(QStringLiteral("Relatorio Geral de Produtos Vendidos no Período: 01/06/2030 à 30/06/2030")));
    EXPECT_EQ(vendidos.texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Codigo/Descrição do Produto => 1 ARMACAO A"), QStringLiteral("Codigo/Descrição do Produto => 2 LENTE B")}));
    EXPECT_TRUE(vendidos.find(QStringLiteral("Quantidade de Itens Listados => 3")));
    EXPECT_EQ(vendidos.named(QStringLiteral("total"))->text, QStringLiteral("131,000"));
    // The fiscal filter: only the item with a consumer invoice.
    const report::Page fiscais = TRptProdutoVendidos01(db->main(), de, ate, *FiltroFiscal(QStringLiteral("F")), DM->nomeLoja()).pages().value(0);
    EXPECT_TRUE(fiscais.find(QStringLiteral("Quantidade de Itens Listados => 1")));

    // For ARMACAO A: quantity 2 + 1 = 3, cost 3 × 4 = 12, sale 21 + 10 = 31, profit 31 - 12 = 19.
    // LENTE B has cost 0, so its profit cell is empty.
    const report::Page lucro = TRptLucro(db->main(), de, ate, QString(), DM->nomeLoja()).pages().value(0);
    const QStringList linhas = lucro.texts(report::BandKind::Detail);
    EXPECT_EQ(linhas.mid(0, 6), (QStringList{QStringLiteral("1"), QStringLiteral("ARMACAO A"), QStringLiteral("3,00"), QStringLiteral("12,00"),
                                             QStringLiteral("31,00"), QStringLiteral("19,00")}));
    EXPECT_EQ(linhas.mid(6), (QStringList{QStringLiteral("2"), QStringLiteral("LENTE B"), QStringLiteral("1,00"), QStringLiteral("0,00"),
                                          QStringLiteral("100,00"), QString()})); // no cost: no profit printed
    EXPECT_EQ(lucro.named(QStringLiteral("soma_venda"))->text, QStringLiteral("131,00"));

    // There is one date header per sale day, and all five items are counted, including the
    // returned and product-0 ones. The difference is full price minus price per unit, not
    // multiplied by quantity: item 9001 gives 12 - 10,5 = 1,50 although two were sold.
    const report::Page cheio = TRptProdutoCheio(db->main(), de, ate, QString(), DM->nomeLoja()).pages().value(0);
    EXPECT_EQ(cheio.texts(report::BandKind::GroupHeader).count(QStringLiteral("Data => ")), 3);
    EXPECT_EQ(cheio.named(QStringLiteral("total_Diferenca"))->text, QStringLiteral("13,50")); // the returned item included: 1,50 + 2,00 + 10,00
    EXPECT_TRUE(cheio.find(QStringLiteral("Total de Itens => 5")));
}

TEST_F(VendasDoPeriodoTest, AnUnknownFilterPrintsNothing)
{
    // An unknown filter code makes opening a report do nothing: no dialog is recorded, not even
    // the period dialog.
    configure(QStringLiteral("FILTRORELATORIOFISCAL=X"));
    RegistraJanelasRelatorios();
    TfrmGeral geral;
    // The windows reach the period dialog through this global, so it must point at a live object
    // while they open.
    frmGeral = &geral;
    janelas::open(QStringLiteral("TRptLucro"));
    EXPECT_TRUE(messages->dialogs.isEmpty());
    configure(QStringLiteral("FILTRORELATORIOFISCAL=A"));
    // The handler plays the user: it sets the fixture period, presses OK and returns the dialog's
    // result as its exec value.
    messages->handlers.insert(QStringLiteral("TfrmGeral"), [this](QDialog &d) {
        auto &g = static_cast<TfrmGeral &>(d);
        child<QDateEdit>(&g, "dtpDataInicial")->setDate(de);
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(ate);
        child<QPushButton>(&g, "btnOk")->click();
        return g.result();
    });
    janelas::open(QStringLiteral("TRptProdutoCheio"));
    // With filter A the period dialog comes first and the preview follows.
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TfrmGeral"), QStringLiteral("PreviewDialog")}));
    // Cleared because geral is destroyed at the end of the test.
    frmGeral = nullptr;
}

} // namespace

#include "platform/report/Csv.h"
#include "platform/report/Preview.h"
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// From the menu's period window to the preview: the CSV and the PDF saved by
// its buttons are the report laid out whole, though the preview laid out only
// its first page.
TEST_F(VendasDoPeriodoTest, ThePreviewsSavedFilesHoldTheWholeReport)
{
    configure(QStringLiteral("FILTRORELATORIOFISCAL=A"));
    RegistraJanelasRelatorios();
    TfrmGeral geral;
    frmGeral = &geral;
    messages->handlers.insert(QStringLiteral("TfrmGeral"), [this](QDialog &d) {
        child<QDateEdit>(&d, "dtpDataInicial")->setDate(de);
        child<QDateEdit>(&d, "dtpDataFinal")->setDate(ate);
        child<QPushButton>(&d, "btnOk")->click();
        return static_cast<TfrmGeral &>(d).result();
    });
    QTemporaryDir pasta;
    QString pagina;
    // Records the page label, then saves the CSV and the PDF through the preview's buttons,
    // setting before each click the file name the recorder will hand out next; returning Accepted
    // closes the preview.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [&](QDialog &d) {
        pagina = child<QLabel>(&d, "lblPagina")->text();
        messages->nextFileName = pasta.filePath(QStringLiteral("vendidos.csv"));
        child<QPushButton>(&d, "btnCsv")->click();
        messages->nextFileName = pasta.filePath(QStringLiteral("vendidos.pdf"));
        child<QPushButton>(&d, "btnPdf")->click();
        return int(QDialog::Accepted);
    });
    janelas::open(QStringLiteral("TRptProdutoVendidos01"));
    ASSERT_EQ(messages->dialogs, (QStringList{QStringLiteral("TfrmGeral"), QStringLiteral("PreviewDialog")}));
    // The label shows the first page of a total the preview does not need to have laid out.
    EXPECT_TRUE(pagina.startsWith(QStringLiteral("Página 1 de "))) << pagina.toStdString();

    // The same report built directly is the reference for both saved files.
    const report::Document inteiro = TRptProdutoVendidos01(db->main(), de, ate, QString(), DM->nomeLoja());
    QFile csv(pasta.filePath(QStringLiteral("vendidos.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The CSV file must be a fixed three-byte prefix followed by the UTF-8 CSV text of the whole
    // document.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF") + report::csvText(inteiro).toUtf8());
    QProcess info;
    // The pdfinfo tool must be available to run; its Pages line must equal the whole document's
    // page count.
    info.start(QStringLiteral("pdfinfo"), {pasta.filePath(QStringLiteral("vendidos.pdf"))});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Pages:           %1").arg(inteiro.pages.size())));
    frmGeral = nullptr;
}

} // namespace

/*
 * Tests TFrmNfce, the invoice list opened for one fiscal model (65 or 55). It covers filtering
 * sales by period into grdSaida, showing a sale's items in grdItens, the TRptNfce report and
 * searching items. Filtering fills the shared scratch table recebertemporario, which printing
 * reads, and one test checks that another connection's fill for a different period does not change
 * this window's print. SetUp adds four sales in one month: model 65, model 65 cancelled, model 55,
 * and one with no invoice. Items are added for the first three.
 */
#include "fiscal/uNfce.h"
#include "platform/data/ScratchLock.h"
#include "platform/report/Csv.h"
#include "platform/report/Preview.h"
#include "tests/support/HubFixture.h"
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class NfceTest : public HubFixture
{
protected:
    // The cancelled model-65 sale is still expected in the list and totals, while the sale with no
    // invoice and the model-55 sale are not.
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral(
            "INSERT INTO saida (Codigonota, nfce, tiponotaFiscal, NFCancelada, Data, hora, horanfce, Codigocliente, Cliente, usuario, Total, Valorpg) "
            "VALUES (96001, 101, 65, 'N', '2030-06-02', '10:00', '10:01', 1, 'ANA', 'CAIXA1', 50, 50),"
            "(96002, 102, 65, 'S', '2030-06-05', '11:00', '11:01', 2, 'BIA', 'CAIXA1', 30, 30),"
            "(96003, 900, 55, 'N', '2030-06-05', '12:00', '12:01', 3, 'EMPRESA', 'CAIXA2', 700, 700),"
            "(96004, NULL, NULL, 'N', '2030-06-05', '12:00', NULL, 3, 'SEM NOTA', 'CAIXA2', 9, 9)"));
        db->main().execute(QStringLiteral(
            "INSERT INTO itenssaida (Codigonota, nfce, tiponotaFiscal, Data, Codigoproduto, Produto, Grupo, Qt, Preco, Desconto) VALUES "
            "(96001, 101, 65, '2030-06-02', 9501, 'ARO REDONDO', 'ARMACOES', 2, 30, 10),"
            "(96002, 102, 65, '2030-06-05', 9502, 'LENTE', 'LENTES', 1, 30, 0),"
            "(96003, 900, 55, '2030-06-05', 9501, 'ARO REDONDO', 'ARMACOES', 10, 70, 0)"));
    }
    // Sets a period covering the whole month of the fixture sales and filters.
    void periodo(TFrmNfce &janela)
    {
        child<QDateEdit>(&janela, "dtpDataInicial")->setDate(QDate(2030, 6, 1));
        child<QDateEdit>(&janela, "dtpDataFinal")->setDate(QDate(2030, 6, 30));
        click(&janela, "btnFiltrar");
    }
    // Row count of the named grid in the window.
    static int linhas(QWidget *janela, const char *grade) { return child<QTableView>(janela, grade)->model()->rowCount(); }
};

TEST_F(NfceTest, PeriodListItsItemsAndPrint)
{
    TFrmNfce janela(65);
    janela.show();
    // The print button stays hidden until a first filter runs.
    EXPECT_TRUE(child<QPushButton>(&janela, "btnImprimir")->isHidden());
    periodo(janela);
    ASSERT_EQ(linhas(&janela, "grdSaida"), 2); // model 65 only, with an invoice
    EXPECT_FALSE(child<QPushButton>(&janela, "btnImprimir")->isHidden());
    // The first sale has 2 frames at 30 with a discount of 10, so its total is 2 × 30 − 10 =
    // 50,00.
    ASSERT_EQ(linhas(&janela, "grdItens"), 1); // the first sale's items
    EXPECT_EQ(columnTexts(child<QTableView>(&janela, "grdItens"), QStringLiteral("Total")), QStringList{QStringLiteral("50,00")});
    // The filter wrote one scratch row per listed sale.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM recebertemporario")).toInt(), 2);

    const report::Document d = TRptNfce(db->main(), {65, QStringLiteral("Nfc-e")}, QDate(2030, 6, 1), QDate(2030, 6, 30), DM->nomeLoja(),
                                        QDateTime(QDate(2030, 7, 1), QTime(8, 0)));
    const report::Page &p = d.pages.first();
    EXPECT_TRUE(p.find(QStringLiteral("Relatorio de Nfc-e no Periodo: 01/06/2030 à 30/06/2030")));
    EXPECT_EQ(p.texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Data de Emissão => 02/06/2030"), QStringLiteral("Data de Emissão => 05/06/2030")}));
    EXPECT_TRUE(p.find(QStringLiteral("Quantidade de Lançamentos => 2")));
    // 50 plus the cancelled 30 gives 80,00.
    EXPECT_EQ(p.named(QStringLiteral("total_TotalPg"))->text, QStringLiteral("80,00"));
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnImprimir");
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("PreviewDialog")});

    // A period without invoices empties the list: nothing of June is printed under July's dates.
    child<QDateEdit>(&janela, "dtpDataInicial")->setDate(QDate(2030, 7, 1));
    child<QDateEdit>(&janela, "dtpDataFinal")->setDate(QDate(2030, 7, 31));
    click(&janela, "btnFiltrar");
    EXPECT_EQ(linhas(&janela, "grdSaida"), 0);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM recebertemporario")).toInt(), 0);
    EXPECT_FALSE(child<QPushButton>(&janela, "btnImprimir")->isHidden()); // the button as it was
}

TEST_F(NfceTest, TheSharedListIsHeldOnlyWhileFilledAndRead)
{
    TFrmNfce janela(65);
    janela.show();
    periodo(janela);
    // The window stays open on June: another desktop fills the list for July at once.
    data::Connection outra(QStringLiteral("outra"), TestDatabase::settingsFor(db->mainName()));
    outra.open();
    {
        // The lock lives only for this block, while the other connection fills the table for the
        // following month.
        data::ScratchLock guarda(outra, QStringLiteral("recebertemporario"), 1);
        ListaNotasDoPeriodo(outra, 65, QDate(2030, 7, 1), QDate(2030, 7, 31));
    }
    // Printing here still lists June, the period this window shows.
    QTemporaryDir pasta;
    // The CSV save goes to this path instead of asking for a file name.
    messages->nextFileName = pasta.filePath(QStringLiteral("notas.csv"));
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &d) {
        static_cast<report::PreviewDialog &>(d).saveAsCsv();
        return int(QDialog::Accepted);
    });
    click(&janela, "btnImprimir");
    ASSERT_EQ(messages->dialogs, QStringList{QStringLiteral("PreviewDialog")});
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
    QFile csv(messages->nextFileName);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral(";ANA;02/06/2030;101;")) && texto.contains(QStringLiteral(";BIA;05/06/2030;102;"))) << texto.toStdString();
    // After printing, the table again holds this window's two sales.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM recebertemporario")).toInt(), 2);
    // The lock can be taken again, so the window released it after printing.
    EXPECT_NO_THROW(data::ScratchLock(outra, QStringLiteral("recebertemporario"), 1));
}

TEST_F(NfceTest, SearchesAsTyped)
{
    TFrmNfce janela(65);
    janela.show();
    struct Caso
    {
        const char *botao;
        const char *texto;
        int itens;
        const char *aviso;
    };
    // Each case gives the search button, the typed text, the expected item count and the expected
    // warning, or null for none.
    const Caso casos[] = {
        {"btnCodProduto", "", 0, "Codigo do Produto em Branco !!!"},
        {"btnCodProduto", "12a", 0, "Codigo do Produto não Encontrado!!!"}, // not a number: no query
        {"btnCodProduto", "9501", 1, nullptr},                               // the NF-e item is not this window's
        {"btnPorDescricao", "ARO", 0, "Descrição do Produto não Encontrado!!!"}, // no wildcard added
        {"btnPorDescricao", "ARO%", 1, nullptr},
        {"btnPorGrupo", "", 0, "Dewscrição do Grupo do Produto em Branco !!!"},
        {"btnPorGrupo", "LENTES", 1, nullptr},
    };
    for (const Caso &c : casos) {
        messages->shown.clear();
        child<QLineEdit>(&janela, "edtPesquisa")->setText(QLatin1String(c.texto));
        click(&janela, c.botao);
        EXPECT_EQ(messages->texts(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{}) << c.botao << " " << c.texto;
        if (!c.aviso) {
            EXPECT_EQ(linhas(&janela, "grdItens"), c.itens) << c.botao << " " << c.texto;
        }
    }
    // An item's sale, and the NF-e window's own sales.
    clickRow(child<QTableView>(&janela, "grdItens"), 0);
    ASSERT_EQ(linhas(&janela, "grdSaida"), 1);
    EXPECT_EQ(currentText(child<QTableView>(&janela, "grdSaida"), QStringLiteral("Cliente")), QStringLiteral("BIA"));
    // A window for model 55 must list only the model-55 sale.
    TFrmNfce nfe(55);
    nfe.show();
    periodo(nfe);
    ASSERT_EQ(linhas(&nfe, "grdSaida"), 1);
    EXPECT_EQ(currentText(child<QTableView>(&nfe, "grdSaida"), QStringLiteral("Cliente")), QStringLiteral("EMPRESA"));
}

} // namespace

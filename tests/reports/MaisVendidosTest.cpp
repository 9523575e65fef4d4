/*
 * Tests the best-sellers ranking and the annual movement report by month. The first test checks
 * that the ranking keeps thirty products and applies an optional SQL filter before quantities are
 * ranked. The second drives the movement window for one supplier, then checks that the shared work
 * table is free and empty and that the CSV saved from the preview is correct. It then builds the
 * same data directly through GeraMovimentacao, TRptMovimentacaoAnualColunas and MovimentacaoAnual.
 */
#include "platform/data/ScratchLock.h"
#include "platform/report/Csv.h"
#include "platform/report/Preview.h"
#include "reports/MaisVendidos.h"
#include "reports/uMaisVendidos.h"
#include "tests/support/HubFixture.h"
#include "tests/support/PaginasDeRelatorio.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using relatorio::linhas;
using relatorio::mostra;

class MaisVendidosTest : public HubFixture
{
protected:
};

TEST_F(MaisVendidosTest, ThirtyBestSellersWithTheFilterBeforeSumming)
{
    // 45 products sold in June 2030, product 9100 + k k times; 9200 sold 100 with an invoice and 1 without.
    db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Data, Qt, Preco, codigodevolucao, nfce) "
                                      "SELECT 7000 + seq, 9100 + seq, CONCAT('PRODUTO ', seq), '2030-06-10', seq, 1, 0, NULL FROM seq_1_to_45"));
    // Product 9200 sells 101 units over two items, and only the 100-unit item has an invoice.
    db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Data, Qt, Preco, codigodevolucao, nfce) VALUES "
                                      "(7100, 9200, 'COM NOTA', '2030-06-11', 100, 1, 0, 5), (7101, 9200, 'COM NOTA', '2030-06-11', 1, 1, 0, NULL)"));
    const Periodo junho{{2030, 6, 1}, {2030, 6, 30}};
    const QStringList todos = linhas(TRptProdutosMaisVendidos(db->main(), junho, {}, DM->nomeLoja()));
    // Forty-six products sold, but only thirty rows: 9200 with 101 units, then 9145 with 45 down
    // to 9117 with 17, which is 1 + 29 rows.
    ASSERT_EQ(todos.size(), 30);
    EXPECT_TRUE(todos.first().startsWith(QStringLiteral("9200;")));
    EXPECT_TRUE(todos.at(1).startsWith(QStringLiteral("9145;;PRODUTO 45;45,00")));
    EXPECT_TRUE(todos.last().startsWith(QStringLiteral("9117;"))); // 101, then 45 down to 17
    // Without invoice: the product counts only its item without one, and the ranking is made on that.
    const QStringList semNota = linhas(TRptProdutosMaisVendidos(db->main(), junho, QStringLiteral("(Nfce IS NULL)"), DM->nomeLoja()));
    // Under the filter, 9200 keeps only its single unit. That is below the thirty products selling
    // 45 down to 16, so 9200 drops out of the list and 9145 leads.
    ASSERT_EQ(semNota.size(), 30);
    EXPECT_TRUE(semNota.first().startsWith(QStringLiteral("9145;")));
    EXPECT_FALSE(semNota.join(QLatin1Char('|')).contains(QStringLiteral("9200;")));
}

TEST_F(MaisVendidosTest, MonthColumnsOfASupplierCountEachSaleOnce)
{
    // Bought from supplier 5 on two invoice lines; sold in March 2023 and March 2024.
    db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, Codigoproduto, CodigoFornecedor, Qt) VALUES (1, 9301, 5, 1), (2, 9301, 5, 4)"));
    // The two purchase lines for 9301 must not double its sales. March 2023 and March 2024 add up
    // in the single March column to 2 + 3 = 5, May adds 1, and the total is 6. Product 9302 was
    // not bought from supplier 5 and stays out.
    db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Data, Qt, Preco, codigodevolucao) VALUES "
                                      "(7201, 9301, 'LENTE DO FORNECEDOR CINCO COM NOME LONGO', '2023-03-05', 2, 1, 0),"
                                      "(7202, 9301, 'LENTE DO FORNECEDOR CINCO COM NOME LONGO', '2024-03-09', 3, 1, 0),"
                                      "(7203, 9301, 'LENTE DO FORNECEDOR CINCO COM NOME LONGO', '2024-05-01', 1, 1, 0),"
                                      "(7204, 9302, 'OUTRO', '2024-03-09', 7, 1, 0)"));
    // ON DUPLICATE KEY UPDATE lets the insert run whether or not supplier 5 exists, and fixes the
    // name the report heading shows.
    db->main().execute(QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome) VALUES (5, 'FORNECEDOR CINCO') "
                                      "ON DUPLICATE KEY UPDATE Nome = 'FORNECEDOR CINCO'"));
    TFrmMovimentacaoProdutosMaisVendidos janela;
    janela.show();
    // Colunas stays disabled until a movement has been generated, and Gerar is disabled after
    // generating.
    EXPECT_FALSE(child<QPushButton>(&janela, "btnColunas")->isEnabled());
    child<QDateEdit>(&janela, "dtpDataInicial")->setDate(QDate(2023, 1, 1));
    child<QDateEdit>(&janela, "dtpDataFinal")->setDate(QDate(2024, 12, 31));
    child<QRadioButton>(&janela, "rbFornecedor")->click();
    EXPECT_TRUE(child<QComboBox>(&janela, "cbFornecedor")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(&janela, "cbGrupo")->isEnabled());
    child<QComboBox>(&janela, "cbFornecedor")->setCurrentIndex(child<QComboBox>(&janela, "cbFornecedor")->findData(5));
    click(&janela, "btnGerar");
    EXPECT_FALSE(child<QPushButton>(&janela, "btnGerar")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(&janela, "btnColunas")->isEnabled());

    // The shared work table is free again for another desktop, and left empty.
    data::Connection outra(QStringLiteral("outra"), TestDatabase::settingsFor(db->mainName()));
    // A second named connection stands for another desktop. Taking the lock on resumoanual from it
    // must not throw once the window has finished generating.
    outra.open();
    EXPECT_NO_THROW(data::ScratchLock(outra, QStringLiteral("resumoanual"), 1));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM resumoanual")).toInt(), 0);

    // "Colunas" shows what was generated: the description whole in the spreadsheet.
    QTemporaryDir pasta;
    // The CSV goes inside the temporary folder, which QTemporaryDir removes when the test ends.
    messages->nextFileName = pasta.filePath(QStringLiteral("movimentacao.csv"));
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &d) {
        // Instead of showing the preview, the handler saves it as CSV and accepts it.
        static_cast<report::PreviewDialog &>(d).saveAsCsv();
        return int(QDialog::Accepted);
    });
    click(&janela, "btnColunas");
    QFile csv(messages->nextFileName);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The fields are the description, empty January and February, March 5,00, empty April, May
    // 1,00, seven empty months from June to December, and the total 6,00.
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("LENTE DO FORNEC EDOR CINCO COM NOME LONGO;;;5,00;;1,00;;;;;;;;6,00")));

    Movimentacao m;
    m.tipo = TipoMovimentacao::Fornecedor;
    m.codigo = 5;
    m.nome = QStringLiteral("FORNECEDOR CINCO");
    m.periodo = {{2023, 1, 1}, {2024, 12, 31}};
    // Builds the same movement without the window: it is generated first, then printed in month
    // columns.
    GeraMovimentacao(db->main(), m);
    const report::Document d = TRptMovimentacaoAnualColunas(db->main(), m, DM->nomeLoja());
    // The description printed in two lines, the second cut at the column's edge.
    EXPECT_EQ(linhas(d), QStringList{QStringLiteral("LENTE DO FORNEC EDOR CINCO COM NOME LONGO;;;5,00;;1,00;;;;;;;;6,00")});
    EXPECT_TRUE(d.pages.first().find(QStringLiteral("EDOR CINCO COM NOM")));
    EXPECT_TRUE(d.pages.first().find(QStringLiteral("Relatório de Movimentação Anual no Período: 01/01/2023 à 31/12/2024 - Por Fornecedor : "
                                                    "FORNECEDOR CINCO")));
    // Only the preview opened through Colunas is recorded; the direct calls above opened no
    // dialog.
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("PreviewDialog")});

    // Generated whole, it is read page by page from this session's own table
    // after the shared ones were emptied for the other desktops.
    const report::Printable gerado = MovimentacaoAnual(db->main(), m, DM->nomeLoja());
    ASSERT_TRUE(gerado.paged());
    // Even after whole generation, the shared table stays empty.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM resumoanual")).toInt(), 0);
    EXPECT_EQ(linhas(gerado.whole()), QStringList{QStringLiteral("LENTE DO FORNEC EDOR CINCO COM NOME LONGO;;;5,00;;1,00;;;;;;;;6,00")});
}

} // namespace

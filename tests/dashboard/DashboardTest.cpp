/*
 * Tests the financial dashboard window: the bounds of its month, the charts it fills for the month
 * the clock falls in, the value labels on its bars, the CSV listings behind each chart and the
 * print preview. Before each test the fixture seeds sales and receivables into the main database.
 * The helpers find a chart by the objectName built from the Grafico value and count that chart's
 * points, whether it holds a pie or a bar series. Each test pins the clock before the window
 * loads, because the window picks its month from that clock.
 */
#include <QGraphicsSimpleTextItem>
#include "dashboard/uDascbord.h"
#include "platform/report/Csv.h"
#include "platform/system/Clock.h"
#include "tests/support/HubFixture.h"
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

namespace {

class DashboardTest : public HubFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db exists before the inserts below use it.
        HubFixture::SetUp();
        // February 2024 (a leap year): sales on the 5th (group 9), the 7th (summing to zero), the 8th (no employee) and the 29th.
        db->main().execute(QStringLiteral(
            "INSERT INTO itenssaida (Codigonota, Codigoproduto, Data, Qt, Preco, CodigoFuncionario, CodigoGrupo) VALUES "
            "(8001, 1, '2024-02-05', 1, 100, 1, 9), (8002, 1, '2024-02-07', 1, 10, 1, 1), (8002, 1, '2024-02-07', -1, 10, 1, 1), "
            "(8003, 1, '2024-02-08', 2, 10, NULL, 1), (8004, 1, '2024-02-29', 1, 50, 2, 1), (8005, 1, '2024-03-01', 1, 999, 2, 1)"));
        // One receivable falls due on the 15th and is still open (70). The other falls due on the
        // 20th but was paid in March (30), so February's paid chart has nothing to show.
        db->main().execute(QStringLiteral("INSERT INTO receber (DataVenc, DataQuitacao, Valor, TotalPg) VALUES "
                                          "('2024-02-15', NULL, 70, NULL), ('2024-02-20', '2024-03-02', 30, 30)"));
    }
    // A chart of the dashboard, by the objectName it carries.
    static QChartView *grafico(TFrmDascbord &janela, Grafico g)
    {
        // The name is "grafico" followed by the enum's integer value, so each Grafico value maps
        // to exactly one chart widget.
        return child<QChartView>(&janela, QStringLiteral("grafico%1").arg(int(g)).toLatin1().constData());
    }
    // Counts the points of a chart from its first series only: zero when the chart has no series,
    // the slice count for a pie, otherwise the value count of the first bar set.
    static int pontos(QChartView *vista)
    {
        const QList<QAbstractSeries *> series = vista->chart()->series();
        if (series.isEmpty())
            return 0;
        if (auto *pizza = qobject_cast<QPieSeries *>(series.first()))
            return int(pizza->count());
        // Any chart that is not a pie is cast to a bar series, and its first bar set is read
        // without a check.
        return int(static_cast<QBarSeries *>(series.first())->barSets().first()->count());
    }
};

// MesDe turns any day into the span from midnight on the 1st to 23:59:59 on the month's last day.
TEST_F(DashboardTest, TheMonthRunsToItsLastSecond)
{
    const struct
    {
        QDate dia;
        QDate ultimo;
    } casos[] = {{{2024, 2, 10}, {2024, 2, 29}}, {{2023, 2, 15}, {2023, 2, 28}}, {{2023, 12, 31}, {2023, 12, 31}}, {{2024, 1, 1}, {2024, 1, 31}}};
    for (const auto &c : casos) {
        const MesDoPainel mes = MesDe(c.dia);
        // The day is streamed into the message, so a failure names its case.
        EXPECT_EQ(mes.inicio, QDateTime(QDate(c.dia.year(), c.dia.month(), 1), QTime(0, 0))) << c.dia.toString().toStdString();
        EXPECT_EQ(mes.fim, QDateTime(c.ultimo, QTime(23, 59, 59))) << c.dia.toString().toStdString();
    }
}

TEST_F(DashboardTest, ChartsOfTheMonthAndTheirPrintedLists)
{
    // The fixed clock stays in force for this whole scope, so every load below picks February.
    sys::FixedClock relogio(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    TFrmDascbord janela;
    janela.show();
    // The search button stays hidden until carrega has run once.
    EXPECT_TRUE(child<QPushButton>(&janela, "btnBuscar")->isHidden());
    janela.carrega();
    EXPECT_TRUE(child<QLabel>(&janela, "lblTitulo")->text().startsWith(QStringLiteral("Dashboard Financeiro : ")));
    EXPECT_FALSE(child<QPushButton>(&janela, "btnBuscar")->isHidden());
    // The four points are the 5th, the 7th, the 8th and the 29th. The chart keeps the 7th, whose
    // two rows cancel out, while the CSV listing below drops it.
    EXPECT_EQ(pontos(grafico(janela, Grafico::Vendas)), 4);            // the 29th included, March not
    EXPECT_EQ(pontos(grafico(janela, Grafico::VendasFuncionario)), 3); // employees 1 and 2, and none
    EXPECT_EQ(pontos(grafico(janela, Grafico::ReceberAberto)), 1);
    EXPECT_TRUE(grafico(janela, Grafico::ReceberQuitado)->isHidden()); // paid in March
    EXPECT_TRUE(grafico(janela, Grafico::PagarAberto)->isHidden());
    // The bars' values as money, once each, however often the chart is drawn.
    janela.carrega();
    QStringList valores;
    // Value labels are recognised by the "valorDaBarra" tag in their data slot 0, not by their
    // type.
    for (QGraphicsItem *item : grafico(janela, Grafico::Vendas)->chart()->childItems())
        if (item->data(0).toString() == QLatin1String("valorDaBarra"))
            valores << static_cast<QGraphicsSimpleTextItem *>(item)->text();
    EXPECT_EQ(valores.size(), 4);
    // The 5th's single sale is 1 × 100, shown with a comma as the decimal separator.
    EXPECT_TRUE(valores.contains(QStringLiteral("100,00"))) << valores.join(u'|').toStdString();

    // Days ascending without the day that sums to zero; employees from the smallest total.
    const MesDoPainel fevereiro = MesDe(QDate(2024, 2, 10));
    const QString loja = QStringLiteral("LOJA");
    // The 8th is 2 × 10 = 20, so the total is 100 + 20 + 50 = 170 across 3 listed days. Fields are
    // separated by semicolons and every line ends in CRLF.
    EXPECT_EQ(report::csvText(TRptRelatorio(db->main(), Grafico::Vendas, fevereiro, false, loja)),
              QStringLiteral("Linha;Data;Total R$\r\nItem;05/02/2024;100,00\r\nItem;08/02/2024;20,00\r\nItem;29/02/2024;50,00\r\n"
                             "Total;Quantidade de Listados => 3;170,00\r\n"));
    // mid(1, 3) skips the header and takes the three employee lines. They run from the smallest
    // total up: the row with no employee (20), employee 2 (50), then employee 1 (100 + 10 − 10 =
    // 100). The names are read from the table, so the seed data is not repeated here.
    EXPECT_EQ(report::csvText(TRptRelatorio(db->main(), Grafico::VendasFuncionario, fevereiro, false, loja)).split(QStringLiteral("\r\n")).mid(1, 3),
              (QStringList{QStringLiteral("Item;;;20,00"), QStringLiteral("Item;2;") + db->main().scalar(QStringLiteral("SELECT NomeFuncionario FROM funcionario WHERE CodigoFuncionario = 2")).toString() + QStringLiteral(";50,00"),
                           QStringLiteral("Item;1;") + db->main().scalar(QStringLiteral("SELECT NomeFuncionario FROM funcionario WHERE CodigoFuncionario = 1")).toString() + QStringLiteral(";100,00")}));
    EXPECT_EQ(TRptRelatorio(db->main(), Grafico::Vendas, fevereiro, false, loja).whole().title, QStringLiteral("Relatório de Receita no Periodo "));
    // The trade name of the first row by its key, whatever the names' order.
    db->main().execute(QStringLiteral("INSERT INTO configuracao (Controle, nomefantasia) VALUES (999999, 'AAA PRIMEIRA POR NOME')"));
    EXPECT_EQ(NomeFantasiaDaLoja(db->main()), db->main().scalar(QStringLiteral("SELECT nomefantasia FROM configuracao WHERE Controle = "
                                                                               "(SELECT MIN(Controle) FROM configuracao)")).toString());
    EXPECT_NE(NomeFantasiaDaLoja(db->main()), QStringLiteral("AAA PRIMEIRA POR NOME"));
    db->main().execute(QStringLiteral("DELETE FROM configuracao WHERE Controle = 999999"));
    // Leaving group 9 out takes employee 1's sale of the 5th away from the pie only.
    const QList<PontoDoGrafico> semGrupo9 = DadosDoGrafico(db->main(), Grafico::VendasFuncionario, fevereiro, true);
    // Once the 5th's sale is left out, employee 1's total is just the 7th's +10 and −10, which
    // gives the 0.0 checked below.
    ASSERT_EQ(semGrupo9.size(), 3);
    EXPECT_EQ(semGrupo9.at(1).codigo.toInt(), 1); // the sale without an employee comes first
    EXPECT_EQ(semGrupo9.at(1).total, 0.0);
    // The same flag leaves the daily sales alone, so the 5th still leads with 100.
    EXPECT_EQ(DadosDoGrafico(db->main(), Grafico::Vendas, fevereiro, true).first().total, 100.0);

    // The preview is accepted at once, so imprime returns, and the test then checks that exactly
    // one dialog was shown.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    janela.imprime(Grafico::Vendas);
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("PreviewDialog")});
}

TEST_F(DashboardTest, AMonthWithoutSalesHidesBothSalesCharts)
{
    // No sales are seeded for this month, so both sales charts must hide, even with an excluded
    // group configured.
    sys::FixedClock relogio(QDateTime(QDate(2031, 5, 10), QTime(9, 0)));
    configure(QStringLiteral("CODIGOGRUPONAOSAIGRAFICO=3"));
    TFrmDascbord janela;
    janela.carrega();
    EXPECT_TRUE(grafico(janela, Grafico::Vendas)->isHidden());
    EXPECT_TRUE(grafico(janela, Grafico::VendasFuncionario)->isHidden());
}

} // namespace

/*
 * Checks the profitability report on a small set of sale items. The fixture registers one group
 * and two products, and item() inserts one sale line for June 2030 on each call. run() builds the
 * report for that month, either in sale order or grouped, with a fixed print time. The first test
 * traces prices, costs, margins, the cash and credit totals, the unregistered groups and the
 * groups table the report writes in the store database. The second covers a period with no cost at
 * all, a group without sales and the option dialog left with no choice.
 */
#include "platform/core/Errors.h"
#include "platform/report/Csv.h"
#include "reports/Rentabilidade.h"
#include "reports/uRentabilidade.h"
#include "tests/support/HubFixture.h"
#include "tests/support/PaginasDeRelatorio.h"
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorio::linhas;
using relatorio::mostra;

class RentabilidadeTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao) VALUES (501, 'LENTES')"));
        db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, un, PrecoCusto, Tipoproduto) VALUES "
                                          "(9401, 'GRANEL', 'KG', 7, 'F'), (9402, 'UNIDADE', 'UN', 0, 'F')"));
    }
    // Inserts one item of quantity 1 dated 2030-06-10, with a product name built from its code. A
    // null parcela stores a null DescParcela rather than an empty string, and cancelada goes
    // straight into NFCancelada.
    void item(int nota, int produto, double preco, double cheio, double custo, int grupo, int codgrupos, const char *nomeGrupo,
              const char *parcela = "CREDIARIO", const char *cancelada = "N")
    {
        db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Data, Qt, Preco, precocheio, PrecoCusto, "
                                          "CodigoGrupo, codgrupos, Grupo, DescParcela, NFCancelada) VALUES (:n, :p, CONCAT('PRODUTO ', :p), "
                                          "'2030-06-10', 1, :preco, :cheio, :custo, :g, :cg, :ng, :parc, :canc)"),
                           {{QStringLiteral("n"), nota},
                            {QStringLiteral("p"), produto},
                            {QStringLiteral("preco"), preco},
                            {QStringLiteral("cheio"), cheio},
                            {QStringLiteral("custo"), custo},
                            {QStringLiteral("g"), grupo},
                            {QStringLiteral("cg"), codgrupos},
                            {QStringLiteral("ng"), QLatin1String(nomeGrupo)},
                            {QStringLiteral("parc"), parcela ? QVariant(QString::fromUtf8(parcela)) : QVariant(QMetaType::fromType<QString>())},
                            {QStringLiteral("canc"), QLatin1String(cancelada)}});
    }
    // The period is always the whole of June 2030 and the print time is fixed, so the expected
    // text never depends on the clock; an empty grupo or filtro is passed on as it is.
    report::Document run(bool porGrupo, const QVariant &grupo = {}, const QString &filtro = {})
    {
        OpcoesRentabilidade o;
        o.porGrupo = porGrupo;
        o.grupo = grupo;
        o.periodo = {{2030, 6, 1}, {2030, 6, 30}};
        return RelatorioDeRentabilidade(db->main(), db->store(), o, filtro, DM->nomeLoja(), QDateTime(QDate(2030, 7, 1), QTime(10, 0)))->complete();
    }
};

TEST_F(RentabilidadeTest, PricesCostsGroupsAndMargins)
{
    item(1, 9401, 18, 20, 10, 501, 0, "", "VENDA À VISTA"); // sold by the kilo: its full price
    item(2, 9402, 18, 20, 0, 501, 0, "", nullptr);          // no cost anywhere: no margin; no payment text: not cash
    item(3, 9402, 75, 75, 50, 501, 0, "", "VENDA A VISTA");  // 50 -> 75
    item(4, 9402, 10, 10, 5, 88888, 0, "");                 // unregistered group, no group of its own: "DIVERSOS"
    item(5, 9402, 10, 10, 5, 0, 777, "FANTASMA");           // a group of its own that is not registered: left out
    item(6, 9402, 10, 10, 5, 0, 778, "FANTASMA2");
    item(7, 9402, 99, 99, 1, 501, 0, "", "VENDA À VISTA", "S"); // cancelled
    // Notes 5 and 6 (groups not registered) and note 7 (cancelled) produce no line, so four lines
    // are expected. The last column is profit over cost, e.g. note 3 gives (75 - 50) / 50 = 50,00;
    // it stays empty for note 2, whose cost is 0.
    const report::Document d = run(false);
    EXPECT_EQ(linhas(d), (QStringList{QStringLiteral("10/06/2030;1;KG;9401;PRODUTO 9401;1,000;10,00;20,00;10,00;20,00;10,00;100,00"),
                                      QStringLiteral("10/06/2030;2;UN;9402;PRODUTO 9402;1,000;0,00;18,00;0,00;18,00;18,00;"),
                                      QStringLiteral("10/06/2030;3;UN;9402;PRODUTO 9402;1,000;50,00;75,00;50,00;75,00;25,00;50,00"),
                                      QStringLiteral("10/06/2030;4;UN;9402;PRODUTO 9402;1,000;5,00;10,00;5,00;10,00;5,00;100,00")}));
    EXPECT_EQ(d.pages.first().find(QStringLiteral("PRODUTO 9401"))->color, QColor(Qt::darkGreen));
    EXPECT_EQ(d.pages.first().find(QStringLiteral("18,00"))->color, QColor(Qt::red));
    // Cash is notes 1 and 3 (20 + 75 = 95); notes 2 (null payment text) and 4 make up the 28 on
    // credit (18 + 10).
    EXPECT_TRUE(mostra(d, QStringLiteral("Venda a Vista => 95,00")));
    EXPECT_TRUE(mostra(d, QStringLiteral("Venda a Prazo => 28,00")));
    // Total profit over total cost of the printed lines: profits 10 + 18 + 25 + 5 = 58, costs 10 +
    // 0 + 50 + 5 = 65.
    EXPECT_TRUE(mostra(d, QStringLiteral("Media de Percentual neste Periodo       : 89,23%"))); // 58 / 65
    EXPECT_TRUE(mostra(d, QStringLiteral("Grupo(s) que não foram impressos :  - FANTASMA - FANTASMA2")));
    EXPECT_TRUE(mostra(d, QStringLiteral("Codigo Produto sem Grupo(s) :  - '9402' - '9402' - Exitem mais de : 3 Codigos")));
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM gruposnaoimpresso")).toInt(), 4); // 501, 777, 778, 99999

    // Group order: by the groups' names, with sub-totals.
    const report::Document grupo = run(true);
    EXPECT_EQ(grupo.pages.first().texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Descrição do Grupo => 99999 DIVERSOS"), QStringLiteral("Descrição do Grupo => 501 LENTES")}));
    // The grouped total is the full price of the four printed lines: 20 + 18 + 75 + 10 = 123.
    EXPECT_EQ(grupo.pages.first().named(QStringLiteral("total_total"))->text, QStringLiteral("123,00"));
}

TEST_F(RentabilidadeTest, NoCostAtAllAndAnEmptyGroup)
{
    item(1, 9402, 18, 18, 0, 501, 0, "");
    // The quote leaves the cancelled mark empty: a sale not cancelled.
    db->main().execute(QStringLiteral("UPDATE itenssaida SET NFCancelada = NULL WHERE Codigonota = 1 AND Codigoproduto = 9402"));
    // With the only item's cost at 0, the average reads 0,00% instead of failing, and with this
    // filter text the single item is still listed.
    const report::Document d = run(false, 501, QStringLiteral("(Nfce IS NULL)"));
    EXPECT_TRUE(mostra(d, QStringLiteral("Media de Percentual neste Periodo       : 0,00%")));
    EXPECT_EQ(linhas(d).size(), 1);
    try {
        // A grouped run for group 502, which has no sales in the period, must throw RuleError with
        // this message rather than return an empty document.
        run(true, 502);
        FAIL() << "a group without sales was reported";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não Existe(s) Registro com este Grupo !!!"));
    }

    TOPVendaRentabilidadeGeral dialogo;
    dialogo.show();
    // Pressing OK with neither order chosen only shows a message and leaves both radio buttons
    // unchecked.
    child<QPushButton>(&dialogo, "btnOk")->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Selecione um Opção !!!")});
    EXPECT_FALSE(child<QRadioButton>(&dialogo, "rbOrdemVenda")->isChecked() || child<QRadioButton>(&dialogo, "rbOrdemGrupo")->isChecked());
}

} // namespace

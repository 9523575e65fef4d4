// The day's stock closing: once per day, an interrupted run redone whole, two
// desktops at once, the retention, two days compared, and the unattended run
// the hub launches.
#include "common/RegistroDoPrograma.h"
#include "movements/FechamentoEstoque.h"
#include "movements/uFechamentoEstoque.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QFile>

namespace {

// The store table that snapshots are written to and compared from. It is passed to
// FechaEstoqueDoDia and to ComparaDias.
const QString kTabela = QStringLiteral("estoquefechamento");

// Each test starts with the clock fixed at 07:40 on 2031-03-10 and with both the run table and the
// snapshot table of the store database emptied.
class FechamentoEstoqueTest : public HubFixture
{
protected:
    const QDateTime agora{QDate(2031, 3, 10), QTime(7, 40)};
    void SetUp() override
    {
        HubFixture::SetUp();
        sys::setClock([this] { return agora; });
        db->store().execute(QStringLiteral("DELETE FROM fechamentoestoque"));
        db->store().execute(QStringLiteral("DELETE FROM estoquefechamento"));
    }
    // The number of rows in produto. A whole snapshot must have exactly this many rows.
    int produtos() { return db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt(); }
    int linhasDoDia(const QDate &dia)
    {
        // This counts the snapshot rows stored in the store database for one day.
        return db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento WHERE Data = :d"), {{QStringLiteral("d"), dia}}).toInt();
    }
    ResultadoFechamentoEstoque fecha(const QDateTime &quando, int lote = 7)
    {
        // Every run is made from machine "BALCAO" with a retention of 24, which the retention test
        // reads as months kept. lote is the batch size and defaults to 7.
        return FechaEstoqueDoDia(db->main(), db->store(), kTabela, quando, QStringLiteral("BALCAO"), 24, lote);
    }
};

TEST_F(FechamentoEstoqueTest, OncePerDayEveryProductAsTheDayOpens)
{
    // Having more than 7 products makes the run need more than one batch.
    ASSERT_GT(produtos(), 7) << "more products than one batch";
    const ResultadoFechamentoEstoque r = fecha(agora);
    EXPECT_EQ(r.situacao, ResultadoFechamentoEstoque::Situacao::Feito);
    EXPECT_EQ(r.produtos, produtos());
    EXPECT_EQ(linhasDoDia(agora.date()), produtos());
    // Each product's quantity, with the day's marks.
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento WHERE Data = '2031-03-10' AND Fechada = 'S' "
                                                "AND Hora = '07:40:00'")).toInt(),
              produtos());
    // The snapshot copies the product's current quantity. Product 3 is compared as a sample.
    const QVariant quantidade = db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 3"));
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT Quantidade FROM estoquefechamento WHERE Data = '2031-03-10' AND Codigoproduto = 3")),
              quantidade);
    // Later that day nothing more is written; the next day is a day of its own.
    EXPECT_EQ(fecha(agora.addSecs(3600)).situacao, ResultadoFechamentoEstoque::Situacao::JaFeito);
    EXPECT_EQ(linhasDoDia(agora.date()), produtos());
    EXPECT_EQ(fecha(agora.addDays(1)).situacao, ResultadoFechamentoEstoque::Situacao::Feito);
    EXPECT_EQ(linhasDoDia(agora.date().addDays(1)), produtos());
    // Two days are listed, and the first entry is the later day, 11 March.
    const QList<DiaFechado> dias = DiasFechados(db->store());
    ASSERT_EQ(dias.size(), 2);
    EXPECT_EQ(dias.first().dia, agora.date().addDays(1));
    EXPECT_EQ(dias.first().produtos, produtos());
}

TEST_F(FechamentoEstoqueTest, ARunLeftUnfinishedIsRedoneWholeAndARunningOneIsLeftAlone)
{
    // Another desktop began 5 minutes ago: still running, nothing written here.
    db->store().execute(QStringLiteral("INSERT INTO fechamentoestoque (dia, inicio, maquina) VALUES ('2031-03-10', '2031-03-10 07:35:00', 'CAIXA2')"));
    // Two rows with quantity 99 stand for the partial output of the other desktop's run.
    db->store().execute(QStringLiteral("INSERT INTO estoquefechamento (Codigoproduto, Quantidade, Data, Fechada) VALUES (1, 99, '2031-03-10', 'S'), "
                                       "(2, 99, '2031-03-10', 'S')"));
    // That run began 5 minutes before the clock, so it counts as EmAndamento and its 2 rows are
    // kept.
    EXPECT_EQ(fecha(agora).situacao, ResultadoFechamentoEstoque::Situacao::EmAndamento);
    EXPECT_EQ(linhasDoDia(agora.date()), 2);
    // Twenty minutes on it has not ended: taken over, its rows replaced by a whole snapshot.
    const ResultadoFechamentoEstoque r = fecha(agora.addSecs(20 * 60));
    EXPECT_EQ(r.situacao, ResultadoFechamentoEstoque::Situacao::Feito);
    EXPECT_TRUE(r.refeito);
    EXPECT_EQ(linhasDoDia(agora.date()), produtos());
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento WHERE Quantidade = 99")).toInt(), 0);
    // An older day that never ended is dropped and marked, not listed as closed.
    db->store().execute(QStringLiteral("INSERT INTO fechamentoestoque (dia, inicio) VALUES ('2031-03-05', '2031-03-05 07:00:00')"));
    db->store().execute(QStringLiteral("INSERT INTO estoquefechamento (Codigoproduto, Quantidade, Data) VALUES (1, 5, '2031-03-05')"));
    // The 11 March closing drops 5 March's row and marks its run INCOMPLETO. DiasFechados still
    // lists only 10 and 11 March.
    fecha(agora.addDays(1));
    EXPECT_EQ(linhasDoDia(QDate(2031, 3, 5)), 0);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT situacao FROM fechamentoestoque WHERE dia = '2031-03-05'")).toString(), QStringLiteral("INCOMPLETO"));
    EXPECT_EQ(DiasFechados(db->store()).size(), 2);
}

TEST_F(FechamentoEstoqueTest, TwoDesktopsAtTheFirstStartWriteOneSnapshot)
{
    // Each desktop gets a main connection and a store connection, uses a batch of 5 and its own
    // machine name. Both runs must complete without error and leave exactly one snapshot.
    const QList<RaceOutcome> fim = raceDesktops(2, {db->mainName(), db->storeName()}, [&](const QList<data::Connection *> &c, int desktop) {
        FechaEstoqueDoDia(*c.at(0), *c.at(1), kTabela, agora, QStringLiteral("PC%1").arg(desktop), 24, 5);
    });
    EXPECT_EQ(doneCount(fim), 2) << failures(fim).join(u'\n').toStdString();
    EXPECT_EQ(linhasDoDia(agora.date()), produtos());
}

TEST_F(FechamentoEstoqueTest, OldDaysGoAndTwoDaysCompareWithTheSalesAndEntriesBetween)
{
    // 2029-03-09 falls more than 24 months before 2031-03-10 and is deleted. 2029-03-11 falls
    // within the window and stays.
    db->store().execute(QStringLiteral("INSERT INTO estoquefechamento (Codigoproduto, Quantidade, Data) VALUES (1, 5, '2029-03-09'), (1, 6, '2029-03-11')"));
    EXPECT_EQ(fecha(agora).apagadosPelaRetencao, 1) << "24 months kept";
    EXPECT_EQ(linhasDoDia(QDate(2029, 3, 11)), 1);

    // The next day: product 3 sold 2 and received 5, product 4 changed by hand.
    db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco, Data, NfCancelada) VALUES (990001, 3, 2, 10, '2031-03-10', 'N'), "
                                      "(990001, 3, 9, 10, '2031-03-10', 'S')"));
    db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, Codigoproduto, Qt, Preco, Data) VALUES (990001, 3, 5, 4, '2031-03-10')"));
    // Product 3 goes up by +3, which is 5 received minus 2 sold. Product 4 goes down by 1 with no
    // sale or entry behind it.
    db->main().execute(QStringLiteral("UPDATE produto SET Quantidade = Quantidade + 3 WHERE CodigoProduto = 3"));
    db->main().execute(QStringLiteral("UPDATE produto SET Quantidade = Quantidade - 1 WHERE CodigoProduto = 4"));
    // The 11 March snapshot is taken after these changes, so it differs from 10 March for products
    // 3 and 4 only.
    fecha(agora.addDays(1));
    // Only products whose quantity changed are listed, in code order. Product 3 shows 3 = 5 − 2,
    // and product 4 shows −1.
    const QList<ComparacaoEstoque> c = ComparaDias(db->main(), db->store(), kTabela, agora.date(), agora.date().addDays(1));
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].codigoProduto, 3);
    EXPECT_EQ(c[0].diferenca(), 3);
    EXPECT_EQ(c[0].vendas, 2) << "the cancelled item left out";
    EXPECT_EQ(c[0].entradas, 5);
    EXPECT_FALSE(c[0].descricao.isEmpty());
    EXPECT_EQ(c[1].codigoProduto, 4);
    EXPECT_EQ(c[1].diferenca(), -1);
    // Comparing a day with itself is refused.
    EXPECT_THROW(ComparaDias(db->main(), db->store(), kTabela, agora.date(), agora.date()), RuleError);
}

// The hub's launch with an empty user: no window, no message box, the outcome in the log.
TEST_F(FechamentoEstoqueTest, TheUnattendedRunWritesTheDayAndItsLog)
{
    deixaParaOPrograma();
    // The log file is removed first, so the read below sees only this run's line.
    QFile::remove(ArquivoDeLog(QStringLiteral("Fechamento")));
    {
        ProgramaDaSuite programa({QStringLiteral("Fechamento"), QStringLiteral("QOXsistemas")});
        // Two arguments, the program name and the suite name with no user, are taken as the hub's
        // unattended launch.
        ASSERT_TRUE(ProgramaDaSuite::semUsuarioPeloHub({QStringLiteral("Fechamento"), QStringLiteral("QOXsistemas")}));
        // The run goes through executaSemJanela, which returns 0 when the day is closed.
        EXPECT_EQ(programa.executaSemJanela(QStringLiteral("Fechamento"), [] { return TFrmFechamentoEstoque::fechamentoDoDia(); }), 0);
    }
    EXPECT_EQ(linhasDoDia(agora.date()), produtos());
    // No message box is shown in an unattended run.
    EXPECT_TRUE(messages->shown.isEmpty());
    QFile log(ArquivoDeLog(QStringLiteral("Fechamento")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Estoque do dia fechado: %1 produto(s).").arg(produtos())));
    EXPECT_FALSE(ProgramaDaSuite::semUsuarioPeloHub({QStringLiteral("Fechamento")})) << "by hand: the window";
    // Adding a user turns it back into a launch with a window.
    EXPECT_FALSE(ProgramaDaSuite::semUsuarioPeloHub({QStringLiteral("Fechamento"), QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE")}));
}

} // namespace

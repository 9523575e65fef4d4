/*
 * Tests fixed-bill generation from suppliers that have a value and a due day. Two desktops race to
 * generate the same month, and the month's payables must be written only once. The store
 * connection's lancapagarfixa table must end with a single row.
 */
#include "finance/ContasFixas.h"
#include "tests/support/DatabaseSuite.h"
#include "tests/support/Race.h"
#include <QCoreApplication>
#include <atomic>

namespace {

class ContasFixasTest : public DatabaseSuite
{
protected:
    void SetUp() override
    {
        // pagar and fornecedor live on the main connection and lancapagarfixa on the store
        // connection, so each delete is sent to the matching one.
        db->main().execute(QStringLiteral("DELETE FROM fornecedor"));
        db->main().execute(QStringLiteral("DELETE FROM pagar"));
        db->store().execute(QStringLiteral("DELETE FROM lancapagarfixa"));
        // Only suppliers 1 and 2 have both a value and a due day; 3 has value 0, 4 an empty day
        // and 5 a NULL day, so those three must produce no bill.
        db->main().execute(QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome, valor, diavenc) VALUES "
                                          "(1, 'ALUGUEL', 1850, '10'), (2, 'LUZ', 320.4, '15'), (3, 'SEM VALOR', 0, '5'), "
                                          "(4, 'SEM DIA', 99, ''), (5, 'AGUA', 80, NULL)"));
    }
};

TEST_F(ContasFixasTest, TwoDesktopsStartingTogetherGenerateTheMonthOnce)
{
    const QDate month(2031, 3, 1);
    std::atomic<int> written{0};
    // Each desktop receives both connections, main at index 0 and store at index 1. n numbers the
    // desktop and gives it its own register name.
    const QList<RaceOutcome> fim = raceDesktops(2, {db->mainName(), db->storeName()}, [&](const QList<data::Connection *> &c, int n) {
        // The return values are summed across both threads, so the expected 2 means the losing
        // desktop returned 0 rather than writing a second set.
        written += GeraContasFixas(*c.at(0), *c.at(1), month, QStringLiteral("CAIXA0%1").arg(n));
    });
    EXPECT_EQ(failures(fim), QStringList{});
    EXPECT_EQ(written, 2); // suppliers 1 and 2 only, by one of the desktops
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")).toInt(), 2);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM lancapagarfixa")).toInt(), 1);
    // 1850 + 320.4 = 2170.4: the two qualifying suppliers' values, each written once.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT SUM(Valor) FROM pagar")).toDouble(), 2170.4);
}

} // namespace

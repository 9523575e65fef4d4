#include "finance/ContasFixas.h"
#include "tests/support/DatabaseSuite.h"
#include <QCoreApplication>
#include <atomic>
#include <thread>

namespace {

class ContasFixasTest : public DatabaseSuite
{
protected:
    void SetUp() override
    {
        db->main().execute(QStringLiteral("DELETE FROM fornecedor"));
        db->main().execute(QStringLiteral("DELETE FROM pagar"));
        db->store().execute(QStringLiteral("DELETE FROM lancapagarfixa"));
        db->main().execute(QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome, valor, diavenc) VALUES "
                                          "(1, 'ALUGUEL', 1850, '10'), (2, 'LUZ', 320.4, '15'), (3, 'SEM VALOR', 0, '5'), "
                                          "(4, 'SEM DIA', 99, ''), (5, 'AGUA', 80, NULL)"));
    }
};

TEST_F(ContasFixasTest, TwoDesktopsStartingTogetherGenerateTheMonthOnce)
{
    const QDate month(2031, 3, 1);
    std::atomic<int> ready{0};
    std::atomic<int> written{0};
    std::atomic<int> failures{0};
    auto desktop = [&](int n) {
        try {
            data::Connection principal(QStringLiteral("p%1").arg(n), TestDatabase::settingsFor(db->mainName()));
            data::Connection loja(QStringLiteral("l%1").arg(n), TestDatabase::settingsFor(db->storeName()));
            principal.open();
            loja.open();
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            written += GeraContasFixas(principal, loja, month, QStringLiteral("CAIXA0%1").arg(n));
        } catch (...) {
            ++failures;
        }
    };
    std::thread a(desktop, 1), b(desktop, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(written, 2); // suppliers 1 and 2 only, by one of the desktops
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")).toInt(), 2);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM lancapagarfixa")).toInt(), 1);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT SUM(Valor) FROM pagar")).toDouble(), 2170.4);
}

} // namespace

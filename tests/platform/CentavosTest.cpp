/*
 * Tests Centavos, a count of whole cents. It covers how reais given as a double, a QVariant or
 * typed text become cents, rounding half away from zero, and that sums stay exact where doubles
 * drift. It also checks that a total split into parts adds back to it, and how amounts are written
 * with dot thousands and comma decimals.
 */
#include "platform/core/Centavos.h"
#include <gtest/gtest.h>

namespace {

// Flattens the values to raw cents so whole lists can be compared with EXPECT_EQ.
QList<qint64> emCentavos(const QList<Centavos> &partes)
{
    QList<qint64> lista;
    for (Centavos c : partes)
        lista << c.valor();
    return lista;
}

TEST(CentavosTest, ReaisRoundHalfAwayFromZeroAsTyped)
{
    // Each case gives reais as written and the cents expected. Cases whose binary double lies just
    // below the half still round up, so the conversion rounds the amount as typed, not the stored
    // double.
    const struct
    {
        double reais;
        qint64 centavos;
    } casos[] = {
        {2.675, 268},   // stored as 2.67499999…
        {1.005, 101},   // stored as 1.00499999…
        {-2.675, -268}, // away from zero on both sides
        {0.125, 13},
        {0.124999, 12},
        {19.99, 1999},
        {0.1 + 0.2, 30},
        {1234567.89, 123456789},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Centavos::deReais(c.reais).valor(), c.centavos) << c.reais;
    // An empty or non-numeric QVariant gives 0 cents. Text with a dot decimal is read as a number:
    // 12.345 rounds to 1235.
    EXPECT_EQ(Centavos::deReais(QVariant()).valor(), 0);
    EXPECT_EQ(Centavos::deReais(QVariant(QStringLiteral("abc"))).valor(), 0);
    EXPECT_EQ(Centavos::deReais(QVariant(QStringLiteral("12.345"))).valor(), 1235);
}

TEST(CentavosTest, SumsStayExactWhereDoublesDrift)
{
    Centavos total;
    double emPontoFlutuante = 0;
    // 1000 × 0.1 is exactly 10000 cents, while the double sum misses 100.0.
    for (int i = 0; i < 1000; ++i) {
        total += Centavos::deReais(0.1);
        emPontoFlutuante += 0.1;
    }
    EXPECT_EQ(total.valor(), 10000);
    EXPECT_NE(emPontoFlutuante, 100.0);
    EXPECT_EQ((Centavos(150) - Centavos(200)).valor(), -50);
    EXPECT_LT(Centavos(-1), Centavos());
}

TEST(CentavosTest, PartsAddUpToTheTotal)
{
    // Every part but the last is the rounded share, and the last takes the rest. For example, 100
    // / 6 = 16.67 rounds to 17, five of them make 85, and the last part is 15. Zero parts gives an
    // empty list.
    EXPECT_EQ(emCentavos(Centavos(10000).partes(3)), (QList<qint64>{3333, 3333, 3334}));
    EXPECT_EQ(emCentavos(Centavos(10000).partes(1)), QList<qint64>{10000});
    EXPECT_EQ(emCentavos(Centavos(100).partes(6)), (QList<qint64>{17, 17, 17, 17, 17, 15}));
    EXPECT_EQ(emCentavos(Centavos(5).partes(2)), (QList<qint64>{3, 2})); // half a cent away from zero
    EXPECT_EQ(emCentavos(Centavos(-5).partes(2)), (QList<qint64>{-3, -2}));
    EXPECT_TRUE(Centavos(100).partes(0).isEmpty());
}

TEST(CentavosTest, TextInTheStoresMask)
{
    EXPECT_EQ(Centavos(123456789).texto(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(Centavos(5).texto(), QStringLiteral("0,05"));
    EXPECT_EQ(Centavos(-50).texto(), QStringLiteral("-0,50"));
    EXPECT_EQ(Centavos().texto(), QStringLiteral("0,00"));
}

} // namespace

TEST(CentavosTest, TypedAmountsAsTheCounterWritesThem)
{
    // A dot followed by three digits is a thousands separator (1.234 is 1234,00). A comma takes at
    // most two decimals, so 12,345 is refused. deTexto returns an empty optional for refused text.
    const struct
    {
        const char *typed;
        qint64 cents; // -1: refused
    } cases[] = {{"1.234,56", 123456}, {"1234,56", 123456}, {"1234.56", 123456}, {"R$ 10", 1000}, {"0,5", 50},
                 {"1.234", 123400},    {"-2,75", -275},     {"12,345", -1},      {"abc", -1},     {"", -1},
                 {"1,2,3", -1},        {",99", 99}};
    for (const auto &c : cases) {
        const std::optional<Centavos> v = Centavos::deTexto(QString::fromUtf8(c.typed));
        if (c.cents == -1) {
            EXPECT_FALSE(v.has_value()) << c.typed;
        } else {
            ASSERT_TRUE(v.has_value()) << c.typed;
            EXPECT_EQ(v->valor(), c.cents) << c.typed;
        }
    }
}

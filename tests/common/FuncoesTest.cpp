/*
 * Tests for the shared helpers: zero padding, rounding, dates in words, the time of day from the
 * clock, whether a date counts as filled, and permission strings read by position. Denied
 * permissions are checked with ScriptedMessages installed, so the denial dialog is recorded
 * instead of shown.
 */
#include "common/Funcoes.h"
#include "common/Permissao.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "tests/support/ScriptedMessages.h"
#include <gtest/gtest.h>

namespace {

TEST(FuncoesTest, ZeroFilling)
{
    // Blanks around the digits are dropped before padding, so " 12 " becomes "00012". Input
    // already at least as long as the width comes back whole, and all-blank input becomes zeros
    // only.
    EXPECT_EQ(StrZero(QStringLiteral(" 12 "), 5), QStringLiteral("00012"));
    EXPECT_EQ(StrZero(QStringLiteral("123456"), 4), QStringLiteral("123456"));
    EXPECT_EQ(StrZero(QStringLiteral("  "), 3), QStringLiteral("000"));
    EXPECT_EQ(StrZero(QStringLiteral("7"), 1), QStringLiteral("7"));
}

TEST(FuncoesTest, RoundingAsFixedFormattingPrints)
{
    // Halves go away from zero. 1.005 is held as a double just below 1.005, yet it still rounds to
    // 1.01.
    EXPECT_DOUBLE_EQ(Arredonda(2, 2.345), 2.35);
    EXPECT_DOUBLE_EQ(Arredonda(2, 1.005), 1.01);
    EXPECT_DOUBLE_EQ(Arredonda(1, -2.25), -2.3);
    EXPECT_DOUBLE_EQ(Arredonda(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(Arredonda(3, 10), 10);
    EXPECT_EQ(ArredondaInteiro(2.5), 3);
    EXPECT_EQ(ArredondaInteiro(-2.5), -3);
    EXPECT_EQ(ArredondaInteiro(2.4999), 2);
    // 0.1 + 0.2 is a double a little above 0.3, and rounding to cents brings it back to 0.3.
    EXPECT_DOUBLE_EQ(ArredondaCentavos(0.1 + 0.2), 0.3);
}

TEST(FuncoesTest, DateInWordsAndTimeOfDay)
{
    EXPECT_EQ(DataExtenso(1, QDate(2024, 3, 4)), QStringLiteral("Segunda, 04 de Março de 2024"));
    EXPECT_EQ(DataExtenso(0, QDate(2024, 3, 4)), QStringLiteral("04 de Março de 2024"));
    EXPECT_EQ(DataExtenso(2, QDate(2025, 12, 31)), QStringLiteral("31 de Dezembro de 2025"));
    EXPECT_EQ(DataExtenso(1, QDate(2026, 2, 1)), QStringLiteral("Domingo, 01 de Fevereiro de 2026"));
    EXPECT_EQ(DataExtenso(1, QDate(2026, 8, 15)), QStringLiteral("Sábado, 15 de Agosto de 2026"));
    // The clock is fixed so the zero-padded form can be checked: 7:05:09 must print as 07:05:09.
    sys::FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(7, 5, 9)));
    EXPECT_EQ(HoraAtual(), QStringLiteral("07:05:09"));
}

TEST(PermissaoTest, CheckAndQuery)
{
    struct Case
    {
        const char *permission;
        int position;
        bool granted;
    };
    // Positions start at 1. "SSN" at 2 reads the second 'S' and is granted, while at 3 it reads
    // 'N'. Lowercase 's' grants too. Position 0, a position past the end, a blank and any other
    // letter all deny.
    const Case cases[] = {
        {"", 1, false},        {"S", 1, true},       {"s", 1, true},   {"N", 1, false}, {" ", 1, false},
        {"SSN", 3, false},     {"SSN", 2, true},     {"SS", 5, false}, {"SNSNSNSN", 8, false},
        {"SNSNSNSS", 8, true}, {"X", 1, false},      {"S", 0, false},
    };
    for (const Case &c : cases) {
        const QString permission = QString::fromLatin1(c.permission);
        EXPECT_EQ(TemPermissao(permission, c.position), c.granted) << c.permission << " @" << c.position;
        ScriptedMessages messages;
        if (c.granted) {
            EXPECT_NO_THROW(VerificaPermissao(permission, c.position));
            EXPECT_TRUE(messages.dialogs.isEmpty());
        } else {
            EXPECT_THROW(VerificaPermissao(permission, c.position), SilentAbort);
            EXPECT_EQ(messages.dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")});
            EXPECT_TRUE(messages.shown.isEmpty()); // nothing else is shown
        }
    }
}

} // namespace

TEST(FuncoesTest, TheZeroDateIsNoDate)
{
    // A null QDate variant, the date 1899-12-30 and an empty variant all count as no date.
    EXPECT_FALSE(DataPreenchida(QVariant(QMetaType::fromType<QDate>())));
    EXPECT_FALSE(DataPreenchida(QDate(1899, 12, 30)));
    EXPECT_FALSE(DataPreenchida(QVariant()));
    EXPECT_TRUE(DataPreenchida(QDate(1900, 1, 1)));
    EXPECT_TRUE(DataPreenchida(QDate(2026, 12, 13)));
}

/*
 * Validates state registration numbers for a given state code. The first test checks that each
 * published valid number passes, then raises one check digit by one and checks that the result
 * fails. The second test covers the exempt word, unknown or empty states, punctuation and layout
 * rules.
 */
#include "platform/docs/InscricaoEstadual.h"
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *uf;
    const char *text;
    // For "P-01100424.3/002" the index is 11, the '3' before the slash, because that rural
    // number's check digit is not its last character.
    int checkAt = -1; // a check digit's index; -1: the last character
};

// Numbers each state publishes as examples of its layouts.
const Case valid[] = {
    {"AC", "01.004.823/001-12"},   {"AL", "240000048"},          {"AP", "030123459"},
    {"AM", "04.145.871-0"},        {"BA", "123456-63"},          {"BA", "612345-57"}, // modulus 10 and 11
    {"BA", "1000003-06"},          {"CE", "06000001-5"},         {"DF", "07300001001-09"},
    {"ES", "999999990"},           {"GO", "10.987.654-7"},       {"MA", "12000038-5"},
    {"MT", "0013000001-9"},        {"MT", "130000019"},          {"MS", "283000007"},
    {"MG", "062.307.904/0081"},    {"PA", "15-999999-5"},        {"PB", "06000001-5"},
    {"PR", "123.45678-50"},        {"PE", "0321418-40"},         {"PE", "18.1.001.0000004-9"},
    {"PI", "012345679"},           {"RJ", "99.999.99-3"},        {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},      {"RS", "224/3658792"},        {"RO", "0000000062521-3"},
    {"RO", "101.62521-3"},         {"RR", "24006628-1"},         {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},     {"SP", "P-01100424.3/002", 11},   {"SE", "27123456-3"},
    {"TO", "29.01.022783-6"},      {"TO", "29.022783-6"},
};

} // namespace

TEST(InscricaoEstadualTest, PublishedExamplesAndTheirWrongCheckDigits)
{
    for (const Case &c : valid) {
        const QString text = QLatin1String(c.text);
        const QString uf = QLatin1String(c.uf);
        EXPECT_TRUE(docs::isValidInscricaoEstadual(text, uf)) << c.uf << " " << c.text;
        QString wrong = text;
        const qsizetype at = c.checkAt < 0 ? wrong.size() - 1 : c.checkAt;
        // The digit is raised by one modulo 10, so '9' becomes '0' and "240000048" becomes
        // "240000049"; the result always differs from the original.
        wrong[at] = QChar(u'0' + (wrong.at(at).digitValue() + 1) % 10);
        EXPECT_FALSE(docs::isValidInscricaoEstadual(wrong, uf)) << c.uf << " " << qPrintable(wrong);
    }
}

TEST(InscricaoEstadualTest, LayoutsAndWords)
{
    struct Rule
    {
        const char *uf;
        const char *text;
        bool valid;
    };
    // "ISENTO" passes for SP and for the unknown XX alike, while an empty number fails for both SP
    // and MG.
    const Rule rules[] = {
        {"SP", "ISENTO", true},            {"XX", "ISENTO", true},
        {"SP", "", false},                 {"MG", "", false},
        {"XX", "110042490114", false},     // unknown state
        {"", "110042490114", false},
        {"sp", "110042490114", true},      // the state in either case
        {"RJ", "110042490114", false},     // another state's number
        {"SP", "110 042 490 114", false},  // blanks are not punctuation
        {"SP", "P011004243003", true},     // the rural number's suffix is not checked
        {"SP", "P01100424A002", false},
        {"SP", "X011004243002", false},
        {"AC", "0200482300112", false},    // AC numbers begin with 01
        {"DF", "0830000100109", false},
        {"TO", "29050227836", false},      // old layout's type must be 01, 02, 03 or 99
        {"GO", "209876547", false},        // begins 20 but the check differs
        {"AP", "04012345X", false},
        {"PE", "03214184", false},         // 8 digits
    };
    // Each rule passes the text and the state code through unchanged, so the state's case and the
    // text's punctuation reach the validator as written.
    for (const Rule &r : rules)
        EXPECT_EQ(docs::isValidInscricaoEstadual(QLatin1String(r.text), QLatin1String(r.uf)), r.valid)
            << r.uf << " " << r.text;
}

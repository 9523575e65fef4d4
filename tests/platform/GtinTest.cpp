/*
 * Checks GTIN validation across the lengths 8, 12, 13 and 14, a wrong check digit, separators and
 * stray characters.
 */
#include "platform/docs/Gtin.h"
#include <gtest/gtest.h>

namespace {

TEST(GtinTest, LengthsCheckDigitAndSeparators)
{
    struct Case
    {
        const char *code;
        bool valid;
    };
    // For 7891234500014 the first twelve digits weighted 1, 3, 1, 3… sum to 76, and (10 − 76 mod
    // 10) mod 10 = 4, the last digit.
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"78912345000", false},      // 11 digits
        {"7891234500015", false},    // wrong check digit
        {"96385074", true},          // GTIN-8
        {"036000291452", true},      // GTIN-12
        {"7891234500014", true},     // GTIN-13
        {"17891234500011", true},    // GTIN-14
        {"789.1234-500/014", true},  // dots, dashes and slashes ignored
        {" 7891234500014 ", true},
        {"789123450001A", false},
        {"789 1234500014", false},
        {"000000000000000", false},  // 15 digits
    };
    for (const Case &c : cases)
        EXPECT_EQ(docs::isValidGtin(QString::fromLatin1(c.code)), c.valid) << c.code;
}

} // namespace

/*
 * Checks CPF and CNPJ validation from one table. Each text goes through both checks, so every case
 * also asserts that the other kind of number is rejected.
 */
#include "platform/docs/Cnpj.h"
#include "platform/docs/Cpf.h"
#include <gtest/gtest.h>

TEST(DocumentsTest, CpfAndCnpj)
{
    struct Case
    {
        const char *text;
        bool cpf;
        bool cnpj;
    };
    // Under the standard CPF rule the first check digit of 529.982.247 is 2 (weights 10 down to 2
    // sum to 295, 295 mod 11 = 9, 11 − 9 = 2) and the second is 5 (347 mod 11 = 6, 11 − 6 = 5),
    // hence -25 passes and -24 and -15 fail.
    const Case cases[] = {
        {"529.982.247-25", true, false},
        {"52998224725", true, false},
        {"529-982/247.25", true, false},     // punctuation anywhere
        {"529 982 247 25", false, false},    // blanks are not punctuation
        {"529.982.247-24", false, false},    // wrong second digit
        {"529.982.247-15", false, false},    // wrong first digit
        {"111.111.111-11", false, false},    // one repeated digit
        {"000.000.000-00", false, false},
        {"5299822472", false, false},        // 10 digits
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},
        {"11.111.111/1111-11", false, false},
        {"12.ABC.345/01DE-35", false, true}, // alphanumeric CNPJ
        {"12.abc.345/01de-35", false, false}, // upper case only
        {"12.ABC.345/01DE-3A", false, false}, // check digits are digits
        {"12.ABC.345/01DE-36", false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(docs::isValidCpf(QLatin1String(c.text)), c.cpf) << c.text;
        EXPECT_EQ(docs::isValidCnpj(QLatin1String(c.text)), c.cnpj) << c.text;
    }
}

/*
 * Validates CPF and CNPJ numbers: punctuation is stripped, wrong lengths and one repeated
 * character are rejected, and two modulus-11 check digits are recomputed, the second over the base
 * plus the first.
 */
#include "platform/docs/Cnpj.h"
#include "platform/docs/Cpf.h"
#include <QList>

namespace docs {

namespace {

// Modulus-11 check digit of values weighed right to left by the weights.
int checkDigit(const QList<int> &values, const QList<int> &weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum += values.at(i) * weights.at(i);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool oneRepeatedCharacter(const QString &text)
{
    // An empty text is not counted as repeated; both callers check the length first.
    return !text.isEmpty() && text.count(text.at(0)) == text.size();
}

} // namespace

QString withoutPunctuation(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('-'));
    return t;
}

bool isValidCpf(const QString &text)
{
    const QString cpf = withoutPunctuation(text);
    if (cpf.size() != 11 || oneRepeatedCharacter(cpf))
        return false;
    QList<int> digits;
    for (const QChar c : cpf) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digits << c.digitValue();
    }
    // Example: for 123.456.789-09 the first nine digits weigh to 210, rest 1, so the first check
    // is 0. With that 0 appended the sum is 255, rest 2, so the second is 9, and the number is
    // valid.
    const int first = checkDigit(digits.mid(0, 9), {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int second = checkDigit(digits.mid(0, 9) << first, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return digits.at(9) == first && digits.at(10) == second;
}

bool isValidCnpj(const QString &text)
{
    const QString cnpj = withoutPunctuation(text);
    if (cnpj.size() != 14 || oneRepeatedCharacter(cnpj))
        return false;
    QList<int> values;
    for (qsizetype i = 0; i < 14; ++i) {
        const QChar c = cnpj.at(i);
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (!(digit || (letter && i < 12)))
            return false;
        // Letters pass only in the twelve base places; the code minus 48 maps '0'–'9' to 0–9 and
        // 'A' to 17.
        values << c.unicode() - 48;
    }
    const int first = checkDigit(values.mid(0, 12), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int second = checkDigit(values.mid(0, 12) << first, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return values.at(12) == first && values.at(13) == second;
}

} // namespace docs

#include "platform/docs/Gtin.h"

namespace docs {

int gs1CheckDigit(const QString &digits)
{
    // Padded on the left to 13 digits the leftmost weighs 3; the same as
    // weighing from the right, starting with 3 next to the check digit.
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10;
}

bool isValidGtin(const QString &text)
{
    QString code = text;
    code.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    code = code.toUpper().trimmed();
    const qsizetype n = code.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    for (const QChar c : std::as_const(code))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return gs1CheckDigit(code.left(n - 1)) == code.at(n - 1).digitValue();
}

} // namespace docs

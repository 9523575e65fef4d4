#pragma once
#include <QString>

namespace docs {

// GS1 check digit of the digits before it (weights 3 and 1 from the right).
int gs1CheckDigit(const QString &digits);

// A GTIN-8, -12, -13 or -14: dots, slashes and dashes are ignored; anything
// else that is not a digit, or an empty text, is invalid.
bool isValidGtin(const QString &text);

} // namespace docs

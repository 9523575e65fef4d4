#pragma once
#include <QString>

namespace docs {

// A CNPJ: ".", "/" and "-" are removed, then 14 characters: 12 upper-case
// letters or digits (the alphanumeric CNPJ) and two check digits, modulus 11
// over the characters' codes minus 48. One repeated character is invalid.
bool isValidCnpj(const QString &text);

} // namespace docs

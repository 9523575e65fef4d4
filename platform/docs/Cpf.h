#pragma once
#include <QString>

namespace docs {

// A CPF: ".", "/" and "-" are removed wherever they stand (nothing else is),
// then 11 digits whose last two are the modulus-11 check digits. A CPF of one
// repeated digit (111.111.111-11) is invalid.
bool isValidCpf(const QString &text);

// The text without the punctuation the document checks ignore (".", "/", "-").
QString withoutPunctuation(const QString &text);

} // namespace docs

#pragma once
#include <QString>

namespace docs {

// A state registration (inscrição estadual) under the rule of the state uf
// ("SP", "MG", ...): ".", "/" and "-" are removed, then the layout and check
// digits the state publishes, every layout it issues (SP's rural "P" numbers,
// RO's and TO's older layouts, PE's 14-digit one). "ISENTO" (exempt) is valid
// for every state; an empty text or an unknown state is not.
bool isValidInscricaoEstadual(const QString &text, const QString &uf);

} // namespace docs

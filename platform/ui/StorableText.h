#pragma once
#include <QString>

namespace ui {

// Whether the database's text columns (latin1, which is Windows-1252) store c.
bool isStorableChar(QChar c);
// The characters of text they cannot store, each once, in order.
QString unstorableChars(const QString &text);

// Every text box of the program (line edits, grid cells, editable lists,
// multi-line remarks) refuses, as it is typed or pasted, what the database
// cannot store: those characters are left out of the text and one message
// says which. Installed once for the application.
void installStorableTextGuard();

} // namespace ui

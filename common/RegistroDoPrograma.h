#pragma once
#include <QString>

// The log of a program that runs unattended (stock closing, backup, tax
// table): one dated line per event, appended to "<program>.log" in the
// program's folder. A log that cannot be written is not an error of the run.
void RegistraNoLog(const QString &programa, const QString &texto);
QString ArquivoDeLog(const QString &programa);

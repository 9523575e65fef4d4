#pragma once
#include "platform/report/Report.h"

namespace report {

// A laid-out report as a spreadsheet: one header row with the column
// headings, then one row per printed detail line, each value under the
// heading whose column holds it. Semicolons between fields, numbers with the
// decimal comma and no thousands separator, dates as printed; a field with a
// semicolon, a quote or a line break is quoted.
QString csvText(const Document &document);
// The same, written for Brazilian spreadsheets (UTF-8 with its mark, CRLF).
bool saveCsv(const Document &document, const QString &path);

} // namespace report

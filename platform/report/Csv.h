#pragma once
#include "platform/report/Report.h"

namespace report {

// A laid-out report as a spreadsheet's rows. Each value sits under the heading
// whose column holds it on the page, with its whole text when the page cut it.
struct CsvRow
{
    enum Kind { Item, Subtotal, Total };
    Kind kind = Item;
    QStringList groups; // the values of the groups the row belongs to, outer first
    QStringList values; // one per column heading
};

struct CsvTable
{
    QStringList groupHeadings; // one per group level that printed a header
    QStringList headings;
    QList<CsvRow> rows; // detail lines, group footers (subtotals) and the summary (total), in print order
};

CsvTable csvTable(const Document &document);

// The table as text: when the report has groups or totals, the first column
// says which line it is ("Item", "Subtotal", "Total") and each group's value
// is a column of its own before the report's columns. Semicolons between
// fields, numbers with the decimal comma and no thousands separator, dates as
// printed; a field with a semicolon, a quote or a line break is quoted.
QString csvText(const Document &document);
QString csvLine(const QStringList &fields);
// The same, written for Brazilian spreadsheets (UTF-8 with its mark, CRLF).
bool saveCsv(const Document &document, const QString &path);
// The same streamed: the report laid out again page by page, lines kept in a
// scratch file until the end; the file appears only when whole.
bool saveCsv(PagedDocument &document, const QString &path);

} // namespace report

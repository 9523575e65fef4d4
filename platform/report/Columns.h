#pragma once
#include "platform/report/Report.h"

// Declared list reports: one table of columns yields the column header, the
// detail and the sums, and one page header carries the store's name.
namespace report {

struct Column
{
    QString title;
    QString field;
    double width = 20; // mm
    Qt::Alignment alignment = Qt::AlignLeft;
    QString mask;      // "#,##0.00", "0", ...
};

class ColumnTable
{
public:
    // Columns side by side from x = 0 with gap mm between them; a column that
    // would pass usableWidth is narrowed to end there.
    explicit ColumnTable(QList<Column> columns, double usableWidth = 190, double gap = 2);

    // Titles in bold over a rule. Titles and texts too wide for their column
    // print smaller (down to 6 points) before they are cut.
    void header(Band &band, double height = 7, int pointSize = 9) const;
    void detail(Band &band, double height = 5, int pointSize = 8) const;
    // A running sum of a column's field, in that column's place.
    Item sum(const QString &name, const QString &field, double y, double height = 6) const;
    // The rectangle of the column showing field, at y.
    QRectF rect(const QString &field, double y, double height) const;
    double width() const { return m_width; }

private:
    QList<Column> m_columns;
    QList<QRectF> m_rects; // x and width of each column
    double m_width;
};

// The page header of every store report: the store's name, the report's
// title, the date and the page number, and a rule.
void storePageHeader(Report &report, const QString &storeName, const QString &title, double width = 190);

} // namespace report

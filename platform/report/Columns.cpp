/*
 * Places a ColumnTable's columns left to right once, in the constructor. Those x positions and
 * widths are then reused for the header titles, the detail fields, the sums and any item that must
 * line up under a column. storePageHeader builds the standard page header band on its own, without
 * a table.
 */
#include "platform/report/Columns.h"

namespace report {

ColumnTable::ColumnTable(QList<Column> columns, double usableWidth, double gap)
    : m_columns(std::move(columns)), m_width(usableWidth)
{
    // x moves on by the declared width plus the gap even when a column was narrowed. With
    // usableWidth 190 and two columns of 100, the second starts at 102 and is cut to 88. A column
    // starting past the edge gets width 0.
    double x = 0;
    for (const Column &c : std::as_const(m_columns)) {
        const double w = std::max(0.0, std::min(c.width, usableWidth - x));
        m_rects << QRectF(x, 0, w, 0);
        x += c.width + gap;
    }
}

void ColumnTable::header(Band &band, double height, int pointSize) const
{
    band.height = height;
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        // Titles end 1 mm above the bottom of the band, leaving room for the 0.3 mm rule drawn at
        // height - 0.5.
        band.items << Report::text(c.title, {m_rects.at(i).x(), 0, m_rects.at(i).width(), height - 1}, pointSize, true, c.alignment);
        band.items.last().shrinkToFit = true;
    }
    band.items << Report::line({0, height - 0.5, m_width, 0.3});
}

void ColumnTable::detail(Band &band, double height, int pointSize) const
{
    band.height = height;
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        Item item = Report::field(c.field, {m_rects.at(i).x(), 0, m_rects.at(i).width(), height}, c.mask, c.alignment);
        item.pointSize = pointSize;
        item.shrinkToFit = c.mask.isEmpty(); // a long description takes a smaller size before it is cut
        band.items << item;
    }
}

// Field names are matched without regard to case. An unknown field gets the full usable width.
QRectF ColumnTable::rect(const QString &field, double y, double height) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return {m_rects.at(i).x(), y, m_rects.at(i).width(), height};
    return {0, y, m_width, height};
}

Item ColumnTable::sum(const QString &name, const QString &field, double y, double height) const
{
    Item item = Report::sum(name, field, rect(field, y, height));
    item.alignment = Qt::AlignRight;
    item.bold = true;
    return item;
}

// The left texts stop 40 to 50 mm short of the right edge, where the 45 mm wide date and page
// number sit. The rule at 17 mm falls inside the 20 mm band.
void storePageHeader(Report &report, const QString &storeName, const QString &title, double width)
{
    Band &header = report.band(BandKind::PageHeader);
    header.height = 20;
    header.items << Report::text(storeName, {0, 0, width - 50, 8}, 14, true) << Report::text(title, {0, 9, width - 40, 6}, 10, true)
                 << Report::system(ItemKind::Date, {width - 45, 0, 45, 5}, QStringLiteral("Data : "), Qt::AlignRight)
                 << Report::system(ItemKind::PageNumber, {width - 45, 5, 45, 5}, QStringLiteral("Página : "), Qt::AlignRight)
                 << Report::line({0, 17, width, 0.3});
    header.items[1].shrinkToFit = true; // a long title with its period is printed whole
}

} // namespace report

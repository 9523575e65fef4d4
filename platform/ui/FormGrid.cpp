/*
 * Places caption labels and their fields on a grid layout, each pair taking two grid columns, with
 * a cursor (m_row, m_column) for flowing pairs.
 */
#include "platform/ui/FormGrid.h"
#include <QGridLayout>
#include <QLabel>

namespace ui {

FormGrid::FormGrid(QWidget *labelParent, QGridLayout *grid, int pairsPerLine)
    : m_labelParent(labelParent), m_grid(grid), m_columns(2 * pairsPerLine)
{
}

QLabel *FormGrid::put(int row, int column, const QString &caption, QWidget *field, int columns, Qt::Alignment alignment)
{
    auto *label = new QLabel(caption, m_labelParent);
    label->setBuddy(field);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(field, row, column + 1, 1, columns, alignment);
    return label;
}

QLabel *FormGrid::add(const QString &caption, QWidget *field, int pairs, Qt::Alignment alignment)
{
    // With 2 pairs per line (4 columns), a 2-pair item at column 2 does not fit and opens a new
    // line.
    if (m_column + 2 * pairs > m_columns)
        newLine();
    QLabel *label = put(m_row, m_column, caption, field, 2 * pairs - 1, alignment);
    m_column += 2 * pairs;
    if (m_column >= m_columns)
        newLine();
    return label;
}

void FormGrid::newLine()
{
    // An empty line is not skipped, so repeated calls add no blank rows.
    if (m_column == 0)
        return;
    m_column = 0;
    ++m_row;
}

} // namespace ui

#pragma once
#include <Qt>

class QGridLayout;
class QLabel;
class QString;
class QWidget;

namespace ui {

// Caption-and-field pairs on a grid layout: the caption's label is the field's
// buddy (an & letter in it jumps to the field). Pairs go at a given cell, or
// flow along a line of pairsPerLine pairs, starting a new line when one is full.
class FormGrid
{
public:
    // labelParent owns the captions' labels.
    FormGrid(QWidget *labelParent, QGridLayout *grid, int pairsPerLine = 1);

    // The caption at (row, column), the field at column + 1 spanning `columns` grid columns.
    QLabel *put(int row, int column, const QString &caption, QWidget *field, int columns = 1, Qt::Alignment alignment = {});
    // The next pair of the flow, `pairs` pairs wide (its field spans the columns between).
    QLabel *add(const QString &caption, QWidget *field, int pairs = 1, Qt::Alignment alignment = {});
    // Ends the flow's current line (nothing when it is empty).
    void newLine();

    QGridLayout *grid() const { return m_grid; }
    int row() const { return m_row; }

private:
    QWidget *m_labelParent;
    QGridLayout *m_grid;
    int m_columns;
    int m_row = 0;
    int m_column = 0;
};

} // namespace ui

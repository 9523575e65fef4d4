#pragma once
#include "platform/data/Dataset.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <optional>

class QTableView;

namespace ui {

struct GridColumn
{
    QString field;
    QString title;
    QString mask;           // "#,##0.00", "dd/mm/yyyy"...
    int width = 0;          // pixels; 0 lets the view decide
    bool editable = false;
    Qt::Alignment alignment = {}; // default: numbers right, the rest left
};

struct RowColours
{
    QColor foreground;
    QColor background;
};

// Shows a dataset in a grid: column titles, display masks and a row-colour hook.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using ColourHook = std::function<std::optional<RowColours>(const data::RowRef &)>;

    explicit DatasetModel(data::Dataset *dataset, QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    void setRowColours(ColourHook hook) { m_colours = std::move(hook); }
    data::Dataset *dataset() const { return m_dataset; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // The grid reads the next page of a paged dataset as it scrolls.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QList<GridColumn> effectiveColumns() const;
    // The dataset's field number of each shown column, found once per reset
    // (a grid asks for every role of every cell it paints).
    const QVector<int> &fieldOfColumns() const;

    // A window's datasets may go before its grids: the model is then empty.
    QPointer<data::Dataset> m_dataset;
    QList<GridColumn> m_columns;
    ColourHook m_colours;
    mutable QVector<int> m_fieldOf;
    mutable bool m_fieldOfKnown = false;
};

// Puts a dataset in a table view and keeps the view's current row and the
// dataset's current row in step both ways. Ctrl+Delete is swallowed.
DatasetModel *bindGrid(QTableView *view, data::Dataset *dataset, const QList<GridColumn> &columns = {});

// A read-only grid over a dataset (bindGrid), its last column stretched.
QTableView *dataGrid(QWidget *parent, const QString &objectName, data::Dataset *dataset, const QList<GridColumn> &columns);

} // namespace ui

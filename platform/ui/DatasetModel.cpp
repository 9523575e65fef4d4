/*
 * Shows a dataset as a Qt table model and binds it to a table view. DatasetModel turns the
 * dataset's reset, append and row-change signals into model notifications, maps grid columns to
 * dataset fields through a cached index list, and sends edits through the dataset. bindGrid keeps
 * the view's current row and the dataset's current row in step both ways; a shared flag stops each
 * side from echoing the other's change. GridKeyFilter and dataGrid add the grids' keyboard rules
 * and edit triggers.
 */
#include "platform/ui/DatasetModel.h"
#include <algorithm>
#include "platform/ui/Widgets.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace ui {

namespace {

// Grids ignore Ctrl+Delete (no deleting rows from a grid by keyboard), and
// Ctrl+End goes to the dataset's last row, reading the pages not read yet.
class GridKeyFilter : public QObject
{
public:
    GridKeyFilter(data::Dataset *dataset, QObject *parent) : QObject(parent), m_dataset(dataset) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Taken as both shortcut override and key press, so neither a shortcut nor the view
            // acts on Ctrl+Delete.
            if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
                event->accept();
                return true;
            }
            // Only when unread rows remain; otherwise Ctrl+End gets the view's usual handling.
            // runCommand shows any reading error instead of letting it escape.
            if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_End && (key->modifiers() & Qt::ControlModifier)
                && m_dataset && m_dataset->canFetchMore()) {
                runCommand([this] { m_dataset->last(); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // QPointer becomes null when the dataset is destroyed, so the filter stops calling into it.
    QPointer<data::Dataset> m_dataset;
};

} // namespace

DatasetModel::DatasetModel(data::Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Any reset, setColumns included, invalidates the cached column-to-field mapping, which
    // fieldOfColumns rebuilds on its next use.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_fieldOfKnown = false; });
    connect(dataset, &data::Dataset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The dataset announces the range before adding rows, so beginInsertRows runs while the old
    // row count still holds.
    connect(dataset, &data::Dataset::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(dataset, &data::Dataset::rowsAppended, this, [this] { endInsertRows(); });
    connect(dataset, &data::Dataset::rowChanged, this, [this](int row) {
        // A row outside the current count is ignored, so no notification carries an invalid index.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

QList<GridColumn> DatasetModel::effectiveColumns() const
{
    // Without configured columns, the grid shows every dataset field, titled with its name.
    // Without a dataset, it uses the configured list even if that list is empty.
    if (!m_columns.isEmpty() || !m_dataset)
        return m_columns;
    QList<GridColumn> all;
    for (const data::FieldInfo &f : m_dataset->fields())
    {
        GridColumn column;
        column.field = f.name;
        column.title = f.name;
        all.push_back(column);
    }
    return all;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataset && m_dataset->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && m_dataset)
        runCommand([this] { m_dataset->fetchMore(); });
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataset ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(effectiveColumns().size());
}

// Cached because data runs for every cell and role. The index is -1 when there is no dataset, and
// data shows a negative index as an empty cell.
const QVector<int> &DatasetModel::fieldOfColumns() const
{
    if (!m_fieldOfKnown) {
        m_fieldOf.clear();
        for (const GridColumn &column : effectiveColumns())
            m_fieldOf.push_back(m_dataset ? m_dataset->fieldIndex(column.field) : -1);
        m_fieldOfKnown = true;
    }
    return m_fieldOf;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole && role != Qt::ForegroundRole
        && role != Qt::BackgroundRole)
        return {};
    // Colour roles are answered only when a colour function is set.
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && !m_colours)
        return {};
    const QVector<int> &fieldOf = fieldOfColumns();
    if (index.column() >= fieldOf.size())
        return {};
    const int field = fieldOf.at(index.column());
    static const GridColumn kNameOnly; // columns taken from the dataset's fields
    // Without configured columns, each cell uses a default column, which has no mask and no
    // alignment.
    const GridColumn &column = m_columns.isEmpty() ? kNameOnly : m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return field < 0 ? QVariant() : QVariant(formatValue(m_dataset->valueAt(index.row(), field), column.mask));
    case Qt::EditRole:
        return field < 0 ? QVariant() : m_dataset->valueAt(index.row(), field);
    case Qt::TextAlignmentRole:
        // A column's own alignment wins; otherwise numeric fields align right and the others left,
        // always centred vertically.
        if (column.alignment)
            return int(column.alignment | Qt::AlignVCenter);
        if (field >= 0 && isNumericType(m_dataset->fields().at(field).type.id()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: {
        // The colour function receives the whole row and is called again for each cell and colour
        // role.
        const std::optional<RowColours> colours = m_colours(m_dataset->rowAt(index.row()));
        if (colours) {
            const QColor &c = role == Qt::ForegroundRole ? colours->foreground : colours->background;
            if (c.isValid())
                return c;
        }
        return {};
    }
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const QList<GridColumn> columns = effectiveColumns();
    if (section < 0 || section >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns.at(section).title;
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const QList<GridColumn> columns = effectiveColumns();
    if (index.isValid() && index.column() < columns.size() && columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_dataset)
        return false;
    // Moves the dataset to the edited row, puts it in edit mode and sets the field. An error is
    // shown and returns false, so the view keeps the old value.
    const GridColumn column = effectiveColumns().at(index.column());
    return runCommand([&] {
        m_dataset->moveTo(index.row());
        m_dataset->edit();
        m_dataset->setValue(column.field, value);
    });
}

DatasetModel *bindGrid(QTableView *view, data::Dataset *dataset, const QList<GridColumn> &columns)
{
    auto *model = new DatasetModel(dataset, view);
    model->setColumns(columns);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(22);
    // One line per row, as a grid shows it: a text too long for its column is
    // cut, not wrapped (wrapping lays every cell's text out again to paint it).
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->installEventFilter(new GridKeyFilter(dataset, view));
    setDatasetOf(view, dataset);
    // A column is never narrower than its heading.
    QHeaderView *header = view->horizontalHeader();
    for (int c = 0; c < columns.size(); ++c) {
        const int width = columns.at(c).width > 0 ? columns.at(c).width : header->defaultSectionSize();
        // A width of 0 takes the header's default; either way the width is raised to fit the
        // heading.
        view->setColumnWidth(c, std::max(width, header->sectionSizeHint(c)));
    }

    // Shared by both directions of syncing: while one side moves the other, the echoed signal
    // finds the flag set and returns at once.
    auto syncing = std::make_shared<bool>(false);
    const QPointer<data::Dataset> guarded(dataset); // gone before the view when a window closes
    auto selectCurrent = [view, dataset = guarded, syncing] {
        if (*syncing || !dataset)
            return;
        *syncing = true;
        const int row = dataset->currentRow();
        if (row >= 0) {
            const QModelIndex current = view->currentIndex();
            // Keeps the column the user was in and changes only the row.
            view->setCurrentIndex(view->model()->index(row, current.isValid() ? current.column() : 0));
        } else {
            view->clearSelection();
        }
        *syncing = false;
    };
    QObject::connect(dataset, &data::Dataset::currentRowChanged, view, selectCurrent);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, selectCurrent);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [dataset = guarded, syncing, selectCurrent](const QModelIndex &current) {
                         // Ignores a view change that already matches the dataset's row, such as
                         // one selectCurrent has just made.
                         if (*syncing || !dataset || !current.isValid() || current.row() == dataset->currentRow())
                             return;
                         *syncing = true;
                         const bool moved = runCommand([&] { dataset->moveTo(current.row()); });
                         *syncing = false;
                         // If the dataset refused the move, the view goes back to the dataset's
                         // row.
                         if (!moved)
                             selectCurrent(); // stay where the dataset is
                     });
    // Aligns the view with the dataset's row once at binding time.
    selectCurrent();
    return model;
}

QTableView *dataGrid(QWidget *parent, const QString &objectName, data::Dataset *dataset, const QList<GridColumn> &columns)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    // A grid with an editable column is typed into as a user expects: a key, F2 or a double click.
    const bool editable = std::any_of(columns.begin(), columns.end(), [](const GridColumn &c) { return c.editable; });
    grid->setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked
                                   : QAbstractItemView::NoEditTriggers);
    bindGrid(grid, dataset, columns);
    // Set after bindGrid so that the last column stretches from the width bindGrid gave it.
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace ui

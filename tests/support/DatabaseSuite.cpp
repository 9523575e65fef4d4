/*
 * Holds the suite's shared TestDatabase and the helpers window tests use to act on widgets through
 * real Qt input events. The database is created by the suite's SetUpTestSuite and deleted here
 * once the suite ends. The grid helpers find a column by its header text through columnOf, so
 * columnTexts, currentText and clickRowWith all depend on it, and clickRowWith feeds the row that
 * columnTexts finds into clickRow.
 */
#include "tests/support/DatabaseSuite.h"
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>

TestDatabase *DatabaseSuite::db = nullptr;

void DatabaseSuite::TearDownTestSuite()
{
    delete db;
    // Resetting the pointer means no suite that follows ever sees a pointer to a database that was
    // already deleted.
    db = nullptr;
}

void DatabaseSuite::click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(button));
    // ASSERT_TRUE in a void helper returns only from the helper, not from the test, so the caller
    // goes on after the recorded failure.
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void DatabaseSuite::type(QLineEdit *edit, const QString &text, bool replace)
{
    edit->setFocus();
    // The field is emptied with keys rather than setText, so the change reaches the widget the
    // same way typing does.
    if (replace) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(edit, text);
}

void DatabaseSuite::typeInCell(QTableView *grid, int column, const QString &text)
{
    grid->setFocus();
    // Moves to the given column on the current row; with no current row, row() is -1 and the index
    // is invalid.
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
    // Relies on the grid opening an editor on a key press: for "12.5", "1" opens the cell and
    // "2.5" is then typed into the editor that has focus.
    QTest::keyClicks(grid, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grid) << "the cell did not open for typing";
    QTest::keyClicks(editor, text.mid(1));
    // Tab commits the edit and leaves the cell.
    QTest::keyClick(editor, Qt::Key_Tab);
}

void DatabaseSuite::chooseFromContextMenu(QAbstractScrollArea *area, const QString &entry)
{
    QWidget *viewport = area->viewport();
    const QPoint at = viewport->rect().center();
    // The synthetic right-click lands at the centre of the viewport, and sendEvent delivers it
    // synchronously, so the menu is open by the next line.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu opened";
    QAction *chosen = nullptr;
    // Every action is checked, so if two entries share a text, the last one wins.
    for (QAction *action : menu->actions())
        if (action->text() == entry)
            chosen = action;
    // The menu is closed before the assert, so a missing entry does not leave the popup open.
    menu->close();
    ASSERT_TRUE(chosen) << "the menu has no " << entry.toStdString();
    chosen->trigger();
}

namespace {
// Returns the first column whose horizontal header text matches, or -1 after recording a failure.
int columnOf(QTableView *grid, const QString &header)
{
    QAbstractItemModel *m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == header)
            return c;
    ADD_FAILURE() << grid->objectName().toStdString() << " has no column " << header.toStdString();
    return -1;
}
} // namespace

QStringList DatabaseSuite::columnTexts(QTableView *grid, const QString &header)
{
    QStringList texts;
    const int column = columnOf(grid, header);
    if (column < 0)
        return texts;
    QAbstractItemModel *m = grid->model();
    // Models that load in batches only report the rows fetched so far; fetching everything first
    // makes rowCount cover the whole result.
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r)
        texts << m->index(r, column).data().toString();
    return texts;
}

QString DatabaseSuite::currentText(QTableView *grid, const QString &header)
{
    const int column = columnOf(grid, header);
    const int row = grid->currentIndex().row();
    // Gives an empty string when the header is missing or there is no current row.
    return column < 0 || row < 0 ? QString() : grid->model()->index(row, column).data().toString();
}

void DatabaseSuite::clickRow(QTableView *grid, int row)
{
    const QModelIndex cell = grid->model()->index(row, 0);
    ASSERT_TRUE(cell.isValid()) << grid->objectName().toStdString() << " has no row " << row;
    // Scrolling first keeps visualRect inside the viewport; a row off screen would give a point
    // the click cannot reach.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

bool DatabaseSuite::clickRowWith(QTableView *grid, const QString &header, const QString &text)
{
    // indexOf gives the first matching row, and -1 when nothing matches or the header is missing
    // (columnTexts is then empty).
    const int row = int(columnTexts(grid, header).indexOf(text));
    if (row < 0)
        return false;
    clickRow(grid, row);
    // True only if the click actually made that row current.
    return grid->currentIndex().row() == row;
}

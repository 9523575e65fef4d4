#pragma once
#include "tests/support/Child.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"
#include <QWidget>
#include <gtest/gtest.h>

class QAbstractScrollArea;
class QLineEdit;
class QTableView;
class QWidget;

// A test suite on databases of its own, cloned from the run's template (the
// schema and reference data; with the demo store for DemoSuite), dropped at
// the end of the suite; with the click and type helpers of window tests.
class DatabaseSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { db = new TestDatabase(/*withDemo=*/false); }
    static void TearDownTestSuite();

    // Clicks the push button of that objectName inside window.
    static void click(QWidget *window, const char *button);
    // Types into a line edit as a user would, after emptying it when asked.
    static void type(QLineEdit *edit, const QString &text, bool replace = true);
    // Types into a cell of the grid's current row (the first key opens the
    // cell) and leaves it with Tab.
    static void typeInCell(QTableView *grid, int column, const QString &text);
    // Opens the right-click menu of a grid (or any scroll area) and chooses the entry.
    static void chooseFromContextMenu(QAbstractScrollArea *area, const QString &entry);

    // The texts a grid shows under the column of that header, top to bottom.
    static QStringList columnTexts(QTableView *grid, const QString &header);
    // The text of the current row's cell under that header.
    static QString currentText(QTableView *grid, const QString &header);
    // Clicks a row of the grid (its first cell) as a user does.
    static void clickRow(QTableView *grid, int row);
    // Clicks the first row showing text under that header; false when there is none.
    static bool clickRowWith(QTableView *grid, const QString &header, const QString &text);

    static TestDatabase *db;
};

class DemoSuite : public DatabaseSuite
{
protected:
    static void SetUpTestSuite() { db = new TestDatabase(/*withDemo=*/true); }
};

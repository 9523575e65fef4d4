#pragma once
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"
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

    static TestDatabase *db;
};

class DemoSuite : public DatabaseSuite
{
protected:
    static void SetUpTestSuite() { db = new TestDatabase(/*withDemo=*/true); }
};

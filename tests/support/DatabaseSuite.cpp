#include "tests/support/DatabaseSuite.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TestDatabase *DatabaseSuite::db = nullptr;

void DatabaseSuite::TearDownTestSuite()
{
    delete db;
    db = nullptr;
}

void DatabaseSuite::click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(button));
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void DatabaseSuite::type(QLineEdit *edit, const QString &text, bool replace)
{
    edit->setFocus();
    if (replace) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(edit, text);
}

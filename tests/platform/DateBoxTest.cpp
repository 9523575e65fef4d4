/*
 * Exercises the date box bound through a field binder to a nullable date column, and the box's
 * calendar popup. The first test types digits, posts, clears the box and posts again, reading the
 * stored column straight from the database after each post. The second only opens the popup of an
 * unbound box.
 */
#include "platform/data/Dataset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FieldBinder.h"
#include "tests/support/DatabaseSuite.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

namespace {

class DateBoxTest : public DatabaseSuite
{
};

// An empty date box bound to a NULL date column: what is typed is what is stored.
TEST_F(DateBoxTest, ADateTypedIntoAnEmptyBoxIsKeptAndAnEmptiedBoxIsNull)
{
    // Clearing the table first leaves row 1 as the only row, so the opened dataset's current row
    // is the one the later SELECTs read.
    db->main().execute(QStringLiteral("DELETE FROM cheque"));
    db->main().execute(QStringLiteral("INSERT INTO cheque (Contador, Emitente) VALUES (1, 'JOSE')"));
    data::Dataset cheques(&db->main(), QStringLiteral("tbCheque"));
    cheques.setTableName(QStringLiteral("cheque"));
    cheques.open();
    QWidget janela;
    auto *caixa = new ui::DateBox(&janela);
    (new ui::FieldBinder(&cheques, &janela))->bind(caixa, QStringLiteral("DataBaixa"));
    janela.show();
    ASSERT_TRUE(caixa->isEmpty());
    EXPECT_EQ(caixa->text().trimmed(), QString());

    caixa->setFocus();
    // Only the eight digits are typed, day then month then year: 05 03 2031 must read back as 5
    // March 2031, so the box supplies the separators itself.
    QTest::keyClicks(caixa, QStringLiteral("05032031"));
    EXPECT_EQ(cheques.state(), data::DatasetState::Edit) << "typing puts the row into editing";
    EXPECT_EQ(caixa->date(), QDate(2031, 3, 5));
    cheques.post();
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT DataBaixa FROM cheque WHERE Contador = 1")).toDate(), QDate(2031, 3, 5));

    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Delete);
    EXPECT_TRUE(caixa->isEmpty());
    cheques.post();
    EXPECT_TRUE(db->main().scalar(QStringLiteral("SELECT DataBaixa FROM cheque WHERE Contador = 1")).isNull());
}

TEST_F(DateBoxTest, TheCalendarOfAnEmptyBoxOpensAtToday)
{
    ui::DateBox caixa;
    caixa.show();
    // A point five pixels inside the right edge, at mid height, lands on the drop-down arrow.
    QTest::mouseClick(&caixa, Qt::LeftButton, {}, QPoint(caixa.width() - 5, caixa.height() / 2)); // the arrow
    QCalendarWidget *calendario = caixa.calendarWidget();
    // The popup appears asynchronously, so the test waits up to 2000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([calendario] { return calendario->isVisible(); }, 2000));
    EXPECT_EQ(calendario->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(calendario->monthShown(), QDate::currentDate().month());
    EXPECT_TRUE(caixa.isEmpty()) << "opening the calendar chooses nothing";
}

} // namespace

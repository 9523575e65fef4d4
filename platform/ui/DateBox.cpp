/*
 * A QDateEdit whose minimum date stands for no date; the constructor starts it there, and the key
 * and calendar handling build on that.
 */
#include "platform/ui/DateBox.h"
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1900, 1, 1));
    // Shown in place of the minimum date, so an empty box looks blank.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    // Filtered so eventFilter sees the calendar being shown.
    if (QCalendarWidget *calendar = calendarWidget())
        calendar->installEventFilter(this);
}

void DateBox::clear()
{
    setDate(minimumDate());
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    if (digit && isEmpty() && !isReadOnly()) {
        // Today's month and year stand until typed over; the day is typed first.
        setDate(QDate::currentDate());
        setCurrentSection(QDateTimeEdit::DaySection);
        // With the day's two characters selected, the base handler below types the digit over the
        // day.
        lineEdit()->setSelection(0, 2);
    } else if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !isReadOnly()
               && lineEdit()->selectedText() == lineEdit()->text() && !isEmpty()) {
        clear();
        // Returns so the base handler does not also edit the text.
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == calendarWidget() && isEmpty()) {
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace ui

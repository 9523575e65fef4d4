#pragma once
#include <QDateEdit>

namespace ui {

// A date box that may be empty (its minimum date is the empty value, shown
// blank and bound as a NULL date). Digits typed into an empty box start a date
// there (dd/mm/yyyy, day first), so a date typed is never thrown away; Delete
// or Backspace with the whole text selected empties it again; the calendar of
// an empty box opens at today.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace ui

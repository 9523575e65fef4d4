#pragma once
#include <QObject>

class QWidget;

namespace ui {

// Enter (and the keypad's Enter) moves the focus to the next box, as Tab does.
// Install it on the boxes of a window: ui::enterAsTab(window, {box1, box2}).
class EnterAsTab : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

void enterAsTab(QWidget *window, std::initializer_list<QWidget *> boxes);
void enterAsTab(QWidget *window, QWidget *box);

} // namespace ui

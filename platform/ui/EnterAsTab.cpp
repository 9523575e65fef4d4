#include "platform/ui/EnterAsTab.h"
#include <QKeyEvent>
#include <QWidget>

namespace ui {

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (auto *widget = qobject_cast<QWidget *>(watched)) {
                if (QWidget *next = widget->nextInFocusChain()) {
                    // Skip what cannot take the focus.
                    while (next != widget && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
                        next = next->nextInFocusChain();
                    next->setFocus(Qt::TabFocusReason);
                }
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void enterAsTab(QWidget *window, QWidget *box)
{
    auto *filter = window->findChild<EnterAsTab *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new EnterAsTab(window);
    box->installEventFilter(filter);
}

void enterAsTab(QWidget *window, std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes)
        enterAsTab(window, box);
}

} // namespace ui

/*
 * An event filter that turns a bare Enter into a Tab-like focus move, and helpers that install one
 * shared filter per window on each given box.
 */
#include "platform/ui/EnterAsTab.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui {

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter with Shift, Ctrl or any other modifier is left alone.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            auto *widget = qobject_cast<QWidget *>(watched);
            // An editable list's typing box stands for the list.
            if (auto *lista = widget ? qobject_cast<QComboBox *>(widget->parentWidget()) : nullptr; lista && lista->lineEdit() == widget)
                widget = lista;
            if (widget) {
                if (QWidget *next = widget->nextInFocusChain()) {
                    // Skip what cannot take the focus, and the box's own parts.
                    while (next != widget
                           && (widget->isAncestorOf(next) || !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus))))
                        next = next->nextInFocusChain();
                    // If nothing else qualifies, the loop comes round to the box itself, which
                    // keeps the focus.
                    next->setFocus(Qt::TabFocusReason);
                }
            }
            // The key is consumed even without a widget, so the box never receives Enter.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void enterAsTab(QWidget *window, QWidget *box)
{
    // One filter per window, found among its direct children and owned by it.
    auto *filter = window->findChild<EnterAsTab *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new EnterAsTab(window);
    box->installEventFilter(filter);
    // An editable list's typing box gets the keys while focused, so it is filtered too.
    if (auto *lista = qobject_cast<QComboBox *>(box); lista && lista->lineEdit())
        lista->lineEdit()->installEventFilter(filter);
}

void enterAsTab(QWidget *window, std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes)
        enterAsTab(window, box);
}

} // namespace ui

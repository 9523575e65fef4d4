/*
 * Gives one window its keyboard commands, caught before the focused widget sees the key. An event
 * filter on the whole application maps each key combination to a stored command. The filter acts
 * only on widgets of that window, and it runs the command through runCommand. addDatasetKeys adds
 * the register keys. Each of these finds its dataset when the key is pressed: the focused widget's
 * dataset, or else the fallback.
 */
#include "platform/ui/KeyCommands.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyCommands::KeyCommands(QWidget *window) : QObject(window), m_window(window)
{
    // The filter goes on the application rather than the window, so it sees key events before the
    // target widget's own handling; eventFilter then drops widgets outside the window.
    qApp->installEventFilter(this);
}

KeyCommands::~KeyCommands()
{
    // The object is a child of the window, so it is destroyed with the window and the application
    // stops calling its filter.
    qApp->removeEventFilter(this);
}

void KeyCommands::add(QKeyCombination key, std::function<void()> command)
{
    // Adding the same combination again replaces the earlier command.
    m_commands[key.toCombined()] = std::move(command);
}

data::Dataset *KeyCommands::focusedDataset() const
{
    data::Dataset *d = datasetOf(QApplication::focusWidget());
    // When no dataset is found for the focus, the fallback is used; the QPointer turns null if the
    // fallback was destroyed, and then nothing acts.
    return d ? d : m_fallback.data();
}

void KeyCommands::addDatasetKeys(data::Dataset *fallback, Qt::Key cancelKey)
{
    m_fallback = fallback;
    // Wraps an action so the dataset is looked up at key time, not when registering, so the same
    // key follows the focus from grid to grid.
    auto on = [this](std::function<void(data::Dataset &)> action) {
        return [this, action = std::move(action)] {
            if (data::Dataset *d = focusedDataset())
                action(*d);
        };
    };
    add(Qt::CTRL | Qt::Key_I, on([](data::Dataset &d) {
            if (!d.isOpen())
                d.open();
            d.append();
        }));
    add(Qt::CTRL | Qt::Key_A, on([](data::Dataset &d) {
            if (d.isOpen() && !d.isEditing() && !d.isEmpty())
                d.edit();
        }));
    add(Qt::CTRL | Qt::Key_S, on([](data::Dataset &d) {
            if (d.isEditing())
                d.post();
        }));
    add(Qt::CTRL | cancelKey, on([](data::Dataset &d) {
            if (d.isEditing())
                d.cancel();
        }));
    add(Qt::CTRL | Qt::Key_E, on([](data::Dataset &d) {
            // Delete is allowed while editing even on an empty dataset; when browsing, it needs at
            // least one row.
            if (d.isOpen() && (d.isEditing() || !d.isEmpty()))
                d.remove();
        }));
    add(Qt::CTRL | Qt::Key_F1, on([](data::Dataset &d) { if (d.isOpen()) d.first(); }));
    add(Qt::CTRL | Qt::Key_F2, on([](data::Dataset &d) { if (d.isOpen()) d.prior(); }));
    add(Qt::CTRL | Qt::Key_F3, on([](data::Dataset &d) { if (d.isOpen()) d.next(); }));
    add(Qt::CTRL | Qt::Key_F4, on([](data::Dataset &d) { if (d.isOpen()) d.last(); }));
}

bool KeyCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // ShortcutOverride is caught too: accepting it keeps Qt shortcuts and actions from taking the
    // key, so the KeyPress that follows reaches this filter.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad modifier is dropped, so a keypad key matches the same combination as its
    // main-keyboard twin.
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    const auto found = m_commands.constFind(combination.toCombined());
    if (found == m_commands.constEnd())
        return false;
    event->accept();
    if (type == QEvent::KeyPress) {
        const std::function<void()> command = found.value(); // the command may remove this filter
        runCommand(command);
    }
    // Returning true hides both the override and the press from the widget, so a text box never
    // types or copies on a command key.
    return true;
}

} // namespace ui

/*
 * Installs one application-wide event filter that turns Alt plus a letter or digit into a click on
 * the matching button of the active window. mnemonicOf reads the letter after a caption's single
 * "&". buttonFor walks the window's focus chain for the first visible, enabled button with that
 * letter. The router takes the key only when such a button exists and otherwise leaves it to
 * normal handling, such as the menu bar.
 */
#include "platform/ui/Accelerators.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace ui {

namespace {

QChar mnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        // Uppercased to compare with the key code, which for a letter is its uppercase character:
        // "Sa&lvar" gives 'L'.
        return caption.at(i + 1).toUpper();
    }
    return {};
}

QAbstractButton *buttonFor(QWidget *window, QChar letter)
{
    QWidget *w = window;
    do {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && button->isVisible() && button->isEnabled() && mnemonicOf(button->text()) == letter)
            return button;
        w = w->nextInFocusChain();
    } while (w && w != window);
    return nullptr;
}

class AcceleratorRouter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key();
        const bool letterKey = (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || !letterKey)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != QApplication::activeWindow())
            return false;
        const QChar letter(code);
        QAbstractButton *button = buttonFor(widget->window(), letter);
        if (!button)
            return false; // the menu bar's, or nobody's
        event->accept();
        // Accepting the ShortcutOverride keeps shortcuts from taking the key, so it arrives as a
        // KeyPress; only that KeyPress clicks the button.
        if (type == QEvent::KeyPress)
            button->click();
        return true;
    }
};

} // namespace

void installAcceleratorRouter()
{
    static AcceleratorRouter *router = [] {
        auto *r = new AcceleratorRouter(qApp);
        qApp->installEventFilter(r);
        return r;
    }();
    Q_UNUSED(router);
}

} // namespace ui

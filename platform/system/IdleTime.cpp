/*
 * Reports whole idle seconds from the first source that answers: a test provider, then (on builds
 * with the screen-saver extension, under xcb) the desktop-wide reading, and otherwise the time
 * since the program's own last key, click, move or wheel event. InputWatcher records those events
 * by restarting a shared timer from an application-wide event filter.
 */
#include "platform/system/IdleTime.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#ifdef QOX_HAVE_XSS
#include "platform/system/XScreenSaverIdle.h"
#endif

namespace sys {

namespace {

std::function<int()> &provider()
{
    static std::function<int()> p;
    return p;
}

QElapsedTimer &lastInput()
{
    static QElapsedTimer timer;
    // Started lazily on first use, so before installInputWatcher runs the idle time counts from
    // the first query.
    if (!timer.isValid())
        timer.start();
    return timer;
}

class InputWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            lastInput().restart();
            break;
        default:
            break;
        }
        // Passing the event on unfiltered keeps input reaching its widgets; the filter only
        // observes.
        return QObject::eventFilter(watched, event);
    }
};

#ifdef QOX_HAVE_XSS
// Milliseconds since the last input on the whole desktop, or -1.
long desktopIdleMilliseconds()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return -1;
    return xDesktopIdleMilliseconds();
}
#endif

} // namespace

int idleSeconds()
{
    if (provider())
        return provider()();
#ifdef QOX_HAVE_XSS
    const long desktop = desktopIdleMilliseconds();
    if (desktop >= 0)
        return int(desktop / 1000);
#endif
    return int(lastInput().elapsed() / 1000);
}

void setIdleSecondsProvider(std::function<int()> p)
{
    provider() = std::move(p);
}

void installInputWatcher()
{
    if (auto *app = QCoreApplication::instance()) {
        lastInput().restart();
        app->installEventFilter(new InputWatcher(app));
    }
}

} // namespace sys

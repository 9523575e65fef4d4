/*
 * Runs a function on its own thread while a local event loop keeps the window painting. When done,
 * the worker posts a queued quit to that loop. Any exception it caught is rethrown on the calling
 * thread.
 */
#include "platform/ui/Background.h"
#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <thread>

namespace ui {

void runWithoutBlocking(const std::function<void()> &work)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QEventLoop loop;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(); // the window repaints and answers meanwhile
    worker.join();
    QApplication::restoreOverrideCursor();
    if (error)
        std::rethrow_exception(error);
}

} // namespace ui

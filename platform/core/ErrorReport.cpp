/*
 * Keeps one process-wide error reporter in a function-local static and passes caught exceptions to
 * it. With none installed, a SilentAbort is dropped and other errors are written with qWarning.
 * reportingErrors runs work inside a catch-all and returns false after reporting.
 */
#include "platform/core/ErrorReport.h"
#include "platform/core/SilentAbort.h"
#include <QDebug>

namespace core {

namespace {
ErrorReporter &reporter()
{
    static ErrorReporter r;
    return r;
}
} // namespace

void setErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

void reportError(const std::exception_ptr &error)
{
    if (reporter()) {
        reporter()(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
    } catch (...) {
        qWarning("unknown error");
    }
}

bool reportingErrors(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        reportError(std::current_exception());
    }
    return false;
}

} // namespace core

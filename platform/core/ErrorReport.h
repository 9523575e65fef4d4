#pragma once
#include <exception>
#include <functional>

// Where an error caught outside a command goes (a slot reacting to a signal
// cannot let it cross the event loop). The user interface installs the
// message service; until then it is written to the debug output.
namespace core {

using ErrorReporter = std::function<void(std::exception_ptr)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const std::exception_ptr &error);

// Runs work, reporting whatever it throws; returns true when it ran to its end.
bool reportingErrors(const std::function<void()> &work);

} // namespace core

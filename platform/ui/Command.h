#pragma once
#include <exception>
#include <functional>

class QString;

// Runs a user command: a silent abort ends it quietly; a broken rule shows its
// message; a database error shows a message in Portuguese with the server's
// text as detail; anything else is shown in the standard error box and the
// program goes on (no exception ever crosses the event loop). Returns true
// when the command ran to its end.
namespace ui {

bool runCommand(const std::function<void()> &command);
// Shows an error the way runCommand does.
void showException(const std::exception_ptr &error);
// The text showException would show, for a log.
QString describeException(const std::exception_ptr &error);
// The user's message for a server error (its own text goes to the box's detail).
QString databaseMessage(int nativeCode, const QString &serverText);

} // namespace ui

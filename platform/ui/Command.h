#pragma once
#include <functional>

// Runs a user command: a silent abort ends it quietly; any other error is shown
// in the standard error box and the program goes on (no exception ever crosses
// the event loop). Returns true when the command ran to its end.
namespace ui {

bool runCommand(const std::function<void()> &command);

} // namespace ui

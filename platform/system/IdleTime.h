#pragma once
#include <functional>

class QObject;

// Whole seconds since the last keyboard or mouse input: the X11 screen-saver
// extension when the desktop offers it, otherwise the program's own last input.
namespace sys {

int idleSeconds();
// Tests set the idle count (nullptr restores the real reading).
void setIdleSecondsProvider(std::function<int()> provider);
// Starts watching the program's own input (called once by the application).
void installInputWatcher();

} // namespace sys

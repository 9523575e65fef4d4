#pragma once

// Milliseconds since the last input on the X11 desktop, or -1 when the screen
// saver extension cannot tell. Kept apart: the X11 headers' macros clash with Qt.
long xDesktopIdleMilliseconds();

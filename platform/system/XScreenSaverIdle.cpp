/*
 * Asks the X server's screen saver extension how long the desktop has had no input, returning -1
 * when the display, the extension or the query fails, or when built without the extension.
 */
#include "platform/system/XScreenSaverIdle.h"
#ifdef QOX_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

long xDesktopIdleMilliseconds()
{
    // Opened on the first call only and reused afterwards; a failed open stays null, so every
    // later call returns -1.
    static Display *display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return -1;
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info)
        return -1;
    long idle = -1;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        idle = long(info->idle);
    XFree(info);
    return idle;
}
#else
long xDesktopIdleMilliseconds()
{
    return -1;
}
#endif

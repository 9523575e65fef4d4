/*
 * Frees unused heap back to the system where glibc offers malloc_trim, then runs pending events
 * once.
 */
#include "platform/system/MemoryTrim.h"
#include <QCoreApplication>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sys {

void trimMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace sys

#pragma once
#include <QString>
#include <QStringList>

// Programs of the suite placed beside the program file. On this platform a
// sibling is found under the name given or under the same name without ".exe".
namespace sys {

// Full path of the sibling, or empty when it is not installed.
QString findSibling(const QString &fileName);

// Starts a sibling without waiting, with no window of its own to show; a
// missing program is ignored. Returns whether it was started.
bool startDetached(const QString &fileName, const QStringList &arguments = {});

// Runs a sibling and waits for it in 100-millisecond steps while the user
// interface keeps processing events; stops waiting when the application quits.
// Returns false when the program is not installed or could not start.
bool runAndWait(const QString &fileName, const QStringList &arguments);

} // namespace sys

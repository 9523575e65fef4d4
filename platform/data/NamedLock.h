#pragma once
#include "platform/data/Connection.h"
#include <QDateTime>
#include <optional>

namespace data {

// Who holds a named lock: the server session, the desktop it comes from, and
// since when (known for this program's own locks).
struct LockHolder
{
    qint64 session = 0;
    QString desktop;
    QDateTime since;
};

// The program's named locks, shared by every desktop: a row being edited, a
// scratch table being filled. A lock belongs to the session of the connection
// that took it; a lost session loses its locks.
class NamedLocks
{
public:
    virtual ~NamedLocks() = default;
    // Takes the lock, waiting up to waitSeconds; false when another session holds it.
    virtual bool acquire(Connection &connection, const QString &name, int waitSeconds) = 0;
    virtual void release(Connection &connection, const QString &name) = 0;
    // Whether the connection's current session holds it (after a reconnect it does not).
    virtual bool holds(Connection &connection, const QString &name) = 0;
    // Who holds it now (nothing when it is free).
    virtual std::optional<LockHolder> holder(Connection &connection, const QString &name) = 0;
};

// The locks in use: the server's named locks (GET_LOCK) unless another
// implementation was installed.
NamedLocks &namedLocks();
void setNamedLocks(NamedLocks *locks); // nullptr: back to the server's

} // namespace data

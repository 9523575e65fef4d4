/*
 * Gives the process one NamedLocks service: by default server-wide named locks held by a database
 * session, or whatever setNamedLocks installed. The server version also records, per connection
 * name and lock name, when this process took a lock. holder() reports that time only when the
 * asking session is the holder. The record is guarded by a mutex.
 */
#include "platform/data/NamedLock.h"
#include <QHash>
#include <QMutex>
#include <QSqlQuery>

namespace data {

namespace {

// MariaDB's named locks: held by a session until released or the session ends.
class ServerLocks : public NamedLocks
{
public:
    bool acquire(Connection &connection, const QString &name, int waitSeconds) override
    {
        // GET_LOCK gives 1 when taken, 0 on timeout and NULL on error; the last two read as 0 and
        // return false.
        const bool got = connection.scalar(QStringLiteral("SELECT GET_LOCK(:name, :wait)"),
                                           {{QStringLiteral("name"), name}, {QStringLiteral("wait"), waitSeconds}})
                             .toInt() == 1;
        if (got) {
            QMutexLocker lock(&m_guard);
            m_since.insert(key(connection, name), QDateTime::currentDateTime());
        }
        return got;
    }

    void release(Connection &connection, const QString &name) override
    {
        {
            QMutexLocker lock(&m_guard);
            // The time is forgotten before the server call, so it is dropped even when the release
            // fails.
            m_since.remove(key(connection, name));
        }
        try {
            connection.execute(QStringLiteral("SELECT RELEASE_LOCK(:name)"), {{QStringLiteral("name"), name}});
        } catch (const DatabaseError &) {
            // A lost session has released it already.
        }
    }

    bool holds(Connection &connection, const QString &name) override
    {
        // IS_USED_LOCK is NULL for a free lock, making the comparison NULL, read as 0: not held.
        return connection.scalar(QStringLiteral("SELECT IS_USED_LOCK(:name) = CONNECTION_ID()"), {{QStringLiteral("name"), name}}).toInt() == 1;
    }

    std::optional<LockHolder> holder(Connection &connection, const QString &name) override
    {
        // The LEFT JOIN keeps the holder's session even when no process row is found, leaving the
        // host empty.
        QSqlQuery q = connection.execute(QStringLiteral("SELECT l.session, p.HOST FROM (SELECT IS_USED_LOCK(:name) AS session) l "
                                                        "LEFT JOIN information_schema.PROCESSLIST p ON p.ID = l.session"),
                                         {{QStringLiteral("name"), name}});
        if (!q.next() || q.value(0).isNull())
            return std::nullopt;
        LockHolder h;
        h.session = q.value(0).toLongLong();
        // PROCESSLIST's HOST is "host:port"; only the host is kept.
        h.desktop = q.value(1).toString().section(QLatin1Char(':'), 0, 0);
        if (h.session == connection.sessionId()) {
            QMutexLocker lock(&m_guard);
            h.since = m_since.value(key(connection, name));
        }
        return h;
    }

private:
    // Keyed by connection name too, so two connections of this process holding one lock name are
    // timed apart.
    static QString key(Connection &connection, const QString &name) { return connection.name() + QLatin1Char('/') + name; }

    QMutex m_guard;
    QHash<QString, QDateTime> m_since;
};

NamedLocks *g_installed = nullptr;

} // namespace

NamedLocks &namedLocks()
{
    static ServerLocks server;
    return g_installed ? *g_installed : server;
}

void setNamedLocks(NamedLocks *locks)
{
    // The pointer is not owned; passing null returns to the server locks.
    g_installed = locks;
}

} // namespace data

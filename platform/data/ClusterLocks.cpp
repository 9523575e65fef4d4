/*
 * Implements named locks as rows of a travas table, used when the server replicates. acquire
 * removes a stale row, inserts one while ignoring duplicates and reads the owner back, retrying
 * every 200 ms until the wait runs out. Each lock goes through a separate connection named after
 * the caller's connection plus "/travas". Held names are kept per owner, and a timer refreshes
 * their renovada so other desktops do not see them as stale after kStaleSeconds.
 */
#include "platform/data/ClusterLocks.h"
#include "platform/data/Retry.h"
#include <QDeadlineTimer>
#include <QMutex>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

namespace data {

ClusterLocks::ClusterLocks()
    : m_process(QUuid::createUuid().toString(QUuid::WithoutBraces).left(13))
{
    m_renewal.setInterval(kRenewSeconds * 1000);
    QObject::connect(&m_renewal, &QTimer::timeout, [this] { renew(); });
    m_renewal.start();
}

ClusterLocks::~ClusterLocks() = default;

Connection &ClusterLocks::lockConnection(Connection &connection)
{
    std::shared_ptr<Connection> &own = m_connections[connection.name()];
    // The lock connection is rebuilt when the caller's database, host or port no longer match it.
    if (!own || own->settings().database != connection.settings().database || own->settings().host != connection.settings().host
        || own->settings().port != connection.settings().port)
        own = std::make_shared<Connection>(connection.name() + QStringLiteral("/travas"), connection.settings());
    if (!own->isOpen())
        own->open();
    return *own;
}

QString ClusterLocks::owner(Connection &connection)
{
    // For example "<process>/Main/42"; the result is cut to 120 characters.
    return QStringLiteral("%1/%2/%3").arg(m_process, connection.name()).arg(connection.sessionId()).left(120);
}

bool ClusterLocks::acquire(Connection &connection, const QString &name, int waitSeconds)
{
    const QString dono = owner(connection);
    Connection &travas = lockConnection(connection);
    // A negative wait becomes zero, which still allows one attempt.
    const QDeadlineTimer prazo(std::chrono::seconds(std::max(0, waitSeconds)));
    for (;;) {
        try {
            // A row not renewed within kStaleSeconds is removed so it can be taken over.
            travas.executeCommand(QStringLiteral("DELETE FROM travas WHERE nome = :n AND renovada < NOW() - INTERVAL %1 SECOND").arg(kStaleSeconds),
                                  {{QStringLiteral("n"), name}});
            travas.executeCommand(QStringLiteral("INSERT IGNORE INTO travas (nome, dono, desktop, desde, renovada) VALUES (:n, :d, :m, NOW(), NOW())"),
                                  {{QStringLiteral("n"), name}, {QStringLiteral("d"), dono}, {QStringLiteral("m"), QSysInfo::machineHostName().left(60)}});
            // Ours, whether just written or taken before by this session.
            if (travas.scalar(QStringLiteral("SELECT dono FROM travas WHERE nome = :n"), {{QStringLiteral("n"), name}}).toString() == dono) {
                // Recorded so that renew keeps the row alive.
                m_held[dono].insert(name);
                m_connectionOfOwner.insert(dono, connection.name());
                return true;
            }
        } catch (const DatabaseError &e) {
            // Another node wrote the same lock first: not ours this time.
            if (!isTransientConflict(e))
                throw;
        }
        // The deadline is checked only after an attempt, so at least one is always made.
        if (prazo.hasExpired())
            return false;
        QThread::msleep(200);
    }
}

void ClusterLocks::release(Connection &connection, const QString &name)
{
    const QString dono = owner(connection);
    m_held[dono].remove(name);
    try {
        lockConnection(connection).executeCommand(QStringLiteral("DELETE FROM travas WHERE nome = :n AND dono = :d"),
                                                  {{QStringLiteral("n"), name}, {QStringLiteral("d"), dono}});
    } catch (const DatabaseError &) {
        // Not renewed any more: it goes stale and is taken over.
    }
}

bool ClusterLocks::holds(Connection &connection, const QString &name)
{
    // True only when a row with this name carries this session's owner.
    return lockConnection(connection)
               .scalar(QStringLiteral("SELECT COUNT(*) FROM travas WHERE nome = :n AND dono = :d"),
                       {{QStringLiteral("n"), name}, {QStringLiteral("d"), owner(connection)}})
               .toInt()
           == 1;
}

std::optional<LockHolder> ClusterLocks::holder(Connection &connection, const QString &name)
{
    // Only a row renewed within kStaleSeconds counts as held.
    QSqlQuery q = lockConnection(connection).execute(
        QStringLiteral("SELECT dono, desktop, desde FROM travas WHERE nome = :n AND renovada >= NOW() - INTERVAL %1 SECOND").arg(kStaleSeconds),
        {{QStringLiteral("n"), name}});
    if (!q.next())
        return std::nullopt;
    LockHolder h;
    // The session is the last '/' section of the owner, so "x/Main/42" gives 42.
    h.session = q.value(0).toString().section(QLatin1Char('/'), -1).toLongLong();
    h.desktop = q.value(1).toString();
    h.since = q.value(2).toDateTime();
    return h;
}

void ClusterLocks::renew()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        // Owners left with no names are forgotten together with their connection entry.
        if (it.value().isEmpty()) {
            m_connectionOfOwner.remove(it.key());
            it = m_held.erase(it);
            continue;
        }
        // Null when the owner's connection name is not known.
        const std::shared_ptr<Connection> travas = m_connections.value(m_connectionOfOwner.value(it.key()));
        try {
            if (travas && travas->isOpen())
                travas->executeCommand(QStringLiteral("UPDATE travas SET renovada = NOW() WHERE dono = :d"), {{QStringLiteral("d"), it.key()}});
        } catch (const DatabaseError &) {
            // Tried again at the next turn; past kStaleSeconds another desktop may take them.
        }
        ++it;
    }
}

bool isReplicated(Connection &connection)
{
    static QMutex guard;
    // The answer is cached per host, port and socket; the query runs outside the mutex, so two
    // threads may both ask and then store the same result.
    static QHash<QString, bool> known;
    const QSqlDatabase db = connection.database();
    const QString server = QStringLiteral("%1:%2:%3").arg(db.hostName()).arg(db.port()).arg(connection.settings().socket);
    {
        QMutexLocker lock(&guard);
        if (const auto it = known.constFind(server); it != known.constEnd())
            return it.value();
    }
    // Replicated means the wsrep status variable WSREP_READY reads ON.
    const bool replicated = connection.scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                             "WHERE VARIABLE_NAME = 'WSREP_READY'"))
                                .toString()
                            == QLatin1String("ON");
    QMutexLocker lock(&guard);
    known.insert(server, replicated);
    return replicated;
}

bool useClusterLocksWhenReplicated(Connection &connection)
{
    const bool replicated = isReplicated(connection);
    if (replicated) {
        // Kept to the process's end: its connections outlive the application object.
        static ClusterLocks *const locks = new ClusterLocks;
        // Every replicated connection installs the same single instance.
        setNamedLocks(locks);
    }
    return replicated;
}

} // namespace data

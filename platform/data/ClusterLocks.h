#pragma once
#include "platform/data/NamedLock.h"
#include <QHash>
#include <QSet>
#include <QTimer>
#include <memory>

namespace data {

// Named locks that hold across the nodes of a cluster, where the server's
// own named locks are local to one node: a row per lock in the database's
// `travas` table (name, holder, desktop, since, renewed), written by a
// connection of its own in a transaction of its own, so that taking or
// leaving a lock never rides on the caller's transaction. The holder is the
// session of the connection that took it (after a reconnect it holds nothing).
// While this process lives it renews its rows every kRenewSeconds; a row not
// renewed for kStaleSeconds belongs to a desktop that is gone, and the next
// desktop that wants the lock takes it over.
class ClusterLocks : public NamedLocks
{
public:
    static constexpr int kRenewSeconds = 15;
    static constexpr int kStaleSeconds = 60;

    ClusterLocks();
    ~ClusterLocks() override;

    bool acquire(Connection &connection, const QString &name, int waitSeconds) override;
    void release(Connection &connection, const QString &name) override;
    bool holds(Connection &connection, const QString &name) override;
    std::optional<LockHolder> holder(Connection &connection, const QString &name) override;

    // Renews the rows of the locks this process holds.
    void renew();

private:
    Connection &lockConnection(Connection &connection);
    QString owner(Connection &connection);

    const QString m_process;
    QHash<QString, std::shared_ptr<Connection>> m_connections; // by the caller's connection name
    QHash<QString, QSet<QString>> m_held;                      // owner → names
    QHash<QString, QString> m_connectionOfOwner;               // owner → the caller's connection name
    QTimer m_renewal;
};

// Whether the connection's server is a node of a cluster (asked once per server).
bool isReplicated(Connection &connection);

// On a server that replicates (a Galera node), installs the cluster's locks
// for this process; on a single server, leaves the server's named locks.
// Returns whether it did.
bool useClusterLocksWhenReplicated(Connection &connection);

} // namespace data

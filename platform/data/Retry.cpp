#include "platform/data/Retry.h"
#include "platform/data/ClusterLocks.h"
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace data {

namespace {
std::atomic<int> g_retries{0};
}

bool isTransientConflict(const DatabaseError &error)
{
    // 1213: deadlock (and a cluster's certification conflict); 1205: lock wait
    // timeout; 1467: a deadlock on a table's auto-increment lock (an INSERT …
    // SELECT), which the server reports as a failed auto-increment read.
    return error.nativeCode() == 1213 || error.nativeCode() == 1205 || error.nativeCode() == 1467;
}

int transactionRetries()
{
    return g_retries.load();
}

int transactionAttempts(Connection &connection)
{
    try {
        return isReplicated(connection) ? kClusterTransactionAttempts : kTransactionAttempts;
    } catch (const DatabaseError &) {
        return kTransactionAttempts;
    }
}

void detail::noteRetry(int attempt)
{
    ++g_retries;
    // 10–40 ms, then twice that each time, at most 16 times: desktops that
    // collided spread out instead of colliding again in step.
    QThread::msleep(QRandomGenerator::global()->bounded(10, 40) * (1 << std::min(attempt - 1, 4)));
}

void detail::CausalReads::on()
{
    if (m_on)
        return;
    try {
        // A server without replication has no such setting, or ignores it.
        m_connection.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        m_on = true;
    } catch (const DatabaseError &) {
    }
}

detail::CausalReads::~CausalReads()
{
    if (!m_on)
        return;
    try {
        m_connection.execute(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    } catch (const DatabaseError &) {
        // A lost session starts again with the server's default.
    }
}

} // namespace data

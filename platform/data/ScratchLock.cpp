/*
 * Holds a named server lock on a shared scratch table for as long as a ScratchLock lives, and
 * empties such a table in the way that suits a cluster or a single server.
 */
#include "platform/data/ScratchLock.h"
#include "platform/core/Errors.h"
#include "platform/data/ClusterLocks.h"
#include "platform/data/NamedLock.h"

namespace data {

ScratchLock::ScratchLock(Connection &connection, const QString &table, int waitSeconds)
    : m_connection(connection), m_name(QStringLiteral("qox:") + table.toLower())
{
    if (!namedLocks().acquire(m_connection, m_name, waitSeconds))
        throw RuleError(QStringLiteral("Relatório em uso em outro computador, tente novamente"));
}

ScratchLock::~ScratchLock()
{
    namedLocks().release(m_connection, m_name);
}

void emptyScratchTable(Connection &connection, const QString &table)
{
    QString nome = table;
    // Backquotes are doubled, so "a`b" is written as `a``b`.
    nome.replace(QLatin1Char('`'), QStringLiteral("``"));
    connection.execute((isReplicated(connection) ? QStringLiteral("DELETE FROM `%1`") : QStringLiteral("TRUNCATE TABLE `%1`")).arg(nome));
}

} // namespace data

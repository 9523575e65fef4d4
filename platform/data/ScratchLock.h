#pragma once
#include "platform/data/Connection.h"

namespace data {

// Holds a scratch table that every desktop shares (a report's work table)
// from its first truncation until the report has read its rows: a named
// server lock ("qox:<table>"), so that a report never shows another
// desktop's rows. When another desktop holds it past the wait, the rule
// "Relatório em uso em outro computador, tente novamente" is raised.
class ScratchLock
{
public:
    ScratchLock(Connection &connection, const QString &table, int waitSeconds = 30);
    ~ScratchLock();
    ScratchLock(const ScratchLock &) = delete;
    ScratchLock &operator=(const ScratchLock &) = delete;

private:
    Connection &m_connection;
    QString m_name;
};

// Empties a scratch table: TRUNCATE on a single server; DELETE on a cluster's
// node, where a TRUNCATE is DDL that every node runs in turn.
void emptyScratchTable(Connection &connection, const QString &table);

} // namespace data

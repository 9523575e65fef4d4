#include "platform/data/DatabaseError.h"

namespace data {

DatabaseError DatabaseError::fromSqlError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()) && error.databaseText().isEmpty())
        text = error.driverText();
    return DatabaseError(text.trimmed(), ok ? code : 0);
}

DatabaseError DatabaseError::commitOutcomeUnknown(const DatabaseError &lost)
{
    DatabaseError e(lost.text(), lost.nativeCode());
    e.m_commitOutcomeUnknown = true;
    return e;
}

bool DatabaseError::isConnectionLost() const
{
    switch (m_nativeCode) {
    case 2006: // server has gone away
    case 2013: // lost connection during query
    case 1927: // connection was killed
    case 4031: // disconnected by the server
    case 2055: // lost connection (system error)
    case 1047: // a cluster's node out of the cluster: its session serves nothing until it is back
        return true;
    default:
        return false;
    }
}

} // namespace data

#include "platform/data/ScratchLock.h"
#include "platform/core/Errors.h"

namespace data {

ScratchLock::ScratchLock(Connection &connection, const QString &table, int waitSeconds)
    : m_connection(connection), m_name(QStringLiteral("qox:") + table.toLower())
{
    const QVariant got = m_connection.scalar(QStringLiteral("SELECT GET_LOCK(:name, :wait)"),
                                             {{QStringLiteral("name"), m_name}, {QStringLiteral("wait"), waitSeconds}});
    if (got.toInt() != 1)
        throw RuleError(QStringLiteral("Relatório em uso em outro computador, tente novamente"));
}

ScratchLock::~ScratchLock()
{
    try {
        m_connection.execute(QStringLiteral("SELECT RELEASE_LOCK(:name)"), {{QStringLiteral("name"), m_name}});
    } catch (const DatabaseError &) {
        // A lost session has released it already.
    }
}

} // namespace data

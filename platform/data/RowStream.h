#pragma once
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"

struct st_mysql;
struct st_mysql_res;

namespace data {

// One forward-only pass over a statement's rows as the server sends them: the
// client holds the row being read, never the result (the SQL driver stores
// every result whole before its first row). Runs on the connection's own
// session through the client library; its parameters are written into the
// statement by the driver's quoting. Until the pass ends or is dropped the
// connection runs nothing else; a broken pass is raised, never taken for the end.
class RowStream
{
public:
    RowStream(Connection &connection, const QString &sql, const QVariantMap &params = {});
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    bool next(); // false past the last row
    RowRef row() const { return RowRef(m_row); }
    qint64 rowsRead() const { return m_read; }

private:
    st_mysql *m_mysql = nullptr;
    st_mysql_res *m_result = nullptr;
    QVector<QMetaType> m_types;
    std::shared_ptr<const QHash<QString, int>> m_fields;
    std::shared_ptr<const DetachedRow> m_row;
    qint64 m_read = 0;
};

// The statement with its named parameters (":nome", keys without the colon)
// written in as literals quoted by the connection's driver.
QString withParamsWritten(const QSqlDatabase &database, const QString &sql, const QVariantMap &params);

} // namespace data

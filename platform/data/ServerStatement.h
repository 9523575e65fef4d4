#pragma once
#include "platform/data/DatabaseError.h"
#include "platform/data/PackedRow.h"
#include <QMetaType>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

struct st_mysql;
struct st_mysql_stmt;
struct st_mysql_bind;

namespace data {

// A statement prepared once on a session of the MariaDB client library and run
// again with other values in one round trip (Qt's driver resets the statement
// on the server before every run). Its values are bound and read with the
// types Qt's driver gives them, so that it can stand in for a prepared query.
class ServerStatement
{
public:
    // sql names its values ":name"; throws DatabaseError when the server refuses it.
    ServerStatement(st_mysql *session, const QString &sql);
    ~ServerStatement();
    ServerStatement(const ServerStatement &) = delete;
    ServerStatement &operator=(const ServerStatement &) = delete;

    // Runs it with these values (by name; one not given is NULL); a result is
    // read whole into the client. Throws DatabaseError.
    void run(const QVariantMap &values);
    qint64 affectedRows() const { return m_affected; }

    int columnCount() const;
    QString columnName(int column) const;
    QMetaType columnType(int column) const;
    qint64 rowCount() const;
    bool next();
    QVariant value(int column) const;
    // The column's value as the next cell of a packed row (what value() gives, without a QVariant).
    void write(int column, PackedRow::Writer &out) const;
    // The result read is let go (the statement stays prepared).
    void finish();

    // ":name" placeholders outside quotes turned into "?", their names in order.
    static QString positional(const QString &sql, QStringList *names);

private:
    struct Column;
    DatabaseError error() const;
    void bindResult();

    st_mysql_stmt *m_stmt = nullptr;
    QStringList m_names;
    std::vector<Column> m_columns;
    std::unique_ptr<st_mysql_bind[]> m_resultBinds;
    qint64 m_affected = 0;
    bool m_hasResult = false;
};

} // namespace data

/*
 * Runs a statement through the MariaDB/MySQL client library on a connection's own session and
 * streams its rows. The constructor writes the parameters into the text, sends it and starts an
 * unbuffered result. next() fetches one row at a time and turns each column's text into the type
 * that typeOf picks. The result is freed either when the rows end or in the destructor.
 * withParamsWritten formats each ":name" with the driver's own quoting.
 */
#include "platform/data/RowStream.h"
#include "platform/data/NamedValues.h"
#include "platform/core/Errors.h"
#include <QSqlDriver>
#include <QSqlField>
#include <QDateTime>
#include <mysql.h>

namespace data {

QString withParamsWritten(const QSqlDatabase &database, const QString &sql, const QVariantMap &params)
{
    // A name missing from params raises ProgrammingError. A present value is formatted by the
    // driver from a field of the value's type, so {"id": 5} turns ":id" into 5.
    return replaceNamedValues(sql, [&database, &params](const QString &name) {
        const auto value = params.constFind(name);
        if (value == params.cend())
            throw ProgrammingError(QStringLiteral("Parâmetro :%1 sem valor").arg(name));
        QSqlField field(name, value->metaType());
        field.setValue(*value);
        return database.driver()->formatValue(field);
    });
}

namespace {

// Builds the error from the client handle's last message and code.
DatabaseError clientError(st_mysql *mysql)
{
    return DatabaseError(QString::fromUtf8(mysql_error(mysql)), int(mysql_errno(mysql)));
}

// The types the SQL driver gives the same columns, so that a streamed row
// prints as the rows read through datasets do.
QMetaType typeOf(const MYSQL_FIELD &f)
{
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(isUnsigned ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
        return QMetaType(isUnsigned || f.type == MYSQL_TYPE_BIT ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return QMetaType(f.charsetnr == 63 ? QMetaType::QByteArray : QMetaType::QString); // 63: binary
    default:
        return QMetaType(QMetaType::QString);
    }
}

QVariant valueOf(QMetaType type, const char *data, unsigned long length)
{
    if (!data)
        return QVariant(type);
    if (type.id() == QMetaType::QByteArray)
        return QByteArray(data, qsizetype(length));
    // The client sends every non-binary value as text, so numbers and dates are parsed from it.
    const QString text = QString::fromUtf8(data, qsizetype(length));
    switch (type.id()) {
    case QMetaType::Int:
        return text.toInt();
    case QMetaType::UInt:
        return text.toUInt();
    case QMetaType::LongLong:
        return text.toLongLong();
    case QMetaType::ULongLong:
        // A BIT value arrives as raw bytes, read high byte first: the bytes 0x01 0x02 give 258.
        if (length > 0 && length <= 8 && !text.at(0).isDigit()) { // a BIT column comes as bytes
            quint64 bits = 0;
            for (unsigned long i = 0; i < length; ++i)
                bits = (bits << 8) | quint8(data[i]);
            return bits;
        }
        return text.toULongLong();
    case QMetaType::Double:
        return text.toDouble();
    case QMetaType::QDate:
        return QDate::fromString(text, Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(text, Qt::ISODate);
    case QMetaType::QDateTime:
        return QDateTime::fromString(text, Qt::ISODate);
    default:
        return text;
    }
}

} // namespace

RowStream::RowStream(Connection &connection, const QString &sql, const QVariantMap &params)
{
    const QByteArray statement = withParamsWritten(connection.database(), sql, params).toUtf8();
    connection.execute(QStringLiteral("DO 0")); // a session lost while idle is healed as for any statement
    const QVariant handle = connection.database().driver()->handle();
    // The raw handle is read as a MYSQL pointer only when the driver names it so; any other
    // driver, or a null handle, is refused.
    const bool client = qstrcmp(handle.typeName(), "MYSQL*") == 0 || qstrcmp(handle.typeName(), "st_mysql*") == 0;
    if (!client || !(m_mysql = *static_cast<MYSQL *const *>(handle.data())))
        throw ProgrammingError(QStringLiteral("Leitura contínua: a conexão não é de um servidor MariaDB/MySQL"));
    if (mysql_real_query(m_mysql, statement.constData(), statement.size()) != 0)
        throw clientError(m_mysql);
    // With use_result the rows stay on the server until they are fetched. A null result with no
    // error means the statement returned no rows.
    m_result = mysql_use_result(m_mysql);
    if (!m_result) {
        if (mysql_errno(m_mysql))
            throw clientError(m_mysql);
        throw ProgrammingError(QStringLiteral("Leitura contínua de um comando sem linhas"));
    }
    const unsigned int count = mysql_num_fields(m_result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(m_result);
    auto names = std::make_shared<QHash<QString, int>>();
    // The fields are walked from last to first, so an earlier column overwrites a later one that
    // has the same lowercased name. prepend keeps the types in column order.
    for (unsigned int i = count; i-- > 0;) { // the first of equal names wins
        names->insert(QString::fromUtf8(fields[i].name).toLower(), int(i));
        m_types.prepend(typeOf(fields[i]));
    }
    m_fields = std::move(names);
}

RowStream::~RowStream()
{
    if (m_result)
        mysql_free_result(m_result); // reads what the server still sends, so that the session stays usable
}

bool RowStream::next()
{
    if (!m_result)
        return false;
    const MYSQL_ROW values = mysql_fetch_row(m_result);
    if (!values) {
        // The end and a broken pass look alike: only the error tells them apart.
        const unsigned int error = mysql_errno(m_mysql);
        const DatabaseError broken = clientError(m_mysql);
        // After the end or a failure the result is freed at once, so later next() calls return
        // false and the destructor frees nothing.
        mysql_free_result(m_result);
        m_result = nullptr;
        m_row.reset();
        if (error)
            throw broken;
        return false;
    }
    // The lengths are needed because a binary value may contain zero bytes.
    const unsigned long *lengths = mysql_fetch_lengths(m_result);
    // Each row is built anew rather than refilled, and every row shares the one name table.
    auto row = std::make_shared<DetachedRow>();
    row->fields = m_fields;
    row->values.resize(m_types.size());
    for (int i = 0; i < m_types.size(); ++i)
        row->values[i] = valueOf(m_types.at(i), values[i], lengths[i]);
    m_row = std::move(row);
    ++m_read;
    return true;
}

} // namespace data

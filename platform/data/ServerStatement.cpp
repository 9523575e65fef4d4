/*
 * Runs one statement as a server-side prepared statement through the MariaDB/MySQL client library.
 * The constructor turns each ":name" into "?" and prepares the statement. run() binds the values
 * from a map by those names, executes, and stores any result. bindResult() then gives each column
 * a buffer sized from the stored result. next() fetches rows into those buffers, and write() or
 * value() turn a column of the current row into a PackedRow cell with the types Qt's driver would
 * give; finish() frees a stored result and runs before each run().
 */
#include "platform/data/ServerStatement.h"
#include "platform/data/NamedValues.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <mysql.h>

namespace data {

namespace {
// Integer and DateTime columns are bound in binary form; reals, text and bytes are bound as text.
enum class ColumnKind { Integer, Real, DateTime, Text, Bytes };
}

// How a column is bound and read: as Qt's driver does for a prepared query.
struct ServerStatement::Column
{
    QString name;
    QMetaType type;
    ColumnKind kind = ColumnKind::Text;
    bool isUnsigned = false;
    std::vector<char> buffer; // a whole number, a MYSQL_TIME or the text's bytes
    // The length the fetch wrote for the current row's value, set through the bind.
    unsigned long length = 0;
    // Set by the fetch when the current row's value is NULL.
    my_bool isNull = 0;
};

namespace {

QMetaType typeOf(const MYSQL_FIELD &field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        // The type follows the column's width (a TINYINT becomes Char or UChar), but write() reads
        // every integer from a 64-bit buffer.
        return QMetaType(isUnsigned ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT:
        return QMetaType(isUnsigned ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(isUnsigned ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(isUnsigned ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        // A column flagged binary is read as bytes; any other is read as text.
        return QMetaType((field.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default: // TIME (its range is wider than a day's), ENUM, SET, BIT and the rest: text
        return QMetaType(QMetaType::QString);
    }
}

ColumnKind kindOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnKind::Integer;
    case QMetaType::Double:
        return ColumnKind::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ColumnKind::DateTime;
    case QMetaType::QByteArray:
        return ColumnKind::Bytes;
    default:
        return ColumnKind::Text;
    }
}

// A value Qt's driver would send as NULL.
bool isNullValue(const QVariant &v)
{
    // An invalid QVariant, which is what values.value() gives for a name missing from the map,
    // counts as null, so that name is bound as NULL.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    default:
        return false;
    }
}


} // namespace

QString ServerStatement::positional(const QString &sql, QStringList *names)
{
    // Every occurrence is recorded in order: ":a = :b OR :a" becomes "? = ? OR ?" with the names
    // a, b, a, so a's value is bound twice.
    return replaceNamedValues(sql, [names](const QString &name) {
        *names << name;
        return QStringLiteral("?");
    });
}

ServerStatement::ServerStatement(MYSQL *session, const QString &sql)
{
    const QByteArray text = positional(sql, &m_names).toUtf8();
    m_stmt = mysql_stmt_init(session);
    if (!m_stmt)
        throw DatabaseError(QString::fromUtf8(mysql_error(session)), int(mysql_errno(session)));
    if (mysql_stmt_prepare(m_stmt, text.constData(), text.size()) != 0) {
        // The message is read before closing, because closing frees the statement handle it comes
        // from.
        const DatabaseError refused = error();
        mysql_stmt_close(m_stmt);
        m_stmt = nullptr;
        throw refused;
    }
    my_bool updateMaxLength = 1; // a text column's buffer is sized to the longest value read
    // Without this attribute the stored result's max_length stays zero, and bindResult would give
    // each text buffer a single byte.
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
}

ServerStatement::~ServerStatement()
{
    if (m_stmt)
        mysql_stmt_close(m_stmt);
}

DatabaseError ServerStatement::error() const
{
    return DatabaseError(QString::fromUtf8(mysql_stmt_error(m_stmt)).trimmed(), int(mysql_stmt_errno(m_stmt)));
}

void ServerStatement::run(const QVariantMap &values)
{
    finish();
    const qsizetype count = m_names.size();
    // The binds point into these vectors. They are sized before the loop, so the pointers stay
    // valid until execute returns within this call.
    std::vector<MYSQL_BIND> binds(static_cast<size_t>(count));
    std::vector<my_bool> nulls(static_cast<size_t>(count));
    std::vector<QByteArray> texts(static_cast<size_t>(count));
    std::vector<qint64> whole(static_cast<size_t>(count));
    std::vector<qint32> narrow(static_cast<size_t>(count));
    std::vector<signed char> tiny(static_cast<size_t>(count));
    std::vector<double> reals(static_cast<size_t>(count));
    std::vector<MYSQL_TIME> times(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant v = values.value(m_names.at(i));
        MYSQL_BIND &b = binds[size_t(i)];
        std::memset(&b, 0, sizeof b);
        nulls[size_t(i)] = isNullValue(v);
        b.is_null = &nulls[size_t(i)];
        if (nulls[size_t(i)]) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        // The types Qt's driver sends (the server types an expression of a value by them).
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
            // A UInt's bits go into a qint32 with is_unsigned set: 4000000000 is stored as
            // -294967296, and the server still reads it as 4000000000.
            narrow[size_t(i)] = v.typeId() == QMetaType::Int ? v.toInt() : qint32(v.toUInt());
            b.buffer_type = MYSQL_TYPE_LONG;
            b.buffer = &narrow[size_t(i)];
            b.is_unsigned = v.typeId() == QMetaType::UInt;
            break;
        case QMetaType::Bool:
            tiny[size_t(i)] = v.toBool() ? 1 : 0;
            b.buffer_type = MYSQL_TYPE_TINY;
            b.buffer = &tiny[size_t(i)];
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // A ULongLong likewise keeps its bits in a qint64, with is_unsigned set.
            whole[size_t(i)] = v.typeId() == QMetaType::LongLong ? v.toLongLong() : qint64(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &whole[size_t(i)];
            b.is_unsigned = v.typeId() == QMetaType::ULongLong;
            break;
        case QMetaType::Double:
            reals[size_t(i)] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[size_t(i)];
            break;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime: {
            MYSQL_TIME &t = times[size_t(i)];
            std::memset(&t, 0, sizeof t);
            // A QTime fills only the time fields and a QDate only the date fields; a QDateTime
            // fills both.
            const QDate date = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            const QTime time = v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time();
            if (v.typeId() != QMetaType::QTime) {
                t.year = unsigned(date.year());
                t.month = unsigned(date.month());
                t.day = unsigned(date.day());
            }
            if (v.typeId() != QMetaType::QDate) {
                t.hour = unsigned(time.hour());
                t.minute = unsigned(time.minute());
                t.second = unsigned(time.second());
                // Milliseconds become microseconds: 250 ms is sent as 250000.
                t.second_part = (unsigned long)(time.msec()) * 1000;
            }
            t.time_type = v.typeId() == QMetaType::QDate   ? MYSQL_TIMESTAMP_DATE
                          : v.typeId() == QMetaType::QTime ? MYSQL_TIMESTAMP_TIME
                                                           : MYSQL_TIMESTAMP_DATETIME;
            b.buffer_type = v.typeId() == QMetaType::QDate   ? MYSQL_TYPE_DATE
                            : v.typeId() == QMetaType::QTime ? MYSQL_TYPE_TIME
                                                             : MYSQL_TYPE_DATETIME;
            b.buffer = &t;
            b.buffer_length = sizeof t;
            break;
        }
        case QMetaType::QByteArray:
            texts[size_t(i)] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = texts[size_t(i)].data();
            b.buffer_length = (unsigned long)texts[size_t(i)].size();
            break;
        // Any other type is sent as the UTF-8 of its toString().
        default:
            texts[size_t(i)] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[size_t(i)].data();
            b.buffer_length = (unsigned long)texts[size_t(i)].size();
            break;
        }
    }
    // With no placeholders nothing is bound; a failed bind or a failed execute raises the
    // statement's error.
    if ((count > 0 && mysql_stmt_bind_param(m_stmt, binds.data()) != 0) || mysql_stmt_execute(m_stmt) != 0)
        throw error();
    m_affected = qint64(mysql_stmt_affected_rows(m_stmt));
    // A statement with no result columns, such as an UPDATE, ends here, and rowCount() stays at
    // -1.
    if (mysql_stmt_field_count(m_stmt) == 0)
        return;
    // The whole result is stored on the client first; this also fills each field's max_length for
    // bindResult.
    if (mysql_stmt_store_result(m_stmt) != 0)
        throw error();
    m_hasResult = true;
    bindResult();
}

void ServerStatement::bindResult()
{
    MYSQL_RES *meta = mysql_stmt_result_metadata(m_stmt);
    if (!meta)
        throw error();
    const unsigned count = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    m_columns.clear();
    m_columns.resize(count);
    // One bind per column, zeroed so that members left unset, such as is_unsigned, start out
    // false.
    m_resultBinds.reset(new MYSQL_BIND[count]);
    std::memset(m_resultBinds.get(), 0, sizeof(MYSQL_BIND) * count);
    for (unsigned i = 0; i < count; ++i) {
        Column &c = m_columns[i];
        MYSQL_BIND &b = m_resultBinds[i];
        c.name = QString::fromUtf8(fields[i].name);
        c.type = typeOf(fields[i]);
        c.kind = kindOf(c.type);
        c.isUnsigned = fields[i].flags & UNSIGNED_FLAG;
        switch (c.kind) {
        case ColumnKind::Integer:
            // Every integer width is fetched as LONGLONG into 8 bytes, which write() reads back as
            // a qint64.
            c.buffer.assign(sizeof(qint64), 0);
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = c.isUnsigned;
            break;
        case ColumnKind::DateTime:
            c.buffer.assign(sizeof(MYSQL_TIME), 0);
            // Date and date-time columns keep their own server type and fill a MYSQL_TIME.
            b.buffer_type = fields[i].type;
            break;
        default: // text, bytes and numbers in text, as the server writes them
            // Text and bytes get the longest stored value plus one byte. A real gets at least 65
            // bytes: a longest value of 10 gives 65 bytes, one of 100 gives 101.
            c.buffer.assign(size_t(c.kind == ColumnKind::Real ? std::max<unsigned long>(fields[i].max_length, 64) : fields[i].max_length) + 1, 0);
            b.buffer_type = c.kind == ColumnKind::Bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
            break;
        }
        b.buffer = c.buffer.data();
        b.buffer_length = (unsigned long)c.buffer.size();
        // The fetch writes each value's length and null flag straight into the column.
        b.length = &c.length;
        b.is_null = &c.isNull;
    }
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(m_stmt, m_resultBinds.get()) != 0)
        throw error();
}

int ServerStatement::columnCount() const
{
    return int(m_columns.size());
}

QString ServerStatement::columnName(int column) const
{
    return m_columns.at(size_t(column)).name;
}

QMetaType ServerStatement::columnType(int column) const
{
    return m_columns.at(size_t(column)).type;
}

qint64 ServerStatement::rowCount() const
{
    // -1 when the last run gave no result set.
    return m_hasResult ? qint64(mysql_stmt_num_rows(m_stmt)) : -1;
}

bool ServerStatement::next()
{
    if (!m_hasResult)
        return false;
    const int fetched = mysql_stmt_fetch(m_stmt);
    if (fetched == MYSQL_NO_DATA)
        return false;
    // A value longer than its buffer is raised as an error instead of being read cut short.
    if (fetched == MYSQL_DATA_TRUNCATED)
        throw DatabaseError(QStringLiteral("Um valor lido do servidor não coube no espaço reservado para ele"));
    if (fetched != 0)
        throw error();
    return true;
}

void ServerStatement::write(int column, PackedRow::Writer &out) const
{
    const Column &c = m_columns.at(size_t(column));
    // A NULL cell keeps the column's type.
    if (c.isNull)
        return out.null(c.type);
    const char *data = c.buffer.data();
    switch (c.kind) {
    case ColumnKind::Integer: {
        qint64 n;
        std::memcpy(&n, data, sizeof n);
        switch (c.type.id()) { // a TINYINT comes as an int, as from Qt's driver
        case QMetaType::Char:
            return out.whole(QMetaType(QMetaType::Int), n);
        case QMetaType::UChar:
            return out.wholeUnsigned(QMetaType(QMetaType::UInt), quint64(n));
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Unsigned types take the bits as a quint64, so values above the signed range keep
            // their value.
            return out.wholeUnsigned(c.type, quint64(n));
        default:
            return out.whole(c.type, n);
        }
    }
    case ColumnKind::Real: {
        double d = 0;
        // The server writes the number as text. Text that from_chars cannot parse gives a null
        // cell of an invalid type, not an error.
        const auto [end, failed] = std::from_chars(data, data + c.length, d);
        return failed == std::errc() ? out.real(d) : out.null(QMetaType());
    }
    case ColumnKind::DateTime: {
        MYSQL_TIME t;
        std::memcpy(&t, data, sizeof t);
        // A DATE uses only the year, month and day. A DATETIME adds the time, with microseconds
        // cut to milliseconds (123456 µs becomes 123 ms).
        const QDate date(int(t.year), int(t.month), int(t.day));
        if (c.type.id() == QMetaType::QDate)
            return out.date(date);
        return out.dateTime(QDateTime(date, QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000))));
    }
    case ColumnKind::Bytes:
        return out.bytes(data, qsizetype(c.length));
    case ColumnKind::Text:
        // Text goes through the Writer's utf8(), which widens ASCII in place and decodes anything
        // else.
        return out.utf8(data, qsizetype(c.length));
    }
}

QVariant ServerStatement::value(int column) const
{
    // A one-column Writer packs the cell and unpacks it again, so value() gives the same type and
    // value as a packed row would.
    PackedRow::Writer cell(1);
    write(column, cell);
    return cell.row().at(0);
}

void ServerStatement::finish()
{
    // Frees the stored rows so the statement can run again; when there is no result, nothing is
    // freed.
    if (m_hasResult)
        mysql_stmt_free_result(m_stmt);
    m_hasResult = false;
}

} // namespace data

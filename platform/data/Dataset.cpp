/*
 * Gives a buffered, cursor-style view over the rows of one SELECT, and writes edits back to the
 * table behind it. fetch/readRows read rows through the connection's prepared statements into
 * m_records, a page at a time: by LIMIT/OFFSET, or by keyset once the order ends in the key.
 * m_view lists the records shown after filter and sort, and m_current indexes into it. append/edit
 * keep changes in m_buffer until post() writes them as INSERT or UPDATE in one retried
 * transaction; named row locks guard an edit. Master/detail links reread a detail whenever its
 * master's row changes, and free helpers build search conditions from typed text.
 */
#include "platform/data/Dataset.h"
#include "platform/data/Keyset.h"
#include "platform/data/NamedLock.h"
#include "platform/data/Retry.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace data {

// Collects the ":name" placeholders of a statement, in order of first appearance and without
// case-insensitive repeats. Text inside quotes or backticks is skipped, with a backslash escaping
// the next character. A "::" is not a placeholder. Example: "SELECT ':x', :a, :A, ::b" gives
// ["a"].
QStringList placeholderNames(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside a quoted run, only the closing quote of the same kind ends it; an escaped quote
        // does not.
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        // Any of the three quote characters opens a run that placeholders cannot appear in.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size()
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            // Resumes after the name, so that its letters are not scanned again.
            i = j - 1;
        }
    }
    return names;
}

namespace {

// Wraps a name in backticks and doubles any backtick inside it. Example: a`b becomes `a``b`.
QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// What SHOW COLUMNS tells about a table, as the dataset needs it to write rows and fit text.
struct TableInfo
{
    QStringList columns; // lower case
    QStringList inexactColumns; // FLOAT/REAL columns (lower case): read back inexactly
    QHash<QString, int> textWidths; // CHAR/VARCHAR columns (lower case) and their widths
    // Primary key columns as the server spells them (not lowered), in column order.
    QStringList keys;
    // The column the server fills with AUTO_INCREMENT, empty when there is none.
    QString autoIncrement;
};

// Column list of a table, read once per connection and table (closings on
// other threads read it too).
TableInfo tableInfo(Connection &connection, const QString &table)
{
    // Guards only the cache. The SHOW COLUMNS runs outside the lock, so two threads may both read
    // a table; the second insert stores the same info again.
    static QMutex guard;
    static QHash<QString, TableInfo> cache;
    // Keyed by connection name, database and lowered table, so the same table in another database
    // or on another connection is read on its own.
    const QString cacheKey = connection.name() + QLatin1Char('/') + connection.settings().database + QLatin1Char('/') + table.toLower();
    {
        QMutexLocker lock(&guard);
        const auto it = cache.constFind(cacheKey);
        if (it != cache.constEnd())
            return *it;
    }
    TableInfo info;
    QSqlQuery q = connection.execute(QStringLiteral("SHOW COLUMNS FROM ") + quoteIdentifier(table));
    // SHOW COLUMNS rows are Field, Type, Null, Key, Default, Extra, and columns 0, 1, 3 and 5 are
    // read by that position.
    while (q.next()) {
        const QString column = q.value(0).toString();
        info.columns << column.toLower();
        const QString type = q.value(1).toString().toLower();
        if (type.startsWith(QLatin1String("float")))
            info.inexactColumns << column.toLower();
        // Takes the width from char(n) or varchar(n). Example: "varchar(40)" stores 40 under the
        // lowered column name.
        static const QRegularExpression text(QStringLiteral("^(var)?char\\((\\d+)\\)"));
        const QRegularExpressionMatch m = text.match(type);
        if (m.hasMatch())
            info.textWidths.insert(column.toLower(), m.captured(2).toInt());
        if (q.value(3).toString() == QLatin1String("PRI"))
            info.keys << column;
        if (q.value(5).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            info.autoIncrement = column;
    }
    QMutexLocker lock(&guard);
    cache.insert(cacheKey, info);
    return info;
}

// Three-way compare that puts NULL first. Any text side makes it a case-insensitive text compare.
// Values QVariant cannot order (unordered) count as equal.
int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

// Stricter than compareValues: values that compare equal must also have identical text. Example:
// "Abc" and "abc" compare as 0 but are not the same value, so a change of case still counts as an
// edit.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return compareValues(a, b) == 0 && a.toString() == b.toString();
}

} // namespace

// A detached row looks its field up by lowered name in its own snapshot. An attached one goes
// through the dataset, so it sees the edit buffer and calculated fields.
QVariant RowRef::value(const QString &field) const
{
    if (m_detached) {
        const int index = m_detached->fields->value(field.toLower(), -1);
        return index >= 0 ? m_detached->values.value(index) : QVariant();
    }
    if (!m_dataset)
        return {};
    const int index = m_dataset->fieldIndex(field);
    if (index < 0)
        return {};
    return m_dataset->recordValue(m_record, index);
}

Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    setObjectName(name);
}

// Destructors must not throw, so a failure to release the row lock is dropped here.
Dataset::~Dataset()
{
    try {
        releaseRowLock();
    } catch (...) {
    }
}

// A table name and an explicit statement exclude each other: setting one clears the other. The
// schema is read again for the new source.
void Dataset::setTableName(const QString &table)
{
    m_tableName = table;
    m_sql.clear();
    m_tableInfoLoaded = false;
}

void Dataset::setOrderBy(const QString &fields)
{
    m_orderBy = fields;
}

void Dataset::setSql(const QString &sql)
{
    m_sql = sql;
    m_tableName.clear();
    m_tableInfoLoaded = false;
}

// An explicit statement wins. Otherwise it is built from the table, the master link and the order.
// Example: table itens, detail field pedido, order "pedido; seq desc" gives "SELECT * FROM `itens`
// WHERE `pedido` = :__master0 ORDER BY pedido, seq desc".
QString Dataset::sql() const
{
    if (!m_sql.isEmpty() || m_tableName.isEmpty())
        return m_sql;
    QString s = QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_tableName);
    if (m_master && !m_detailFields.isEmpty()) {
        QStringList conditions;
        for (int i = 0; i < m_detailFields.size(); ++i)
            conditions << QStringLiteral("%1 = :__master%2").arg(quoteIdentifier(m_detailFields.at(i))).arg(i);
        s += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!m_orderBy.isEmpty()) {
        QStringList order = m_orderBy.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &o : order)
            o = o.trimmed();
        s += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return s;
}

// Parameter names match without regard to case; an existing entry keeps its first spelling and
// takes the new value.
void Dataset::setParam(const QString &name, const QVariant &value)
{
    for (auto it = m_params.begin(); it != m_params.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    m_params.insert(name, value);
}

QVariant Dataset::param(const QString &name) const
{
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

void Dataset::setUpdateTable(const QString &table)
{
    m_updateTable = table;
    m_tableInfoLoaded = false;
}

// The table that writes go to: the one set for updates, else the dataset's table, else the one
// table of a plain SELECT. Example: "select * from clientes where ativo = 1" gives clientes.
QString Dataset::resolvedUpdateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    if (!m_tableName.isEmpty())
        return m_tableName;
    // "SELECT ... FROM table [WHERE/ORDER ...]" over one table without grouping.
    static const QRegularExpression single(
        QStringLiteral("^\\s*select\\s.+?\\sfrom\\s+`?(\\w+)`?(\\s+(?:where|order|limit)\\b.*)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = single.match(m_sql);
    if (!m.hasMatch())
        return {};
    static const QRegularExpression grouping(QStringLiteral("\\b(join|group\\s+by|union|distinct)\\b|\\bsum\\s*\\(|\\bcount\\s*\\("),
                                             QRegularExpression::CaseInsensitiveOption);
    // Joins, grouping, unions, DISTINCT and aggregates make rows that match no single table row,
    // so such a statement has no update table and is read-only.
    if (grouping.match(m_sql).hasMatch())
        return {};
    return m.captured(1);
}

QString Dataset::updateTable() const
{
    return resolvedUpdateTable();
}

void Dataset::setKeyFields(const QStringList &fields)
{
    m_keyFields = fields;
}

// Fills the mutable schema members once per source. With no update table or no connection it marks
// them loaded and leaves them empty.
void Dataset::loadTableInfo() const
{
    if (m_tableInfoLoaded)
        return;
    m_tableColumns.clear();
    m_detectedKeys.clear();
    m_autoIncrement.clear();
    const QString table = resolvedUpdateTable();
    if (table.isEmpty() || !m_connection) {
        m_tableInfoLoaded = true;
        return;
    }
    const TableInfo info = tableInfo(*m_connection, table);
    m_tableColumns = info.columns;
    m_inexactColumns = info.inexactColumns;
    m_textWidths = info.textWidths;
    m_detectedKeys = info.keys;
    m_autoIncrement = info.autoIncrement;
    m_tableInfoLoaded = true;
}

// Keys set by the caller win over the primary key read from the schema.
QStringList Dataset::keyFields() const
{
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    loadTableInfo();
    return m_detectedKeys;
}

void Dataset::ensureOpen(const char *operation) const
{
    if (m_state == DatasetState::Inactive)
        throw ProgrammingError(QStringLiteral("%1: operação '%2' com o conjunto de dados fechado")
                                .arg(objectName(), QLatin1String(operation)));
}

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// A query detail (explicit SQL) takes its link values as named parameters. With no open master
// row, those parameters are NULL.
QVariantMap Dataset::statementParams(const QString &statement)
{
    // A query detail takes the master's values into the parameters of the same names.
    if (m_master && !m_sql.isEmpty())
        for (const QString &field : std::as_const(m_masterFields))
            setParam(field, m_master->isOpen() && m_master->currentRow() >= 0 ? m_master->value(field) : QVariant());
    QVariantMap params;
    const QStringList names = placeholderNames(statement);
    for (const QString &name : names) {
        // "__masterN" is what sql() writes for the Nth link field of a table-built detail. N
        // indexes m_masterFields.
        if (name.startsWith(QLatin1String("__master"))) {
            const int i = name.mid(8).toInt();
            params.insert(name, m_master && m_master->isOpen() && !m_master->isEmpty() ? m_master->value(m_masterFields.at(i))
                                                                                     : QVariant());
        } else {
            params.insert(name, param(name));
        }
    }
    return params;
}

// Returns the statement to page, the plain statement when paging is off or the dataset is a
// detail, or an empty string when the statement limits itself, which fetch() then reads whole.
QString Dataset::pagedStatement() const
{
    QString statement = sql();
    if (m_pageSize <= 0 || m_master)
        return statement;
    // A statement that limits its own rows is read whole (a LIMIT inside a sub-query does not count).
    static const QRegularExpression limit(QStringLiteral("\\blimit\\s+\\d+(\\s*,\\s*\\d+|\\s+offset\\s+\\d+)?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (limit.match(statement).hasMatch())
        return {};
    // Rows of equal sort keys keep one order from page to page.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\s+([^()'\"]*)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = orderBy.match(statement);
    const QStringList keys = keyFields();
    // When the statement ends in ORDER BY, key columns missing from it are appended so that every
    // row has one place. Example: "... ORDER BY nome" with key id becomes "... ORDER BY nome,
    // `id`".
    if (m.hasMatch() && !keys.isEmpty()) {
        QStringList order;
        // Takes each order term's first word, without backticks and lowered, so that "`Id` desc"
        // counts as id.
        for (const QString &part : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            order << part.trimmed().split(QLatin1Char(' ')).first().remove(QLatin1Char('`')).toLower();
        QStringList extra;
        for (const QString &k : keys)
            if (!order.contains(k.toLower()))
                extra << quoteIdentifier(k);
        if (!extra.isEmpty())
            statement = statement.trimmed() + QStringLiteral(", ") + extra.join(QStringLiteral(", "));
    }
    return statement;
}

// Reads up to limit rows (all when negative) from offset, asking for one row more only to learn
// whether more remain. Example: limit 50 reads 51; the 51st sets *more and is not kept.
QVector<PackedRow> Dataset::readRows(qint64 offset, qint64 limit, bool *more)
{
    QString statement = m_statement;
    QVariantMap params = m_statementParams;
    qint64 wanted = limit;
    // Past the first page, and once a keyset plan exists, the next page starts after the last keys
    // read instead of at an offset, so rows written in between do not shift it.
    if (offset > 0 && m_keyset.isValid() && !m_lastKeys.isEmpty())
        statement = m_keyset.after(m_lastKeys, limit >= 0 ? limit + 1 : -1, &params);
    else if (limit >= 0)
        statement += QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit + 1).arg(offset);
    else if (offset > 0)
        statement += QStringLiteral(" LIMIT 18446744073709551615 OFFSET %1").arg(offset);
    // Column names and types are taken from the first page, or whenever none are known yet.
    const bool describe = m_fields.isEmpty() || offset == 0;
    QVector<FieldInfo> described;
    QVector<PackedRow> records;
    *more = false;
    m_connection->readPrepared(statement, params, [&](ServerStatement &q) {
        const int stored = q.columnCount();
        int width = int(m_fields.size());
        if (describe) {
            for (int i = 0; i < stored; ++i)
                described.push_back({q.columnName(i), q.columnType(i), false, -1});
            // Rows get room for the calculated fields after the stored ones; only the stored
            // columns are written from the result.
            width = stored + int(m_calcDefinitions.size());
        }
        if (q.rowCount() > 0)
            records.reserve(limit >= 0 ? std::min<qint64>(q.rowCount(), limit) : q.rowCount());
        PackedRow::Writer row(width);
        while (q.next()) {
            if (wanted >= 0 && records.size() == wanted) {
                *more = true;
                break;
            }
            for (int i = 0; i < stored; ++i)
                q.write(i, row);
            records.push_back(row.row());
        }
    });
    if (describe) {
        // Stored columns come first in the field list and calculated ones after, each with an
        // entry in m_calcFunctions at its own index (empty for stored ones).
        QVector<FieldInfo> fields = described;
        // Text widths from the schema of the table the dataset writes.
        if (!resolvedUpdateTable().isEmpty()) {
            loadTableInfo();
            for (FieldInfo &f : fields)
                f.length = m_textWidths.value(f.name.toLower(), -1);
        }
        m_calcFunctions = QVector<CalcFunction>(fields.size());
        for (const CalcDefinition &calc : std::as_const(m_calcDefinitions)) {
            fields.push_back({calc.name, calc.type, true});
            m_calcFunctions.push_back(calc.function);
        }
        m_fields = fields;
        indexFields();
        // Only an order that ends in the key tells every row's place: with
        // rows of equal values at a page's end, the next page would skip them.
        if (limit >= 0 && !keyFields().isEmpty()) {
            QStringList names;
            for (const FieldInfo &f : std::as_const(described))
                names << f.name;
            // A search run again with other values has the plan it had.
            if (statement != m_plannedStatement || names != m_plannedNames) {
                m_planned = KeysetPlan(statement, names);
                m_plannedStatement = statement;
                m_plannedNames = names;
            }
            m_keyset = m_planned;
        }
    }
    // Remembers the keyset columns of the last row read, where the next page will start.
    if (m_keyset.isValid() && !records.isEmpty()) {
        m_lastKeys.clear();
        for (int column : m_keyset.columns())
            m_lastKeys << records.last().at(column);
    }
    return records;
}

// Starts a read from scratch: it chooses paging, freezes the statement and its parameters for
// later pages, and reads the first page. m_serverOffset counts rows taken from the server, which
// later pages start from.
void Dataset::fetch()
{
    if (!m_connection)
        throw ProgrammingError(objectName() + QStringLiteral(": sem conexão"));
    if (sql().isEmpty())
        throw ProgrammingError(objectName() + QStringLiteral(": sem comando SQL"));
    const QString paged = pagedStatement();
    const bool paging = m_pageSize > 0 && !paged.isEmpty() && !m_master;
    m_statement = paging ? paged : sql();
    m_statementParams = statementParams(m_statement);
    m_fields.clear();
    m_keyset = {};
    m_lastKeys.clear();
    bool more = false;
    m_records = readRows(0, paging ? m_pageSize : -1, &more);
    m_complete = !more;
    m_serverOffset = m_records.size();
    m_dedupe = false;
}

// After a write while paging, a later page may hold rows already read. This drops them by
// comparing the text of their key fields, joined by a separator character.
QVector<PackedRow> Dataset::withoutRowsRead(QVector<PackedRow> page) const
{
    if (!m_dedupe)
        return page;
    QVector<int> keys;
    for (const QString &k : keyFields())
        keys << fieldIndex(k);
    auto keyOf = [&keys](const PackedRow &row) {
        QStringList parts;
        for (int k : keys)
            parts << row.at(k).toString();
        return parts.join(QChar(0x1f));
    };
    QSet<QString> read;
    read.reserve(m_records.size());
    for (const auto &row : m_records)
        read.insert(keyOf(row));
    page.erase(std::remove_if(page.begin(), page.end(), [&](const PackedRow &row) { return read.contains(keyOf(row)); }),
               page.end());
    return page;
}

// Keeps later pages aligned after a write, for pages still unread. removed or a row edited in
// place moves the server's offset back one, since the row may have left the read part. An insert
// leaves the offset as it was. Either way later pages are deduplicated.
void Dataset::pagedRowWritten(bool removed)
{
    if (m_complete)
        return;
    // A deleted row, or an updated one that left the rows read (by its sort
    // or by the statement's conditions), moves the rest one row up; a row
    // that did not leave them is then read twice and shown once.
    if (removed || m_state == DatasetState::Edit)
        m_serverOffset = std::max<qint64>(0, m_serverOffset - 1);
    m_dedupe = true;
}

bool Dataset::canFetchMore() const
{
    return isOpen() && !m_complete;
}

void Dataset::fetchMore()
{
    if (canFetchMore())
        readAndAppend(m_pageSize);
}

void Dataset::fetchAll()
{
    if (canFetchMore())
        readAndAppend(-1);
}

// Appends one more read to the view. With a filter, a sort or an insert under way, the whole view
// is rebuilt with the current row kept by position. Otherwise the rows are announced and added at
// the end.
void Dataset::readAndAppend(qint64 limit)
{
    bool more = false;
    QVector<PackedRow> rows = readRows(m_serverOffset, limit, &more);
    m_complete = !more;
    m_serverOffset += rows.size();
    rows = withoutRowsRead(std::move(rows));
    if (rows.isEmpty())
        return;
    if (m_filter || !m_sort.isEmpty() || m_state == DatasetState::Insert) {
        m_records += rows;
        resetView(std::max(m_current, 0));
        return;
    }
    const int first = int(m_view.size());
    emit rowsAboutToBeAppended(first, first + int(rows.size()) - 1);
    for (auto &row : rows) {
        m_view.push_back(int(m_records.size()));
        m_records.push_back(std::move(row));
    }
    emit rowsAppended();
    // A cursor that stood on the last row before the append is no longer at the end.
    if (m_eof && m_current == first - 1)
        m_eof = false;
}

void Dataset::completeBeforeWriting()
{
    // Without a key a repeated row cannot be told apart: read everything.
    if (!m_complete && keyFields().isEmpty())
        fetchAll();
}

void Dataset::indexFields()
{
    m_fieldIndex.clear();
    m_fieldIndex.reserve(m_fields.size());
    // By name in lower case and as the statement spells it (most look-ups find
    // it without lowering); the first of equal names wins.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString &name = m_fields.at(i).name;
        const QString lower = name.toLower();
        // Yields i when the lowered name is new, or the earlier field's index. Example: fields
        // Nome and nome both map to 0 under "nome" and "Nome".
        const int first = m_fieldIndex.value(lower, i);
        if (first == i)
            m_fieldIndex.insert(lower, i);
        if (!m_fieldIndex.contains(name))
            m_fieldIndex.insert(name, first);
    }
}

// Opening an open dataset does nothing; reopen() or refresh() reads again.
void Dataset::open()
{
    if (isOpen())
        return;
    fetch();
    m_buffer.clear();
    m_editRecord = -1;
    setState(DatasetState::Browse);
    resetView(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
    if (afterOpen)
        afterOpen(*this);
}

// The row lock goes first, while the current row still tells whose lock it is.
void Dataset::close()
{
    if (!isOpen())
        return;
    releaseRowLock();
    m_records.clear();
    m_view.clear();
    m_buffer.clear();
    m_editRecord = -1;
    m_current = -1;
    m_bof = m_eof = true;
    setState(DatasetState::Inactive);
    emit rowsReset();
    emit currentRowChanged(-1);
}

// Signals are held back during close, setSql and open, so attached views see one reset and one
// move instead of each step. They are sent even when opening fails.
void Dataset::reopen(const QString &sql, const QVariantMap &params)
{
    const DatasetState before = m_state;
    QSignalBlocker quiet(this);
    auto tell = [this, before, &quiet] {
        quiet.unblock();
        if (m_state != before)
            emit stateChanged();
        emit rowsReset();
        emit currentRowChanged(m_current);
    };
    try {
        close();
        setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            setParam(it.key(), it.value());
        open();
    } catch (...) {
        tell();
        throw;
    }
    tell();
}

// Reads the statement again and stays on the row with the same key values if it still exists,
// reading further pages until it is found or none remain. Otherwise it goes to row 0.
void Dataset::refresh()
{
    ensureOpen("refresh");
    checkBrowse();
    // Keep the current row by its key when it still exists.
    QVariantList key;
    const QStringList keys = keyFields();
    if (m_current >= 0)
        for (const QString &k : keys)
            key << value(k);
    fetch();
    rebuildView();
    int row = 0;
    if (!key.isEmpty()) {
        for (int r = 0;; ++r) {
            while (r >= m_view.size() && canFetchMore())
                fetchMore();
            if (r >= m_view.size())
                break;
            bool match = true;
            for (int k = 0; k < keys.size() && match; ++k)
                match = sameValue(valueAt(r, keys.at(k)), key.at(k));
            if (match) {
                row = r;
                break;
            }
        }
    }
    // The view was rebuilt above and pages may have been appended since; rebuilding again is not
    // needed.
    resetView(row, false);
}

int Dataset::fieldIndex(const QString &name) const
{
    const auto spelled = m_fieldIndex.constFind(name);
    return spelled != m_fieldIndex.cend() ? *spelled : m_fieldIndex.value(name.toLower(), -1);
}

// A calculated field added while open is added to the field list at once. Otherwise it joins the
// list on the next read.
void Dataset::addCalculatedField(const QString &name, QMetaType type, CalcFunction function)
{
    m_calcDefinitions.push_back({name, type, std::move(function)});
    if (isOpen()) {
        m_fields.push_back({name, type, true});
        m_calcFunctions.push_back(m_calcDefinitions.last().function);
        indexFields();
        emit rowsReset();
    }
}

// A calculated field is computed on every call from a RowRef, so it reflects the edit buffer.
// Stored fields of the record being edited come from the buffer too.
QVariant Dataset::recordValue(int record, int field) const
{
    if (field < 0 || field >= m_fields.size())
        return {};
    const bool buffered = record == m_editRecord && isEditing() && !m_buffer.isEmpty();
    if (m_fields.at(field).calculated) {
        const CalcFunction &f = m_calcFunctions.at(field);
        return f ? f(RowRef(this, record)) : QVariant();
    }
    if (buffered)
        return m_buffer.at(field);
    if (record < 0 || record >= m_records.size())
        return {};
    return m_records.at(record).at(field);
}

// An unknown field is a programming error while open, and NULL while closed. With no current row,
// an edit still answers from its buffer.
QVariant Dataset::value(const QString &field) const
{
    const int index = fieldIndex(field);
    if (index < 0) {
        if (isOpen())
            throw ProgrammingError(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), field));
        return {};
    }
    if (m_current < 0)
        return isEditing() ? recordValue(m_editRecord, index) : QVariant();
    return recordValue(m_view.at(m_current), index);
}

QVariant Dataset::valueAt(int row, const QString &field) const
{
    if (row < 0 || row >= m_view.size())
        return {};
    return recordValue(m_view.at(row), fieldIndex(field));
}

QVariant Dataset::valueAt(int row, int field) const
{
    if (row < 0 || row >= m_view.size() || field < 0 || field >= m_fields.size())
        return {};
    return recordValue(m_view.at(row), field);
}

RowRef Dataset::rowAt(int row) const
{
    return RowRef(this, row >= 0 && row < m_view.size() ? m_view.at(row) : -1);
}

// Converts to the field's type before buffering. Example: "" into an int field buffers a NULL int;
// "12" buffers 12; "abc" cannot convert and raises RuleError.
void Dataset::setValue(const QString &field, const QVariant &value)
{
    if (!isEditing())
        throw ProgrammingError(QStringLiteral("%1: o registro não está em edição").arg(objectName()));
    const int index = fieldIndex(field);
    if (index < 0)
        throw ProgrammingError(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), field));
    if (m_fields.at(index).calculated)
        return;
    QVariant v = value;
    const QMetaType type = m_fields.at(index).type;
    if (!v.isNull() && type.isValid() && v.metaType() != type && v.canConvert(type)) {
        const bool emptyText = v.typeId() == QMetaType::QString && v.toString().isEmpty()
                               && type.id() != QMetaType::QString && type.id() != QMetaType::QByteArray;
        if (emptyText) {
            v = QVariant(type);
        } else {
            QVariant converted = v;
            if (!converted.convert(type))
                throw RuleError(QStringLiteral("'%1' não é um valor válido para o campo %2")
                                        .arg(value.toString(), m_fields.at(index).name));
            v = converted;
        }
    }
    // rowChanged names the field only when the value really changed; otherwise it carries an empty
    // name.
    const bool changed = m_buffer.at(index) != v || m_buffer.at(index).isNull() != v.isNull();
    m_buffer[index] = v;
    emit rowChanged(m_current, changed ? m_fields.at(index).name : QString());
}

// Clamps the row into the view, giving -1 only when the view is empty. The signal and afterScroll
// fire on a change, or always with force.
void Dataset::setCurrent(int row, bool force)
{
    if (row >= m_view.size())
        row = int(m_view.size()) - 1;
    if (row < 0 && !m_view.isEmpty())
        row = 0;
    const bool changed = row != m_current;
    m_current = row;
    if (changed || force) {
        emit currentRowChanged(m_current);
        if (afterScroll)
            afterScroll(*this);
    }
}

// A read-only dataset with a reason reports that reason as a rule; without one it raises a
// database error.
void Dataset::ensureWritable() const
{
    if (m_readOnly && !m_readOnlyReason.isEmpty())
        throw RuleError(m_readOnlyReason);
    if (m_readOnly)
        throw DatabaseError(objectName() + QStringLiteral(": conjunto de dados somente leitura"));
}

// Any move first saves a pending edit, so that leaving a row never drops it silently.
void Dataset::checkBrowse()
{
    if (isEditing())
        post();
}

void Dataset::first()
{
    ensureOpen("first");
    checkBrowse();
    setCurrent(m_view.isEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

// Reads every remaining page first, so the last row is the last of the result and not of the pages
// read.
void Dataset::last()
{
    ensureOpen("last");
    checkBrowse();
    fetchAll();
    setCurrent(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

// At the end of the read rows the next page is fetched; only when none comes does eof become true.
void Dataset::next()
{
    ensureOpen("next");
    checkBrowse();
    if (m_current + 1 >= m_view.size())
        fetchMore();
    if (m_current + 1 < m_view.size()) {
        setCurrent(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    ensureOpen("prior");
    checkBrowse();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int row)
{
    ensureOpen("moveTo");
    if (row == m_current)
        return;
    checkBrowse();
    setCurrent(row);
    m_bof = m_current <= 0;
    m_eof = m_current >= m_view.size() - 1;
}

// Searches from row 0, fetching pages as needed. Text on either side compares case-insensitively,
// whole or (partial) as a prefix, with a value compare as fallback. Example: "1" partial finds
// code 12.
bool Dataset::locate(const QString &field, const QVariant &wanted, bool partial)
{
    ensureOpen("locate");
    const int index = fieldIndex(field);
    if (index < 0)
        throw ProgrammingError(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), field));
    checkBrowse();
    const QString wantedText = wanted.toString();
    for (int row = 0;; ++row) {
        while (row >= m_view.size() && canFetchMore())
            fetchMore();
        if (row >= m_view.size())
            break;
        const QVariant v = recordValue(m_view.at(row), index);
        bool match;
        if (wanted.typeId() == QMetaType::QString || v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            match = partial ? text.startsWith(wantedText, Qt::CaseInsensitive)
                            : text.compare(wantedText, Qt::CaseInsensitive) == 0;
            if (!match && v.typeId() != QMetaType::QString && !v.isNull())
                match = compareValues(v, wanted) == 0;
        } else {
            match = !v.isNull() && compareValues(v, wanted) == 0;
        }
        if (match) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// Adds an empty row of typed NULLs at the end of records and view and edits it. A dataset without
// keys is read whole first.
void Dataset::append()
{
    ensureOpen("append");
    ensureWritable();
    checkBrowse();
    completeBeforeWriting();
    if (resolvedUpdateTable().isEmpty())
        throw DatabaseError(objectName() + QStringLiteral(": conjunto de dados somente leitura"));
    const int stored = int(m_calcFunctions.size());
    Q_UNUSED(stored);
    QVector<QVariant> empty(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        empty[i] = QVariant(m_fields.at(i).type);
    m_records.push_back(PackedRow(empty));
    m_editRecord = int(m_records.size()) - 1;
    m_view.push_back(m_editRecord);
    m_buffer = empty;
    setState(DatasetState::Insert);
    emit rowsReset();
    // Detail rows take the master's values into the link fields.
    if (m_master && m_master->isOpen() && !m_master->isEmpty()) {
        const QStringList &targets = m_detailFields.isEmpty() ? m_masterFields : m_detailFields;
        for (int i = 0; i < targets.size() && i < m_masterFields.size(); ++i)
            if (hasField(targets.at(i)))
                m_buffer[fieldIndex(targets.at(i))] = m_master->value(m_masterFields.at(i));
    }
    // Forces currentRowChanged even if the new row's index equals the old current one.
    m_current = -1;
    setCurrent(int(m_view.size()) - 1, true);
    m_bof = false;
    m_eof = true;
    if (onNewRecord)
        onNewRecord(*this);
}

// Editing with no current row starts an insert instead. Editing while already editing keeps the
// buffer as it is.
void Dataset::edit()
{
    ensureOpen("edit");
    ensureWritable();
    if (isEditing())
        return;
    if (m_view.isEmpty() || m_current < 0) {
        append();
        return;
    }
    if (resolvedUpdateTable().isEmpty())
        throw DatabaseError(objectName() + QStringLiteral(": conjunto de dados somente leitura"));
    completeBeforeWriting();
    // The row lock is retried as long as onEditError answers Retry. Abort ends quietly with
    // SilentAbort; anything else raises the error.
    for (;;) {
        try {
            if (m_rowLock)
                acquireRowLock();
            break;
        } catch (const DatabaseError &e) {
            const EditErrorAction action = onEditError ? onEditError(*this, e) : EditErrorAction::Fail;
            if (action == EditErrorAction::Retry)
                continue;
            if (action == EditErrorAction::Abort)
                throw SilentAbort();
            throw;
        }
    }
    m_editRecord = m_view.at(m_current);
    m_buffer = m_records.at(m_editRecord).unpack();
    setState(DatasetState::Edit);
}

// Only the stored columns can differ from what was read; a row being inserted always counts as
// modified.
bool Dataset::isModified() const
{
    if (!isEditing() || m_editRecord < 0)
        return false;
    const QVector<QVariant> original = m_records.at(m_editRecord).unpack();
    for (int i = 0; i < m_calcFunctions.size(); ++i)
        if (!sameValue(original.at(i), m_buffer.at(i)))
            return true;
    return m_state == DatasetState::Insert;
}

// Binds key values as :__key0, :__key1..., in keyFields() order, taken from the given row values.
QVariantMap Dataset::keyParams(const QVector<QVariant> &values) const
{
    QVariantMap params;
    const QStringList keys = keyFields();
    for (int i = 0; i < keys.size(); ++i)
        params.insert(QStringLiteral("__key%1").arg(i), values.at(fieldIndex(keys.at(i))));
    return params;
}

// Writes only non-NULL values of columns the table has, leaving NULLs to the server's defaults;
// with no such value it inserts an all-default row.
void Dataset::writeInsert()
{
    loadTableInfo();
    const QString table = resolvedUpdateTable();
    QStringList columns, placeholders;
    QVariantMap params;
    for (int i = 0; i < m_calcFunctions.size(); ++i) {
        const QString &name = m_fields.at(i).name;
        if (!m_tableColumns.isEmpty() && !m_tableColumns.contains(name.toLower()))
            continue;
        if (m_buffer.at(i).isNull())
            continue; // the server's default
        columns << quoteIdentifier(name);
        placeholders << QStringLiteral(":v%1").arg(i);
        params.insert(QStringLiteral("v%1").arg(i), m_buffer.at(i));
    }
    QString statement;
    if (columns.isEmpty())
        statement = QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoteIdentifier(table));
    else
        statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoteIdentifier(table), columns.join(QStringLiteral(", ")),
                             placeholders.join(QStringLiteral(", ")));
    QSqlQuery q = m_connection->execute(statement, params);
    // A key left NULL for the server to number is filled from the insert's id, or LAST_INSERT_ID()
    // on the same session. The row is then recognised by key alone.
    if (!m_autoIncrement.isEmpty()) {
        const int index = fieldIndex(m_autoIncrement);
        if (index >= 0 && m_buffer.at(index).isNull()) {
            QVariant id = q.lastInsertId();
            if (!id.isValid() || id.isNull())
                id = m_connection->scalar(QStringLiteral("SELECT LAST_INSERT_ID()"));
            QVariant typed = id;
            if (m_fields.at(index).type.isValid())
                typed.convert(m_fields.at(index).type);
            m_buffer[index] = typed;
            rememberWrittenRow({});
            return;
        }
    }
    QList<int> written;
    for (int i = 0; i < m_calcFunctions.size(); ++i)
        if (params.contains(QStringLiteral("v%1").arg(i)))
            written << i;
    rememberWrittenRow(written);
}

// Prepares a "SELECT 1" that finds the written row by key and written values, using the null-safe
// <=> so NULLs match. FLOAT columns are left out because they may not read back exactly.
void Dataset::rememberWrittenRow(const QList<int> &columns)
{
    QStringList where;
    QVariantMap params;
    const QStringList keys = keyFields();
    for (int k = 0; k < keys.size(); ++k) {
        where << QStringLiteral("%1 <=> :__k%2").arg(quoteIdentifier(keys.at(k))).arg(k);
        params.insert(QStringLiteral("__k%1").arg(k), value(keys.at(k)));
    }
    for (int i : columns) {
        if (m_inexactColumns.contains(m_fields.at(i).name.toLower()))
            continue;
        where << QStringLiteral("%1 <=> :__w%2").arg(quoteIdentifier(m_fields.at(i).name)).arg(i);
        params.insert(QStringLiteral("__w%1").arg(i), m_buffer.at(i));
    }
    m_writtenRow = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteIdentifier(resolvedUpdateTable()), where.join(QStringLiteral(" AND ")));
    m_writtenRowParams = params;
}

// True when nothing was remembered (for example an update that changed nothing), else whether the
// written row is found now.
bool Dataset::writtenRowStored()
{
    return m_writtenRow.isEmpty() || m_connection->scalar(m_writtenRow, m_writtenRowParams).isValid();
}

// Updates only the columns that differ from what was read, matching the row by its original key
// values; nothing changed means no statement.
void Dataset::writeUpdate()
{
    loadTableInfo();
    const QStringList keys = keyFields();
    if (keys.isEmpty())
        throw ProgrammingError(objectName() + QStringLiteral(": tabela sem chave para gravar"));
    const QVector<QVariant> original = m_records.at(m_editRecord).unpack();
    QStringList sets;
    QVariantMap params = keyParams(original);
    for (int i = 0; i < m_calcFunctions.size(); ++i) {
        const QString &name = m_fields.at(i).name;
        if (!m_tableColumns.isEmpty() && !m_tableColumns.contains(name.toLower()))
            continue;
        if (sameValue(original.at(i), m_buffer.at(i)))
            continue;
        sets << QStringLiteral("%1 = :v%2").arg(quoteIdentifier(name)).arg(i);
        params.insert(QStringLiteral("v%1").arg(i), m_buffer.at(i));
    }
    if (sets.isEmpty()) {
        m_writtenRow.clear();
        return;
    }
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << QStringLiteral("%1 = :__key%2").arg(quoteIdentifier(keys.at(k))).arg(k);
    const QStringList byKey = where;
    // Optimistic check: each edited column must still hold its read value. Example: price 10 to 12
    // adds "`preco` <=> :o3"; if another desktop set 11, no row is found.
    if (m_checkUnchanged) {
        // The edited columns must still hold what was read.
        for (int i = 0; i < m_calcFunctions.size(); ++i) {
            if (!params.contains(QStringLiteral("v%1").arg(i)) || m_inexactColumns.contains(m_fields.at(i).name.toLower()))
                continue;
            where << QStringLiteral("%1 <=> :o%2").arg(quoteIdentifier(m_fields.at(i).name)).arg(i);
            params.insert(QStringLiteral("o%1").arg(i), original.at(i));
        }
    }
    const QString table = quoteIdentifier(resolvedUpdateTable());
    // The connection counts the rows found, not only those whose values changed.
    const int found = m_connection->executeCommand(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
        params);
    if (found > 0) {
        QList<int> written;
        for (int i = 0; i < m_calcFunctions.size(); ++i)
            if (params.contains(QStringLiteral("v%1").arg(i)))
                written << i;
        rememberWrittenRow(written);
        return;
    }
    // No row found: a row still present under the key was changed by someone else; no row at all
    // means it was deleted.
    const bool exists = m_connection->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, byKey.join(QStringLiteral(" AND "))),
                                             keyParams(original))
                            .isValid();
    throw RuleError(exists ? QStringLiteral("Registro alterado por outro usuário") : QStringLiteral("Registro excluído por outro usuário"));
}

// Replaces the record's stored values with the row as the server now holds it (defaults,
// conversions), matching columns by name. A row no longer found leaves the record as it was.
void Dataset::rereadRecord(int record)
{
    const QStringList keys = keyFields();
    if (keys.isEmpty())
        return;
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << QStringLiteral("%1 = :__key%2").arg(quoteIdentifier(keys.at(k))).arg(k);
    QSqlQuery q = m_connection->execute(QStringLiteral("SELECT * FROM %1 WHERE %2")
                                            .arg(quoteIdentifier(resolvedUpdateTable()), where.join(QStringLiteral(" AND "))),
                                        keyParams(m_records.at(record).unpack()));
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    QVector<QVariant> values = m_records.at(record).unpack();
    for (int i = 0; i < r.count(); ++i) {
        const int index = fieldIndex(r.fieldName(i));
        if (index >= 0 && !m_fields.at(index).calculated)
            values[index] = q.value(i);
    }
    m_records[record] = PackedRow(values);
}

// Saves the edit: the lock is confirmed, then the before-post hook, the write, the reread and the
// after-post hook run in one transaction that retryTransaction may run again. On failure the edit
// is restored as typed and the lock kept.
void Dataset::post()
{
    ensureOpen("post");
    if (!isEditing())
        return;
    keepRowLock();
    // Everything of a save is one transaction: before-post, the row, after-post
    // (an insert completed by its after-post is all or nothing).
    const DatasetState editState = m_state;
    const int record = m_editRecord;
    const QVector<QVariant> typed = m_buffer;
    const PackedRow original = m_records.at(record);
    // Back to the edit as the user left it: nothing was written.
    auto restore = [&] {
        m_records[record] = original;
        m_buffer = typed;
        m_editRecord = record;
        setState(editState);
        emit rowChanged(int(m_view.indexOf(record)), QString());
    };
    // The first run starts from the user's edit; every later run restores it first, because the
    // failed run already cleared the buffer and state.
    bool first = true;
    try {
        // Undone for another desktop's transaction: the whole save again, its hooks included.
        retryTransaction(*m_connection, [&] {
            if (!first)
                restore();
            first = false;
            if (beforePost)
                beforePost(*this);
            if (m_state == DatasetState::Insert)
                writeInsert();
            else
                writeUpdate();
            m_records[record] = PackedRow(m_buffer);
            m_buffer.clear();
            m_editRecord = -1;
            setState(DatasetState::Browse);
            try {
                rereadRecord(record); // the server's defaults and conversions
            } catch (const DatabaseError &e) {
                // Written; showing the values as typed is good enough. But a
                // transaction the server undid (another desktop's, a cluster's
                // conflict) or a lost session takes the write with it: run again.
                if (isTransientConflict(e) || e.isConnectionLost())
                    throw;
            }
            emit rowChanged(int(m_view.indexOf(record)), QString());
            if (afterPost)
                afterPost(*this);
        }, [this] { return writtenRowStored(); }); // the answer to the COMMIT was lost: the row as written, read again
        // pagedRowWritten reads the state to tell an edit from an insert, so it briefly sees the
        // state the row was written in.
        if (!m_complete) {
            const DatasetState written = m_state;
            m_state = editState; // how the row was written
            pagedRowWritten(false);
            m_state = written;
        }
    } catch (...) {
        restore();
        throw;
    }
    // Only a successful save lets the row go; after a failure the user may still be editing it.
    releaseRowLock();
}

// A cancelled insert removes its row and moves to the last row; a cancelled edit just shows the
// stored values again.
void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == DatasetState::Insert;
    const int record = m_editRecord;
    m_buffer.clear();
    m_editRecord = -1;
    releaseRowLock();
    setState(DatasetState::Browse);
    if (inserting) {
        m_records.remove(record);
        resetView(int(m_records.size()) - 1);
    } else {
        emit rowChanged(m_current, QString());
    }
}

// Deletes the current row by its key inside a retried transaction with before-delete. During an
// insert it only drops the new row.
void Dataset::remove()
{
    ensureOpen("remove");
    ensureWritable();
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        return;
    if (isEditing())
        cancel();
    completeBeforeWriting();
    const QStringList keys = keyFields();
    if (keys.isEmpty() || resolvedUpdateTable().isEmpty())
        throw ProgrammingError(objectName() + QStringLiteral(": tabela sem chave para excluir"));
    const int record = m_view.at(m_current);
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << QStringLiteral("%1 = :__key%2").arg(quoteIdentifier(keys.at(k))).arg(k);
    // before-delete and the row are one transaction (its checks hold until the row is gone).
    retryTransaction(*m_connection, [&] {
        if (beforeDelete)
            beforeDelete(*this);
        m_connection->execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                                  .arg(quoteIdentifier(resolvedUpdateTable()), where.join(QStringLiteral(" AND "))),
                              keyParams(m_records.at(record).unpack()));
    });
    // The server offset moves before the record is removed, while the dataset still pages from it.
    pagedRowWritten(true);
    const int row = m_current;
    m_records.remove(record);
    // The view is rebuilt, since removing the record shifted the record indexes after it; the
    // cursor stays at the same position, clamped.
    resetView(row);
}

// The view holds record indexes: every record the filter keeps (the one being edited always
// stays), then stably sorted.
void Dataset::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_records.size());
    for (int r = 0; r < m_records.size(); ++r)
        if (!m_filter || r == m_editRecord || m_filter(RowRef(this, r)))
            m_view.push_back(r);
    if (!m_sort.isEmpty()) {
        struct Key
        {
            int field;
            bool descending;
        };
        QVector<Key> sortKeys;
        // The sort is "field [DESC]" terms apart by semicolons. Example: "nome; valor desc".
        // Unknown fields are ignored, and ties keep the read order.
        for (const QString &part : m_sort.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int index = words.isEmpty() ? -1 : fieldIndex(words.first());
            if (index >= 0)
                sortKeys.push_back({index, words.size() > 1 && words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const Key &k : sortKeys) {
                const int c = compareValues(recordValue(a, k.field), recordValue(b, k.field));
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
}

// Rebuilding is skipped when the caller already rebuilt the view.
void Dataset::resetView(int row, bool rebuild)
{
    if (rebuild)
        rebuildView();
    m_current = -2; // no current row while the views reset
    emit rowsReset();
    setCurrent(m_view.isEmpty() ? -1 : row, true);
}

// Filtering and sorting work on the rows held in memory, so every page is read first and the
// cursor goes to row 0.
void Dataset::setFilter(FilterFunction filter)
{
    m_filter = std::move(filter);
    if (!isOpen())
        return;
    checkBrowse();
    fetchAll();
    resetView(0);
}

void Dataset::setSort(const QString &fields)
{
    m_sort = fields;
    if (!isOpen())
        return;
    checkBrowse();
    fetchAll();
    resetView(0);
}

// A table-built detail filters by detail fields in its statement. A query detail (explicit SQL)
// instead takes master values as same-named parameters, so it keeps no detail fields.
void Dataset::setMaster(Dataset *master, const QStringList &masterFields, const QStringList &detailFields)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = m_sql.isEmpty() ? (detailFields.isEmpty() ? masterFields : detailFields) : QStringList();
    if (!master)
        return;
    connect(master, &Dataset::currentRowChanged, this, &Dataset::masterChanged);
    connect(master, &Dataset::rowsReset, this, &Dataset::masterChanged);
    // A change in the master's current row rereads the detail only once the master is back in
    // Browse, not on every keystroke of an edit.
    connect(master, &Dataset::rowChanged, this, [this](int row) {
        if (m_master && row == m_master->currentRow() && m_master->state() == DatasetState::Browse)
            masterChanged();
    });
}

// With a delay, each master change restarts a single-shot timer, so scrolling past many rows
// rereads the detail once, at the end.
void Dataset::masterChanged()
{
    if (!m_master || !isOpen())
        return;
    if (m_detailDelay <= 0) {
        rereadDetail();
        return;
    }
    if (!m_detailTimer) {
        m_detailTimer = new QTimer(this);
        m_detailTimer->setSingleShot(true);
        connect(m_detailTimer, &QTimer::timeout, this, &Dataset::rereadDetail);
    }
    m_detailTimer->start(m_detailDelay);
}

bool Dataset::detailPending() const
{
    return m_detailTimer && m_detailTimer->isActive();
}

// While a reread is pending, moving to the last row now would be undone by it, so the move waits
// for the reread.
void Dataset::lastAfterDetailRead()
{
    if (detailPending())
        m_lastAfterDetailRead = true;
    else
        last();
}

// The deferred "go to last" flag is taken even when nothing is read, so a stale request never
// applies later.
void Dataset::rereadDetail()
{
    const bool toLast = std::exchange(m_lastAfterDetailRead, false);
    if (!m_master || !isOpen())
        return;
    // A slot: the error is reported here and the detail stays empty.
    core::reportingErrors([this, toLast] {
        if (isEditing())
            cancel();
        try {
            // A failed read leaves an empty detail in view, not the previous master's rows, before
            // the error goes on to be reported.
            fetch();
        } catch (...) {
            m_records.clear();
            resetView(0);
            throw;
        }
        resetView(0);
        if (toLast)
            last();
    });
}

// Names a lock per database, table and key values. Example: "loja.clientes.42". A name longer than
// 60 characters becomes its 32-digit MD5 hex digest.
QString Dataset::lockName() const
{
    QStringList parts{m_connection->settings().database, resolvedUpdateTable().toLower()};
    for (const QString &k : keyFields())
        parts << value(k).toString();
    QString name = parts.join(QLatin1Char('.'));
    if (name.size() > 60)
        name = QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex());
    return name;
}

void Dataset::acquireRowLock()
{
    const QString name = lockName();
    // A wait of 0 fails at once when another session holds the row; the error carries code 1205.
    if (!namedLocks().acquire(*m_connection, name, 0))
        throw DatabaseError(QStringLiteral("Registro em uso por outro usuário"), 1205);
    m_heldLock = name;
}

// Before a save, confirms that the session still holds the row lock, taking it again if free. When
// another desktop has it, onEditError decides between retry, a silent abort and the error.
void Dataset::keepRowLock()
{
    // A lost session lost its locks: the row is taken again before it is saved,
    // unless another desktop has it now.
    while (!m_heldLock.isEmpty() && !namedLocks().holds(*m_connection, m_heldLock)
           && !namedLocks().acquire(*m_connection, m_heldLock, 0)) {
        const DatabaseError taken(QStringLiteral("Registro em uso por outro usuário"), 1205);
        const EditErrorAction action = onEditError ? onEditError(*this, taken) : EditErrorAction::Fail;
        if (action == EditErrorAction::Abort)
            throw SilentAbort();
        if (action != EditErrorAction::Retry)
            throw taken;
    }
}

// The held name is cleared before the release call, so the dataset no longer counts the lock as
// its own even if releasing throws.
void Dataset::releaseRowLock()
{
    if (m_heldLock.isEmpty() || !m_connection)
        return;
    const QString name = m_heldLock;
    m_heldLock.clear();
    namedLocks().release(*m_connection, name);
}

} // namespace data

namespace data {
// Only backslashes are doubled for LIKE; % and _ typed by the user stay wildcards. Example: a\b
// becomes a\\b.
QString likeText(const QString &typed)
{
    QString t = typed;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return t;
}

// Cuts text to the field's schema width, if known, before setting it, so a strict server does not
// refuse an over-long value.
void setFittedText(Dataset &dataset, const QString &field, const QString &text)
{
    const int index = dataset.fieldIndex(field);
    const int length = index >= 0 ? dataset.fields().at(index).length : -1;
    dataset.setValue(field, length > 0 ? text.left(length) : text);
}

QString fittedText(Connection &connection, const QString &table, const QString &column, const QString &text)
{
    const int length = tableInfo(connection, table).textWidths.value(column.toLower(), -1);
    return length > 0 ? text.left(length) : text;
}

namespace {
// A code is 1 to 15 digits with no leading zero. Example: "0012" is not one and is searched as
// text.
bool plainCode(const QString &typed)
{
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,14}$"));
    return number.match(typed).hasMatch();
}
} // namespace

// A read-only query dataset, opened with the given parameters; the caller owns it.
std::unique_ptr<Dataset> openQuery(Connection &connection, const QString &name, const QString &sql, const QVariantMap &params)
{
    auto query = std::make_unique<Dataset>(&connection, name);
    query->setSql(sql);
    query->setReadOnly(true);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query->setParam(it.key(), it.value());
    query->open();
    return query;
}

// A plain code is searched by numeric equality; any other text by LIKE as typed.
CodeSearch codeSearch(const QString &column, const QString &typed)
{
    if (plainCode(typed))
        return {column + QStringLiteral(" = :texto"), {{QStringLiteral("texto"), typed.toLongLong()}}};
    return {column + QStringLiteral(" LIKE(:texto)"), {{QStringLiteral("texto"), likeText(typed)}}};
}

CodeSearch containsSearch(const QString &column, const QString &typed)
{
    // Every text is >= '': only NULL is left out, as LIKE leaves it out.
    return {QStringLiteral("%1 >= '' AND %1 LIKE(:texto)").arg(column),
            {{QStringLiteral("texto"), QLatin1Char('%') + likeText(typed) + QLatin1Char('%')}}};
}

// A plain code becomes ranges of the numbers whose digits start with it. Example: "12" gives
// [12,13), [120,130) and so on, 14 ranges in all for a two-digit code.
CodeSearch codePrefixSearch(const QString &column, const QString &typed)
{
    if (!plainCode(typed))
        return {column + QStringLiteral(" LIKE(:texto)"), {{QStringLiteral("texto"), likeText(typed) + QLatin1Char('%')}}};
    // A code whose text starts with 12 is 12 to 13 (12.5 too), 120 to 130,
    // 1200 to 1300... up to fifteen digits.
    CodeSearch search;
    QStringList ranges;
    qint64 low = typed.toLongLong();
    for (int k = 0; typed.size() + k <= 15; ++k, low *= 10) {
        // Each range spans 10^k numbers from the code times 10^k. Example: k=1 gives 120 up to
        // 130.
        const qint64 high = low + qint64(std::pow(10, k));
        ranges << QStringLiteral("(%1 >= :de%2 AND %1 < :ate%2)").arg(column).arg(k);
        search.params.insert(QStringLiteral("de%1").arg(k), low);
        search.params.insert(QStringLiteral("ate%1").arg(k), high);
    }
    search.condition = QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return search;
}
} // namespace data

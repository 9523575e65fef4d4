#pragma once
#include "platform/data/Connection.h"
#include "platform/data/Keyset.h"
#include "platform/data/PackedRow.h"
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QVector>
#include <functional>
#include <memory>

class QTimer;

namespace data {

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class EditErrorAction { Fail, Abort, Retry };

struct FieldInfo
{
    QString name;
    QMetaType type;
    bool calculated = false;
    int length = -1; // characters a text column holds (-1: unknown)
};

class Dataset;

// One row read on its own (a streamed row): its values and the positions of
// its fields by lower-case name, shared by every row of one result.
struct DetachedRow
{
    std::shared_ptr<const QHash<QString, int>> fields;
    QVector<QVariant> values;
};

// A read-only view of one row of a dataset (the edit buffer for the row being
// edited), or of a detached row, handed to calculated fields, filters,
// row-colour hooks and report bands.
class RowRef
{
public:
    RowRef() = default;
    RowRef(const Dataset *dataset, int record) : m_dataset(dataset), m_record(record) {}
    explicit RowRef(std::shared_ptr<const DetachedRow> row) : m_detached(std::move(row)) {}
    QVariant value(const QString &field) const;
    QVariant operator[](const QString &field) const { return value(field); }
    double number(const QString &field) const { return value(field).toDouble(); }
    QString text(const QString &field) const { return value(field).toString(); }

private:
    const Dataset *m_dataset = nullptr;
    int m_record = -1;
    std::shared_ptr<const DetachedRow> m_detached;
};

// The record set windows work on: a whole table or an SQL statement with named
// parameters, its rows fetched into memory, a current row, and the
// browse/edit/insert states. Posting writes one statement by key on the
// dataset's update table and reads the auto-increment key back.
class Dataset : public QObject
{
    Q_OBJECT
public:
    using Hook = std::function<void(Dataset &)>;
    using CalcFunction = std::function<QVariant(const RowRef &)>;
    using FilterFunction = std::function<bool(const RowRef &)>;
    using EditErrorHook = std::function<EditErrorAction(Dataset &, const DatabaseError &)>;

    Dataset(Connection *connection, const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    // Source.
    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    void setTableName(const QString &table);   // the whole table
    const QString &tableName() const { return m_tableName; }
    void setOrderBy(const QString &fields);    // order of a whole table
    void setSql(const QString &sql);           // a query
    QString sql() const;                       // the statement that open() runs
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void setUpdateTable(const QString &table); // table written by post (queries)
    QString updateTable() const;
    void setKeyFields(const QStringList &fields);
    QStringList keyFields() const;
    // A read-only dataset refuses append, edit and delete; with a reason, the
    // refusal is a RuleError telling the user that reason.
    void setReadOnly(bool on, const QString &reason = {})
    {
        m_readOnly = on;
        m_readOnlyReason = reason;
    }
    bool isReadOnly() const { return m_readOnly; }
    // Editing takes a lock on the row that other desktops' edits respect; a
    // save after a reconnect (which loses the lock) takes it again first, and
    // when another desktop has it now, the save fails as an edit would.
    void setRowLock(bool on) { m_rowLock = on; }
    // Saving an edit checks that the edited columns still hold the values read
    // (another desktop did not change them meanwhile); when they do not, the
    // edit is kept and "Registro alterado por outro usuário" is raised.
    void setCheckUnchanged(bool on) { m_checkUnchanged = on; }

    // Paging: with a page size, a query's rows are read from the server a page
    // at a time (its ORDER BY completed by the key so that pages never overlap;
    // with a key, the rows after the last one read by its order's values when
    // every term of the order is a column of the result, else by
    // LIMIT/OFFSET); recordCount() counts the rows read so
    // far. Moving to the last row, filtering and sorting read the rest first;
    // locating reads pages until it finds. Rows written meanwhile move the
    // offset of the next page, and a row read twice is shown once (by key).
    // 0 (the default) reads the whole result on open.
    void setPageSize(int rows) { m_pageSize = rows; }
    int pageSize() const { return m_pageSize; }
    bool canFetchMore() const;
    // The statement an open dataset reads (its order completed for paging) and its values.
    const QString &statement() const { return m_statement; }
    const QVariantMap &statementValues() const { return m_statementParams; }
    void fetchMore();  // the next page
    void fetchAll();   // every row not read yet

    // Opening.
    void open();
    void close();
    void refresh(); // runs the statement again, keeping the current row when it still exists
    // Closes, takes another statement and its values and opens again, with
    // its observers told once, of the rows found (as they are when it fails).
    void reopen(const QString &sql, const QVariantMap &params);
    bool isOpen() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }

    // Fields.
    const QVector<FieldInfo> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when missing
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    void addCalculatedField(const QString &name, QMetaType type, CalcFunction function);

    // Navigation over the visible rows (after filter and sort).
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.isEmpty(); }
    int currentRow() const { return m_current; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int row);
    // Finds the first row whose field equals value (texts compared without regard
    // to case; with partial, texts that start with it). Moves there and returns true.
    bool locate(const QString &field, const QVariant &value, bool partial = false);

    // Values of the current row (the edit buffer while editing).
    QVariant value(const QString &field) const;
    QVariant operator[](const QString &field) const { return value(field); }
    QString text(const QString &field) const { return value(field).toString(); }
    double number(const QString &field) const { return value(field).toDouble(); }
    QVariant valueAt(int row, const QString &field) const;
    QVariant valueAt(int row, int field) const; // field: fieldIndex's number
    void setValue(const QString &field, const QVariant &value);
    RowRef rowAt(int row) const;

    // Editing. post() writes the row and runs before-post and after-post in
    // one transaction: when any of them fails nothing is written and the row
    // stays in editing.
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    bool isModified() const;

    // Filter and sort on the fetched rows.
    void setFilter(FilterFunction filter);
    void setSort(const QString &fields); // "Nome;Codigo DESC"

    // Master/detail: the detail is read again whenever the master's current row
    // changes. Tables are restricted by detailFields = masterFields; queries take
    // the master's values into the parameters named like the master fields.
    void setMaster(Dataset *master, const QStringList &masterFields, const QStringList &detailFields = {});
    // With a delay, the detail is read again only once the master's current row
    // has stayed put that long (rows passed on the way are not read).
    void setDetailDelay(int milliseconds) { m_detailDelay = milliseconds; }
    bool detailPending() const;
    // Stands on the last row: now, or once the pending read of the detail is done.
    void lastAfterDetailRead();

    // Events.
    Hook beforePost;
    Hook afterPost;
    Hook afterScroll;
    Hook afterOpen;
    Hook beforeDelete; // runs in the delete's transaction
    Hook onNewRecord;
    EditErrorHook onEditError;

signals:
    void stateChanged();
    // Rows first..last (view rows) are about to be added at the end / were added.
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();
    void currentRowChanged(int row);
    void rowsReset();
    // Values of a row changed. field: the one field a setValue changed; empty
    // when the whole row may have changed (saved, restored, cancelled) or a
    // value was set again unchanged.
    void rowChanged(int row, const QString &field);

private:
    friend class RowRef;
    QVariant recordValue(int record, int field) const;
    void fetch();
    QVariantMap statementParams(const QString &statement);
    QString pagedStatement() const;
    // Reads rows from the server starting at offset; limit -1: to the end.
    QVector<PackedRow> readRows(qint64 offset, qint64 limit, bool *more);
    void completeBeforeWriting();
    void readAndAppend(qint64 limit); // the rows after the offset (-1: all), shown at the end
    void pagedRowWritten(bool removed);
    QVector<PackedRow> withoutRowsRead(QVector<PackedRow> page) const;
    void setState(DatasetState state);
    void setCurrent(int row, bool force = false);
    void rebuildView();
    // Rebuilds the view and moves to row, with no current row while views reset.
    void resetView(int row, bool rebuild = true);
    void checkBrowse();
    void ensureOpen(const char *operation) const;
    void ensureWritable() const;
    void masterChanged();
    QString resolvedUpdateTable() const;
    void loadTableInfo() const;
    QString lockName() const;
    void acquireRowLock();
    void releaseRowLock();
    void keepRowLock();
    QVariantMap keyParams(const QVector<QVariant> &values) const;
    void writeInsert();
    void writeUpdate();
    // The row as the last write left it, to be found again when the answer
    // to its COMMIT was lost.
    void rememberWrittenRow(const QList<int> &columns);
    bool writtenRowStored();
    QString m_writtenRow;
    QVariantMap m_writtenRowParams;
    void indexFields();
    void rereadRecord(int record);

    Connection *m_connection;
    QString m_tableName;
    QString m_orderBy;
    QString m_sql;
    QVariantMap m_params;
    QString m_updateTable;
    QStringList m_keyFields;
    mutable QStringList m_tableColumns; // columns of the update table (lower case)
    mutable QStringList m_inexactColumns;
    mutable QHash<QString, int> m_textWidths;
    mutable QStringList m_detectedKeys;
    mutable QString m_autoIncrement;
    mutable bool m_tableInfoLoaded = false;
    bool m_rowLock = false;
    bool m_readOnly = false;
    QString m_readOnlyReason;
    bool m_checkUnchanged = false;
    QString m_heldLock;

    DatasetState m_state = DatasetState::Inactive;
    QVector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex; // name, as spelled and in lower case -> index
    QVector<CalcFunction> m_calcFunctions; // parallel to m_fields (empty for stored fields)
    struct CalcDefinition
    {
        QString name;
        QMetaType type;
        CalcFunction function;
    };
    QVector<CalcDefinition> m_calcDefinitions;
    QVector<PackedRow> m_records;
    QVector<int> m_view;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_buffer;
    int m_editRecord = -1;

    int m_pageSize = 0;
    KeysetPlan m_keyset;           // pages after the last row read by its order's values
    KeysetPlan m_planned;          // the plan of the statement last described, and its columns
    QString m_plannedStatement;
    QStringList m_plannedNames;
    QVector<QVariant> m_lastKeys;  // those values of the last row read from the server
    bool m_complete = true;        // every row of the statement has been read
    qint64 m_serverOffset = 0;     // where the next page starts in the server's result
    bool m_dedupe = false;         // rows were written: a page may repeat a row already read
    QString m_statement;           // the statement of the open result
    QVariantMap m_statementParams;

    FilterFunction m_filter;
    QString m_sort;

    QPointer<Dataset> m_master;
    int m_detailDelay = 0;
    QTimer *m_detailTimer = nullptr;
    bool m_lastAfterDetailRead = false;
    void rereadDetail();
    QStringList m_masterFields;
    QStringList m_detailFields;
};

// Names of the ":name" placeholders of a statement, outside quotes, in order of
// first appearance.
QStringList placeholderNames(const QString &sql);

} // namespace data

namespace data {
// Typed text for a LIKE pattern: backslashes doubled so that they find
// themselves; "%" and "_" keep their LIKE meaning.
QString likeText(const QString &typed);

// Writes a text cut to what the column holds: texts from outside (a web
// service's address) may be longer than the column.
void setFittedText(Dataset &dataset, const QString &field, const QString &text);
// The same for a statement's value: text cut to what table.column holds.
QString fittedText(Connection &connection, const QString &table, const QString &column, const QString &text);

// A read-only query with its parameters, opened (the rows a report or a
// printout builds on).
std::unique_ptr<Dataset> openQuery(Connection &connection, const QString &name, const QString &sql, const QVariantMap &params);

// The search of a numeric code column (a number stored as DOUBLE) for typed
// text compared with LIKE: digits alone, without a leading zero, find exactly
// the rows LIKE finds, with conditions that use the column's index; any other
// text keeps LIKE. The condition's placeholders are bound from params.
struct CodeSearch
{
    QString condition;
    QVariantMap params;
};
// "column LIKE typed": the code itself ("column = number").
CodeSearch codeSearch(const QString &column, const QString &typed);
// "column LIKE typed%": the codes that start with it (one range per length).
CodeSearch codePrefixSearch(const QString &column, const QString &typed);
// "column LIKE %typed%" (the same rows) as a range over the column's whole
// index, so that the server checks the pattern on each index entry and reads
// only the rows that match: a word no row holds costs one pass over the index,
// not one row read per entry.
CodeSearch containsSearch(const QString &column, const QString &typed);
} // namespace data

#include "platform/data/Connection.h"
#include "platform/data/ClusterLocks.h"
#include "platform/data/Retry.h"
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <mysql.h>

namespace data {

namespace {
// Statements kept prepared per session; past this many they are all dropped.
constexpr qsizetype kKeptStatements = 128;
// Each object has a driver connection of its own, even under the same name.
QString uniqueDriverName(const QString &name)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1#%2").arg(name).arg(++counter);
}
} // namespace

Connection::Connection(const QString &name, const ConnectionSettings &settings)
    : m_name(name), m_driverName(uniqueDriverName(name)), m_settings(settings)
{
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_driverName);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_driverName);
}

void Connection::setSettings(const ConnectionSettings &settings)
{
    m_settings = settings;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_driverName, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

namespace {

// A server that did not answer, or a node not ready for clients: the next one is tried.
bool passesOver(const DatabaseError &error)
{
    switch (error.nativeCode()) {
    case 2002: // no local connection
    case 2003: // no connection to the host
    case 2005: // unknown host
    case 1047: // a cluster node not ready for clients
    case 1040: // too many connections
        return true;
    default:
        return error.isConnectionLost();
    }
}

// The session closed (the server ends its open transaction with it); the
// next statement reconnects.
void dropSession(QSqlDatabase db)
{
    if (db.isOpen())
        db.close();
}

// Also after an error that may have left the transaction open on the server
// (a later START TRANSACTION would commit what it holds): when even the
// ROLLBACK fails, the session goes, and the transaction with it.
void undoOnServer(QSqlDatabase db)
{
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ROLLBACK")))
        dropSession(db);
}

// A node that is leaving or joining its cluster takes connections but
// refuses every statement until it is synced again.
bool nodeReady(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'")) || !q.next() || q.value(1).toString() != QLatin1String("ON"))
        return true; // a server of its own
    return q.exec(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'")) && q.next() && q.value(1).toString() == QLatin1String("ON");
}

// A statement outside any transaction that the server undid for another
// desktop's (a deadlock, a cluster's conflict) had no effect: it runs again,
// as a whole transaction would.
bool runsAgainOnItsOwn(Connection &connection, const DatabaseError &error, bool lost, int attempt)
{
    if (lost || connection.inTransaction() || !isTransientConflict(error) || attempt >= transactionAttempts(connection))
        return false;
    detail::noteRetry(attempt);
    return true;
}

// A statement that changes tables (their columns, or a temporary table made again).
bool changesTables(const QString &sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(ALTER|CREATE|DROP|RENAME|TRUNCATE)\\b"), QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

} // namespace

void Connection::open()
{
    m_kept.clear(); // prepared in the session being replaced
    m_markerTable = false;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    db.setDatabaseName(m_settings.database);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    // The host may name several servers (the nodes of a cluster), "host[:port]"
    // apart by commas: the first that answers, in their order, at every
    // (re)connection; a node that stopped is passed over.
    const QStringList servers = m_settings.host.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // CLIENT_FOUND_ROWS: an UPDATE reports the rows it matched, so that 0 means
    // "no such row" and never "the values were already those".
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(m_settings.timeoutSeconds);
    if (!m_settings.socket.isEmpty() && servers.size() <= 1)
        options += QStringLiteral(";UNIX_SOCKET=") + m_settings.socket;
    db.setConnectOptions(options);
    if (servers.size() <= 1) {
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        if (!db.open())
            throw DatabaseError::fromSqlError(db.lastError());
        prepareSession();
        return;
    }
    QStringList unanswered;
    DatabaseError last(QString{});
    for (const QString &server : servers) {
        const QString host = server.section(QLatin1Char(':'), 0, 0).trimmed();
        const int port = server.contains(QLatin1Char(':')) ? server.section(QLatin1Char(':'), 1, 1).toInt() : m_settings.port;
        db.setHostName(host);
        db.setPort(port);
        if (db.open()) {
            if (nodeReady(db)) {
                prepareSession();
                return;
            }
            db.close();
            last = DatabaseError(QStringLiteral("WSREP has not yet prepared node for application use"), 1047);
            unanswered << QStringLiteral("%1:%2").arg(host).arg(port);
            continue;
        }
        last = DatabaseError::fromSqlError(db.lastError());
        unanswered << QStringLiteral("%1:%2").arg(host).arg(port);
        if (!passesOver(last))
            throw last; // an answer (a refused password, no such database): the next one would say the same
    }
    throw DatabaseError(QStringLiteral("Nenhum dos servidores respondeu (%1): %2").arg(unanswered.join(QStringLiteral(", ")), last.text()), last.nativeCode());
}

void Connection::prepareSession()
{
    // Double-quoted strings are string literals; strict for every table,
    // transactional or not: a value the server cannot store as given is
    // refused, never cut or changed silently.
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES'")))
        throw DatabaseError::fromSqlError(q.lastError());
}

void Connection::close()
{
    m_kept.clear();
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen())
        db.close();
    m_depth = 0;
    m_rolledBack = false;
}

void Connection::reconnect()
{
    open();
}

bool Connection::answerConnectionLoss()
{
    if (m_lossCount < kSilentReconnects) {
        ++m_lossCount;
        return true;
    }
    m_lossCount = 0;
    return false;
}

bool Connection::run(QSqlQuery &q, const QString &sql, const QVariantMap &params, bool *lost, DatabaseError *error)
{
    if (m_observer)
        m_observer(sql, params);
    bool ok = true;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            ok = q.exec();
        }
    }
    if (!ok) {
        *error = DatabaseError::fromSqlError(q.lastError());
        *lost = error->isConnectionLost() || !database().isOpen();
        if (*lost)
            dropSession(database()); // whatever the server still holds of it ends with it
    }
    return ok;
}

void Connection::afterFailure(const DatabaseError &error, bool lost)
{
    // Inside a transaction the work done so far is gone with the session:
    // running only the last statement again would half-write a document.
    if (!lost || m_depth > 0 || !answerConnectionLoss()) {
        // The session took the transaction with it, or the server undid it
        // whole for another one (a deadlock, a cluster's conflict): a statement
        // after it would run outside any transaction, so none may.
        if (m_depth > 0 && (lost || error.nativeCode() == 1213 || error.nativeCode() == 1467))
            m_rolledBack = true;
        throw error;
    }
    reconnect();
}

void Connection::refuseAfterRollback() const
{
    if (m_rolledBack)
        throw DatabaseError(QStringLiteral("Transação desfeita: a operação foi cancelada"));
}

QSqlQuery Connection::execute(const QString &sql, const QVariantMap &params)
{
    refuseAfterRollback();
    for (int attempt = 1;; ++attempt) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        bool lost = false;
        DatabaseError error(QString{});
        if (run(q, sql, params, &lost, &error)) {
            if (changesTables(sql))
                m_kept.clear(); // a kept statement's columns may have changed with them
            return q;
        }
        if (!runsAgainOnItsOwn(*this, error, lost, attempt))
            afterFailure(error, lost);
    }
}

ServerStatement &Connection::keptStatement(const QString &sql, const QVariantMap &params)
{
    refuseAfterRollback();
    for (int attempt = 1;; ++attempt) {
        if (m_observer)
            m_observer(sql, params);
        auto kept = m_kept.find(sql);
        bool lost = false;
        DatabaseError error(QString{});
        try {
            if (!database().isOpen())
                throw DatabaseError(QStringLiteral("A sessão com o servidor foi fechada"), 2006);
            if (kept == m_kept.end()) {
                if (m_kept.size() >= kKeptStatements)
                    m_kept.clear();
                const QVariant handle = database().driver()->handle();
                auto statement = std::make_unique<ServerStatement>(*static_cast<MYSQL *const *>(handle.constData()), sql);
                kept = m_kept.emplace(sql, std::move(statement)).first;
            }
            kept->second->run(params);
            return *kept->second;
        } catch (const DatabaseError &e) {
            error = e;
            lost = e.isConnectionLost() || !database().isOpen();
        }
        if (kept != m_kept.end())
            m_kept.erase(kept); // prepared again on the next run
        if (lost)
            dropSession(database()); // whatever the server still holds of it ends with it
        if (!runsAgainOnItsOwn(*this, error, lost, attempt))
            afterFailure(error, lost);
    }
}

void Connection::readPrepared(const QString &sql, const QVariantMap &params, const std::function<void(ServerStatement &)> &read)
{
    ServerStatement &statement = keptStatement(sql, params);
    struct Finish
    {
        ServerStatement &statement;
        ~Finish() { statement.finish(); }
    } finish{statement};
    read(statement);
}

int Connection::executeCommand(const QString &sql, const QVariantMap &params)
{
    if (params.isEmpty())
        return execute(sql).numRowsAffected();
    ServerStatement &statement = keptStatement(sql, params);
    statement.finish();
    return int(statement.affectedRows());
}

QVariant Connection::scalar(const QString &sql, const QVariantMap &params)
{
    if (params.isEmpty()) {
        QSqlQuery q = execute(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant value;
    readPrepared(sql, params, [&value](ServerStatement &statement) {
        if (statement.columnCount() > 0 && statement.next())
            value = statement.value(0);
    });
    return value;
}

qint64 Connection::sessionId()
{
    return scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

namespace {
const QString kUndoneByTheCluster = QStringLiteral("Deadlock found when trying to get lock; try restarting transaction "
                                                   "(the cluster undid the transaction)");
}

void Connection::beginTransaction()
{
    if (m_depth > 0) {
        if (m_rolledBack)
            throw DatabaseError(QStringLiteral("Transação desfeita: a operação foi cancelada"));
        ++m_depth;
        return;
    }
    if (isReplicated(*this)) {
        beginWatchedTransaction();
        return;
    }
    execute(QStringLiteral("START TRANSACTION"));
    m_depth = 1;
}

// A cluster's node that undoes a transaction in favour of one replicated from
// another node does not always report it (seen on MariaDB 10.11 between
// prepared statements): the statements after it then ran and committed each
// on its own, half a document. So there the transaction runs with autocommit
// off, so that nothing after such an undo commits by itself, and holds a row
// in a table of the session's own that the undo takes away with the rest: a
// COMMIT that no longer finds it refuses the transaction as a conflict.
void Connection::beginWatchedTransaction()
{
    do { // again when a reconnection in between gave a new session
        if (!m_markerTable) {
            execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS qox_transacao_viva (viva INT) ENGINE=InnoDB"));
            m_markerTable = true;
        }
        execute(QStringLiteral("SET autocommit = 0"));
    } while (!m_markerTable);
    m_depth = 1;
    m_watched = true;
    try {
        execute(QStringLiteral("INSERT INTO qox_transacao_viva VALUES (1)"));
    } catch (...) {
        rollback();
        throw;
    }
}

void Connection::endWatch()
{
    if (!m_watched)
        return;
    m_watched = false;
    QSqlQuery q(database());
    if (database().isOpen() && !q.exec(QStringLiteral("SET autocommit = 1")))
        dropSession(database()); // a new session starts with the server's default
}

void Connection::commit()
{
    if (m_depth == 0)
        throw DatabaseError(QStringLiteral("COMMIT sem transação aberta"));
    if (m_rolledBack) {
        --m_depth;
        if (m_depth == 0)
            m_rolledBack = false;
        throw DatabaseError(QStringLiteral("Transação desfeita: a operação foi cancelada"));
    }
    if (m_depth == 1) {
        try {
            if (m_watched && execute(QStringLiteral("DELETE FROM qox_transacao_viva")).numRowsAffected() != 1)
                throw DatabaseError(kUndoneByTheCluster, 1213);
            execute(QStringLiteral("COMMIT"));
        } catch (const DatabaseError &e) {
            // The transaction is over either way; the connection serves the next one.
            m_depth = 0;
            m_rolledBack = false;
            if (e.isConnectionLost()) {
                endWatch();
                throw DatabaseError::commitOutcomeUnknown(e);
            }
            undoOnServer(database()); // refused (a conflict): nothing of it may stay open
            endWatch();
            throw;
        } catch (...) {
            m_depth = 0;
            m_rolledBack = false;
            undoOnServer(database());
            endWatch();
            throw;
        }
        endWatch();
    }
    --m_depth;
}

void Connection::rollback()
{
    if (m_depth == 0)
        return;
    undoOnServer(database());
    --m_depth;
    m_rolledBack = m_depth > 0;
    if (m_depth == 0)
        endWatch();
}

PreparedStatement::PreparedStatement(Connection &connection, const QString &sql) : m_query(connection.database())
{
    if (!m_query.prepare(sql))
        throw DatabaseError::fromSqlError(m_query.lastError());
}

int PreparedStatement::run(const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!m_query.exec())
        throw DatabaseError::fromSqlError(m_query.lastError());
    return m_query.numRowsAffected();
}

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    m_done = true; // the connection unwinds this level whether or not the commit succeeds
    m_connection.commit();
}

} // namespace data

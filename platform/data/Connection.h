#pragma once
#include <functional>
#include "platform/data/DatabaseError.h"
#include "platform/data/ServerStatement.h"
#include <QSqlDatabase>
#include <memory>
#include <unordered_map>
#include <QSqlQuery>
#include <QVariantMap>

namespace data {

struct ConnectionSettings
{
    QString host;
    int port = 0;
    QString database;
    QString user = QStringLiteral("root");
    QString password;
    int timeoutSeconds = 120;
    QString socket; // optional local socket; used instead of host/port when set
};

// One database connection with the store's connection-loss policy: the first
// five losses of a run reconnect and run the interrupted statement again without
// a word; the sixth is raised and the count starts again. The count is never
// reset by a successful statement.
class Connection
{
public:
    static constexpr int kSilentReconnects = 5;

    explicit Connection(const QString &name, const ConnectionSettings &settings = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return m_name; }
    const ConnectionSettings &settings() const { return m_settings; }
    void setSettings(const ConnectionSettings &settings);

    void open();  // throws DatabaseError
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;

    // Runs one statement; named parameters (":DataI") are bound from params,
    // keys given without the colon. Throws DatabaseError.
    QSqlQuery execute(const QString &sql, const QVariantMap &params = {});
    // The three below keep the statement prepared for this session: run again
    // with other values, it is neither prepared nor reset again.
    // A statement whose rows are handed to read, which runs no other
    // statement; the rows are let go after.
    void readPrepared(const QString &sql, const QVariantMap &params, const std::function<void(ServerStatement &)> &read);
    // A statement whose only interest is the rows it touches.
    int executeCommand(const QString &sql, const QVariantMap &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantMap &params = {});

    // Called when a statement failed because the connection was lost. Returns
    // true when the statement should be run again after reconnecting.
    bool answerConnectionLoss();
    int lossCount() const { return m_lossCount; }
    // Server-side id of this session (for diagnostics and tests).
    qint64 sessionId();

    // Transactions nest: only the outermost begin/commit reach the server; a
    // rollback at any depth rolls back the whole, and the outer levels then
    // refuse further statements and their commit until they unwind.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }

    // Sees every statement the connection runs, with its values (diagnostics:
    // the benchmark runs a closing's statements again as their floor).
    using StatementObserver = std::function<void(const QString &sql, const QVariantMap &params)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    void reconnect();
    void prepareSession();
    bool run(QSqlQuery &q, const QString &sql, const QVariantMap &params, bool *lost, DatabaseError *error);
    void beginWatchedTransaction();
    void endWatch();
    // Raises the failure, or reconnects when the loss policy lets it run again.
    void afterFailure(const DatabaseError &error, bool lost);
    void refuseAfterRollback() const;
    // The statement prepared once per session and run with these values; its
    // result is read and finished by the caller before the next statement.
    ServerStatement &keptStatement(const QString &sql, const QVariantMap &params);

    QString m_name;
    QString m_driverName;
    ConnectionSettings m_settings;
    int m_lossCount = 0;
    int m_depth = 0;
    bool m_rolledBack = false; // an inner level rolled back: the outer ones are void
    bool m_watched = false;    // this transaction carries the marker of a cluster's node (see beginTransaction)
    bool m_markerTable = false; // the session has its marker table
    std::unordered_map<QString, std::unique_ptr<ServerStatement>> m_kept; // prepared statements by their text, this session only
    StatementObserver m_observer;
};

// A statement prepared once and run many times with other values (inside a
// transaction, where a lost connection is raised, never replayed).
class PreparedStatement
{
public:
    PreparedStatement(Connection &connection, const QString &sql);
    // Binds the named values (keys without the colon) and runs; returns the
    // rows touched. Throws DatabaseError.
    int run(const QVariantMap &params);
    QVariant lastInsertId() const { return m_query.lastInsertId(); }

private:
    QSqlQuery m_query;
};

// All rows or none: rolls back unless commit() was called. Guards nest; an
// inner guard joins the transaction of the outer one.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace data

#include "platform/data/Connection.h"
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>

namespace data {

namespace {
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

void Connection::open()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    db.setHostName(m_settings.host);
    db.setPort(m_settings.port);
    db.setDatabaseName(m_settings.database);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(m_settings.timeoutSeconds);
    if (!m_settings.socket.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + m_settings.socket;
    db.setConnectOptions(options);
    if (!db.open())
        throw DatabaseError::fromSqlError(db.lastError());
    prepareSession();
}

void Connection::prepareSession()
{
    // Double-quoted strings are string literals; no strict mode.
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION'")))
        throw DatabaseError::fromSqlError(q.lastError());
}

void Connection::close()
{
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen())
        db.close();
    m_inTransaction = false;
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

QSqlQuery Connection::run(const QString &sql, const QVariantMap &params, bool *lost, DatabaseError *error)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    bool ok;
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
    }
    return q;
}

QSqlQuery Connection::execute(const QString &sql, const QVariantMap &params)
{
    for (;;) {
        bool lost = false;
        DatabaseError error(QString{});
        QSqlQuery q = run(sql, params, &lost, &error);
        if (error.text().isEmpty() && !lost)
            return q;
        // Inside a transaction the work done so far is gone with the session:
        // running only the last statement again would half-write a document.
        if (!lost || m_inTransaction || !answerConnectionLoss()) {
            if (lost)
                m_inTransaction = false;
            throw error;
        }
        reconnect();
    }
}

int Connection::executeCommand(const QString &sql, const QVariantMap &params)
{
    return execute(sql, params).numRowsAffected();
}

QVariant Connection::scalar(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q = execute(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

qint64 Connection::sessionId()
{
    return scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

void Connection::beginTransaction()
{
    execute(QStringLiteral("START TRANSACTION"));
    m_inTransaction = true;
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Connection::rollback()
{
    m_inTransaction = false;
    QSqlQuery q(database());
    q.exec(QStringLiteral("ROLLBACK"));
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
    m_connection.commit();
    m_done = true;
}

} // namespace data

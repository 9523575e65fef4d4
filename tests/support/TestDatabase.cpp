/*
 * Gives each test its own main and store databases on the test MySQL server by copying template
 * databases. The constructor names the pair from the process id and a counter and clones the
 * template pair, with or without demo data, through a setup connection with foreign key checks
 * turned off. It then opens one connection to each copy. The destructor drops both copies.
 */
#include "tests/support/TestDatabase.h"
#include "app/DatabaseDefaults.h"
#include <QCoreApplication>
#include <atomic>

namespace {
// Atomic, so two TestDatabase objects made on different threads of one process never get the same
// number.
std::atomic<int> g_counter{0};

QString templatePrefix()
{
    const QByteArray prefix = qgetenv("QOX_TEST_TEMPLATE");
    // Without QOX_TEST_TEMPLATE, the templates are qoxtpl_main and qoxtpl_store, or
    // qoxtpldemo_main and qoxtpldemo_store with demo data.
    return prefix.isEmpty() ? QStringLiteral("qoxtpl") : QString::fromLatin1(prefix);
}

// A copy of a template database: every table with its indexes and rows.
void cloneDatabase(data::Connection &server, const QString &from, const QString &to)
{
    server.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(to));
    server.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin1 COLLATE latin1_swedish_ci").arg(to));
    QSqlQuery tables = server.execute(QStringLiteral("SELECT TABLE_NAME, TABLE_ROWS FROM information_schema.TABLES "
                                                     "WHERE TABLE_SCHEMA = :s AND TABLE_TYPE = 'BASE TABLE'"),
                                      {{QStringLiteral("s"), from}});
    QList<QPair<QString, bool>> names;
    while (tables.next())
        names.push_back({tables.value(0).toString(), tables.value(1).toLongLong() != 0});
    if (names.isEmpty())
        throw data::DatabaseError(QStringLiteral("template database %1 is missing: run the tests through ctest or scripts/test.sh").arg(from));
    for (const auto &[table, rows] : std::as_const(names)) {
        // CREATE TABLE ... LIKE copies the columns and indexes but no rows; the INSERT below
        // copies the rows.
        server.execute(QStringLiteral("CREATE TABLE `%1`.`%3` LIKE `%2`.`%3`").arg(to, from, table));
        // TABLE_ROWS is an estimate for InnoDB: 0 may still hide rows, so only a
        // table the statistics call empty is checked for certain.
        if (rows || server.scalar(QStringLiteral("SELECT 1 FROM `%1`.`%2` LIMIT 1").arg(from, table)).isValid())
            server.execute(QStringLiteral("INSERT INTO `%1`.`%3` SELECT * FROM `%2`.`%3`").arg(to, from, table));
    }
}
} // namespace

int TestDatabase::serverPort()
{
    const QByteArray port = qgetenv("QOX_DB_PORT");
    // With QOX_DB_PORT unset, the server is expected on port 33061.
    return port.isEmpty() ? 33061 : port.toInt();
}

data::ConnectionSettings TestDatabase::settingsFor(const QString &database)
{
    data::ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = serverPort();
    s.database = database;
    s.user = QString::fromLatin1(kDatabaseUser);
    s.password = QString::fromLatin1(kDatabasePassword);
    s.timeoutSeconds = 10;
    return s;
}

TestDatabase::TestDatabase(bool withDemo)
{
    // In process 4242 the third TestDatabase is t4242_3, which gives t4242_3_main and
    // t4242_3_store.
    const QString base = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
    m_mainName = base + QStringLiteral("_main");
    m_storeName = base + QStringLiteral("_store");
    const QString from = templatePrefix() + (withDemo ? QStringLiteral("demo") : QString());
    {
        data::Connection server(base + QStringLiteral("_setup"), settingsFor({}));
        server.open();
        // Turned off for this session so that rows can be copied table by table in any order.
        server.execute(QStringLiteral("SET SESSION foreign_key_checks = 0"));
        cloneDatabase(server, from + QStringLiteral("_main"), m_mainName);
        cloneDatabase(server, from + QStringLiteral("_store"), m_storeName);
    }
    m_main = std::make_unique<data::Connection>(base + QStringLiteral("_m"), settingsFor(m_mainName));
    m_store = std::make_unique<data::Connection>(base + QStringLiteral("_s"), settingsFor(m_storeName));
    m_main->open();
    m_store->open();
}

TestDatabase::~TestDatabase()
{
    // Both copies are dropped through the main connection. A database error while dropping is
    // caught here, so the destructor does not throw.
    try {
        m_main->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_mainName));
        m_main->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_storeName));
    } catch (const data::DatabaseError &) {
    }
}

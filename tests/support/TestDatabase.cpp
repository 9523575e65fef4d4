#include "tests/support/TestDatabase.h"
#include "app/DatabaseDefaults.h"
#include "app/DatabaseSetup.h"
#include <QCoreApplication>
#include <atomic>

namespace {
std::atomic<int> g_counter{0};
}

int TestDatabase::serverPort()
{
    const QByteArray port = qgetenv("QOX_DB_PORT");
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
    const QString base = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
    m_mainName = base + QStringLiteral("_main");
    m_storeName = base + QStringLiteral("_store");
    {
        data::Connection server(base + QStringLiteral("_setup"), settingsFor({}));
        server.open();
        DatabaseSetup setup(server);
        setup.dropDatabase(m_mainName);
        setup.dropDatabase(m_storeName);
        setup.applyMainSchema(m_mainName);
        setup.applyStoreSchema(m_storeName);
        setup.loadReferenceData(m_mainName);
        if (withDemo)
            setup.loadDemoStore(m_mainName, m_storeName);
    }
    m_main = std::make_unique<data::Connection>(base + QStringLiteral("_m"), settingsFor(m_mainName));
    m_store = std::make_unique<data::Connection>(base + QStringLiteral("_s"), settingsFor(m_storeName));
    m_main->open();
    m_store->open();
}

TestDatabase::~TestDatabase()
{
    try {
        m_main->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_mainName));
        m_main->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_storeName));
    } catch (const data::DatabaseError &) {
    }
}

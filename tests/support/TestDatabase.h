#pragma once
#include "platform/data/Connection.h"
#include <memory>

// A fresh pair of databases (main and store) on the private test server, with
// every table and the reference data; dropped when the object goes away.
class TestDatabase
{
public:
    explicit TestDatabase(bool withDemo = false);
    ~TestDatabase();

    const QString &mainName() const { return m_mainName; }
    const QString &storeName() const { return m_storeName; }
    data::Connection &main() { return *m_main; }
    data::Connection &store() { return *m_store; }

    // Settings of the test server (root, the program's password) for a database.
    static data::ConnectionSettings settingsFor(const QString &database);
    static int serverPort();

private:
    QString m_mainName;
    QString m_storeName;
    std::unique_ptr<data::Connection> m_main;
    std::unique_ptr<data::Connection> m_store;
};

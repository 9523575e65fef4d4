#pragma once
#include "platform/data/Connection.h"
#include <QList>
#include <QString>

// Creates the main and store databases from schema/, loads the reference data
// and the demo store, and writes the demo users with the scrambling routine.
class DatabaseSetup
{
public:
    struct DemoUser
    {
        QString name;
        QString password;
        QString employeeCode;
        QStringList permissions; // plain "S"/"N" texts, one per group
        QString dashboard;       // mostragrafico
        QString dashboardAtLogin;
    };

    explicit DatabaseSetup(data::Connection &server, const QString &schemaDir = defaultSchemaDir());

    static QString defaultSchemaDir();
    static QString quotedName(const QString &name); // a database or table name in backquotes
    static const QList<DemoUser> &demoUsers();

    bool databaseExists(const QString &name);
    void createDatabase(const QString &name);
    void dropDatabase(const QString &name);

    // Tables are created only when missing: safe on a database in use.
    void applyMainSchema(const QString &mainDb);
    void applyStoreSchema(const QString &storeDb);
    void loadReferenceData(const QString &mainDb);
    void loadDemoStore(const QString &mainDb, const QString &storeDb);
    void writeDemoUsers(const QString &mainDb);
    // Users of setup_i, passwords and rights scrambled as the sign-in reads them.
    void writeUsers(const QString &mainDb, const QList<DemoUser> &users);

    // The test run's templates, made afresh: <prefix>_main and <prefix>_store
    // with the schema and reference data, and <prefix>demo_main and
    // <prefix>demo_store with the demo store as well.
    void prepareTemplates(const QString &prefix);

    // Whole preparation (tables, upgrade steps, reference data, the demo store
    // the first time); returns true when the demo store was (re)loaded.
    bool prepare(const QString &mainDb, const QString &storeDb, bool resetDemo);

private:
    void use(const QString &database);
    void runFile(const QString &fileName);

    data::Connection &m_server;
    QString m_schemaDir;
};

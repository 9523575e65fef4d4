/*
 * Builds and fills the main and store databases through one server connection. Each database is
 * created if absent, selected with USE, and given its tables by SQL scripts from the schema
 * folder; then AtualizaEsquema brings both to the current version and reference data is loaded.
 * prepare handles a real pair and loads the demo store only into a newly created one, while
 * prepareTemplates rebuilds a plain and a demo pair from scratch. Users go into setup_i with the
 * password and each group's rights passed through scramble::applyToText.
 */
#include "app/DatabaseSetup.h"
#include "app/AtualizacaoEsquema.h"
#include <QCoreApplication>
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include "platform/data/SqlScript.h"
#include <QDir>

namespace {

// Returns one entry per permission group, in the order of kPermissionGroups, which is also the
// order writeUsers gives the group columns.
QStringList allGroups(const QString &value)
{
    QStringList list;
    for (qsizetype i = 0; i < kPermissionGroups.size(); ++i)
        list << value;
    return list;
}

QStringList counterPermissions()
{
    // Counter staff: clients without deleting, quotes, prescriptions, products
    // to look at, their register, instalments' payments; nothing of
    // suppliers, payables or utilities.
    QStringList p = allGroups(QStringLiteral("NNNNNNNN"));
    // Replaces one group's eight-character right string, found by the group's position in
    // kPermissionGroups, so the name must be one of those groups.
    auto set = [&p](const char *group, const char *value) {
        p[kPermissionGroups.indexOf(QLatin1String(group))] = QLatin1String(value);
    };
    set("CLI", "SSSSNNNN");
    set("REC", "SNNNNNNN");
    set("ORC", "SSNSSNNN");
    set("PRO", "SNNNNNNN");
    set("CAI", "SSSSNSNN"); // the register: open, withdraw and supply, count and close, reprint; not the shifts
    set("BAI", "SSNNNSSN"); // receivables: take payments, reports, booklets; no discount, cancelling or refinancing
    set("GRU", "NNNNNNNN");
    return p;
}

} // namespace

// Wraps a name in backticks and doubles any backtick inside, so a`b becomes `a``b` and stays one
// identifier in the built statements.
QString DatabaseSetup::quotedName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// Keeps a reference to the connection, which must outlive this object.
DatabaseSetup::DatabaseSetup(data::Connection &server, const QString &schemaDir)
    : m_server(server), m_schemaDir(schemaDir)
{
}

QString DatabaseSetup::defaultSchemaDir()
{
    // The build puts the schema beside the programs.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/schema");
}

const QList<DatabaseSetup::DemoUser> &DatabaseSetup::demoUsers()
{
    static const QList<DemoUser> users = {
        {QStringLiteral("GERENTE"), QStringLiteral("1234"), QStringLiteral("5"), allGroups(QStringLiteral("SSSSSSSS")),
         QStringLiteral("S"), QStringLiteral("N")},
        {QStringLiteral("CAIXA"), QStringLiteral("4321"), QStringLiteral("3"), counterPermissions(),
         QStringLiteral("N"), QStringLiteral("N")},
    };
    return users;
}

bool DatabaseSetup::databaseExists(const QString &name)
{
    return m_server.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :name"),
                           {{QStringLiteral("name"), name}})
               .toInt()
           > 0;
}

void DatabaseSetup::createDatabase(const QString &name)
{
    // IF NOT EXISTS leaves an existing database and its data untouched, and the character set only
    // applies to a new one.
    m_server.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET latin1 COLLATE latin1_swedish_ci")
                         .arg(quotedName(name)));
}

void DatabaseSetup::dropDatabase(const QString &name)
{
    m_server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(name)));
}

void DatabaseSetup::use(const QString &database)
{
    m_server.execute(QStringLiteral("USE %1").arg(quotedName(database)));
}

void DatabaseSetup::runFile(const QString &fileName)
{
    // The script runs against whatever database the last use selected, so callers select the
    // database first.
    data::runSqlScriptFile(m_server, QDir(m_schemaDir).filePath(fileName));
}

void DatabaseSetup::applyMainSchema(const QString &mainDb)
{
    createDatabase(mainDb);
    use(mainDb);
    runFile(QStringLiteral("main_tables.sql"));
    runFile(QStringLiteral("main_parts.sql"));
}

void DatabaseSetup::applyStoreSchema(const QString &storeDb)
{
    createDatabase(storeDb);
    use(storeDb);
    runFile(QStringLiteral("store_tables.sql"));
}

void DatabaseSetup::loadReferenceData(const QString &mainDb)
{
    use(mainDb);
    runFile(QStringLiteral("reference.sql"));
}

void DatabaseSetup::loadDemoStore(const QString &mainDb, const QString &storeDb)
{
    // The demo's generated texts (descriptions made of several columns) are cut
    // to their columns as the demo has always been; the programs' own sessions
    // stay strict.
    m_server.execute(QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION'"));
    use(mainDb);
    runFile(QStringLiteral("demo.sql"));
    writeDemoUsers(mainDb);
    use(storeDb);
    runFile(QStringLiteral("demo_store.sql"));
    // Restores strict mode once both demo scripts have run, so the rest of this session rejects
    // over-long values again.
    m_server.execute(QStringLiteral("SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION,STRICT_ALL_TABLES'"));
}

void DatabaseSetup::writeDemoUsers(const QString &mainDb)
{
    writeUsers(mainDb, demoUsers());
}

void DatabaseSetup::writeUsers(const QString &mainDb, const QList<DemoUser> &users)
{
    use(mainDb);
    QStringList columns{QStringLiteral("USUARIO"), QStringLiteral("SENHA"), QStringLiteral("CODFUN")};
    for (const QString &group : kPermissionGroups)
        columns << group;
    columns << QStringLiteral("alteraestoque") << QStringLiteral("visualizarprecocusto") << QStringLiteral("mostragrafico")
            << QStringLiteral("mostragraficoinicio");
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral(":p%1").arg(i);
    // Builds one statement with one numbered placeholder per column (:p0, :p1 and so on) that is
    // reused for every user; with G permission groups there are G + 7 columns.
    const QString sql = QStringLiteral("INSERT INTO setup_i (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    for (const DemoUser &user : users) {
        // Values follow the column order: name, scrambled password, employee code, then one
        // scrambled right string per group. This means user.permissions must hold exactly one
        // entry per group, in kPermissionGroups order.
        QVariantList values{user.name, scramble::applyToText(user.password), user.employeeCode};
        for (const QString &permission : user.permissions)
            values << scramble::applyToText(permission);
        // Only dashboard "S" gives S to alteraestoque and visualizarprecocusto. For example,
        // CAIXA, with dashboard "N", gets N in both and in mostragrafico.
        const bool manager = user.dashboard == QLatin1String("S");
        values << QString(manager ? "S" : "N") << QString(manager ? "S" : "N") << user.dashboard << user.dashboardAtLogin;
        QVariantMap params;
        for (qsizetype i = 0; i < values.size(); ++i)
            params.insert(QStringLiteral("p%1").arg(i), values.at(i));
        m_server.execute(sql, params);
    }
}

void DatabaseSetup::prepareTemplates(const QString &prefix)
{
    // Makes two passes: with prefix "t" the pairs are t_main and t_store, then tdemo_main and
    // tdemo_store. Each pair is dropped first, so it is rebuilt from the scripts, upgraded and
    // given the reference data, and only the demo pair gets the demo store.
    for (const QString &kind : {QString(), QStringLiteral("demo")}) {
        const QString mainDb = prefix + kind + QStringLiteral("_main");
        const QString storeDb = prefix + kind + QStringLiteral("_store");
        dropDatabase(mainDb);
        dropDatabase(storeDb);
        applyMainSchema(mainDb);
        applyStoreSchema(storeDb);
        AtualizaEsquema(m_server, mainDb, storeDb);
        loadReferenceData(mainDb);
        if (!kind.isEmpty())
            loadDemoStore(mainDb, storeDb);
    }
}

bool DatabaseSetup::prepare(const QString &mainDb, const QString &storeDb, bool resetDemo)
{
    if (resetDemo) {
        dropDatabase(mainDb);
        dropDatabase(storeDb);
    }
    // Only the main database's absence counts as fresh, and it must be checked before
    // applyMainSchema creates it.
    const bool fresh = !databaseExists(mainDb);
    applyMainSchema(mainDb);
    applyStoreSchema(storeDb);
    AtualizaEsquema(m_server, mainDb, storeDb);
    loadReferenceData(mainDb);
    // The demo is loaded only into a newly created pair. On any failure both databases are dropped
    // and the exception passes on, so the next call finds them absent and loads again.
    if (fresh) {
        try {
            loadDemoStore(mainDb, storeDb);
        } catch (...) {
            // A half-loaded demo would be taken for a finished one next time.
            dropDatabase(mainDb);
            dropDatabase(storeDb);
            throw;
        }
    }
    return fresh;
}

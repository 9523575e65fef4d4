// qox-setup: prepares the private database server for the hub.
//   --port N --socket PATH --main DB --store DB --ini PATH [--reset]
//   --port N --socket PATH --templates PREFIX   (the test run's templates)
// Sets the root password on a new server, creates both databases with every
// table, loads reference data (and the demo store into new databases) and
// writes Admin.ini beside the program.
#include "app/DatabaseDefaults.h"
#include "app/DatabaseSetup.h"
#include "app/AtualizacaoEsquema.h"
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include "platform/system/IniFile.h"
#include <QTextStream>
#include <cstdio>

namespace {

data::ConnectionSettings serverSettings(int port, const QString &socket, const QString &password)
{
    data::ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.user = QString::fromLatin1(kDatabaseUser);
    s.password = password;
    s.timeoutSeconds = 10;
    s.socket = socket;
    return s;
}

// A new server has a root without password reachable through the socket only.
void openServer(data::Connection &server, int port, const QString &socket)
{
    server.setSettings(serverSettings(port, {}, QString::fromLatin1(kDatabasePassword)));
    try {
        server.open();
        return;
    } catch (const data::DatabaseError &) {
    }
    server.setSettings(serverSettings(port, socket, {}));
    server.open();
    const QString password = QString::fromLatin1(kDatabasePassword);
    for (const char *host : {"localhost", "127.0.0.1", "::1"}) {
        const QString account = QStringLiteral("root@'%1'").arg(QLatin1String(host));
        server.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY '%2'").arg(account, password));
        server.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY '%2'").arg(account, password));
        server.execute(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(account));
    }
    server.execute(QStringLiteral("FLUSH PRIVILEGES"));
}

void writeIni(const QString &path, int port, const QString &mainDb, const QString &storeDb)
{
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            throw data::DatabaseError(QStringLiteral("cannot write %1").arg(path));
        QTextStream out(&file);
        out << "[LOCAL]\nSERVIDOR=127.0.0.1\nBANCO=" << mainDb << "\nPORTA=" << port
            << "\nTRANSFERI=N\nIMPRIMIR=A\nFILTRORELATORIOFISCAL=A\nRELATORIOSCOMVENDASFISCAIS=S\nMOSTRAGRAFICO=S\n"
               "CODIGOGRUPONAOSAIGRAFICO=0\n\n"
            << "[LOJA]\nSERVIDOR=127.0.0.1\nBANCO=" << storeDb << "\nPORTA=" << port
            << "\nTABELAESTOQUE=estoquefechamento\n\n"
            << "[GERAL]\nENVIAEMAIL=S\nEMAIL1=\nCONTATO1=\nEMAIL2=\nCONTATO2=\nEMAIL3=\nCONTATO3=\n"
               "RELATORIOPRODUTOSVENDIDOS=S\nRELATORIOMINIMO=S\nRELATORIOVENDASVENDEDOR=S\nPORTA=587\nSSL=1\nTLS=1\n";
        return;
    }
    // Keep what the store edited; only point both sections at this server.
    sys::IniFile ini(path);
    for (const char *section : {"LOCAL", "LOJA"}) {
        const QString name = QLatin1String(section);
        ini.writeString(name, QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1"));
        ini.writeString(name, QStringLiteral("PORTA"), QString::number(port));
        ini.writeString(name, QStringLiteral("BANCO"), name == QLatin1String("LOCAL") ? mainDb : storeDb);
    }
    if (!ini.save(path))
        throw data::DatabaseError(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("port"), QStringLiteral("server port"), QStringLiteral("port"), QStringLiteral("33061")});
    parser.addOption({QStringLiteral("socket"), QStringLiteral("server socket"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("main"), QStringLiteral("main database"), QStringLiteral("name"), QStringLiteral("qoxloja")});
    parser.addOption({QStringLiteral("store"), QStringLiteral("store database"), QStringLiteral("name"),
                      QStringLiteral("qoxlojaestoque")});
    parser.addOption({QStringLiteral("ini"), QStringLiteral("Admin.ini to write"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("reset"), QStringLiteral("drop both databases and reload the demo store")});
    parser.addOption({QStringLiteral("upgrade"), QStringLiteral("only run the schema's upgrade steps on both databases")});
    parser.addOption({QStringLiteral("templates"), QStringLiteral("only build the test run's template databases"), QStringLiteral("prefix")});
    parser.addHelpOption();
    parser.process(app);

    const int port = parser.value(QStringLiteral("port")).toInt();
    const QString mainDb = parser.value(QStringLiteral("main"));
    const QString storeDb = parser.value(QStringLiteral("store"));
    try {
        data::Connection server(QStringLiteral("setup"));
        openServer(server, port, parser.value(QStringLiteral("socket")));
        DatabaseSetup setup(server);
        if (parser.isSet(QStringLiteral("templates"))) {
            setup.prepareTemplates(parser.value(QStringLiteral("templates")));
            std::printf("==> template databases ready\n");
            return 0;
        }
        if (parser.isSet(QStringLiteral("upgrade"))) {
            const int versao = AtualizaEsquema(server, mainDb, storeDb);
            std::printf("==> databases %s and %s at schema version %d\n", qPrintable(mainDb), qPrintable(storeDb), versao);
            return 0;
        }
        const bool loaded = setup.prepare(mainDb, storeDb, parser.isSet(QStringLiteral("reset")));
        std::printf("==> databases %s and %s ready%s\n", qPrintable(mainDb), qPrintable(storeDb),
                    loaded ? " (demo store loaded)" : " (existing data kept)");
        if (parser.isSet(QStringLiteral("ini")))
            writeIni(parser.value(QStringLiteral("ini")), port, mainDb, storeDb);
    } catch (const data::DatabaseError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

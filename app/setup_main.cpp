// qox-setup: prepares a database server for the programs.
// The private server of a development checkout:
//   --port N --socket PATH --main DB --store DB --ini PATH [--reset] [--upgrade]
//   --port N --socket PATH --templates PREFIX   (the test run's templates)
// sets the root password on a new server, creates both databases with every
// table, loads reference data (and the demo store into new databases) and
// writes Admin.ini.
// A store's own server, through an administrator's account asked once:
//   --servidor HOST [--porta N] [--administrador USER] [--conta USER] [--main DB]
//                   [--store DB] [--demo] [--ini PATH] [--upgrade]
// creates the store (ServidorDaLoja) or brings its databases up to date, and
// writes (or prints) the Admin.ini sections that reach it.
#include "app/DatabaseDefaults.h"
#include "app/DatabaseSetup.h"
#include "app/AtualizacaoEsquema.h"
#include "app/ServidorDaLoja.h"
#include "platform/core/Errors.h"
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include "platform/system/IniFile.h"
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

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
    // First attempt: TCP with the known password. A failure here is taken as a new server and
    // falls through to the socket.
    server.setSettings(serverSettings(port, {}, QString::fromLatin1(kDatabasePassword)));
    try {
        server.open();
        return;
    } catch (const data::DatabaseError &) {
    }
    // Second attempt: the socket without a password. If this fails too, the error leaves
    // openServer and ends the run in main.
    server.setSettings(serverSettings(port, socket, {}));
    server.open();
    const QString password = QString::fromLatin1(kDatabasePassword);
    // Each local host name an account may be matched by gets the password. CREATE adds a missing
    // account, ALTER sets the password on one that already existed, and GRANT gives every right
    // with grant option.
    for (const char *host : {"localhost", "127.0.0.1", "::1"}) {
        const QString account = QStringLiteral("root@'%1'").arg(QLatin1String(host));
        server.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY '%2'").arg(account, password));
        server.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY '%2'").arg(account, password));
        server.execute(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(account));
    }
    server.execute(QStringLiteral("FLUSH PRIVILEGES"));
}

// Keeps what the store edited in an existing file; only points both sections
// at the server (and the programs' account, when given).
void writeIni(const QString &path, const QString &host, int port, const QString &mainDb, const QString &storeDb,
              const QString &account = {}, const QString &accountPassword = {})
{
    // Only a missing file gets the full default contents, [GERAL] included. The section update
    // below then runs on new and existing files alike.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            throw data::DatabaseError(QStringLiteral("cannot write %1").arg(path));
        QTextStream out(&file);
        out << "[LOCAL]\nSERVIDOR=" << host << "\nBANCO=" << mainDb << "\nPORTA=" << port
            << "\nTRANSFERI=N\nIMPRIMIR=A\nFILTRORELATORIOFISCAL=A\nRELATORIOSCOMVENDASFISCAIS=S\nMOSTRAGRAFICO=S\n"
               "CODIGOGRUPONAOSAIGRAFICO=0\n\n"
            << "[LOJA]\nSERVIDOR=" << host << "\nBANCO=" << storeDb << "\nPORTA=" << port
            << "\nTABELAESTOQUE=estoquefechamento\n\n"
            << "[GERAL]\nENVIAEMAIL=S\nEMAIL1=\nCONTATO1=\nEMAIL2=\nCONTATO2=\nEMAIL3=\nCONTATO3=\n"
               "RELATORIOPRODUTOSVENDIDOS=S\nRELATORIOMINIMO=S\nRELATORIOVENDASVENDEDOR=S\nPORTA=587\nSSL=1\nTLS=1\n";
    }
    // In both sections, server and port are overwritten. BANCO gets the main database in LOCAL and
    // the store database in LOJA, and every other key keeps its value.
    sys::IniFile ini(path);
    for (const char *section : {"LOCAL", "LOJA"}) {
        const QString name = QLatin1String(section);
        ini.writeString(name, QStringLiteral("SERVIDOR"), host);
        ini.writeString(name, QStringLiteral("PORTA"), QString::number(port));
        ini.writeString(name, QStringLiteral("BANCO"), name == QLatin1String("LOCAL") ? mainDb : storeDb);
        // Without an account, USUARIO and SENHA are left as they are. The private-server path
        // passes none.
        if (!account.isEmpty()) {
            ini.writeString(name, QStringLiteral("USUARIO"), account);
            ini.writeString(name, QStringLiteral("SENHA"), accountPassword);
        }
    }
    // A failed save is raised as a DatabaseError, so the callers' catch prints it.
    if (!ini.save(path))
        throw data::DatabaseError(QStringLiteral("cannot write %1").arg(path));
}

// One answer from the terminal (without echo for a password), or one line of
// the standard input when it is not a terminal.
QString ask(const char *question, bool hidden = false)
{
    // The question goes to stderr, leaving stdout to the result lines.
    std::fputs(question, stderr);
    std::fflush(stderr);
    termios before{};
    // Echo is touched only when stdin is a terminal whose settings could be read; before keeps
    // them for the restore.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &before) == 0;
    if (terminal && hidden) {
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH discards typed-ahead input, so nothing typed before the prompt is taken as the
        // answer.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    // Echo comes back before the end-of-input check, so a failed read never leaves the terminal
    // silent.
    if (terminal && hidden)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    // The newline stands in for the unechoed Enter, or for a piped answer, so the next question
    // starts its own line.
    if (!terminal || hidden)
        std::fputs("\n", stderr); // the Enter not echoed, or an answer that came from elsewhere
    if (!read)
        throw RuleError(QStringLiteral("a entrada terminou antes da resposta"));
    // An empty line gives an empty string; prepara refuses that for the user and the password.
    return QString::fromStdString(line).trimmed();
}

// A store's server: its administrator's account, asked once; never root's password changed.
int storeServer(const QCommandLineParser &parser, const QString &mainDb, const QString &storeDb)
{
    const QString host = parser.value(QStringLiteral("servidor"));
    const int port = parser.value(QStringLiteral("porta")).toInt();
    data::ConnectionSettings s;
    s.host = host;
    s.port = port;
    s.user = parser.value(QStringLiteral("administrador"));
    // The administrator's password is asked before connecting and lives only in the connection
    // settings. No Admin.ini receives it.
    s.password = ask(qPrintable(QStringLiteral("Senha de %1 no servidor %2: ").arg(s.user, host)), true);
    s.timeoutSeconds = 10;
    data::Connection server(QStringLiteral("setup"));
    server.setSettings(s);
    server.open();
    ServidorDaLoja loja(server);
    // --upgrade skips verificaServidor and every question. It runs the upgrade steps, then
    // re-grants the rights of the account named by --conta when the server has it.
    if (parser.isSet(QStringLiteral("upgrade"))) {
        const int versao = AtualizaEsquema(server, mainDb, storeDb);
        std::printf("==> bancos %s e %s na versão %d do esquema\n", qPrintable(mainDb), qPrintable(storeDb), versao);
        ServidorDaLoja::Loja dados;
        dados.bancoPrincipal = mainDb;
        dados.bancoLoja = storeDb;
        dados.conta = parser.value(QStringLiteral("conta"));
        if (loja.concedeDireitos(dados))
            std::printf("==> direitos da conta '%s' atualizados\n", qPrintable(dados.conta));
        return 0;
    }
    loja.verificaServidor(); // before any question the store would answer in vain
    ServidorDaLoja::Loja dados;
    dados.bancoPrincipal = mainDb;
    dados.bancoLoja = storeDb;
    dados.demo = parser.isSet(QStringLiteral("demo"));
    dados.conta = parser.value(QStringLiteral("conta"));
    // The demo store brings its own record, so name and state are asked only for an empty store.
    if (!dados.demo) {
        dados.nome = ask("Nome da loja: ");
        dados.estado = ask("Estado da loja (UF): ");
    }
    // Both answers are upper-cased, so a confirmation that differs only in letter case still
    // matches.
    dados.usuario = ask("Primeiro usuário dos programas (administrador): ").toUpper();
    dados.senha = ask("Senha desse usuário: ", true).toUpper();
    if (ask("A mesma senha de novo: ", true).toUpper() != dados.senha)
        throw RuleError(QStringLiteral("As duas senhas não conferem."));
    // Each creation gives the programs' account a fresh random password, which goes only into the
    // output below.
    dados.senhaDaConta = ServidorDaLoja::novaSenha();
    loja.prepara(dados);
    std::printf("==> loja criada em %s:%d: bancos %s e %s, usuário %s, conta dos programas '%s'%s\n", qPrintable(host), port,
                qPrintable(mainDb), qPrintable(storeDb), qPrintable(dados.usuario), qPrintable(dados.conta),
                dados.demo ? " (com a loja de demonstração)" : "");
    // With --ini, the account and its password go into that file. Without it, both sections are
    // printed, password included, to be copied to each desktop.
    if (parser.isSet(QStringLiteral("ini"))) {
        writeIni(parser.value(QStringLiteral("ini")), host, port, mainDb, storeDb, dados.conta, dados.senhaDaConta);
        std::printf("==> %s aponta para esse servidor\n", qPrintable(parser.value(QStringLiteral("ini"))));
    } else {
        std::printf("Ponha no Admin.ini de cada desktop (/etc/qox/Admin.ini):\n\n%s",
                    qPrintable(ServidorDaLoja::secoesDoAdminIni(host, port, dados)));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // --port and --socket serve the private server (default 33061); --servidor and --porta serve a
    // store's server (default 3306). --main, --store, --ini and --upgrade apply to both.
    parser.addOption({QStringLiteral("port"), QStringLiteral("server port"), QStringLiteral("port"), QStringLiteral("33061")});
    parser.addOption({QStringLiteral("socket"), QStringLiteral("server socket"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("main"), QStringLiteral("main database"), QStringLiteral("name"), QStringLiteral("qoxloja")});
    parser.addOption({QStringLiteral("store"), QStringLiteral("store database"), QStringLiteral("name"),
                      QStringLiteral("qoxlojaestoque")});
    parser.addOption({QStringLiteral("ini"), QStringLiteral("Admin.ini to write"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("reset"), QStringLiteral("drop both databases and reload the demo store")});
    parser.addOption({QStringLiteral("upgrade"), QStringLiteral("only run the schema's upgrade steps on both databases")});
    parser.addOption({QStringLiteral("templates"), QStringLiteral("only build the test run's template databases"), QStringLiteral("prefix")});
    parser.addOption({QStringLiteral("servidor"), QStringLiteral("a store's database server"), QStringLiteral("host")});
    parser.addOption({QStringLiteral("porta"), QStringLiteral("its port"), QStringLiteral("port"), QStringLiteral("3306")});
    parser.addOption({QStringLiteral("administrador"), QStringLiteral("an administrator's account on it"), QStringLiteral("user"),
                      QStringLiteral("root")});
    parser.addOption({QStringLiteral("conta"), QStringLiteral("the programs' database account"), QStringLiteral("user"),
                      QStringLiteral("qox")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("a store's server: load the demo store")});
    parser.addHelpOption();
    parser.process(app);

    const int port = parser.value(QStringLiteral("port")).toInt();
    const QString mainDb = parser.value(QStringLiteral("main"));
    const QString storeDb = parser.value(QStringLiteral("store"));
    // --servidor selects the store's-server path. Its errors are printed in Portuguese, and both
    // error kinds exit with 1.
    if (parser.isSet(QStringLiteral("servidor"))) {
        try {
            return storeServer(parser, mainDb, storeDb);
        } catch (const data::DatabaseError &e) {
            std::fprintf(stderr, "erro: %s\n", qPrintable(e.text()));
        } catch (const RuleError &e) {
            std::fprintf(stderr, "erro: %s\n", qPrintable(e.message()));
        }
        return 1;
    }
    try {
        data::Connection server(QStringLiteral("setup"));
        // Private path: open the local server, setting its password the first time, then run
        // exactly one of templates, upgrade or full preparation.
        openServer(server, port, parser.value(QStringLiteral("socket")));
        DatabaseSetup setup(server);
        // --templates takes precedence over the rest of this path and writes no Admin.ini.
        if (parser.isSet(QStringLiteral("templates"))) {
            setup.prepareTemplates(parser.value(QStringLiteral("templates")));
            std::printf("==> template databases ready\n");
            return 0;
        }
        // Only the schema steps run: no reference data, demo store or Admin.ini.
        if (parser.isSet(QStringLiteral("upgrade"))) {
            const int versao = AtualizaEsquema(server, mainDb, storeDb);
            std::printf("==> databases %s and %s at schema version %d\n", qPrintable(mainDb), qPrintable(storeDb), versao);
            return 0;
        }
        // --reset goes to prepare, which says whether the demo store was loaded.
        const bool loaded = setup.prepare(mainDb, storeDb, parser.isSet(QStringLiteral("reset")));
        std::printf("==> databases %s and %s ready%s\n", qPrintable(mainDb), qPrintable(storeDb),
                    loaded ? " (demo store loaded)" : " (existing data kept)");
        // This Admin.ini gets no account, so existing USUARIO and SENHA keys stay.
        if (parser.isSet(QStringLiteral("ini")))
            writeIni(parser.value(QStringLiteral("ini")), QStringLiteral("127.0.0.1"), port, mainDb, storeDb);
    } catch (const data::DatabaseError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

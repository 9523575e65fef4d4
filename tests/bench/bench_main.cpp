// qox-bench: a synthetic large store in databases of its own on the private
// server, and the program's real windows driven offscreen against it. One line
// per operation: median of 5 runs, the same statement through the mariadb
// client, their ratio and the resident memory; then "N passed, M failed".
#include "app/DatabaseDefaults.h"
#include "app/AtualizacaoEsquema.h"
#include "app/DatabaseSetup.h"
#include "app/uDM.h"
#include "common/uGeral.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/SearchBox.h"
#include "finance/CaixaRegistradora.h"
#include "finance/ContasReceber.h"
#include "finance/FechamentoCaixa.h"
#include "finance/uCadastroCaixa.h"
#include <QTableWidget>
#include "movements/FechamentoEstoque.h"
#include "platform/system/SiblingPrograms.h"
#include "movements/FechamentoOrcamento.h"
#include "reports/RelatoriosProduto.h"
#include "reports/RelatoriosVendas.h"
#include "reports/Rentabilidade.h"
#include "registers/LocalizaProduto.h"
#include "registers/uCliente.h"
#include "registers/uLProdutoP.h"
#include "registers/uProduto.h"
#include "shell/uPrincipal.h"
#include "signin/uLogin.h"
#include "tests/support/Child.h"
#include "tests/support/ScriptedMessages.h"
#include "common/Funcoes.h"
#include "movements/uSaida10.h"
#include "platform/data/RowStream.h"
#include "platform/report/Csv.h"
#include "platform/report/Preview.h"
#include <QDir>
#include <QMap>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QTableView>
#include "platform/ui/DatasetModel.h"
#include <QStandardPaths>
#include <mysql.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <filesystem>
#include <optional>
#include <QFileInfo>
#include <QThread>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPainter>
#include <QPrinter>
#include <malloc.h>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QString kMain = QStringLiteral("qoxbench_main");
const QString kStore = QStringLiteral("qoxbench_store");
int g_port = 33061;
QString g_socket;
int g_passed = 0, g_failed = 0;

data::ConnectionSettings settings(const QString &database)
{
    data::ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = g_port;
    s.database = database;
    s.password = QString::fromLatin1(kDatabasePassword);
    return s;
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

double timeRuns(const std::function<void()> &prepare, const std::function<void()> &work)
{
    QList<double> runs;
    for (int i = 0; i < 5; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        QCoreApplication::processEvents(); // the first screen painted
        runs << t.nsecsElapsed() / 1e6;
    }
    return median(runs);
}

// The floor: the same statements run in the program's own already-open
// session, through the MariaDB client library beneath its driver, the whole
// result read; median of 5 runs in ms. The same socket and the same server
// thread as the program's statements: on a machine of few cores a session
// that has just streamed a large result answers several times slower for a
// while, as the scheduler has placed the server's thread, and a session of
// the floor's own would not show it.
class ClientSession
{
public:
    explicit ClientSession(data::Connection &program) : m_program(program) {}
    double runs(const QString &statement)
    {
        const QByteArray sql = statement.toUtf8();
        QList<double> runs;
        MYSQL *mysql = handle();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            if (mysql_real_query(mysql, sql.constData(), sql.size()) != 0)
                qFatal("bench: %s\n%s", mysql_error(mysql), sql.constData());
            if (MYSQL_RES *result = mysql_store_result(mysql)) {
                while (mysql_fetch_row(result)) {
                }
                mysql_free_result(result);
            }
            runs << t.nsecsElapsed() / 1e6;
        }
        return median(runs);
    }

    // The statements of a piece of work, run again in one transaction that is
    // rolled back (what they write is not kept); median of the runs in ms.
    // prepare: what comes before each run, as before the program's own (a
    // search's text typed and the window painted meanwhile), so that the
    // session is as idle at the first statement as the program's was.
    double replay(const QStringList &statements, int times = 5, const std::function<void()> &prepare = {})
    {
        QList<double> runs;
        for (int i = 0; i < times; ++i) {
            run("START TRANSACTION");
            if (prepare)
                prepare();
            QElapsedTimer t;
            t.start();
            for (const QString &statement : statements)
                run(statement.toUtf8());
            runs << t.nsecsElapsed() / 1e6;
            run("ROLLBACK");
        }
        return median(runs);
    }
    // The statements a connection runs while work runs, values written in and
    // in order; transaction boundaries are left out (replay makes its own).
    static QStringList statementsOf(data::Connection &connection, const std::function<void()> &work)
    {
        static const QRegularExpression boundary(QStringLiteral("^\\s*(START TRANSACTION|BEGIN|COMMIT|ROLLBACK)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QStringList statements;
        connection.setStatementObserver([&statements, &connection](const QString &sql, const QVariantMap &params) {
            if (!boundary.match(sql).hasMatch())
                statements << data::withParamsWritten(connection.database(), sql, params);
        });
        work();
        connection.setStatementObserver({});
        return statements;
    }

private:
    void run(const QByteArray &sql)
    {
        MYSQL *mysql = handle();
        if (mysql_real_query(mysql, sql.constData(), sql.size()) != 0)
            qFatal("bench: %s\n%s", mysql_error(mysql), sql.constData());
        if (MYSQL_RES *result = mysql_store_result(mysql)) {
            while (mysql_fetch_row(result)) {
            }
            mysql_free_result(result);
        }
    }

    // Looked up each time: a reconnection replaces it.
    MYSQL *handle() const
    {
        const QVariant h = m_program.database().driver()->handle();
        return *static_cast<MYSQL *const *>(h.data());
    }

    data::Connection &m_program;
};
ClientSession *g_client = nullptr;

double clientRuns(const QString &statement)
{
    return g_client->runs(statement);
}

// The first page's statement of a paged report, values written in, as the floor reads it.
QString firstPageStatement(const report::Printable &printable, int rows)
{
    const data::Dataset *d = printable.paged()->rows();
    return data::withParamsWritten(d->connection()->database(), d->statement(), d->statementValues()) + QStringLiteral(" LIMIT %1").arg(rows);
}

double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Memory freed goes back to the system (as the program does after a report)
// and the peak starts again from what is resident now.
void trimAndResetPeak()
{
    LiberaMemoria();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One line of the report; limitMs 0: no time target; maxRatio 0: no ratio target.
QList<QPair<QString, double>> g_results; // operation, ms: the growth table's column of this scale

void printResult(const char *operation, double ms, double clientMs, double limitMs, double maxRatio, int rows = -1, double maxMb = 150)
{
    g_results.push_back({QString::fromUtf8(operation), ms});
    const double mb = residentMb();
    const double ratio = clientMs > 0 ? ms / clientMs : 0;
    // A search that shows no rows did not measure a search.
    const bool ok = (limitMs <= 0 || ms < limitMs) && (maxRatio <= 0 || clientMs <= 0 || ratio <= maxRatio) && mb < maxMb && rows != 0;
    (ok ? g_passed : g_failed)++;
    std::printf("%-44s %8.1f ms  client %9s  ratio %5s  rss %6.1f MB  rows %6s  %s\n", operation, ms,
                clientMs > 0 ? qPrintable(QString::number(clientMs, 'f', 1) + QStringLiteral(" ms")) : "-",
                clientMs > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "-", mb,
                rows >= 0 ? qPrintable(QString::number(rows)) : "-", ok ? "ok" : "FAILED");
    std::fflush(stdout);
}

// A search takes a fraction of a millisecond: its median and its floor's are
// taken over more runs, to be steadier.
constexpr int kSearchRuns = 31;

// A search asked for once its text is typed, timed twice in each run: until
// its rows are in the grid (the program's part, held to 3x the floor of the
// statements it ran) and until the first screen is painted (held to the
// interactive limit); medians in ms. Then one more run records its statements
// (a list's and its details', values written in) for the floor.
struct SearchTimes
{
    double rows = 0;
    double painted = 0;
    QStringList statements;
    std::function<void()> type;
};

SearchTimes timeSearch(const std::function<void()> &type, const std::function<void()> &search)
{
    QList<double> rows, painted;
    for (int i = 0; i < kSearchRuns; ++i) {
        type(); // typed before the search is asked for
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        search();
        rows << t.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        painted << t.nsecsElapsed() / 1e6;
    }
    type();
    const QStringList statements = ClientSession::statementsOf(DM->MyConnection1, search);
    QCoreApplication::processEvents();
    return {median(rows), median(painted), statements, type};
}

void printSearch(const char *operation, const SearchTimes &times, int rows)
{
    // No statement seen: the search ran on another connection and the line would measure nothing.
    if (times.statements.isEmpty())
        qFatal("bench: %s ran no statement on the program's connection", operation);
    const double floor = g_client->replay(times.statements, kSearchRuns, [&times] {
        times.type();
        QCoreApplication::processEvents();
    });
    printResult(operation, times.rows, floor, 100, 3, rows);
    const QByteArray painted = QByteArray(operation) + ", painted";
    printResult(painted.constData(), times.painted, 0, 100, 0, rows);
}

// The store's size: 1 is 200,000 products, 50,000 clients, 1,000,000 sale
// items in 250,000 sales, 300,000 receivables.
double g_scale = 1;

qint64 scaled(qint64 rows)
{
    return std::max<qint64>(1, qint64(rows * g_scale));
}

// A counter of the server's status: "GLOBAL" or this session's ("SESSION").
qint64 serverStatus(data::Connection &connection, const char *scope, const char *name)
{
    QSqlQuery q = connection.execute(QStringLiteral("SHOW %1 STATUS LIKE '%2'").arg(QLatin1String(scope), QLatin1String(name)));
    return q.next() ? q.value(1).toLongLong() : 0;
}

// A store just built leaves the server writing its pages out and purging
// the old versions of its rows for a while, on the same two cores as the
// bench: the lines would be measured against that. Both are done first
// (three minutes at most).
void waitUntilWritten(data::Connection &server)
{
    QElapsedTimer t;
    t.start();
    const QVariant dirtiest = server.scalar(QStringLiteral("SELECT @@GLOBAL.innodb_max_dirty_pages_pct"));
    server.execute(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = 0"));
    auto status = [&server](const char *name) { return serverStatus(server, "GLOBAL", name); };
    while ((status("Innodb_buffer_pool_pages_dirty") > 0 || status("Innodb_history_list_length") > 0) && t.elapsed() < 180000)
        QThread::msleep(250);
    server.execute(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = :p"), {{QStringLiteral("p"), dirtiest}});
    std::printf("==> written out and purged in %.1f s\n", t.elapsed() / 1000.0);
}

void build(data::Connection &server)
{
    QElapsedTimer t;
    t.start();
    DatabaseSetup setup(server);
    setup.dropDatabase(kMain);
    setup.dropDatabase(kStore);
    // The large store in files of its own, so that dropping it gives the space back.
    const QVariant perTable = server.scalar(QStringLiteral("SELECT @@GLOBAL.innodb_file_per_table"));
    server.execute(QStringLiteral("SET GLOBAL innodb_file_per_table = 1"));
    setup.applyMainSchema(kMain);
    setup.applyStoreSchema(kStore);
    server.execute(QStringLiteral("SET GLOBAL innodb_file_per_table = %1").arg(perTable.toInt()));
    setup.loadReferenceData(kMain);
    data::Connection m(QStringLiteral("benchmain"), settings(kMain));
    m.open();
    const qint64 produtos = scaled(200000), clientes = scaled(50000), itens = scaled(1000000), notas = itens / 4 + 1,
                 receber = scaled(300000);
    auto ate = [&](qint64 n) { return QString::number(n); };
    const QStringList statements = {
        QStringLiteral("CREATE TABLE bench_escala (escala DOUBLE)"),
        QStringLiteral("INSERT INTO bench_escala VALUES (%1)").arg(g_scale),
        QStringLiteral("INSERT INTO configuracao (Nome) VALUES ('LOJA GRANDE DE TESTE')"),
        QStringLiteral("INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ')"),
        QStringLiteral("INSERT INTO turno (controle, descricao, horaabertura, horafechamento) VALUES (1, 'DIA', '00:00', '23:59')"),
        // Products with shared prefixes: LENTE 35 %, ARMACAO 6 %, ESTOJO 0.75 %,
        // CORDAO 0.05 %, the rest spread over other words; one in 10,007 carries
        // the rare word RARO; 20 subgroups, 30 brands; one in 50 under its minimum.
        QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, Referencia, codbarra, Tipoproduto, Quantidade, QtMinima, Preco, PrecoVenda, "
                       "PrecoCusto, CodigoGrupo, CodigoSubGrupo, CodigoGrife) "
                       "SELECT seq, CONCAT(CASE WHEN seq <= %1 * 0.35 THEN 'LENTE ' WHEN seq <= %1 * 0.41 THEN 'ARMACAO ' "
                       "WHEN seq <= %1 * 0.4175 THEN 'ESTOJO ' WHEN seq <= %1 * 0.418 THEN 'CORDAO ' "
                       "ELSE ELT(1 + seq % 9, 'FILME ', 'PILHA ', 'ALBUM ', 'MOLDURA ', 'LIQUIDO ', 'FLANELA ', 'CAMERA ', 'TRIPE ', 'BOLSA ') END, "
                       "ELT(1 + seq % 7, 'CR39 ', 'POLICARBONATO ', 'TRIVEX ', 'MULTIFOCAL ', 'BIFOCAL ', 'ACETATO ', 'METAL '), "
                       "LPAD(seq % 9973, 4, '0'), IF(seq % 10007 = 0, ' RARO', '')), CONCAT('REF', seq), LPAD(seq, 13, '7'), 'F', seq % 40, "
                       "IF(seq % 50 = 0, 45, 0), 10 + seq % 500, 12 + seq % 500, 5 + seq % 300, 1 + seq % 7, 1 + seq % 20, 1 + seq % 30 "
                       "FROM seq_1_to_%1").arg(ate(produtos)),
        QStringLiteral("INSERT INTO cliente (Codigocliente, Nome, Cpf, Cidade, Estado) SELECT seq, CONCAT('CLIENTE ', "
                       "ELT(1 + seq % 5, 'SILVA ', 'SANTOS ', 'OLIVEIRA ', 'SOUZA ', 'PEREIRA '), seq), LPAD(seq, 11, '0'), "
                       "'CAMPINAS', 'SP' FROM seq_1_to_%1").arg(ate(clientes)),
        // The sales the items belong to, so that a new quote's number follows theirs.
        QStringLiteral("INSERT INTO saida (Codigonota, Data, Fechada, Codigocliente, Cliente, CodigoFuncionario, Codigoparcela, Total) "
                       "SELECT seq, CURDATE() - INTERVAL ((seq * 4) % 365) DAY, 1, 1 + seq % %2, CONCAT('CLIENTE ', seq % %2), 1 + seq % 5, 1, "
                       "10 + seq % 900 FROM seq_1_to_%1").arg(ate(notas), ate(clientes)),
        QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco, PrecoCusto, CodigoFuncionario, Data, Codigocliente, "
                       "CodigoGrupo, Total, fechada) SELECT 1 + seq DIV 4, 1 + seq % %2, 1 + seq % 3, 10 + seq % 500, 5 + seq % 300, "
                       "1 + seq % 5, CURDATE() - INTERVAL (seq % 365) DAY, 1 + seq % %3, 1 + seq % 7, (1 + seq % 3) * (10 + seq % 500), 'S' "
                       "FROM seq_1_to_%1").arg(ate(itens), ate(produtos), ate(clientes)),
        QStringLiteral("INSERT INTO receber (Nome, CodigoCliente, CodigoNota, DataEmissao, DataVenc, DataQuitacao, Valor, Total) "
                       "SELECT CONCAT('CLIENTE ', seq % %2), 1 + seq % %2, CAST(1 + seq % %3 AS CHAR), CURDATE() - INTERVAL (seq % 400) DAY, "
                       "CURDATE() + INTERVAL (seq % 90) DAY, IF(seq % 3 = 0, CURDATE() - INTERVAL (seq % 30) DAY, NULL), "
                       "50 + seq % 700, 50 + seq % 700 FROM seq_1_to_%1").arg(ate(receber), ate(clientes), ate(notas)),
        QStringLiteral("INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao, Hora) "
                       "SELECT seq, CONCAT('VENDA ', seq), CURDATE(), IF(seq % 5 = 0, 0, 10 + seq % 300), IF(seq % 5 = 0, 5 + seq % 50, 0), "
                       "IF(seq % 5 = 0, 'D', 'V'), ELT(1 + seq % 3, 'A VISTA', 'CARTAO', 'PIX'), '10:00' FROM seq_1_to_3000"),
        QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome, valor, diavenc, codigogerencial, gerencial) "
                       "SELECT seq, CONCAT('FORNECEDOR ', seq), IF(seq % 10 = 0, 100 + seq, 0), IF(seq % 10 = 0, 1 + seq % 28, ''), 2, 'DESPESAS' "
                       "FROM seq_1_to_2000"),
        QStringLiteral("INSERT INTO parcela (Descparcela, Quantidade, Entrada, Aplicacao) VALUES ('BENCH 12X', 12, 'N', 'CREDIARIO')"),
        QStringLiteral("UPDATE itenssaida SET NFCancelada = 'N' WHERE NFCancelada IS NULL"),
        QStringLiteral("ANALYZE TABLE produto, cliente, saida, itenssaida, receber, caixa, fornecedor"),
    };
    for (const QString &s : statements)
        m.execute(s);
    AtualizaEsquema(server, kMain, kStore); // the indexes the upgrade steps add, as on a store's server
    std::printf("==> large store (scale %g) built in %.1f s\n", g_scale, t.elapsed() / 1000.0);
    waitUntilWritten(server);
}

// The program folder of the bench: an Admin.ini pointing at its databases.
void configure(const QString &folder)
{
    QFile ini(folder + QStringLiteral("/Admin.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[LOCAL]\nSERVIDOR=127.0.0.1\nBANCO=%1\nPORTA=%3\nTRANSFERI=N\n[LOJA]\nSERVIDOR=127.0.0.1\nBANCO=%2\nPORTA=%3\n"
                             "TABELAESTOQUE=estoquefechamento\n[GERAL]\nENVIAEMAIL=N\n")
                  .arg(kMain, kStore)
                  .arg(g_port)
                  .toUtf8());
    sys::setProgramFolder(folder);
}

// A window's rows, reached through the grid that shows them.
data::Dataset &rowsOf(QWidget *window, const char *grid)
{
    return *static_cast<ui::DatasetModel *>(child<QTableView>(window, grid)->model())->dataset();
}


} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments();
    const int portAt = int(args.indexOf(QStringLiteral("--port")));
    if (portAt > 0 && portAt + 1 < args.size())
        g_port = args.at(portAt + 1).toInt();
    const bool keep = args.contains(QStringLiteral("--keep"));
    const int scaleAt = int(args.indexOf(QStringLiteral("--scale")));
    if (scaleAt > 0 && scaleAt + 1 < args.size())
        g_scale = args.at(scaleAt + 1).toDouble();
    if (!(g_scale > 0)) {
        std::fprintf(stderr, "--scale takes a positive factor (0.25, 0.5, 1, 2)\n");
        return 2;
    }

    data::Connection server(QStringLiteral("benchserver"), settings({}));
    server.open();
    // --keep reuses the store built last time when it is of this scale.
    const bool scaleKnown = server.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = :n "
                                                         "AND TABLE_NAME = 'bench_escala'"),
                                          {{QStringLiteral("n"), kMain}}).toInt() > 0;
    const QVariant builtScale = scaleKnown ? server.scalar(QStringLiteral("SELECT MAX(escala) FROM %1.bench_escala").arg(kMain)) : QVariant();
    if (!keep || !builtScale.isValid() || builtScale.toDouble() != g_scale)
        build(server);
    else
        AtualizaEsquema(server, kMain, kStore); // a store built by an older program
    QTemporaryDir folder;
    configure(folder.path());
    ScriptedMessages messages;
    // The sibling programs of the day's first start, present and quick.
    for (const char *sibling : {"CadastroBackup.exe", "ImportaIbpt.exe", "Fechamento.exe"}) {
        QFile script(folder.filePath(QLatin1String(sibling)));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    // Start to the login window: data module, main window with its start-up
    // work (not the first start of the day), login window shown.
    data::Connection loja(QStringLiteral("benchstore"), settings(kStore));
    loja.open();
    loja.execute(QStringLiteral("DELETE FROM trabalhos"));
    loja.execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES (CURDATE())"));
    // The hub's start to its login window; whileUp runs with the hub still up.
    // semCopia: without the hidden backup the hub starts.
    auto inicia = [](const std::function<void()> &whileUp = {}, bool semCopia = false) {
        TDM dm;
        DM = &dm;
        if (semCopia)
            dm.semCopiaDeSeguranca();
        dm.create();
        TfrmPrincipal principal;
        principal.create();
        TfrmLogin login;
        login.show();
        QCoreApplication::processEvents();
        if (whileUp)
            whileUp();
        DM = nullptr;
    };
    double ms = timeRuns({}, [&inicia] { inicia(); });
    printResult("start to login window", ms, 0, 1000, 0);

    // The same start while the real backup program makes the day's copy
    // (each run with the day free again, after the previous copy ended).
    const QString backupConstruido = QCoreApplication::applicationDirPath() + QStringLiteral("/CadastroBackup");
    // --searches-only: the start, then the searches (for profiling them).
    const bool searchesOnly = args.contains(QStringLiteral("--searches-only"));
    if (QFileInfo::exists(backupConstruido) && !searchesOnly) {
        QFile::remove(folder.filePath(QStringLiteral("CadastroBackup.exe")));
        // A hard link (or a copy): the program reads the Admin.ini of the folder it runs from.
        std::error_code erro;
        std::filesystem::create_hard_link(backupConstruido.toStdString(), folder.filePath(QStringLiteral("CadastroBackup")).toStdString(), erro);
        if (erro)
            QFile::copy(backupConstruido, folder.filePath(QStringLiteral("CadastroBackup")));
        QFile ini(folder.filePath(QStringLiteral("Admin.ini")));
        ini.open(QIODevice::Append);
        ini.write(QStringLiteral("PASTABACKUP=%1/copias\nCOPIASBACKUP=1\nESPERABACKUP=0\n").arg(folder.path()).toUtf8());
        ini.close();
        auto esperaACopia = [] {
            auto copiaEmCurso = [] {
                QProcess pgrep;
                pgrep.setStandardOutputFile(QProcess::nullDevice());
                pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("CadastroBackup")});
                return pgrep.waitForFinished() && pgrep.exitCode() == 0;
            };
            while (copiaEmCurso())
                QThread::msleep(100);
        };
        // The hub's start as it is with the real backup beside it: timed to the
        // login window, then the hub stays up while the copy it started hidden
        // runs; against a start without it right before, each pair after the
        // previous copy ended (the day free again).
        QList<double> semACopia, comACopiaDoHub;
        for (int i = 0; i < 5; ++i) {
            esperaACopia();
            loja.execute(QStringLiteral("DELETE FROM copiaseguranca"));
            // Each start after the same quiet time after the copy.
            QThread::msleep(2000);
            QElapsedTimer t;
            t.start();
            inicia({}, true);
            semACopia << t.nsecsElapsed() / 1e6;
            QThread::msleep(2000);
            t.restart();
            inicia([&t, &comACopiaDoHub] {
                comACopiaDoHub << t.nsecsElapsed() / 1e6;
                while (t.elapsed() < TDM::kEsperaParaIniciarACopiaMs + 1500) {
                    QCoreApplication::processEvents();
                    QThread::msleep(20);
                }
            });
        }
        esperaACopia();
        printResult("start to login window, backup started hidden", median(comACopiaDoHub), 0, median(semACopia) * 1.10, 0);
        std::printf("  (the same start without the backup, in turn with it: %.1f ms)\n", median(semACopia));
        // Another desktop's copy under way while this one starts: the server
        // serves the dump beside the start.
        const double comOutraCopia = timeRuns(
            [&loja, &esperaACopia] {
                esperaACopia();
                loja.execute(QStringLiteral("DELETE FROM copiaseguranca"));
                sys::startDetached(QStringLiteral("CadastroBackup"));
                QThread::msleep(300);
            },
            [&inicia] { inicia(); });
        esperaACopia();
        printResult("start to login window, a copy under way", comOutraCopia, 0, 1000, 0);
        QFile::remove(folder.filePath(QStringLiteral("CadastroBackup")));
    }
    if (args.contains(QStringLiteral("--start-only")))
        return 0;

    TDM dm;
    DM = &dm;
    dm.create();
    ClientSession onTheProgramsSession(DM->MyConnection1);
    g_client = &onTheProgramsSession;
    TfrmGeral geral;
    frmGeral = &geral;

    // The first start of a day on the large store.
    ms = timeRuns(
        [&loja] {
            loja.execute(QStringLiteral("DELETE FROM trabalhos"));
            loja.execute(QStringLiteral("DELETE FROM lancapagarfixa"));
            DM->MyConnection1.execute(QStringLiteral("DELETE FROM pagar WHERE tipo = 'FIXA'"));
        },
        [] {
            TfrmPrincipal principal;
            principal.create();
        });
    printResult("first start of the day", ms, 0, 1000, 0,
           DM->MyConnection1.scalar(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")).toInt());

    // The product consultation (F1) and its searches.
    ms = timeRuns({}, [] {
        TFrmL_ProdutoP consulta;
        consulta.show();
        QCoreApplication::processEvents();
    });
    printResult("product consultation opened", ms, 0, 100, 0);

    TFrmL_ProdutoP consulta;
    consulta.show();
    QCoreApplication::processEvents();
    // A code in the middle of the register, whatever the scale.
    const QString codigo = QString::number(DM->MyConnection1
                               .scalar(QStringLiteral("SELECT CodigoProduto FROM produto WHERE controle >= (SELECT MAX(controle) DIV 2 FROM produto) "
                                                      "ORDER BY controle LIMIT 1"))
                               .toLongLong()); // a whole number as typed, never "1e+05"
    SearchTimes searched = timeSearch([&consulta, codigo] { child<ui::SearchBox>(&consulta, "grpPesquisa")->edit->setText(codigo); }, [&consulta] { consulta.porCodigo(); });
    printSearch("consultation: code search", searched, rowsOf(&consulta, "grdProduto").recordCount());
    struct Search
    {
        const char *name;
        const char *typed;
    };
    for (const Search &s : {Search{"consultation: description ~100 matches", "CORDAO"},
                            Search{"consultation: description ~1,500 matches", "ESTOJO"},
                            Search{"consultation: description ~12,000 matches", "ARMACAO"},
                            Search{"consultation: description ~70,000 matches", "LENTE"}}) {
        const QString typed = QLatin1String(s.typed);
        searched = timeSearch([&consulta, typed] { child<ui::SearchBox>(&consulta, "grpPesquisa")->edit->setText(typed); }, [&consulta] { consulta.porDescricao(); });
        printSearch(s.name, searched, rowsOf(&consulta, "grdProduto").recordCount());
    }

    // The 70,000 matches read to the last row (Ctrl+End), then closed by the next search.
    {
        QElapsedTimer t;
        t.start();
        rowsOf(&consulta, "grdProduto").last();
        QCoreApplication::processEvents();
        printResult("consultation: 70,000 matches to the last row", t.nsecsElapsed() / 1e6, 0, 0, 0, rowsOf(&consulta, "grdProduto").recordCount());
        t.restart();
        rowsOf(&consulta, "grdProduto").close();
        printResult("consultation: closing the 70,000 rows", t.nsecsElapsed() / 1e6, 0, 100, 0);
    }

    // The product register opened (its whole list, first page) and a search.
    ms = timeRuns({}, [] {
        TfrmProduto cadastro;
        cadastro.show();
        QCoreApplication::processEvents();
    });
    // A whole window built and painted: held to the interactive limit, its
    // list's statement shown beside it.
    printResult("product register opened", ms,
           clientRuns(QStringLiteral("SELECT * FROM PRODUTO Where ((Tipoproduto = 'F') or (Tipoproduto = 'A')) LIMIT 201")), 100, 0);
    TfrmProduto cadastro;
    cadastro.show();
    QCoreApplication::processEvents();
    // The contains-search: a common word, a rare one and one that matches nothing.
    for (const Search &s : {Search{"product register: contains-search, common word", "ARMACAO"},
                            Search{"product register: contains-search, rare word", "RARO"},
                            Search{"product register: contains-search, no match", "NENHUMACOISA"}}) {
        const QString typed = QLatin1String(s.typed);
        searched = timeSearch([&cadastro, typed] { child<ui::SearchBox>(&cadastro, "grpPesquisa")->edit->setText(typed); }, [&cadastro] { cadastro.porDescricao(); });
        const int rows = rowsOf(&cadastro, "grdProduto").recordCount();
        printSearch(s.name, searched, typed == QLatin1String("NENHUMACOISA") ? -1 : rows);
    }

    // The type-ahead product search of the exchange and the transfer: every
    // keystroke lists the products that start with the text.
    {
        LocalizaProduto busca({QStringLiteral("busca"),
                               {{QStringLiteral("Código"), QStringLiteral("CodigoProduto")}, {QStringLiteral("Descrição"), QStringLiteral("Descricao")}},
                               {{QStringLiteral("CodigoProduto"), QStringLiteral("Código")}, {QStringLiteral("Descricao"), QStringLiteral("Descrição")}},
                               QStringLiteral("CodigoProduto")});
        busca.show();
        QCoreApplication::processEvents();
        busca.setOpcao(1);
        ms = timeRuns([&busca] { child<QLineEdit>(&busca, "edtPesquisa")->clear(); }, [&busca] {
            for (const QChar c : QStringLiteral("ARMACAO"))
                child<QLineEdit>(&busca, "edtPesquisa")->insert(QString(c));
            QCoreApplication::processEvents();
        });
        printResult("type-ahead search: 7 keystrokes to ~12,000 matches", ms, 0, 150, 0, rowsOf(&busca, "grdProduto").recordCount());
    }

    // The client register: a name-prefix search over the 50,000 clients (its
    // first screen), then the histories of the client the user stops on.
    TfrmCliente clientes;
    clientes.show();
    QCoreApplication::processEvents();
    searched = timeSearch([&clientes] { child<ui::SearchBox>(&clientes, "grpPesquisa")->edit->setText(QStringLiteral("CLIENTE SILVA")); }, [&clientes] { clientes.porNome(); });
    printSearch("client register: name prefix ~10,000 matches", searched, rowsOf(&clientes, "grdCliente").recordCount());
    {
        rowsOf(&clientes, "grdCliente").moveTo(100);
        QElapsedTimer t;
        t.start();
        rowsOf(&clientes, "grdReceber").refresh();
        rowsOf(&clientes, "grdItens").refresh();
        printResult("client register: histories of one client", t.nsecsElapsed() / 1e6, 0, 100, 0,
               rowsOf(&clientes, "grdReceber").recordCount() + rowsOf(&clientes, "grdItens").recordCount());
    }
    if (searchesOnly)
        return 0;

    // Closing a quote of 50 items in 12 instalments on the large store.
    {
        data::Connection &c = DM->MyConnection1;
        const QVariant parcela = c.scalar(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela WHERE Descparcela = 'BENCH 12X'"));
        QList<int> notas;
        const double closeMs = timeRuns(
            [&c, &parcela, &notas] {
                c.execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, CodigoFuncionario, Codigoparcela) "
                                         "VALUES (CURDATE(), 0, 777, 'CLIENTE 777', 1, :p)"),
                          {{QStringLiteral("p"), parcela}});
                const int nota = c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
                c.execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco) SELECT :n, seq * 3001, 1, 10 + seq "
                                         "FROM seq_1_to_50"),
                          {{QStringLiteral("n"), nota}});
                notas << nota;
            },
            [&c, &notas] { FechaOrcamento(c, notas.last(), {}, QDate::currentDate()); });
        // Statements prepared and run by the last closing's session (kept prepared from the runs before).
        auto status = [&c](const char *name) { return serverStatus(c, "SESSION", name); };
        const qint64 preparedBefore = status("Com_stmt_prepare"), runBefore = status("Com_stmt_execute");
        c.execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, CodigoFuncionario, Codigoparcela) "
                                 "VALUES (CURDATE(), 0, 777, 'CLIENTE 777', 1, :p)"),
                  {{QStringLiteral("p"), parcela}});
        notas << c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
        c.execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco) SELECT :n, seq * 3001, 1, 10 + seq FROM seq_1_to_50"),
                  {{QStringLiteral("n"), notas.last()}});
        const qint64 preparedSetUp = status("Com_stmt_prepare") - preparedBefore, runSetUp = status("Com_stmt_execute") - runBefore;
        // The floor: the statements of this closing in one session of the client library.
        const QStringList statements = ClientSession::statementsOf(c, [&c, &notas] { FechaOrcamento(c, notas.last(), {}, QDate::currentDate()); });
        std::printf("quote closing: %lld statements prepared for %lld run\n", status("Com_stmt_prepare") - preparedBefore - preparedSetUp,
                    status("Com_stmt_execute") - runBefore - runSetUp);
        printResult("quote closing: 50 items, 12 instalments", closeMs, g_client->replay(statements), 200, 3,
               c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoNota = :n"), {{QStringLiteral("n"), QString::number(notas.last())}})
                   .toInt());
        // Nothing of the runs stays for the next (--keep).
        for (const int nota : std::as_const(notas)) {
            const QVariantMap n{{QStringLiteral("n"), nota}, {QStringLiteral("t"), QString::number(nota)}};
            c.execute(QStringLiteral("DELETE FROM receber WHERE CodigoNota = :t"), n);
            c.execute(QStringLiteral("DELETE FROM caixa WHERE CodigoNota = :n"), n);
            c.execute(QStringLiteral("DELETE FROM itenssaida WHERE Codigonota = :n"), n);
            c.execute(QStringLiteral("DELETE FROM saida WHERE Codigonota = :n"), n);
        }
    }

    // The quote window's row move: the receivables of the sale the row stands on.
    {
        TfrmSaida10ParcelaSEntrada orcamento;
        orcamento.show();
        QCoreApplication::processEvents();
        // The window's own statement, on a dataset whose sale number the bench sets.
        data::Dataset receber(&DM->MyConnection1, QStringLiteral("receber"));
        receber.setSql(rowsOf(&orcamento, "grdParcelas").sql());
        receber.setParam(QStringLiteral("Codigonota"), 1000);
        receber.open();
        int nota = 1000;
        const double ms = timeRuns({}, [&receber, &nota] {
            receber.setParam(QStringLiteral("Codigonota"), ++nota);
            receber.refresh();
        });
        printResult("quote window: row move with receivables", ms,
                    clientRuns(QStringLiteral("SELECT * FROM receber WHERE CodigoNota = '1006' ORDER BY Controle")), 5, 0, receber.recordCount());
    }

    // The cash closing of a day with 2,000 movements, its printout built.
    {
        data::Connection &c = DM->MyConnection1;
        const QDate dia = QDate::currentDate().addDays(400);
        c.execute(QStringLiteral("DELETE FROM caixa WHERE Data = :dia"), {{QStringLiteral("dia"), dia}});
        c.execute(QStringLiteral("INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, troco, especie, es, Hora, NfCancelada, turno) "
                                 "SELECT seq, CONCAT('VENDA ', seq), :dia, IF(seq % 10 = 0, 0, 10 + seq % 90), IF(seq % 10 = 0, 5, 0), "
                                 "IF(seq % 7 = 0, 2, 0), ELT(1 + seq % 5, 'DINHEIRO', 'CARTAO DEBITO', 'CARTAO CREDITO', 'CHEQUE', 'Crediario'), "
                                 "IF(seq % 10 = 0, 'S', 'E'), CONCAT(LPAD(8 + seq % 10, 2, '0'), ':', LPAD(seq % 60, 2, '0')), 'N', 1 "
                                 "FROM seq_1_to_2000"),
                  {{QStringLiteral("dia"), dia}});
        int linhasImpressas = 0;
        auto fecha = [&c, dia, &linhasImpressas] {
            const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, dia, 1);
            const TotaisCaixa totais = TotaisDoCaixa(linhas, DescontosDoTurno(c, dia, 1));
            const textprint::TextDocument d = MontaCaixaDiario({QStringLiteral("LOJA"), QStringLiteral("CAIXA"), dia, dia, QStringLiteral("18:00")},
                                                               linhas, totais, SecoesDoCaixa(c, dia, 1, OpcoesCaixa{}));
            linhasImpressas = d.linesPerPage();
        };
        const double ms = timeRuns({}, fecha);
        printResult("cash closing: 2,000 movements with the printout", ms, g_client->replay(ClientSession::statementsOf(c, fecha)), 1000, 3,
                    linhasImpressas);
    }

    // The day's stock closing: every product written to the snapshot table.
    {
        const QDateTime agora = QDateTime::currentDateTime();
        int produtos = 0;
        const double ms = timeRuns(
            [agora] {
                PreparaFechamentoEstoque(DM->MyLoja, QStringLiteral("estoquefechamento"));
                DM->MyLoja.execute(QStringLiteral("DELETE FROM fechamentoestoque WHERE dia = :d"), {{QStringLiteral("d"), agora.date()}});
            },
            [agora, &produtos] {
                produtos = FechaEstoqueDoDia(DM->MyConnection1, DM->MyLoja, QStringLiteral("estoquefechamento"), agora, QStringLiteral("BENCH")).produtos;
            });
        printResult("stock closing: every product's snapshot", ms, 0, 5000, 0, produtos);
    }

    // Receivables: a client with 200 instalments found and every one paid in one payment.
    {
        data::Connection &c = DM->MyConnection1;
        int pagas = 0;
        const double ms = timeRuns(
            [&c] {
                c.execute(QStringLiteral("DELETE FROM receber WHERE CodigoCliente = 999999"));
                c.execute(QStringLiteral("INSERT INTO receber (Nome, CodigoCliente, CodigoNota, Controles, DataEmissao, DataVenc, Valor, Total, Condicao) "
                                         "SELECT 'CLIENTE BENCH DUZENTAS', 999999, '999999', CONCAT('999999/', seq), CURDATE(), "
                                         "CURDATE() + INTERVAL seq DAY, 25 + seq % 10, 6000, CONCAT(seq, 'a PARCELA') FROM seq_1_to_200"));
            },
            [&c, &pagas] {
                const QList<ParcelaReceber> parcelas = BuscaParcelas(c, BuscaReceber::Nome, QStringLiteral("CLIENTE BENCH DUZ"), false);
                Recebimento r;
                for (const ParcelaReceber &p : parcelas) {
                    r.parcelas.push_back({p.controle, p.valor, {}, {}});
                    r.recebido += p.valor;
                }
                r.numCaixa = QStringLiteral("B01");
                pagas = int(RecebeParcelas(c, r, QDateTime::currentDateTime()).quitadas.size());
            });
        printResult("receivables: 200 instalments of a client found and paid", ms, 0, 1000, 0, pagas);
        c.execute(QStringLiteral("DELETE FROM receber WHERE CodigoCliente = 999999"));
        c.execute(QStringLiteral("DELETE FROM caixa WHERE CodigoNota = '999999'"));
    }

    // The cash register program: the open opening's 2,000 movements shown with running totals.
    {
        data::Connection &c = DM->MyConnection1;
        const QString caixa = DM->config().local.numCaixa;
        c.execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE NumCaixa = :caixa"), {{QStringLiteral("caixa"), caixa}});
        const int abertura = AbreCaixa(c, {caixa, Centavos(10000), QStringLiteral("BENCH"), QStringLiteral("PC")}, QDateTime::currentDateTime());
        c.execute(QStringLiteral("INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, troco, especie, es, Hora, NfCancelada, turno, "
                                 "idAberturaCaixa, NumCaixa) SELECT seq, CONCAT('VENDA ', seq), CURDATE(), IF(seq % 10 = 0, 0, 10 + seq % 90), "
                                 "IF(seq % 10 = 0, 5, 0), 0, ELT(1 + seq % 4, 'DINHEIRO', 'CARTAO DEBITO', 'CARTAO CREDITO', 'CHEQUE'), "
                                 "IF(seq % 10 = 0, 'S', 'E'), '10:00', 'N', 1, :abertura, :caixa FROM seq_1_to_2000"),
                  {{QStringLiteral("abertura"), abertura}, {QStringLiteral("caixa"), caixa}});
        TFrmCadastroCaixa janela;
        janela.show();
        QCoreApplication::processEvents();
        const double ms = timeRuns({}, [&janela] { janela.executa(QStringLiteral("btnAtualizar")); });
        printResult("cash register: an opening's 2,000 movements shown", ms, 0, 1000, 0,
                    janela.findChild<QTableWidget *>(QStringLiteral("grdMovimentos"))->rowCount());
        c.execute(QStringLiteral("DELETE FROM caixa WHERE idAberturaCaixa = :a"), {{QStringLiteral("a"), abertura}});
        c.execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE Controle = :a"), {{QStringLiteral("a"), abertura}});
    }

    // Page 1 of each report against the floor of reading that page's rows
    // (plus the aggregate statements its summary needs).
    const QDate hoje = QDate::currentDate();
    struct ReportCase
    {
        const char *name;
        std::function<report::Printable()> make;
        QString aggregate; // a statement the report runs before its pages, values written in
        double maxRatio = 0; // besides the page's time target
    };
    OpcoesRentabilidade ano;
    ano.periodo = {hoje.addDays(-365), hoje};
    QString resumoDoAno = ResumoDaRentabilidade(ano, QString());
    resumoDoAno.replace(QStringLiteral(":DataI"), ano.periodo.inicial.toString(QStringLiteral("''yyyy-MM-dd''")))
        .replace(QStringLiteral(":DataF"), ano.periodo.final.toString(QStringLiteral("''yyyy-MM-dd''")));
    const QList<ReportCase> reports = {
        {"report page 1: costed stock", [] { return TRptRelatorioZeradoCusto(DM->MyConnection1, DM->nomeLoja()); }, {}},
        {"report page 1: general product list", [] { return TrptGeralProduto(DM->MyConnection1, DM->nomeLoja()); }, {}},
        {"report page 1: minimum stock", [] { return TRptProdutoMinimo(DM->MyConnection1, QTime(9, 30), DM->nomeLoja()); }, {}},
        {"report page 1: subgroup sales of a month",
         [hoje] { return TRptVendaSubGrupo(DM->MyConnection1, 1, {hoje.addDays(-30), hoje}, QString(), DM->nomeLoja(), QDateTime::currentDateTime()); },
         {},
         1.5},
        {"report page 1: employee sales of a month",
         [hoje] {
             return TRptVendaSinteticoFunc(DM->MyConnection1, 1, QStringLiteral("FUNCIONARIO"), {hoje.addDays(-30), hoje}, false, QString(),
                                           DM->nomeLoja());
         },
         {},
         1.5},
        {"report page 1: employee sales of a year",
         [hoje] {
             return TRptVendaSinteticoFunc(DM->MyConnection1, 1, QStringLiteral("FUNCIONARIO"), {hoje.addDays(-365), hoje}, false, QString(),
                                           DM->nomeLoja());
         },
         {}},
        {"report page 1: store profitability of a year",
         [&ano] { return report::Printable(RelatorioDeRentabilidade(DM->MyConnection1, DM->MyLoja, ano, QString(), DM->nomeLoja(),
                                                                    QDateTime::currentDateTime())); },
         resumoDoAno},
    };
    for (const ReportCase &r : reports) {
        trimAndResetPeak();
        // The median of runs, as the floor's: the first run alone reads pages the server has not cached yet.
        std::optional<report::Printable> printable;
        const double page1 = timeRuns({}, [&] {
            printable.emplace(r.make());
            printable->paged()->ensurePages(1);
        });
        const double floor = clientRuns(firstPageStatement(*printable, 501)) + (r.aggregate.isEmpty() ? 0 : clientRuns(r.aggregate));
        printResult(r.name, page1, floor, std::max(1000.0, 2 * floor), r.maxRatio, printable->paged()->completePages(), 200);
    }

    // Print, PDF and CSV of the two largest reports, streamed: time, pages,
    // the last thousand pages against the first, and the peak resident memory.
    const QString pasta = QDir::temp().filePath(QStringLiteral("qox-bench-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(pasta);
    for (const ReportCase &r : {reports.at(0), reports.at(6)}) {
        const QString nome = QString::fromUtf8(r.name).section(QStringLiteral(": "), 1);
        // PDF, page by page, timed.
        {
            trimAndResetPeak();
            const report::Printable printable = r.make();
            QList<qint64> at; // ns at the end of each page
            QElapsedTimer t;
            t.start();
            QSaveFile file(pasta + QStringLiteral("/relatorio.pdf"));
            file.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&file);
                writer.setResolution(300);
                QPainter painter;
                printable.paged()->stream([&](const report::Document &d, const report::Page &page, int index) {
                    if (index == 0) {
                        writer.setPageLayout(QPageLayout(d.layout.pageSize(), d.layout.orientation(), QMarginsF()));
                        painter.begin(&writer);
                    } else {
                        writer.newPage();
                    }
                    report::renderPage(page, painter, writer.logicalDpiX());
                    at << t.nsecsElapsed();
                });
            }
            file.commit();
            const double total = t.nsecsElapsed() / 1e6;
            const int pages = int(at.size());
            const int block = std::min(1000, std::max(1, pages / 3));
            const double first = at.value(block - 1) / 1e6;
            const double last = (at.last() - at.value(pages - block - 1)) / 1e6;
            const double growth = first > 0 ? last / first : 0;
            const bool ok = peakMb() < 200 && growth <= 1.3;
            (ok ? g_passed : g_failed)++;
            g_results.push_back({QStringLiteral("PDF: ") + nome, total});
            std::printf("%-44s %8.1f ms  pages %6d  first %d pages %8.1f ms  last %d %8.1f ms (x%.2f)  peak %6.1f MB  %s\n",
                        qPrintable(QStringLiteral("PDF: ") + nome), total, pages, block, first, block, last, growth, peakMb(), ok ? "ok" : "FAILED");
            std::fflush(stdout);
        }
        // Print (to the PDF printer) and CSV, through the program's own paths.
        auto pass = [&](const QString &what, const std::function<bool(report::PagedDocument &)> &run) {
            trimAndResetPeak();
            const report::Printable printable = r.make();
            QElapsedTimer t;
            t.start();
            const bool written = run(*printable.paged());
            const double ms = t.nsecsElapsed() / 1e6;
            const bool ok = written && peakMb() < 200;
            (ok ? g_passed : g_failed)++;
            g_results.push_back({what + QStringLiteral(": ") + nome, ms});
            std::printf("%-44s %8.1f ms  peak %6.1f MB  %s\n", qPrintable(what + QStringLiteral(": ") + nome), ms, peakMb(), ok ? "ok" : "FAILED");
            std::fflush(stdout);
        };
        pass(QStringLiteral("print"), [&](report::PagedDocument &d) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pasta + QStringLiteral("/impresso.pdf"));
            return report::renderAll(d, printer) > 0;
        });
        pass(QStringLiteral("CSV"), [&](report::PagedDocument &d) { return report::saveCsv(d, pasta + QStringLiteral("/relatorio.csv")); });
    }
    QDir(pasta).removeRecursively();

    // The growth table: this scale's column beside the scales measured before.
    {
        const QString resultados = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-results"));
        QDir().mkpath(resultados);
        QFile mine(QStringLiteral("%1/scale-%2.tsv").arg(resultados).arg(g_scale));
        if (mine.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const auto &[operation, ms] : std::as_const(g_results))
                mine.write((operation + QLatin1Char('\t') + QString::number(ms, 'f', 1) + QLatin1Char('\n')).toUtf8());
        mine.close();
        QMap<double, QHash<QString, double>> scales;
        for (const QString &file : QDir(resultados).entryList({QStringLiteral("scale-*.tsv")})) {
            QFile f(resultados + QLatin1Char('/') + file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            auto &column = scales[file.mid(6).chopped(4).toDouble()];
            for (const QByteArray &line : f.readAll().split('\n'))
                if (const QList<QByteArray> parts = line.split('\t'); parts.size() == 2)
                    column.insert(QString::fromUtf8(parts.at(0)), parts.at(1).toDouble());
        }
        std::printf("\ngrowth (ms by scale)%*s", 25, "");
        for (auto it = scales.cbegin(); it != scales.cend(); ++it)
            std::printf("  %9s", qPrintable(QStringLiteral("x%1").arg(it.key())));
        std::printf("\n");
        for (const auto &[operation, ms] : std::as_const(g_results)) {
            std::printf("%-44s", qPrintable(operation.left(44)));
            for (auto it = scales.cbegin(); it != scales.cend(); ++it)
                std::printf("  %9s", it->contains(operation) ? qPrintable(QString::number(it->value(operation), 'f', 1)) : "-");
            std::printf("\n");
        }
        std::printf("\n");
    }

    for (const ScriptedMessages::Message &m : std::as_const(messages.shown))
        std::printf("message shown: %s\n", qPrintable(m.text));
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    frmGeral = nullptr;
    DM = nullptr;
    return g_failed == 0 ? 0 : 1;
}

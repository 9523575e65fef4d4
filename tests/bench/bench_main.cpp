// qox-bench: a synthetic large store in databases of its own on the private
// server, and the program's real windows driven offscreen against it. One line
// per operation: median of 5 runs, the same statement through the mariadb
// client, their ratio and the resident memory; then "N passed, M failed".
#include "app/DatabaseDefaults.h"
#include "app/DatabaseSetup.h"
#include "app/uDM.h"
#include "common/uGeral.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/SearchBox.h"
#include "finance/FechamentoCaixa.h"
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
#include "tests/support/ScriptedMessages.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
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

// The statement through the mariadb client, median of 5 runs in ms.
double clientRuns(const QString &statement)
{
    QList<double> runs;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("mariadb"), {QStringLiteral("--protocol=TCP"), QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(g_port),
                                             QStringLiteral("-uroot"), QStringLiteral("-p%1").arg(QLatin1String(kDatabasePassword)),
                                             kMain, QStringLiteral("-e"), statement});
        p.waitForFinished(-1);
        runs << t.nsecsElapsed() / 1e6;
    }
    return median(runs);
}

// One line of the report; limitMs 0: no time target; maxRatio 0: no ratio target.
void printResult(const char *operation, double ms, double clientMs, double limitMs, double maxRatio, int rows = -1, double maxMb = 150)
{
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
    const QStringList statements = {
        QStringLiteral("INSERT INTO configuracao (Nome) VALUES ('LOJA GRANDE DE TESTE')"),
        QStringLiteral("INSERT INTO filial (Codigofilial, Nomefilial) VALUES (1, 'MATRIZ')"),
        QStringLiteral("INSERT INTO turno (controle, descricao, horaabertura, horafechamento) VALUES (1, 'DIA', '00:00', '23:59')"),
        // 200,000 products with shared prefixes: LENTE 70,000, ARMACAO 12,000,
        // ESTOJO 1,500, CORDAO 100, the rest spread over other words.
        QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, Referencia, codbarra, Tipoproduto, Quantidade, Preco, PrecoVenda, "
                       "PrecoCusto, CodigoGrupo) "
                       "SELECT seq, CONCAT(CASE WHEN seq <= 70000 THEN 'LENTE ' WHEN seq <= 82000 THEN 'ARMACAO ' "
                       "WHEN seq <= 83500 THEN 'ESTOJO ' WHEN seq <= 83600 THEN 'CORDAO ' "
                       "ELSE ELT(1 + seq % 9, 'FILME ', 'PILHA ', 'ALBUM ', 'MOLDURA ', 'LIQUIDO ', 'FLANELA ', 'CAMERA ', 'TRIPE ', 'BOLSA ') END, "
                       "ELT(1 + seq % 7, 'CR39 ', 'POLICARBONATO ', 'TRIVEX ', 'MULTIFOCAL ', 'BIFOCAL ', 'ACETATO ', 'METAL '), "
                       "LPAD(seq % 9973, 4, '0')), CONCAT('REF', seq), LPAD(seq, 13, '7'), 'F', seq % 40, 10 + seq % 500, "
                       "12 + seq % 500, 5 + seq % 300, 1 + seq % 7 FROM seq_1_to_200000"),
        QStringLiteral("INSERT INTO cliente (Codigocliente, Nome, Cpf, Cidade, Estado) SELECT seq, CONCAT('CLIENTE ', "
                       "ELT(1 + seq % 5, 'SILVA ', 'SANTOS ', 'OLIVEIRA ', 'SOUZA ', 'PEREIRA '), seq), LPAD(seq, 11, '0'), "
                       "'CAMPINAS', 'SP' FROM seq_1_to_50000"),
        QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco, PrecoCusto, CodigoFuncionario, Data, Codigocliente, "
                       "CodigoGrupo, Total, fechada) SELECT 1 + seq DIV 4, 1 + seq % 200000, 1 + seq % 3, 10 + seq % 500, 5 + seq % 300, "
                       "1 + seq % 5, CURDATE() - INTERVAL (seq % 365) DAY, 1 + seq % 50000, 1 + seq % 7, (1 + seq % 3) * (10 + seq % 500), 'S' "
                       "FROM seq_1_to_1000000"),
        QStringLiteral("INSERT INTO receber (Nome, CodigoCliente, DataEmissao, DataVenc, DataQuitacao, Valor, Total) "
                       "SELECT CONCAT('CLIENTE ', seq % 50000), 1 + seq % 50000, CURDATE() - INTERVAL (seq % 400) DAY, "
                       "CURDATE() + INTERVAL (seq % 90) DAY, IF(seq % 3 = 0, CURDATE() - INTERVAL (seq % 30) DAY, NULL), "
                       "50 + seq % 700, 50 + seq % 700 FROM seq_1_to_300000"),
        QStringLiteral("INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao, Hora) "
                       "SELECT seq, CONCAT('VENDA ', seq), CURDATE(), IF(seq % 5 = 0, 0, 10 + seq % 300), IF(seq % 5 = 0, 5 + seq % 50, 0), "
                       "IF(seq % 5 = 0, 'D', 'V'), ELT(1 + seq % 3, 'A VISTA', 'CARTAO', 'PIX'), '10:00' FROM seq_1_to_3000"),
        QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome, valor, diavenc, codigogerencial, gerencial) "
                       "SELECT seq, CONCAT('FORNECEDOR ', seq), IF(seq % 10 = 0, 100 + seq, 0), IF(seq % 10 = 0, 1 + seq % 28, ''), 2, 'DESPESAS' "
                       "FROM seq_1_to_2000"),
        QStringLiteral("ANALYZE TABLE produto, cliente, itenssaida, receber, caixa, fornecedor"),
    };
    for (const QString &s : statements)
        m.execute(s);
    std::printf("==> large store built in %.1f s\n", t.elapsed() / 1000.0);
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

void searchIn(ui::SearchBox *box, const QString &text, const std::function<void()> &search)
{
    box->edit->setText(text);
    search();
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

    data::Connection server(QStringLiteral("benchserver"), settings({}));
    server.open();
    const bool exists = server.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :n"),
                                      {{QStringLiteral("n"), kMain}}).toInt() > 0;
    if (!exists || !keep)
        build(server);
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
    loja.execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES (CURDATE())"));
    double ms = timeRuns({}, [] {
        TDM dm;
        DM = &dm;
        dm.create();
        TfrmPrincipal principal;
        principal.create();
        TfrmLogin login;
        login.show();
        QCoreApplication::processEvents();
        DM = nullptr;
    });
    printResult("start to login window", ms, 0, 1000, 0);

    TDM dm;
    DM = &dm;
    dm.create();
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
    const QString columns = QStringLiteral("controle, Referencia, CodigoProduto, Descricao, Quantidade, Preco, PrecoVenda");
    ms = timeRuns({}, [&consulta] { searchIn(child<ui::SearchBox>(&consulta, "grpPesquisa"), QStringLiteral("123456"), [&] { consulta.porCodigo(); }); });
    printResult("consultation: code search", ms,
           clientRuns(QStringLiteral("SELECT %1 FROM PRODUTO WHERE Codigoproduto = 123456 ORDER BY CODIGOPRODUTO, controle LIMIT 201").arg(columns)),
           100, 1.3, consulta.qryProduto.recordCount());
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
        ms = timeRuns({}, [&consulta, typed] { searchIn(child<ui::SearchBox>(&consulta, "grpPesquisa"), typed, [&] { consulta.porDescricao(); }); });
        printResult(s.name, ms,
               clientRuns(QStringLiteral("SELECT %1 FROM PRODUTO WHERE descricao LIKE '%2%' ORDER BY DESCRICAO, controle LIMIT 201")
                              .arg(columns, typed)),
               100, 1.3, consulta.qryProduto.recordCount());
    }

    // The 70,000 matches read to the last row (Ctrl+End), then closed by the next search.
    {
        QElapsedTimer t;
        t.start();
        consulta.qryProduto.last();
        QCoreApplication::processEvents();
        printResult("consultation: 70,000 matches to the last row", t.nsecsElapsed() / 1e6, 0, 0, 0, consulta.qryProduto.recordCount());
        t.restart();
        consulta.qryProduto.close();
        printResult("consultation: closing the 70,000 rows", t.nsecsElapsed() / 1e6, 0, 100, 0);
    }

    // The product register opened (its whole list, first page) and a search.
    ms = timeRuns({}, [] {
        TfrmProduto cadastro;
        cadastro.show();
        QCoreApplication::processEvents();
    });
    printResult("product register opened", ms,
           clientRuns(QStringLiteral("SELECT * FROM PRODUTO Where ((Tipoproduto = 'F') or (Tipoproduto = 'A')) LIMIT 201")), 100, 1.3);
    TfrmProduto cadastro;
    cadastro.show();
    QCoreApplication::processEvents();
    ms = timeRuns({}, [&cadastro] { searchIn(child<ui::SearchBox>(&cadastro, "grpPesquisa"), QStringLiteral("ARMACAO"), [&] { cadastro.porDescricao(); }); });
    printResult("product register: description search", ms,
           clientRuns(QStringLiteral("SELECT * FROM PRODUTO WHERE ((Tipoproduto = 'F') or (Tipoproduto = 'A')) and DESCRICAO LIKE "
                                     "'%ARMACAO%' ORDER BY DESCRICAO, controle LIMIT 201")),
           100, 1.3, cadastro.tbProduto.recordCount());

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
        printResult("type-ahead search: 7 keystrokes to ~12,000 matches", ms, 0, 150, 0, busca.qryProduto.recordCount());
    }

    // The client register: a name-prefix search over the 50,000 clients (its
    // first screen), then the histories of the client the user stops on.
    TfrmCliente clientes;
    clientes.show();
    QCoreApplication::processEvents();
    ms = timeRuns({}, [&clientes] { searchIn(child<ui::SearchBox>(&clientes, "grpPesquisa"), QStringLiteral("CLIENTE SILVA"), [&] { clientes.porNome(); }); });
    printResult("client register: name prefix ~10,000 matches", ms,
           clientRuns(QStringLiteral("SELECT * FROM CLIENTE WHERE NOME LIKE 'CLIENTE SILVA%' ORDER BY NOME, Contador LIMIT 201")), 100, 1.3,
           clientes.tbCliente.recordCount());
    {
        clientes.tbCliente.moveTo(100);
        QElapsedTimer t;
        t.start();
        clientes.qryReceber.refresh();
        clientes.qryItens.refresh();
        printResult("client register: histories of one client", t.nsecsElapsed() / 1e6, 0, 100, 0,
               clientes.qryReceber.recordCount() + clientes.qryItens.recordCount());
    }

    // Closing a quote of 50 items in 12 instalments on the large store.
    {
        data::Connection &c = DM->MyConnection1;
        c.execute(QStringLiteral("INSERT INTO parcela (Descparcela, Quantidade, Entrada, Aplicacao) VALUES ('BENCH 12X', 12, 'N', 'CREDIARIO')"));
        const QVariant parcela = c.scalar(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela"));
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
        printResult("quote closing: 50 items, 12 instalments", closeMs, 0, 200, 0,
               c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoNota = :n"), {{QStringLiteral("n"), QString::number(notas.last())}})
                   .toInt());
    }

    // The cash closing of a day with 2,000 movements, its printout built.
    {
        data::Connection &c = DM->MyConnection1;
        const QDate dia = QDate::currentDate().addDays(400);
        c.execute(QStringLiteral("INSERT INTO caixa (CodigoNota, Descricao, Data, Credito, Debito, troco, especie, es, Hora, NfCancelada, turno) "
                                 "SELECT seq, CONCAT('VENDA ', seq), :dia, IF(seq % 10 = 0, 0, 10 + seq % 90), IF(seq % 10 = 0, 5, 0), "
                                 "IF(seq % 7 = 0, 2, 0), ELT(1 + seq % 5, 'DINHEIRO', 'CARTAO DEBITO', 'CARTAO CREDITO', 'CHEQUE', 'Crediario'), "
                                 "IF(seq % 10 = 0, 'S', 'E'), CONCAT(LPAD(8 + seq % 10, 2, '0'), ':', LPAD(seq % 60, 2, '0')), 'N', 1 "
                                 "FROM seq_1_to_2000"),
                  {{QStringLiteral("dia"), dia}});
        int linhasImpressas = 0;
        const double ms = timeRuns({}, [&c, dia, &linhasImpressas] {
            const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, dia, 1);
            const TotaisCaixa totais = TotaisDoCaixa(linhas, DescontosDoTurno(c, dia, 1));
            const textprint::TextDocument d = MontaCaixaDiario({QStringLiteral("LOJA"), QStringLiteral("CAIXA"), dia, dia, QStringLiteral("18:00")},
                                                               linhas, totais, SecoesDoCaixa(c, dia, 1, OpcoesCaixa{}));
            linhasImpressas = d.linesPerPage();
        });
        printResult("cash closing: 2,000 movements with the printout", ms, 0, 1000, 0, linhasImpressas);
    }

    // Reports that read the whole product table or a month of sale items, laid out.
    {
        QElapsedTimer t;
        t.start();
        const report::Document custo = TRptRelatorioZeradoCusto(DM->MyConnection1, DM->nomeLoja());
        printResult("costed stock report: every product", t.nsecsElapsed() / 1e6, 0, 15000, 0, int(custo.pages.size()), 600);
        t.restart();
        const QDate hoje = QDate::currentDate();
        const report::Document funcionario = TRptVendaSinteticoFunc(DM->MyConnection1, 1, QStringLiteral("FUNCIONARIO"),
                                                                    {hoje.addDays(-30), hoje}, false, QString(), DM->nomeLoja());
        printResult("employee sales of a month (work table)", t.nsecsElapsed() / 1e6, 0, 5000, 0, int(funcionario.pages.size()), 600);
        t.restart();
        const report::Document subGrupo = TRptVendaSubGrupo(DM->MyConnection1, 1, {hoje.addDays(-30), hoje}, QString(), DM->nomeLoja(),
                                                            QDateTime::currentDateTime());
        printResult("subgroup sales of a month", t.nsecsElapsed() / 1e6, 0, 5000, 0, int(subGrupo.pages.size()), 600);
    }

    // The store's profitability of a year: its first preview page against the raw aggregate of the same year.
    {
        // What the reports above freed goes back to the system first: the
        // resident size printed is what this report holds.
        malloc_trim(0);
        data::Connection &c = DM->MyConnection1;
        c.execute(QStringLiteral("UPDATE itenssaida SET NFCancelada = 'N' WHERE NFCancelada IS NULL"));
        c.execute(QStringLiteral("ALTER TABLE itenssaida ADD KEY IF NOT EXISTS ix_data_nota (Data, Codigonota)")); // a store built earlier
        const QDate hoje = QDate::currentDate();
        OpcoesRentabilidade o;
        o.periodo = {hoje.addDays(-365), hoje};
        // The report's own aggregate statement through the client, dates written in.
        QString resumo = ResumoDaRentabilidade(o, QString());
        resumo.replace(QStringLiteral(":DataI"), o.periodo.inicial.toString(QStringLiteral("''yyyy-MM-dd''")))
            .replace(QStringLiteral(":DataF"), o.periodo.final.toString(QStringLiteral("''yyyy-MM-dd''")));
        const double agregado = clientRuns(resumo);
        QElapsedTimer t;
        t.start();
        const std::shared_ptr<report::PagedDocument> d =
            RelatorioDeRentabilidade(c, DM->MyLoja, o, QString(), DM->nomeLoja(), QDateTime::currentDateTime());
        d->ensurePages(1);
        printResult("store profitability of a year: first page", t.nsecsElapsed() / 1e6, agregado, 0, 1.5, d->completePages(), 400);
    }

    for (const ScriptedMessages::Message &m : std::as_const(messages.shown))
        std::printf("message shown: %s\n", qPrintable(m.text));
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    frmGeral = nullptr;
    DM = nullptr;
    return g_failed == 0 ? 0 : 1;
}

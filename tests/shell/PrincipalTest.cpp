/*
 * Drives the main window and the exit window with a fixed clock, a stubbed idle-seconds provider,
 * fake sibling programs whose runs are logged, and the fixture's recorder of dialogs and messages.
 * newWindow replaces the window's abreSair and encerraPrograma hooks with counters, so closing
 * into the exit window or ending the program is counted instead of happening. create runs the
 * start-up sequence, and the tests inspect its daily work in both databases: day mark, start
 * record, tax-table import, recurring payables and the open-register check. Other tests cover the
 * launcher, permission gating of commands, the idle countdown and the exit window's greeting and
 * buttons.
 */
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/UsuarioAtual.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "platform/system/IdleTime.h"
#include "finance/ContasFixas.h"
#include "platform/core/Errors.h"
#include "common/Launcher.h"
#include "shell/uPrincipal.h"
#include "shell/uSair.h"
#include "tests/support/HubFixture.h"
#include "finance/RegistraJanelas.h"
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QEventLoop>
#include <QTest>
#include <QToolButton>

namespace {

class PrincipalTest : public HubFixture
{
protected:
    // Registers the finance windows before any start-up so the cash-closing window can open. It
    // then clears the day's records, so each test begins as the first start of the day, and
    // installs the import program that create launches.
    void SetUp() override
    {
        HubFixture::SetUp();
        RegistraJanelasFinanceiro(); // the start-up's cash closing
        resetDay();
        addSibling(QStringLiteral("ImportaIbpt.exe"));
    }
    void TearDown() override
    {
        // The window goes first, while the fixture members its hooks capture still exist. The idle
        // provider is then reset so later tests do not see a stub.
        window.reset();
        sys::setIdleSecondsProvider(nullptr);
        HubFixture::TearDown();
    }
    // No start recorded, no register open, recurring payables of this month not generated.
    void resetDay()
    {
        db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
        db->store().execute(QStringLiteral("DELETE FROM numerocaixaloja"));
        // Deletes this month's generated marks, from the first of the current month on, so the
        // start-up sees the month's recurring payables as not yet generated.
        db->store().execute(QStringLiteral("DELETE FROM lancapagarfixa WHERE data >= :d"),
                            {{QStringLiteral("d"), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)}});
        db->main().execute(QStringLiteral("DELETE FROM pagar WHERE tipo = 'FIXA'"));
        // Open registers are removed so the start-up cash check finds nothing to report unless a
        // test inserts one.
        db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE DataFechamento IS NULL"));
    }
    TfrmPrincipal &newWindow()
    {
        // Each call destroys the previous window before installing counting hooks on the new one.
        window = std::make_unique<TfrmPrincipal>();
        window->abreSair = [this] { ++exits; };
        window->encerraPrograma = [this] { ++endings; };
        return *window;
    }
    int count(data::Connection &c, const QString &sql) { return c.scalar(sql).toInt(); }

    std::unique_ptr<TfrmPrincipal> window;
    int exits = 0;
    int endings = 0;
};

TEST_F(PrincipalTest, FirstStartOfTheDayDoesTheDailyWorkOnce)
{
    TfrmPrincipal &w = newWindow();
    // create runs the whole start-up sequence.
    w.create();
    EXPECT_TRUE(messages->shown.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("LOJA OTICA E FOTO VISAO CLARA"));
    EXPECT_EQ(child<QLabel>(&w, "lblVersao")->text(), QStringLiteral("QOX SISTEMAS - LOJA VERSÃO 27-01-2024 / 19:30"));
    EXPECT_EQ(child<QLabel>(&w, "lblLoja")->text(), QStringLiteral("OTICA E FOTO VISAO CLARA"));
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM trabalhos WHERE data = CURDATE() AND situacao = 'S'")), 1);
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM numerocaixaloja")), 1);
    // The import program ran once, given a single argument.
    EXPECT_EQ(siblingRuns(QStringLiteral("ImportaIbpt.exe")), QStringList{QStringLiteral("QOXsistemas")});
    // One recurring payable is written, and the month is marked as generated on its first day.
    EXPECT_EQ(count(db->main(), QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")), 1);
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM lancapagarfixa WHERE data = DATE_FORMAT(CURDATE(), '%Y-%m-01')")), 1);
    EXPECT_EQ(w.diaSemana(), TfrmPrincipal::nomeDiaSemana(QDate::currentDate()));

    // A second start the same day only records the start.
    newWindow().create();
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM trabalhos")), 1);
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM numerocaixaloja")), 2);
    EXPECT_EQ(siblingRuns(QStringLiteral("ImportaIbpt.exe")).size(), 1);
    EXPECT_EQ(count(db->main(), QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")), 1);
}

TEST_F(PrincipalTest, StockClosingOnlyWithTransferiAndMissingSiblingsStopTheSteps)
{
    addSibling(QStringLiteral("Fechamento.exe"));
    newWindow().create();
    EXPECT_TRUE(siblingRuns(QStringLiteral("Fechamento.exe")).isEmpty()); // TRANSFERI "N"

    // resetDay is needed between starts. Otherwise the next create would find the day already
    // claimed and skip the daily work, closing program included.
    resetDay();
    // Only with TRANSFERI=S does create run the stock closing program.
    configure(QStringLiteral("TRANSFERI=S"));
    newWindow().create();
    EXPECT_EQ(siblingRuns(QStringLiteral("Fechamento.exe")), QStringList{QStringLiteral("QOXsistemas")});

    resetDay();
    // Removing the import program makes its launch fail. The error is shown once, and the start-up
    // still continues, as the checks below show.
    QFile::remove(folderPath() + QStringLiteral("/ImportaIbpt.exe"));
    newWindow().create();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("ERRO"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Atualização Tabela Ipbt não instalado"));
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Error);
    // The day's work goes on without the program: the month's payables are written.
    EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM trabalhos")), 1);
    EXPECT_GT(count(db->main(), QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")), 0);
}

TEST_F(PrincipalTest, OpenRegisterOfTheShiftIsReported)
{
    struct Case
    {
        QTime now;
        int shift;        // turno of the open register
        int daysAgo;      // its opening date
        bool reported;
    };
    // A register open since before today is reported only when its shift is the one the current
    // time falls in. With the shift table restored at the end of the shift test, 10:00 falls in
    // shift 1 and 14:30 in shift 2.
    const Case cases[] = {
        {QTime(10, 0), 1, 1, true},   // morning shift, opened yesterday
        {QTime(10, 0), 1, 5, true},   // or earlier
        {QTime(10, 0), 2, 1, false},  // another shift
        {QTime(10, 0), 1, 0, false},  // opened today: not reported
        {QTime(14, 30), 2, 1, true},
    };
    for (const Case &c : cases) {
        resetDay();
        db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, turno) VALUES ('001', :d, :t)"),
                           {{QStringLiteral("d"), QDate::currentDate().addDays(-c.daysAgo)}, {QStringLiteral("t"), c.shift}});
        // The insert above uses the real current date, and the fixed clock keeps that same date.
        // The clock lives only until the end of this iteration.
        sys::FixedClock clock(QDateTime(QDate::currentDate(), c.now));
        messages->shown.clear();
        exits = 0;
        TfrmPrincipal &w = newWindow();
        w.create();
        // horaInicio is the fixed clock's time formatted as HH:mm.
        EXPECT_EQ(w.horaInicio(), c.now.toString(QStringLiteral("HH:mm")));
        if (c.reported) {
            ASSERT_EQ(messages->shown.size(), 1);
            EXPECT_EQ(messages->shown.first().title, QStringLiteral("Qox Sistemas, Atenção !!!"));
            EXPECT_EQ(messages->shown.first().text, QStringLiteral("O Caixa não foi Fechado  !!!"));
            EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
            EXPECT_EQ(exits, 1); // the main window closed into the exit window
            // Reporting stops the start-up before the day mark is written, so trabalhos stays
            // empty.
            EXPECT_EQ(count(db->store(), QStringLiteral("SELECT COUNT(*) FROM trabalhos")), 0);
        } else {
            EXPECT_TRUE(messages->shown.isEmpty()) << qPrintable(messages->texts().join(" | "));
            EXPECT_EQ(exits, 0);
        }
    }
}

TEST_F(PrincipalTest, YesterdaysOpenRegisterIsClosedAtStartUpAndTheNextStartGoesOn)
{
    db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa WHERE DataFechamento IS NULL"));
    // A register open since yesterday in shift 1, with a known Controle so its closing user can be
    // read back.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, UsuarioCaixa, turno) VALUES "
                                      "(9100, '001', :d, 'CAIXA1', 1)"),
                       {{QStringLiteral("d"), QDate::currentDate().addDays(-1)}});
    sys::FixedClock clock(QDateTime(QDate::currentDate(), QTime(10, 0)));
    // Handlers answer modal dialogs by class name. The text preview is accepted, and the
    // cash-closing dialog is closed by clicking its button. The recorder lists the dialogs in the
    // order they opened.
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    messages->handlers.insert(QStringLiteral("TFechamentoCaixa"), [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btnFechamento"))->click();
        return d.result();
    });
    newWindow().create();
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TFechamentoCaixa"), QStringLiteral("TextPreviewDialog")}));
    EXPECT_EQ(exits, 1);
    // The closing records the register's own user as the closing user.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT UsuarioFechamento FROM abrefechacaixa WHERE Controle = 9100")).toString(),
              QStringLiteral("CAIXA1"));
    // The next start finds nothing open and goes on to the day's work.
    messages->shown.clear();
    exits = 0;
    // On the next start the register is already closed, so nothing is reported and the exit hook
    // stays at zero.
    newWindow().create();
    EXPECT_TRUE(messages->shown.isEmpty()) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(exits, 0);
}

TEST_F(PrincipalTest, WithoutAMatchingShiftOnlyShiftZeroCounts)
{
    // Adds a shift with unreadable times and squeezes every other shift into the last minutes of
    // the day, so 10:00 matches no shift. The register with turno 0 must still be reported.
    db->main().execute(QStringLiteral("INSERT INTO turno (controle, descricao, horaabertura, horafechamento) VALUES (9, 'ERRADO', '8h', '9h')"));
    db->main().execute(QStringLiteral("UPDATE turno SET horaabertura = '23:58', horafechamento = '23:59' WHERE controle <> 9"));
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, turno) VALUES ('001', :d, 0)"),
                       {{QStringLiteral("d"), QDate::currentDate().addDays(-1)}});
    sys::FixedClock clock(QDateTime(QDate::currentDate(), QTime(10, 0)));
    newWindow().create();
    // The shift rows persist beyond this test, so they are put back afterwards. ELT picks each
    // controle's opening and closing times by position.
    db->main().execute(QStringLiteral("DELETE FROM turno WHERE controle = 9"));
    db->main().execute(QStringLiteral("UPDATE turno SET horaabertura = ELT(controle, '00:00', '13:00', '19:00'), "
                                      "horafechamento = ELT(controle, '12:59', '18:59', '23:59')"));
    // Exactly one message is shown: the open-register warning.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("O Caixa não foi Fechado  !!!")});
}

TEST_F(PrincipalTest, RecurringPayables)
{
    struct Case
    {
        QDate month;
        const char *valor;
        const char *diavenc;
        QDate due; // invalid: no payable
    };
    // The due day is clamped to the month's last day. Day 31 in a 30-day month gives the 30th, day
    // 30 in a leap February gives the 29th, and day 29 in a common February gives the 28th. A zero
    // value or an empty due day writes no payable, yet the month is still marked as generated, as
    // the count check below requires.
    const Case cases[] = {
        {QDate(2031, 4, 1), "350.5", "10", QDate(2031, 4, 10)},
        {QDate(2031, 4, 1), "350.5", "31", QDate(2031, 4, 30)}, // the month's last day
        {QDate(2032, 2, 1), "99", "30", QDate(2032, 2, 29)},
        {QDate(2031, 2, 1), "99", "29", QDate(2031, 2, 28)},
        {QDate(2031, 5, 1), "0", "10", QDate()},
        {QDate(2031, 6, 1), "120", "", QDate()},
    };
    for (const Case &c : cases) {
        // Supplier 5 carries the recurring value and due day. Each case rewrites them and clears
        // both the month's mark and the FIXA payables, so GeraContasFixas runs fresh.
        db->main().execute(QStringLiteral("UPDATE fornecedor SET valor = :v, diavenc = :d WHERE CodigoFornecedor = 5"),
                           {{QStringLiteral("v"), QString::fromLatin1(c.valor).toDouble()},
                            {QStringLiteral("d"), QLatin1String(c.diavenc)}});
        db->store().execute(QStringLiteral("DELETE FROM lancapagarfixa WHERE data = :m"), {{QStringLiteral("m"), c.month}});
        db->main().execute(QStringLiteral("DELETE FROM pagar WHERE tipo = 'FIXA'"));
        // Returns how many payables were written for the month.
        const int written = GeraContasFixas(db->main(), db->store(), c.month, QStringLiteral("CAIXA01-loja"));
        EXPECT_EQ(written, c.due.isValid() ? 1 : 0) << c.diavenc;
        EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM lancapagarfixa WHERE data = :m"),
                                     {{QStringLiteral("m"), c.month}}).toInt(), 1);
        if (!c.due.isValid())
            continue;
        QSqlQuery q = db->main().execute(QStringLiteral(
            "SELECT Controle, Nota, Datavenc, Dataemissao, Valor, codigotipo, tipo, parcelas, condicao, Obs, pago, Nome, "
            "nomefornecedor, gerencial, gerenial, codigogerencial, Codigofilial, filial, nomefilial, horalanc "
            "FROM pagar WHERE tipo = 'FIXA'"));
        ASSERT_TRUE(q.next());
        // The note is the payable's own Controle followed by "/1", matching the single instalment
        // in parcelas.
        EXPECT_EQ(q.value(1).toString(), q.value(0).toString() + QStringLiteral("/1"));
        EXPECT_EQ(q.value(2).toDate(), c.due);
        // The issue date is the month's first day passed in.
        EXPECT_EQ(q.value(3).toDate(), c.month);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), QString::fromLatin1(c.valor).toDouble());
        EXPECT_EQ(q.value(5).toInt(), 2);
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toString(), QStringLiteral("1ª PARCELA"));
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("LANÇAMENTO AUTOMATICO"));
        EXPECT_EQ(q.value(10).toString(), QStringLiteral("N"));
        EXPECT_EQ(q.value(11).toString(), QStringLiteral("IMOBILIARIA PARQUE CAMPINAS LTDA"));
        // The supplier name is copied into both name columns.
        EXPECT_EQ(q.value(12).toString(), q.value(11).toString());
        EXPECT_EQ(q.value(13).toString(), QStringLiteral("ALUGUEL"));
        EXPECT_EQ(q.value(14).toString(), QStringLiteral("ALUGUEL"));
        EXPECT_EQ(q.value(15).toInt(), 2);
        EXPECT_EQ(q.value(16).toInt(), 1);
        EXPECT_EQ(q.value(17).toString(), QStringLiteral("LOJA CENTRO"));
        EXPECT_FALSE(q.value(19).toString().isEmpty());
        EXPECT_FALSE(q.next());
    }
    // A month already generated is left alone.
    EXPECT_EQ(GeraContasFixas(db->main(), db->store(), cases[0].month, QStringLiteral("CAIXA01-loja")), 0);

    // A due day that cannot be read writes nothing and leaves the month open.
    db->main().execute(QStringLiteral("UPDATE fornecedor SET valor = 10, diavenc = 'XX' WHERE CodigoFornecedor = 5"));
    db->main().execute(QStringLiteral("UPDATE fornecedor SET valor = 20, diavenc = '05' WHERE CodigoFornecedor = 1"));
    db->main().execute(QStringLiteral("DELETE FROM pagar WHERE tipo = 'FIXA'"));
    // Supplier 1 has a valid due day but supplier 5's cannot be parsed. GeraContasFixas throws
    // RuleError, and neither a payable nor the month mark remains afterwards, so a failing
    // supplier leaves no partial writes.
    EXPECT_THROW(GeraContasFixas(db->main(), db->store(), QDate(2031, 9, 1), QStringLiteral("CAIXA01-loja")), RuleError);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE tipo = 'FIXA'")).toInt(), 0);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM lancapagarfixa WHERE data = '2031-09-01'")).toInt(), 0);
    // Puts both suppliers back to values that give no payable for supplier 1 and the 1850 payable
    // on day 10 for supplier 5.
    db->main().execute(QStringLiteral("UPDATE fornecedor SET valor = 0, diavenc = '' WHERE CodigoFornecedor = 1"));
    db->main().execute(QStringLiteral("UPDATE fornecedor SET valor = 1850, diavenc = '10' WHERE CodigoFornecedor = 5"));
}

TEST_F(PrincipalTest, LauncherParameterLineMissingProgramAndWaiting)
{
    addSibling(QStringLiteral("CadastroCliente.exe"));
    // Executa runs the sibling with the user name after the fixed first argument and returns true.
    EXPECT_TRUE(Executa(QStringLiteral("CadastroCliente.exe"), QStringLiteral("GERENTE"), QStringLiteral("Cadastro de Cliente")));
    EXPECT_EQ(siblingRuns(QStringLiteral("CadastroCliente.exe")), QStringList{QStringLiteral("QOXsistemas GERENTE")});

    // A missing program shows "<caption> não instalado" and throws SilentAbort, so callers stop
    // without showing a second message.
    EXPECT_THROW(Executa(QStringLiteral("CadastroPagar.exe"), QStringLiteral("GERENTE"), QStringLiteral("Contas a Pagar")),
                 SilentAbort);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("ERRO"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Contas a Pagar não instalado"));

    // A sibling that runs for a while: the user interface keeps working meanwhile.
    addSibling(QStringLiteral("CadastroCaixa.exe"), QStringLiteral("sleep 1"));
    // While a one-second sibling runs, the 50 ms timer must fire at least five times. This shows
    // that Executa keeps the event loop turning while it waits.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    EXPECT_TRUE(Executa(QStringLiteral("CadastroCaixa.exe"), QStringLiteral("CAIXA"), QStringLiteral("Caixa")));
    EXPECT_GE(ticks, 5);
}

TEST_F(PrincipalTest, IdleLabelsAndTheHourWithoutInput)
{
    TfrmPrincipal &w = newWindow();
    // The idle timer is stopped so only the explicit verificaOcioso calls update the labels.
    child<QTimer>(&w, "tmrOcioso")->stop();
    int idle = 3599;
    sys::setIdleSecondsProvider([&idle] { return idle; });
    w.verificaOcioso();
    EXPECT_EQ(child<QLabel>(&w, "lblInativo")->text(), QStringLiteral("Máquina inativa por 3599 segundos"));
    EXPECT_EQ(child<QLabel>(&w, "lblTempoEstimado")->text(), QStringLiteral("Tempo Estimado 1 horas minutos para Fechar o Sistema"));
    // At 3599 idle seconds the remaining count is 1. At 3600 it reaches 0 and the window closes
    // into the exit window.
    EXPECT_EQ(child<QLabel>(&w, "lblTempoRestante")->text(), QStringLiteral("Tempo Restante 1"));
    EXPECT_EQ(exits, 0);
    idle = 3600;
    w.verificaOcioso();
    EXPECT_EQ(child<QLabel>(&w, "lblTempoRestante")->text(), QStringLiteral("Tempo Restante 0"));
    // qWaitFor allows the exit hook to run after verificaOcioso has returned.
    EXPECT_TRUE(QTest::qWaitFor([this] { return exits == 1; }));
    EXPECT_FALSE(child<QLabel>(&w, "imgPainel")->isVisible());
}

TEST_F(PrincipalTest, TheIdleCountGoesOnWhileTheExitWindowIsOpen)
{
    TfrmPrincipal &w = newWindow();
    int idle = 3600;
    sys::setIdleSecondsProvider([&idle] { return idle; });
    QString shownWhileOpen;
    // This hook runs a nested event loop for 400 ms, as a modal exit window would, and lowers the
    // idle time meanwhile. The label read afterwards shows that the idle timer kept updating
    // during the loop.
    w.abreSair = [&] {
        ++exits;
        idle = 5; // the user moves the mouse while the exit window is open
        QEventLoop modal;
        QTimer::singleShot(400, &modal, &QEventLoop::quit);
        modal.exec();
        shownWhileOpen = child<QLabel>(&w, "lblInativo")->text();
    };
    // A 20 ms interval lets the 3600-second idle value trigger the exit quickly.
    child<QTimer>(&w, "tmrOcioso")->setInterval(20);
    child<QTimer>(&w, "tmrOcioso")->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownWhileOpen.isEmpty(); }, 3000));
    EXPECT_EQ(shownWhileOpen, QStringLiteral("Máquina inativa por 5 segundos"));
    // Exits stays at one: once idle drops to 5, the one-hour limit is no longer reached.
    EXPECT_EQ(exits, 1);
    sys::setIdleSecondsProvider(nullptr);
}

TEST_F(PrincipalTest, TheExitWindowIsCentredAndTheStripCannotBeHidden)
{
    TfrmPrincipal &w = newWindow();
    // createPopupMenu returns null, so no context menu offers to hide the toolbar strip.
    EXPECT_EQ(w.createPopupMenu(), nullptr);
    TfrmSair sair(&w); // the main window not shown, as at the start-up cash check
    sair.encerraPrograma = nullptr;
    sair.show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // With its parent never shown, the exit window centres on the primary screen's available area,
    // within two pixels.
    EXPECT_LE((sair.frameGeometry().center() - screenCentre).manhattanLength(), 2);
    // reject ends the program through this hook, as the Escape check in the exit-command test
    // shows, so a no-op is set first.
    sair.encerraPrograma = [] {};
    sair.reject();
}

TEST_F(PrincipalTest, EveryCommandChecksItsPermissionFirst)
{
    // Group and position of each permission-checked command.
    const QList<std::tuple<const char *, const char *, int>> expected = {
        {"mnuCadastroCliente", "CLI", 1},   {"btnCliente", "CLI", 1},          {"mnuCadastroFuncionario", "FUN", 1},
        {"mnuCadastroFilial", "FIL", 1},    {"mnuCadastroFornecedor", "FOR_", 1}, {"btnFornecedor", "FOR_", 1},
        {"mnuProdutoCadastro", "PRO", 1},   {"mnuAliquota", "PRO", 1},         {"btnProdutoGeral", "PRO", 1},
        {"mnuContasReceber", "BAI", 1},     {"btnContasReceber", "BAI", 1},    {"mnuContasPagar", "TSF", 1},
        {"btnPagar", "TSF", 1},             {"mnuCartao", "CMOC", 1},          {"mnuTipoCartao", "TCO", 1},
        {"mnuCondicoes", "CPG", 1},         {"mnuChequeEmpresa", "CHQ", 1},    {"btnCaixa", "CAI", 1},
        {"mnuRelatorios", "ORC", 1},        {"mnuUtilitarios", "UTI", 1},      {"mnuPermissoes", "UTI", 2},
        {"mnuCancelamentoVendas", "UTI", 2}, {"mnuTransferenciaLojas", "UTI", 4}, {"mnuTransferencias", "UTI", 4},
        {"mnuTrocaProdutos", "UTI", 6},
    };
    TfrmPrincipal &w = newWindow();
    int checked = 0;
    // Counts the commands that carry a permission group, so a checked command missing from the
    // table fails the size check.
    for (auto it = w.comandos().cbegin(); it != w.comandos().cend(); ++it)
        checked += it->grupo.isEmpty() ? 0 : 1;
    EXPECT_EQ(checked, expected.size()) << "every checked command is in the table above";
    for (const auto &[name, group, position] : expected) {
        const auto command = w.comandos().value(QLatin1String(name));
        EXPECT_EQ(command.grupo, QLatin1String(group)) << name;
        EXPECT_EQ(command.posicao, position) << name;
        // Refused: the access-denied window and nothing else (no sibling, no message).
        for (const QString &g : kPermissionGroups)
            permissoes::set(g, QStringLiteral("SSSSSSSS"));
        permissoes::set(QLatin1String(group), QString(8, QLatin1Char('S')).replace(position - 1, 1, QLatin1Char('N')));
        messages->dialogs.clear();
        messages->shown.clear();
        EXPECT_FALSE(w.executa(QLatin1String(name))) << name;
        EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")}) << name;
        EXPECT_TRUE(messages->shown.isEmpty()) << name;
    }
}

TEST_F(PrincipalTest, PermissionProgramChecksUtilitiesAgainOnReturn)
{
    addSibling(QStringLiteral("CadastroPermissoes.exe"));
    usuario::setNome(QStringLiteral("CAIXA"));
    // Only the second utilities position is granted. The permissions program may start, but on its
    // return utilities are checked again and refused, so executa returns false after the run.
    permissoes::set(QStringLiteral("UTI"), QStringLiteral("NSNNNNNN"));
    TfrmPrincipal &w = newWindow();
    EXPECT_FALSE(w.executa(QStringLiteral("mnuPermissoes")));
    EXPECT_EQ(siblingRuns(QStringLiteral("CadastroPermissoes.exe")), QStringList{QStringLiteral("QOXsistemas CAIXA")});
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")});
}

TEST_F(PrincipalTest, AWindowNotRegisteredIsAFaultShownAndOthersOpen)
{
    TfrmPrincipal &w = newWindow();
    for (const QString &g : kPermissionGroups)
        permissoes::set(g, QStringLiteral("SSSSSSSS"));
    // No window is registered for the filial command, so executa shows a fault text and opens no
    // dialog.
    EXPECT_FALSE(w.executa(QStringLiteral("mnuCadastroFilial")));
    EXPECT_TRUE(messages->dialogs.isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Janela não registrada: TFrmFilial")});
    messages->shown.clear();
    int opened = 0;
    // Registering a factory lets the command open it. The factory is removed afterwards because
    // the registry outlives this test.
    janelas::registerWindow(QStringLiteral("TFrmL_ProdutoP"), [&opened] { ++opened; });
    EXPECT_TRUE(w.executa(QStringLiteral("mnuConsultaProdutos")));
    EXPECT_EQ(opened, 1);
    janelas::unregisterWindow(QStringLiteral("TFrmL_ProdutoP"));
    // About and calendar open as dialogs that the recorder lists by class name.
    EXPECT_TRUE(w.executa(QStringLiteral("mnuSobre")));
    EXPECT_TRUE(w.executa(QStringLiteral("mnuCalendario")));
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TFrmSobre"), QStringLiteral("TFrmCalendario")}));
    // The status-bar item is checkable and starts checked; triggering it toggles the state.
    QAction *status = w.item(QStringLiteral("mnuBarraStatus"));
    EXPECT_TRUE(status->isChecked());
    status->trigger();
    EXPECT_FALSE(status->isChecked());
    // The store-transfer item and the hidden-reports menu are not visible, but their commands stay
    // reachable through executa.
    EXPECT_FALSE(w.item(QStringLiteral("mnuTransferenciaLojas"))->isVisible());
    EXPECT_FALSE(w.findChild<QMenu *>(QStringLiteral("mnuRelatoriosOcultos"))->menuAction()->isVisible());
    int dailyCash = 0; // the hidden daily cash item still works from code
    janelas::registerWindow(QStringLiteral("TRptCaixaNovo"), [&dailyCash] { ++dailyCash; });
    EXPECT_TRUE(w.executa(QStringLiteral("mnuCaixaDiario")));
    EXPECT_EQ(dailyCash, 1);
    janelas::unregisterWindow(QStringLiteral("TRptCaixaNovo"));
}

TEST_F(PrincipalTest, DashboardButton)
{
    int opened = 0;
    janelas::registerWindow(QStringLiteral("TFrmDascbord"), [&opened] { ++opened; });
    TfrmPrincipal &w = newWindow();
    // For the GERENTE user the dashboard opens. For CAIXA it shows a no-access warning and opens
    // nothing.
    usuario::setNome(QStringLiteral("GERENTE"));
    w.botao(QStringLiteral("btnDashboard"))->click();
    EXPECT_EQ(opened, 1);
    usuario::setNome(QStringLiteral("CAIXA"));
    w.botao(QStringLiteral("btnDashboard"))->click();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Não tem acesso a este modulo  !!!"));
    janelas::unregisterWindow(QStringLiteral("TFrmDascbord"));
}

TEST(SairTest, GreetingByTimeOfDay)
{
    // Upper bounds are inclusive: 12:00 exactly is still morning and one second later is
    // afternoon, while 18:00 is afternoon and 18:00:01 is night. Before 7:00, saudacao gives an
    // empty text.
    const QList<QPair<QTime, QString>> cases = {
        {QTime(6, 59), QString()},
        {QTime(7, 0), QStringLiteral("Tenha um Bom Dia!")},
        {QTime(12, 0), QStringLiteral("Tenha um Bom Dia!")},
        {QTime(12, 0, 1), QStringLiteral("Tenha uma Boa Tarde!")},
        {QTime(18, 0), QStringLiteral("Tenha uma Boa Tarde!")},
        {QTime(18, 0, 1), QStringLiteral("Tenha uma Boa Noite!")},
        {QTime(23, 59), QStringLiteral("Tenha uma Boa Noite!")},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(TfrmSair::saudacao(time), text) << qPrintable(time.toString());
    // Before 7:00 the line keeps its last text.
    TfrmSair sair;
    sair.encerraPrograma = [] {};
    // At 6:59 the label stays empty. After the evening update, the 3:00 update on the next day
    // sets nothing new, so the night greeting remains.
    sys::FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(6, 59)));
    sair.atualizaSaudacao();
    EXPECT_EQ(sair.findChild<QLabel *>(QStringLiteral("lblSaudacao"))->text(), QString());
    clock.set(QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
    sair.atualizaSaudacao();
    clock.set(QDateTime(QDate(2026, 12, 12), QTime(3, 0)));
    sair.atualizaSaudacao();
    EXPECT_EQ(sair.findChild<QLabel *>(QStringLiteral("lblSaudacao"))->text(), QStringLiteral("Tenha uma Boa Noite!"));
}

TEST_F(PrincipalTest, ExitWindowCommands)
{
    addSibling(QStringLiteral("CadastroBackup.exe"));
    usuario::setNome(QStringLiteral("GERENTE"));
    int ended = 0;
    {
        TfrmSair sair;
        // Counts program endings instead of really ending the program.
        sair.encerraPrograma = [&ended] { ++ended; };
        sair.show();
        EXPECT_EQ(sair.windowTitle(), QStringLiteral("Sistema para Comércio em Geral"));
        EXPECT_EQ(child<QPushButton>(&sair, "btnCopia")->toolTip(), QStringLiteral("Efetua a Copia do Dados do Sistema"));
        EXPECT_EQ(child<QPushButton>(&sair, "btnSairSemBackup")->toolTip(), QStringLiteral("Sair do Sistema sem Fazer Copia dos Dados"));
        // The backup program runs under the current user's name.
        child<QPushButton>(&sair, "btnCopia")->click();
        EXPECT_TRUE(siblingRuns(QStringLiteral("CadastroBackup.exe")).contains(QStringLiteral("QOXsistemas GERENTE")));
        EXPECT_TRUE(sair.isVisible()); // stays open for a second choice
        EXPECT_EQ(ended, 0);
        QTest::keyClick(&sair, Qt::Key_Escape);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(DM->MyConnection1.isOpen()); // Escape does not disconnect
    }
    {
        TfrmSair sair;
        sair.encerraPrograma = [&ended] { ++ended; };
        sair.show();
        // Leaving without backup ends the program and closes both database connections, unlike
        // Escape.
        child<QPushButton>(&sair, "btnSairSemBackup")->click();
        EXPECT_EQ(ended, 2);
        EXPECT_FALSE(DM->MyConnection1.isOpen());
        EXPECT_FALSE(DM->MyLoja.isOpen());
    }
}

} // namespace

/*
 * Drives the sign-in dialog as a user would, through key clicks and button clicks against the test
 * database. The fixture swaps the dashboard window for a counter, counts calls to encerraPrograma,
 * shows the dialog and makes it active so that keys and focus reach its fields. Tests with several
 * cases call SetUp and TearDown themselves for each case, so every case starts from a fresh dialog
 * and fresh counters. Assertions read the dialog's result, its visibility, senhaConfere, the
 * scripted message log and the signed-in user name.
 */
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include "common/UsuarioAtual.h"
#include "signin/Autenticacao.h"
#include "signin/uLogin.h"
#include "tests/support/HubFixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QTest>

namespace {

class LoginTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        dashboards = 0;
        // Whatever opens the dashboard by this name now only bumps a counter, so no real window is
        // built.
        janelas::registerWindow(QStringLiteral("TFrmDascbord"), [this] { ++dashboards; });
        login->encerraPrograma = [this] { ++endings; };
        login->show();
        // Without an active window, key clicks and focus changes would not reach the fields.
        QApplication::setActiveWindow(login.get());
    }
    void TearDown() override
    {
        // The counter's lambda captures this fixture, so it must not stay registered past
        // TearDown.
        janelas::unregisterWindow(QStringLiteral("TFrmDascbord"));
        HubFixture::TearDown();
    }
    static void type(QLineEdit *edit, const QString &text) { DatabaseSuite::type(edit, text, false); }
    QLineEdit *usuario() const { return child<QLineEdit>(login.get(), "edtUsuario"); }
    QLineEdit *senha() const { return child<QLineEdit>(login.get(), "edtSenha"); }
    QPushButton *entrada() const { return child<QPushButton>(login.get(), "btnEntrada"); }
    QPushButton *sair() const { return child<QPushButton>(login.get(), "btnSair"); }
    QLabel *titulo() const { return child<QLabel>(login.get(), "lblTitulo"); }
    // Return in the name box moves the focus to the password box, and Return there submits, as the
    // later tests assert.
    void signIn(const QString &name, const QString &password)
    {
        type(usuario(), name);
        QTest::keyClick(usuario(), Qt::Key_Return);
        type(senha(), password);
        QTest::keyClick(senha(), Qt::Key_Return);
    }
    int dashboards = 0;
    int endings = 0;
};

TEST_F(LoginTest, AConnectionErrorIsShownOnceInPortuguese)
{
    type(usuario(), QStringLiteral("GERENTE"));
    QTest::keyClick(usuario(), Qt::Key_Return);
    type(senha(), QStringLiteral("1234"));
    // The server goes away: the session is killed and reconnecting fails.
    const qint64 session = DM->MyConnection1.sessionId();
    data::ConnectionSettings gone = DM->MyConnection1.settings();
    gone.port = 1;
    DM->MyConnection1.setSettings(gone);
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();
    admin.execute(QStringLiteral("KILL %1").arg(session));
    // A real message box takes the focus from the password box meanwhile.
    messages->onShow = [this](const ScriptedMessages::Message &) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(senha(), &out);
    };
    QTest::keyClick(senha(), Qt::Key_Return);
    // Reset so that later messages send no focus events.
    messages->onShow = nullptr;
    ASSERT_EQ(messages->shown.size(), 1) << messages->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Não foi possível conectar ao servidor de banco de dados."));
    // The driver's own error text, which names the host, is kept as the message detail.
    EXPECT_TRUE(messages->shown.first().detail.contains(QStringLiteral("127.0.0.1"))) << "the driver's text as detail";
}

TEST_F(LoginTest, TitleAndUpperCaseFields)
{
    EXPECT_EQ(titulo()->text(), QStringLiteral("QOX ADMIN - LOJA :OTICA E FOTO VISAO CLARA"));
    EXPECT_TRUE(usuario()->hasFocus());
    // Typed in lower case, the name is shown in upper case.
    type(usuario(), QStringLiteral("gerente"));
    EXPECT_EQ(usuario()->text(), QStringLiteral("GERENTE"));
    QTest::keyClick(usuario(), Qt::Key_Return);
    EXPECT_TRUE(senha()->hasFocus());
    EXPECT_EQ(senha()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginTest, OutcomesOfEntrada)
{
    struct Case
    {
        const char *name;
        const char *password;
        bool accepted;
        QStringList messagesShown;
    };
    const QList<Case> cases = {
        {"gerente", "1234", true, {}},                     // lower case found, typed password capitalised
        {"GERENTE", "9999", false, {}},                    // wrong password: silently stays
        {"NINGUEM", "1234", false, {QStringLiteral("Usuário não Cadastrado")}},
        {"caixa", "4321", true, {}},
    };
    for (const Case &c : cases) {
        // Fresh dialog, counters and messages for each case; TearDown closes the case at the
        // bottom of the loop.
        SetUp();
        type(usuario(), QLatin1String(c.name));
        QTest::keyClick(usuario(), Qt::Key_Return);
        type(senha(), QLatin1String(c.password));
        // Focusing the button first makes the password box lose focus before the click, as a mouse
        // would.
        entrada()->setFocus(); // leaving the password field
        entrada()->click();
        // Accepted means the dialog both returned Accepted and hid itself.
        EXPECT_EQ(login->result() == QDialog::Accepted && !login->isVisible(), c.accepted) << c.name;
        EXPECT_EQ(login->senhaConfere(), c.accepted) << c.name;
        EXPECT_EQ(messages->texts(), c.messagesShown) << c.name;
        // The current user name is set, in upper case, only on success; otherwise it is empty.
        EXPECT_EQ(usuario::nome(), c.accepted ? QString::fromLatin1(c.name).toUpper() : QString()) << c.name;
        if (!c.accepted) {
            // Retries without limit: the right password still gets in.
            senha()->clear();
            type(senha(), QStringLiteral("1234"));
        }
        TearDown();
    }
}

TEST_F(LoginTest, ChangingTheNameClearsThePassword)
{
    type(usuario(), QStringLiteral("GERENTE"));
    QTest::keyClick(usuario(), Qt::Key_Return);
    type(senha(), QStringLiteral("1234"));
    usuario()->setFocus();
    // End leaves the name as it is, so the password survives. Typing X changes the name and must
    // clear it.
    QTest::keyClick(usuario(), Qt::Key_End);
    EXPECT_EQ(senha()->text(), QStringLiteral("1234")); // same name: kept
    QTest::keyClicks(usuario(), QStringLiteral("X"));
    EXPECT_TRUE(senha()->text().isEmpty());
}

TEST_F(LoginTest, EscapeEndsTheProgramAndTheExitButtonLeaves)
{
    // Escape in the name box ends the program through encerraPrograma. The Sair button only
    // rejects and hides the dialog.
    QTest::keyClick(usuario(), Qt::Key_Escape);
    EXPECT_EQ(endings, 1);
    sair()->click();
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(login->senhaConfere());
}

TEST_F(LoginTest, DashboardOpensAfterTheSignInOnlyWhenEverythingAllows)
{
    struct Case
    {
        const char *config;
        const char *inicio;
        const char *grafico;
        bool duplicate;
        const char *password;
        int opened;
    };
    // The first case is the only one that opens the dashboard. Each other case changes exactly one
    // thing: config, start flag, chart flag, a duplicate user row, or a wrong password.
    const Case cases[] = {
        {"S", "S", "S", false, "1234", 1}, {"N", "S", "S", false, "1234", 0}, {"S", "N", "S", false, "1234", 0},
        {"S", "S", "N", false, "1234", 0}, {"S", "S", "S", true, "1234", 0},  {"S", "S", "S", false, "0000", 0},
    };
    for (const Case &c : cases) {
        db->main().execute(QStringLiteral("UPDATE setup_i SET mostragraficoinicio = :i, mostragrafico = :g WHERE USUARIO = 'GERENTE'"),
                           {{QStringLiteral("i"), QLatin1String(c.inicio)}, {QStringLiteral("g"), QLatin1String(c.grafico)}});
        // The copy gets a null CODFUN, which is what the cleanup below deletes. This relies on the
        // original GERENTE row having a CODFUN.
        if (c.duplicate)
            db->main().execute(QStringLiteral("INSERT INTO setup_i (USUARIO, SENHA, mostragrafico, mostragraficoinicio) "
                                              "SELECT USUARIO, SENHA, 'S', 'S' FROM setup_i WHERE USUARIO = 'GERENTE'"));
        configure(QStringLiteral("MOSTRAGRAFICO=%1").arg(QLatin1String(c.config)));
        // Emptied so that no case counts an ending. The dialog is shown again because the previous
        // case's sign-in hid it.
        login->encerraPrograma = [] {};
        login->show();
        dashboards = 0;
        signIn(QStringLiteral("GERENTE"), QLatin1String(c.password));
        EXPECT_EQ(dashboards, c.opened) << c.config << c.inicio << c.grafico << c.duplicate << c.password;
        db->main().execute(QStringLiteral("DELETE FROM setup_i WHERE USUARIO = 'GERENTE' AND CODFUN IS NULL"));
    }
    // Puts back the GERENTE flags the cases overwrote.
    db->main().execute(QStringLiteral("UPDATE setup_i SET mostragraficoinicio = 'N', mostragrafico = 'S' WHERE USUARIO = 'GERENTE'"));
}

TEST_F(LoginTest, PermissionStringsOfTheSignedInUser)
{
    signIn(QStringLiteral("CAIXA"), QStringLiteral("4321"));
    ASSERT_TRUE(login->senhaConfere());
    // What the main window runs right after an OK sign-in.
    CarregaPermissoes(DM->MyConnection1, DM->tbsetup_i->value("Codigo"));
    EXPECT_EQ(permissoes::get(QStringLiteral("CLI")), QStringLiteral("SSSSNNNN"));
    EXPECT_EQ(permissoes::get(QStringLiteral("UTI")), QStringLiteral("NNNNNNNN"));
    EXPECT_EQ(permissoes::get(QStringLiteral("FOR_")), QStringLiteral("NNNNNNNN"));
    // TemPermissao counts positions from 1 against the loaded strings: UTI has none, and CAI has
    // position 1.
    EXPECT_FALSE(TemPermissao(permissoes::get(QStringLiteral("UTI")), 1));
    EXPECT_TRUE(TemPermissao(permissoes::get(QStringLiteral("CAI")), 1));
}

TEST_F(LoginTest, EveryPasswordByteMatters)
{
    // A stored password with bytes above 127 compares byte for byte.
    const QByteArray stored = scramble::applyToText(QStringLiteral("ÇÃO9"));
    db->main().execute(QStringLiteral("INSERT INTO setup_i (USUARIO, SENHA) VALUES ('ACENTO', :s)"),
                       {{QStringLiteral("s"), stored}});
    type(usuario(), QStringLiteral("ACENTO"));
    senha()->setText(QStringLiteral("ÇÃO9"));
    entrada()->click();
    EXPECT_TRUE(login->senhaConfere());
    // Shown again because the accepted sign-in hid the dialog. Changing only Ã to A must then be
    // refused.
    login->show();
    senha()->setText(QStringLiteral("ÇAO9"));
    entrada()->click();
    EXPECT_FALSE(login->senhaConfere());
    // Removes the extra user so other tests see the usual rows.
    db->main().execute(QStringLiteral("DELETE FROM setup_i WHERE USUARIO = 'ACENTO'"));
}

} // namespace

// Users and rights: names and passwords as the sign-in reads them, the guard
// that someone keeps the rights program, the upgrade that gives the suite's
// programs' positions, the program's window, and a user made there signing in
// to the hub and meeting exactly the grid's rights.
#include "app/AtualizacaoEsquema.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include "shell/uPrincipal.h"
#include "signin/Autenticacao.h"
#include "signin/CadastroUsuarios.h"
#include "signin/ProgramaDaSuite.h"
#include "signin/uCadastroPermissoes.h"
#include "platform/core/Errors.h"
#include "tests/support/ProgramaFixture.h"
#include "tests/support/ProgramasNoProcesso.h"
#include "tests/support/Race.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Builds a user with every right off: one "NNNNNNNN" per group, in kPermissionGroups order, so
// daDireito can index the list by a group's position. The tests use it both as a new user and as
// the "nothing held" side of DireitosRetirados.
UsuarioDoCadastro semDireitos(const QString &nome)
{
    UsuarioDoCadastro u;
    u.nome = nome;
    for (int g = 0; g < kPermissionGroups.size(); ++g)
        u.direitos << QStringLiteral("NNNNNNNN");
    return u;
}

// Replaces one group's whole string, found by its position in kPermissionGroups, so grupo must be
// one of those groups. A short string is kept as given here; the tests expect the save to pad it,
// so CLI "SSNN" is read back as "SSNNNNNN".
void daDireito(UsuarioDoCadastro &u, const QString &grupo, const QString &direitos)
{
    u.direitos[kPermissionGroups.indexOf(grupo)] = direitos;
}

// A click on a cell of the rights grid, scrolled into view first.
void clicaNaGrade(QTableWidget *grade, const QString &grupo, int coluna)
{
    const int linha = int(kPermissionGroups.indexOf(grupo));
    // Without the scroll, a row below the visible part would give a rectangle outside the viewport
    // and the click would miss the cell.
    grade->scrollTo(grade->model()->index(linha, coluna));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(linha, coluna)).center());
}

class CadastroPermissoesTest : public ProgramaFixture
{
protected:
    // Reads one group's column as raw bytes: CAST AS BINARY keeps the driver from converting the
    // scrambled bytes as text. It then unscrambles them with the user key and reads them as
    // Latin-1. The group name is put into the SQL as a back-quoted column name, so it must be a
    // real column.
    QString direitosGravados(const QVariant &codigo, const QString &grupo)
    {
        return QString::fromLatin1(scramble::apply(
            db->main().scalar(QStringLiteral("SELECT CAST(`%1` AS BINARY) FROM setup_i WHERE Codigo = :c").arg(grupo), {{QStringLiteral("c"), codigo}})
                .toByteArray(),
            scramble::kUserKey));
    }
    // MIN gives the lowest code when a name is repeated, and a null value when there is none.
    QVariant codigoDe(const QString &nome)
    {
        return db->main().scalar(QStringLiteral("SELECT MIN(Codigo) FROM setup_i WHERE USUARIO = :n"), {{QStringLiteral("n"), nome}});
    }
};

TEST_F(CadastroPermissoesTest, NamesPasswordsAndTheGuardThatSomeoneKeepsThePermissions)
{
    UsuarioDoCadastro u = semDireitos(QStringLiteral("vendedor2"));
    daDireito(u, QStringLiteral("CLI"), QStringLiteral("SSNN"));
    u.codigoFuncionario = QStringLiteral("3");
    u.mostraGrafico = true;
    // The returned value is the new row's Codigo. The 15-character password is the longest
    // accepted; 16 characters are refused below.
    const QVariant codigo = GravaUsuario(db->main(), u, QStringLiteral("SENHA15CARACTER"));
    // Expected: the name upper-cased, CODFUN from codigoFuncionario, mostragrafico "S" from true,
    // and alteraestoque "N", a flag this user never sets.
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT CONCAT(USUARIO, '|', CODFUN, '|', mostragrafico, '|', alteraestoque) FROM setup_i WHERE Codigo = %1")
                                    .arg(codigo.toInt()))
                  .toString(),
              QStringLiteral("VENDEDOR2|3|S|N"));
    EXPECT_TRUE(SenhaConfere(db->main(), codigo, QStringLiteral("SENHA15CARACTER"))) << "the sign-in reads the stored password";
    EXPECT_EQ(direitosGravados(codigo, QStringLiteral("CLI")), QStringLiteral("SSNNNNNN"));
    const UsuarioDoCadastro lido = LeUsuario(db->main(), codigo);
    // tem counts positions from 1: "SSNN" holds CLI 1 and 2 but not 3.
    EXPECT_TRUE(lido.tem(QStringLiteral("CLI"), 2));
    EXPECT_FALSE(lido.tem(QStringLiteral("CLI"), 3));

    // Refusals, nothing written.
    const QList<std::tuple<const char *, UsuarioDoCadastro, std::optional<QString>>> recusas = {
        {"a name already taken, in any case", semDireitos(QStringLiteral("Gerente")), QStringLiteral("X")},
        {"no name", semDireitos(QStringLiteral("  ")), QStringLiteral("X")},
        {"a name of 16 characters", semDireitos(QStringLiteral("ABCDEFGHIJKLMNOP")), QStringLiteral("X")},
        {"a new user without a password", semDireitos(QStringLiteral("NOVO")), std::nullopt},
        {"a password of 16 characters", semDireitos(QStringLiteral("NOVO")), QStringLiteral("1234567890123456")},
    };
    // The five refusals, the password mismatch and the refused duplicate must write nothing, so
    // the only growth is the two DUPLO rows inserted directly: antes + 2.
    const int antes = valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM setup_i")).toInt();
    // "Gerente" clashes with the stored GERENTE, so the name check ignores case. "  " counts as no
    // name, and 16 characters is one past the limit for names and for passwords.
    for (const auto &[caso, usuario, senha] : recusas)
        EXPECT_THROW(GravaUsuario(db->main(), usuario, senha), RuleError) << caso;
    // A password and a different confirmation are refused.
    EXPECT_THROW(ValidaSenha(QStringLiteral("ABC"), QStringLiteral("ABD")), RuleError);
    // A table that already holds a duplicate: a third of that name is refused too.
    db->main().execute(QStringLiteral("INSERT INTO setup_i (USUARIO) VALUES ('DUPLO'), ('DUPLO')"));
    // Lower-case "duplo" against two stored DUPLO rows is still refused.
    EXPECT_THROW(GravaUsuario(db->main(), semDireitos(QStringLiteral("duplo")), QStringLiteral("X")), RuleError);
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM setup_i")).toInt(), antes + 2);

    // The only holder of UTI 1 and 2 can neither lose them nor be deleted.
    const QVariant gerente = codigoDe(QStringLiteral("GERENTE"));
    UsuarioDoCadastro g = LeUsuario(db->main(), gerente);
    // Turning off position 2 alone is enough to trip the guard.
    daDireito(g, QStringLiteral("UTI"), QStringLiteral("SNSSSSSS"));
    EXPECT_THROW(GravaUsuario(db->main(), g, std::nullopt), RuleError);
    EXPECT_THROW(ExcluiUsuario(db->main(), gerente), RuleError);
    // After both refusals the stored UTI still starts with "SS".
    EXPECT_EQ(direitosGravados(gerente, QStringLiteral("UTI")).left(2), QStringLiteral("SS"));
    // With another holder it can.
    daDireito(u, QStringLiteral("UTI"), QStringLiteral("SS"));
    // With its code set, this save updates the row made above instead of adding one. The nullopt
    // password leaves the stored one in place.
    u.codigo = codigo;
    GravaUsuario(db->main(), u, std::nullopt);
    EXPECT_TRUE(SenhaConfere(db->main(), codigo, QStringLiteral("SENHA15CARACTER"))) << "the password kept when none is typed";
    // Now that u holds UTI 1 and 2, the manager's save that was refused before is accepted.
    GravaUsuario(db->main(), g, std::nullopt);
    EXPECT_EQ(direitosGravados(gerente, QStringLiteral("UTI")), QStringLiteral("SNSSSSSS"));
    // Compared with a user holding nothing, every position u holds comes back as "GROUP n": CLI 1
    // and 2 from "SSNN", UTI 1 and 2 from "SS".
    EXPECT_EQ(DireitosRetirados(LeUsuario(db->main(), codigo), semDireitos(QStringLiteral("X"))),
              (QStringList{QStringLiteral("CLI 1"), QStringLiteral("CLI 2"), QStringLiteral("UTI 1"), QStringLiteral("UTI 2")}));
}

// Two holders of UTI 1 and 2, each losing them on a different desktop at the same time: the guard
// must refuse one save so that one holder remains.
TEST_F(CadastroPermissoesTest, TwoDesktopsRevokingTheLastTwoAdministratorsLeaveOne)
{
    UsuarioDoCadastro outro = semDireitos(QStringLiteral("DONO"));
    daDireito(outro, QStringLiteral("UTI"), QStringLiteral("SS"));
    const QVariant dono = GravaUsuario(db->main(), outro, QStringLiteral("1"));
    const QVariant gerente = codigoDe(QStringLiteral("GERENTE"));
    // Desktop number 1 revokes DONO's rights, and any other number revokes GERENTE's, on that
    // desktop's own connection.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &c, int desktop) {
        UsuarioDoCadastro u = LeUsuario(c, desktop == 1 ? dono : gerente);
        daDireito(u, QStringLiteral("UTI"), QStringLiteral("NN"));
        GravaUsuario(c, u, std::nullopt);
    });
    // If the count is wrong, the failures are printed with the assertion.
    EXPECT_EQ(doneCount(fim), 1) << failures(fim).join(u'\n').toStdString();
    EXPECT_EQ(refusals(fim).size(), 1);
    // Counts the users whose stored UTI still starts with "SS", which is 0, 1 or 2; exactly 1 is
    // the expected outcome.
    const int administradores = int(direitosGravados(dono, QStringLiteral("UTI")).startsWith(QStringLiteral("SS")))
                                + int(direitosGravados(gerente, QStringLiteral("UTI")).startsWith(QStringLiteral("SS")));
    EXPECT_EQ(administradores, 1);
}

TEST_F(CadastroPermissoesTest, TheUpgradeGivesTheProgramsPositionsToWhoHoldsTheGroup)
{
    // A pre-upgrade row with chosen strings per group, one of them (TSF) a single character, to
    // see how the upgrade widens and fills each.
    db->main().execute(QStringLiteral("INSERT INTO setup_i (USUARIO, CAI, BAI, TSF, UTI, CLI) VALUES ('ANTIGO', :cai, :bai, :tsf, :uti, :cli)"),
                       {{QStringLiteral("cai"), scramble::applyToText(QStringLiteral("SNNNNNNN"))},
                        {QStringLiteral("bai"), scramble::applyToText(QStringLiteral("NSSSSSSS"))},
                        {QStringLiteral("tsf"), scramble::applyToText(QStringLiteral("S"))},
                        {QStringLiteral("uti"), scramble::applyToText(QStringLiteral("SSNSNSNN"))},
                        {QStringLiteral("cli"), scramble::applyToText(QStringLiteral("SNSN"))}});
    // Dropping the recorded versions from 8 up makes the store look older than version 8. The
    // upgrade, run on its own server connection, must then bring it back to kVersaoEsquema.
    db->store().execute(QStringLiteral("DELETE FROM versaoesquema WHERE versao >= 8"));
    data::Connection server(QStringLiteral("upgrade"), TestDatabase::settingsFor(db->mainName()));
    server.open();
    EXPECT_EQ(AtualizaEsquema(server, db->mainName(), db->storeName()), kVersaoEsquema);
    const QVariant antigo = codigoDe(QStringLiteral("ANTIGO"));
    struct Caso
    {
        const char *grupo;
        const char *depois;
    } casos[] = {
        {"CAI", "SSSSSSNN"}, // the register's positions 2-6 given
        {"BAI", "NNNNNNNS"}, // no position 1: the programs' positions taken, the rest kept
        {"TSF", "SSSSSSSN"}, // a short string filled
        {"UTI", "SSSSSSSN"}, // 3, 5, 7 given; the hub's own positions kept
        {"CLI", "SNSN"},     // no program position: as it was
    };
    // Each group is read back through the user key and compared whole, so kept positions are
    // checked as well as given ones.
    for (const Caso &c : casos)
        EXPECT_EQ(direitosGravados(antigo, QLatin1String(c.grupo)), QLatin1String(c.depois)) << c.grupo;
}

// The manager makes a user in the program's window; the user signs in to the
// hub and meets the grid's rights.
TEST_F(CadastroPermissoesTest, AUserMadeInTheWindowSignsInAndMeetsTheGridsRights)
{
    // The window's program is installed under the name the hub launches, and conduz must be set
    // before the menu click that starts it.
    ProgramasNoProcesso programas;
    programas.instala(QStringLiteral("CadastroPermissoes.exe"), TFrmCadastroPermissoes::programa());
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    programas.conduz = [this](QMainWindow &janela) {
        ativa(janela);
        // Alt+N starts a new user. The assertion then shows that the name box got the focus,
        // naming the widget that has it if not.
        QTest::keyClick(&janela, Qt::Key_N, Qt::AltModifier);
        auto *nome = janela.findChild<QLineEdit *>(QStringLiteral("edtNome"));
        ASSERT_EQ(QApplication::focusWidget(), nome) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClicks(nome, QStringLiteral("balcao3"));
        // From here each Return is expected to move the focus: name, then password, then
        // confirmation. Each text goes to whatever widget holds the focus, so the window's focus
        // order is under test.
        QTest::keyClick(nome, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab12"));
        // Clients: "Todos"; receivables: position 1 only; the register: 1 and 2.
        auto *grade = janela.findChild<QTableWidget *>(QStringLiteral("grdDireitos"));
        clicaNaGrade(grade, QStringLiteral("CLI"), 8);
        for (const auto &[grupo, posicao] : QList<QPair<QString, int>>{{QStringLiteral("BAI"), 1}, {QStringLiteral("CAI"), 1}, {QStringLiteral("CAI"), 2}}) {
            // posicao - 1 turns the 1-based position into the zero-based column. A space on the
            // current cell toggles it.
            QTableWidgetItem *item = grade->item(int(kPermissionGroups.indexOf(grupo)), posicao - 1);
            grade->setCurrentItem(item);
            QTest::keyClick(grade, Qt::Key_Space);
        }
        // Cleared so that only the save's own message is compared.
        messages->shown.clear();
        QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("btnGravar")), Qt::LeftButton);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Usuário BALCAO3 gravado !!!")});
    };
    clicaMenu({QStringLiteral("&Utilitários"), QStringLiteral("&Permissões")});
    // The hub passes two arguments, the last being the signed-in user's name.
    ASSERT_EQ(programas.lancados, QStringList{QStringLiteral("CadastroPermissoes.exe QOXsistemas GERENTE")});
    EXPECT_EQ(direitosGravados(codigoDe(QStringLiteral("BALCAO3")), QStringLiteral("CLI")), QStringLiteral("SSSSSSSS"));
    EXPECT_EQ(direitosGravados(codigoDe(QStringLiteral("BALCAO3")), QStringLiteral("CAI")), QStringLiteral("SSNNNNNN"));

    // The new user signs in with the typed password; the hub follows the grid.
    ASSERT_TRUE(inicia());
    // The password typed in lower case in the window is accepted here in upper case.
    entraComo(QStringLiteral("BALCAO3"), QStringLiteral("AB12"));
    TfrmPrincipal &principal = hub->principal();
    struct Caso
    {
        const char *botao;
        bool permitido;
    } casos[] = {{"btnCliente", true}, {"btnContasReceber", true}, {"btnCaixa", true}, {"btnPagar", false}, {"btnFornecedor", false},
                 {"btnProdutoGeral", false}};
    // Each button is checked alone, with the dialog list cleared first. The access-denied dialog
    // must appear exactly for the groups the grid left at "N".
    for (const Caso &c : casos) {
        messages->dialogs.clear();
        QTest::mouseClick(principal.botao(QLatin1String(c.botao)), Qt::LeftButton);
        EXPECT_EQ(messages->dialogs.contains(QStringLiteral("TfrmAcessoNegado")), !c.permitido) << c.botao;
    }
    messages->dialogs.clear();
    // The user was given no UTI right, so the Utilities menu itself is refused.
    clicaMenu({QStringLiteral("&Utilitários")});
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmAcessoNegado")));
}

// The hub reads the user's rights again when the rights program returns:
// a manager who took away their own Utilities is refused at once.
TEST_F(CadastroPermissoesTest, TheHubReadsTheRightsAgainWhenTheProgramReturns)
{
    UsuarioDoCadastro dono = semDireitos(QStringLiteral("DONO"));
    daDireito(dono, QStringLiteral("UTI"), QStringLiteral("SS"));
    // With DONO also holding UTI 1 and 2, the manager may drop their own without tripping the
    // only-holder guard.
    GravaUsuario(db->main(), dono, QStringLiteral("1"));
    ProgramasNoProcesso programas;
    programas.instala(QStringLiteral("CadastroPermissoes.exe"), TFrmCadastroPermissoes::programa());
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    programas.conduz = [this](QMainWindow &janela) {
        ativa(janela);
        auto *grade = janela.findChild<QTableWidget *>(QStringLiteral("grdDireitos"));
        // A click on column 9 of the UTI row is what takes the manager's UTI positions away here.
        clicaNaGrade(grade, QStringLiteral("UTI"), 9);
        // One scripted "yes" for the one confirmation the save is expected to ask, which must name
        // UTI 1.
        messages->answers = {true}; // "you are taking away your own rights"
        QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("btnGravar")), Qt::LeftButton);
        ASSERT_EQ(messages->confirmations.size(), 1);
        EXPECT_TRUE(messages->confirmations.first().text.contains(QStringLiteral("UTI 1"))) << messages->confirmations.first().text.toStdString();
    };
    // Cleared before the launch, so a denial can only come from what happens when the program
    // returns.
    messages->dialogs.clear();
    clicaMenu({QStringLiteral("&Utilitários"), QStringLiteral("&Permissões")});
    EXPECT_EQ(programas.lancados.size(), 1);
    // There is no second click: the refusal is expected from the same menu action, once the
    // program has returned and the rights have been read again.
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmAcessoNegado"))) << messages->dialogs.join(u' ').toStdString();
}

} // namespace

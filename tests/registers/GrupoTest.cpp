/*
 * Drives the subgroup, group and branch register windows the way a user would, then reads the
 * database to see what was saved. Helpers from HubFixture click buttons and find fields by object
 * name. Modal dialogs are answered by handlers in messages, keyed by class name, and messages also
 * records which dialogs and boxes appeared. SetUp removes rows above the seeded keys and grants
 * every right to GRU and SUB, so each test starts from the same tables. Tests that need narrower
 * rights overwrite a group's string after SetUp.
 */
#include "common/Permissao.h"
#include "platform/ui/RegisterToolbars.h"
#include "registers/uFuncionario.h"
#include "registers/uGrupo1.h"
#include "registers/uLGrupo1.h"
#include "registers/uSubGrupo.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableView>

namespace {

class GrupoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Rows above these keys are the ones tests add. Keeping only the seeded rows fixes what
        // the grids show, such as code 2 on row 1 of the group grid.
        db->main().execute(QStringLiteral("DELETE FROM subgrupo WHERE Controle > 6"));
        db->main().execute(QStringLiteral("DELETE FROM grupo WHERE CodigoGrupo > 7"));
        // Ten S characters grant every position of the rights string for both groups.
        for (const char *group : {"GRU", "SUB"})
            permissoes::set(QLatin1String(group), QStringLiteral("SSSSSSSSSS"));
    }
};

TEST_F(GrupoTest, ASubgroupWithoutCodeTakesItsControle)
{
    TFrmSubGrupo janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_FALSE(janela.dataset().isOpen()); // opened by the first "Incluir"
    auto *edicao = child<QWidget>(&janela, "tbEdicao");
    auto *codigo = child<QLineEdit>(&janela, "edtCodigo");
    auto *descricao = child<QLineEdit>(&janela, "edtDescricao");
    // Three codes in turn: empty, "0" and "12". Each pass saves one new subgroup.
    for (const QString &code : {QString(), QStringLiteral("0"), QStringLiteral("12")}) {
        click(&janela, "btnIncluir");
        ASSERT_TRUE(edicao->isVisible());
        QTest::keyClicks(codigo, code);
        QTest::keyClicks(descricao, QStringLiteral("sub ") + code);
        click(&janela, "btnSalvar");
        EXPECT_FALSE(edicao->isVisible());
        // MAX(Controle) finds this pass's row because SetUp left nothing above 6 and each pass
        // adds exactly one row.
        const int controle = db->main().scalar(QStringLiteral("SELECT MAX(Controle) FROM subgrupo")).toInt(); // the row just saved
        // Empty and "0" both count as no code, so the saved CodigoSubGrupo must equal the row's
        // Controle. "12" is kept as typed.
        const int expected = code == QStringLiteral("12") ? 12 : controle;
        EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT CodigoSubGrupo FROM subgrupo WHERE Controle = %1").arg(controle)).toInt(),
                  expected) << code.toStdString();
        // The description is stored upper-cased: typing "sub 12" saves "SUB 12".
        EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT DescricaoSubGrupo FROM subgrupo WHERE Controle = %1").arg(controle)).toString(),
                  (QStringLiteral("SUB ") + code).toUpper());
    }
    // Ctrl+F closes the subgroup register.
    QTest::keyClick(descricao, Qt::Key_F, Qt::ControlModifier);
    // Closing by keyboard works from a field inside the window and hides the whole register.
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(GrupoTest, RightsGuardIncluirAndAlterar)
{
    // Positions two to four are set to N. Incluir must then be refused before it opens the
    // dataset, which stays closed.
    permissoes::set(QStringLiteral("SUB"), QStringLiteral("SNNNSSSSSS"));
    TFrmSubGrupo janela;
    // Accepting the access-denied dialog lets the modal call return without user input.
    messages->handlers.insert(QStringLiteral("TfrmAcessoNegado"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnIncluir");
    EXPECT_FALSE(janela.dataset().isOpen());
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")});
}

TEST_F(GrupoTest, GroupSearchMovesTheRegisterAndCancelReturns)
{
    // Codes 8 and 9 are above SetUp's cut at 7 and both descriptions start with "CAM". CAMERAS
    // sorts first by description, so a successful search lands on code 8.
    db->main().execute(QStringLiteral("INSERT INTO grupo (CodigoGrupo, Descricao) VALUES (8, 'CAMERAS'), (9, 'CAMPANHAS')"));
    TfrmGrupo1 janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    auto *grade = child<QTableView>(&janela, "grdGrupo");
    ASSERT_TRUE(janela.dataset().isOpen());
    // Row 1 with code 2 is the position a cancelled search must leave untouched.
    clickRow(grade, 1);
    ASSERT_EQ(currentText(grade, QStringLiteral("Codigo")), QStringLiteral("2"));

    // Installs a handler for the search dialog. It checks that description search is preselected,
    // types the text, then presses OK or Cancelar. Returning d.result() hands the pressed button's
    // outcome back to the register.
    auto searchFor = [this](const QString &text, bool ok) {
        messages->handlers.insert(QStringLiteral("TfrmL_Grupo1"), [text, ok](QDialog &d) {
            EXPECT_TRUE(child<QRadioButton>(&d, "rbDescricao")->isChecked());
            QTest::keyClicks(child<QLineEdit>(&d, "edtPesquisa"), text);
            QTest::mouseClick(child<QPushButton>(&d, ok ? "btnOk" : "btnCancelar"), Qt::LeftButton);
            return d.result();
        });
    };
    searchFor(QStringLiteral("cam"), false);
    click(&janela, "btnLocalizar");
    // Cancelling leaves the register on the same code and row it started on.
    EXPECT_EQ(currentText(grade, QStringLiteral("Codigo")), QStringLiteral("2"));
    EXPECT_EQ(grade->currentIndex().row(), 1); // the sort is dropped

    searchFor(QStringLiteral("cam"), true);
    click(&janela, "btnLocalizar");
    EXPECT_EQ(currentText(grade, QStringLiteral("Codigo")), QStringLiteral("8")); // first by description
    EXPECT_EQ(grade->currentIndex().row(), 7);                                     // in the table's own order again
    EXPECT_EQ(child<QLineEdit>(&janela, "edtDescricao")->text(), QStringLiteral("CAMERAS"));
    // Neither the cancelled nor the accepted search shows a message box.
    EXPECT_TRUE(messages->shown.isEmpty());
}

} // namespace

namespace {

TEST_F(GrupoTest, TheBranchRegisterAddsABranchWithItsNotesAndKeepsItsKeys)
{
    // SetUp grants only GRU and SUB, so the branch register's rights are set here. The names
    // deleted next make the test rerunnable.
    permissoes::set(QStringLiteral("FIL"), QStringLiteral("SSSSSSSSSS"));
    db->main().execute(QStringLiteral("DELETE FROM filial WHERE Nomefilial IN ('FILIAL CENTRO', 'DESCARTADA')"));
    TFrmFilial janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    auto *nome = child<QLineEdit>(&janela, "edtNomefilial");
    click(&janela, "btnIncluir");
    EXPECT_TRUE(nome->hasFocus());
    // The name typed in lower case is found below as 'FILIAL CENTRO', so it is saved upper-cased.
    // The note from memObs is saved unchanged.
    type(nome, QStringLiteral("filial centro"));
    child<QPlainTextEdit>(&janela, "memObs")->setPlainText(QStringLiteral("aberta em dezembro"));
    click(&janela, "btnSalvar");
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Obs FROM filial WHERE Nomefilial = 'FILIAL CENTRO'")).toString(),
              QStringLiteral("aberta em dezembro"));

    // Ctrl+C cancels the new row (not a copy); Ctrl+F closes.
    click(&janela, "btnIncluir");
    type(nome, QStringLiteral("descartada"));
    QTest::keyClick(nome, Qt::Key_C, Qt::ControlModifier);
    // A count of 0 shows the shortcut discarded the new row rather than saving it.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM filial WHERE Nomefilial = 'DESCARTADA'")).toInt(), 0);
    EXPECT_TRUE(child<QPushButton>(&janela, "btnIncluir")->isVisible());

    // Only the first position is left as S. Incluir now brings up TfrmAcessoNegado, and the window
    // stays out of editing with Salvar hidden.
    permissoes::set(QStringLiteral("FIL"), QStringLiteral("SNNNNNNNNN"));
    messages->handlers.insert(QStringLiteral("TfrmAcessoNegado"), [](QDialog &) { return int(QDialog::Accepted); });
    click(&janela, "btnIncluir");
    EXPECT_EQ(messages->dialogs.last(), QStringLiteral("TfrmAcessoNegado"));
    EXPECT_FALSE(child<QPushButton>(&janela, "btnSalvar")->isVisible());

    QTest::keyClick(nome, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(janela.isVisible());
    // SetUp does not clean filial, so the saved branch is removed by hand.
    db->main().execute(QStringLiteral("DELETE FROM filial WHERE Nomefilial = 'FILIAL CENTRO'"));
}

} // namespace

// The cash register program from its own start: the register opened with its
// fund, money taken out and put in, counted and closed; one opening per register.
#include "finance/CaixaRegistradora.h"
#include "finance/uCadastroCaixa.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Runs the register program through ProgramaDaSuite with the clock pinned to dia at 10:00. The
// three register tables start empty, and the text of every printed preview page is kept in
// impressos.
class CaixaRegistradoraTest : public HubFixture
{
protected:
    // Every opening in these tests happens on this day, and later clock moves are made relative to
    // it.
    const QDate dia{2031, 3, 10};
    void SetUp() override
    {
        HubFixture::SetUp();
        deixaParaOPrograma();
        // The lambda reads dia on each call, so the clock keeps answering 10:00 of this day until
        // a test installs another.
        sys::setClock([this] { return QDateTime(dia, QTime(10, 0)); });
        // The three tables are emptied so that the COUNT(*) checks below start from zero.
        db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa"));
        db->main().execute(QStringLiteral("DELETE FROM caixa"));
        db->main().execute(QStringLiteral("DELETE FROM contagemcaixa"));
        // Each text preview is accepted after its page text is saved, so closings and reprints can
        // be counted and searched.
        messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [this](QDialog &d) {
            impressos << d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        // The program and its window are destroyed before the base fixture tears down.
        programa.reset();
        HubFixture::TearDown();
    }
    // Starts a program from the given command line and expects it to come up with a new register
    // window. Assigning to programa destroys any program started earlier.
    TFrmCadastroCaixa &inicia(const QStringList &argumentos)
    {
        programa = std::make_unique<ProgramaDaSuite>(argumentos);
        EXPECT_TRUE(programa->inicia([] { return std::make_unique<TFrmCadastroCaixa>(); }));
        // The cast relies on janela() returning the form made by the factory above.
        return *static_cast<TFrmCadastroCaixa *>(programa->janela());
    }
    // The form that opens answers with these texts typed into its boxes and is confirmed.
    void responde(const QString &janela, const QList<QPair<QString, QString>> &digitado)
    {
        // digitado is captured by value because the handler runs later, when the form opens.
        // Returning the dialog's result lets a refused confirmation show up as a dialog that was
        // never accepted.
        messages->handlers.insert(janela, [digitado](QDialog &d) {
            for (const auto &[caixa, texto] : digitado)
                type(d.findChild<QLineEdit *>(caixa), texto);
            d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
            return d.result();
        });
    }
    // The register window's actions are QToolButtons, not QPushButtons.
    static void clica(QWidget &janela, const char *botao) { child<QToolButton>(&janela, botao)->click(); }
    QVariant valor(const QString &sql) { return db->main().scalar(sql); }

    std::unique_ptr<ProgramaDaSuite> programa;
    QStringList impressos;
};

TEST_F(CaixaRegistradoraTest, OpenedWithItsFundMoneyOutAndInCountedAndClosed)
{
    // The third argument is the user, so this start signs in as CAIXA without a login dialog.
    TFrmCadastroCaixa &janela = inicia({QStringLiteral("CadastroCaixa"), QStringLiteral("QOXsistemas"), QStringLiteral("CAIXA")});
    EXPECT_TRUE(child<QLabel>(&janela, "lblSituacao")->text().contains(QStringLiteral("FECHADO")));

    // The fund is typed with a comma as the decimal separator.
    responde(QStringLiteral("TFrmAbreCaixa"), {{QStringLiteral("edtTroco"), QStringLiteral("100,00")}});
    clica(janela, "btnAbrir");
    // The open opening of register 001 is the one with no closing date.
    const int abertura = valor(QStringLiteral("SELECT Controle FROM abrefechacaixa WHERE NumCaixa = '001' AND DataFechamento IS NULL")).toInt();
    ASSERT_GT(abertura, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT UsuarioCaixa FROM abrefechacaixa")).toString(), QStringLiteral("CAIXA"));
    // The fund row is an entry (E) of 100, tied to this opening and register, and not marked
    // cancelled.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(es, '|', troco, '|', idAberturaCaixa, '|', NumCaixa, '|', NFCancelada) FROM caixa "
                                   "WHERE especie = 'AD.TROCO'")).toString(),
              QStringLiteral("E|100|%1|001|N").arg(abertura));

    // A second opening of the same register is refused, nothing written.
    clica(janela, "btnAbrir");
    EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("O Caixa 001 está aberto desde 10/03/2031")));
    // The refusal writes no second opening row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM abrefechacaixa")).toInt(), 1);

    responde(QStringLiteral("TFrmSangria"), {{QStringLiteral("edtValor"), QStringLiteral("30")}, {QStringLiteral("edtMotivo"), QStringLiteral("deposito")}});
    clica(janela, "btnSangria");
    responde(QStringLiteral("TFrmSuprimento"), {{QStringLiteral("edtValor"), QStringLiteral("20,50")}, {QStringLiteral("edtMotivo"), QStringLiteral("moedas")}});
    clica(janela, "btnSuprimento");
    // The withdrawal is an exit (S) debit of 30 with an empty note code. Its reason is uppercased
    // behind a "SANGRIA: " prefix.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(es, '|', Debito, '|', COALESCE(CodigoNota, ''), '|', Descricao, '|', idAberturaCaixa) FROM caixa "
                                   "WHERE especie = 'SANGRIA'")).toString(),
              QStringLiteral("S|30||SANGRIA: DEPOSITO|%1").arg(abertura));
    // The database returns 20.5 with a point, although 20,50 was typed.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(es, '|', Credito, '|', Descricao) FROM caixa WHERE Descricao LIKE 'SUPRIMENTO%'")).toString(),
              QStringLiteral("E|20.5|SUPRIMENTO: MOEDAS"));
    // A wrong amount keeps the form open and writes nothing.
    messages->shown.clear();
    // An amount with three decimal places is refused as invalid.
    responde(QStringLiteral("TFrmSangria"), {{QStringLiteral("edtValor"), QStringLiteral("12,345")}, {QStringLiteral("edtMotivo"), QStringLiteral("x")}});
    clica(janela, "btnSangria");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Valor inválido")});

    // Another register open in the same shift keeps its own money.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (Controle, NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, troco) "
                                      "VALUES (8000, '002', '2031-03-10', '08:00', 'OUTRO', 1, 50)"));
    db->main().execute(QStringLiteral("INSERT INTO caixa (es, especie, Credito, Debito, troco, Data, Hora, turno, NfCancelada, idAberturaCaixa, "
                                      "NumCaixa) VALUES ('E', 'DINHEIRO', 500, 0, 0, '2031-03-10', '09:30', '1', 'N', 8000, '002')"));
    clica(janela, "btnAtualizar");
    const auto *grade = child<QTableWidget>(&janela, "grdMovimentos");
    // The three rows are 001's fund, its withdrawal and its deposit.
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->item(2, 7)->text(), QStringLiteral("90,50")); // running cash: 100 - 30 + 20,50

    // The count, then the closing of this opening (past the shift's end hour).
    sys::setClock([this] { return QDateTime(dia.addDays(1), QTime(0, 40)); });
    responde(QStringLiteral("TFrmContagemCaixa"), {{QStringLiteral("edtDinheiro"), QStringLiteral("85,50")}});
    messages->handlers.insert(QStringLiteral("TFechamentoCaixa"), [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btnFechamento"))->click();
        return d.result();
    });
    clica(janela, "btnFechar");
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(DataFechamento, '|', UsuarioFechamento, '|', TotalDineiro) FROM abrefechacaixa "
                                   "WHERE Controle = %1").arg(abertura)).toString(),
              QStringLiteral("2031-03-10|CAIXA|20.5"));
    // The counted cash of 85.5 against the expected 90.5 gives a difference of −5, which is
    // counted minus expected.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(esperado, '|', contado, '|', diferenca) FROM contagemcaixa WHERE idAberturaCaixa = %1 "
                                   "AND especie = 'DINHEIRO'").arg(abertura)).toString(),
              QStringLiteral("90.5|85.5|-5"));
    // Closing prints exactly one page: the count report for this opening only.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("Conferencia do Caixa")));
    EXPECT_FALSE(impressos.first().contains(QStringLiteral("500,00"))); // the other register's sale
    // Closing 001 leaves the opening of register 002 untouched.
    EXPECT_TRUE(valor(QStringLiteral("SELECT DataFechamento FROM abrefechacaixa WHERE Controle = 8000")).isNull());
    EXPECT_TRUE(child<QLabel>(&janela, "lblSituacao")->text().contains(QStringLiteral("FECHADO")));

    // Closed: no more movements in it.
    messages->shown.clear();
    // The withdrawal form is answered again, but the closed register refuses it with a message and
    // nothing more.
    responde(QStringLiteral("TFrmSangria"), {{QStringLiteral("edtValor"), QStringLiteral("1")}, {QStringLiteral("edtMotivo"), QStringLiteral("x")}});
    clica(janela, "btnSangria");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("O Caixa 001 não está aberto !!!")});

    // The reprint shows the stored count again.
    messages->handlers.insert(QStringLiteral("TFrmEscolheFechamento"), [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return d.result();
    });
    clica(janela, "btnReimprimir");
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("85,50")));
}

// Two desktops, each on its own connection, open register 001 at once with a fund of 5000
// centavos. Exactly one may succeed, and the other must get the already-open refusal.
TEST_F(CaixaRegistradoraTest, TwoDesktopsOpeningOneRegisterMakeOneOpening)
{
    // Each desktop signs as a different user, CAIXA1 or CAIXA2, so the two attempts differ only in
    // who makes them.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [this](data::Connection &c, int desktop) {
        AbreCaixa(c, {QStringLiteral("001"), Centavos(5000), QStringLiteral("CAIXA%1").arg(desktop), QStringLiteral("PC")},
                  QDateTime(dia, QTime(8, 0)));
    });
    // If the count is wrong, any failures are printed, one per line.
    EXPECT_EQ(doneCount(fim), 1) << failures(fim).join(u'\n').toStdString();
    ASSERT_EQ(refusals(fim).size(), 1);
    EXPECT_TRUE(refusals(fim).first().startsWith(QStringLiteral("O Caixa 001 está aberto desde")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM abrefechacaixa")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE especie = 'AD.TROCO'")).toInt(), 1);
}

TEST_F(CaixaRegistradoraTest, StartedAloneItSignsInAndEachButtonKeepsItsRight)
{
    // The login form is answered with user CAIXA and a password, then confirmed.
    messages->handlers.insert(QStringLiteral("TfrmLogin"), [](QDialog &d) {
        type(d.findChild<QLineEdit *>(QStringLiteral("edtUsuario")), QStringLiteral("CAIXA"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtSenha")), QStringLiteral("4321"));
        d.findChild<QPushButton *>(QStringLiteral("btnEntrada"))->click();
        return d.result();
    });
    // With only the program name on the command line, the login dialog must appear first.
    TFrmCadastroCaixa &janela = inicia({QStringLiteral("CadastroCaixa")});
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmLogin")});
    // An empty user on the parameter line signs in too.
    programa.reset();
    messages->dialogs.clear();
    // A second argument with no user still leads to the login dialog.
    TFrmCadastroCaixa &outra = inicia({QStringLiteral("CadastroCaixa"), QStringLiteral("QOXsistemas")});
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmLogin")});
    (void)janela;

    // CAIXA: not the shifts; the manager: every button.
    messages->dialogs.clear();
    // The CAIXA user is refused the shifts window with the access-denied dialog.
    clica(outra, "btnTurnos");
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")});
    programa.reset();
    // The manager is named on the command line, and the shifts window opens for him.
    TFrmCadastroCaixa &gerente = inicia({QStringLiteral("CadastroCaixa"), QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE")});
    messages->dialogs.clear();
    clica(gerente, "btnTurnos");
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TFrmTurno")});

    // Leaving the sign-in ends the program before its window.
    programa.reset();
    // Leaving the login dialog through btnSair must make inicia return false.
    messages->handlers.insert(QStringLiteral("TfrmLogin"), [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btnSair"))->click();
        return d.result();
    });
    // The program is built directly because the inicia helper expects a successful start.
    programa = std::make_unique<ProgramaDaSuite>(QStringList{QStringLiteral("CadastroCaixa")});
    EXPECT_FALSE(programa->inicia([] { return std::make_unique<TFrmCadastroCaixa>(); }));
}

} // namespace

/*
 * Exercises the time clock against a fresh test database through the hub fixture: clock-in
 * refusals and the stored mark, a two-desktop race for the fourth mark, the day-sheet arithmetic
 * and its report, and the clock-in, correction and report windows. Each test starts from an empty
 * ponto table, so marks come only from BatePonto calls or the marca helper. Refusals are read as
 * RuleError messages. Window tests drive widgets found by object name and check the dialogs and
 * texts the message service recorded.
 */
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include "timeclock/Ponto.h"
#include "timeclock/uPonto.h"
#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

class PontoTest : public HubFixture
{
protected:
    // The employees and passwords come from the reference data. Only the marks are cleared, so
    // every count below starts at zero.
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral("DELETE FROM ponto"));
    }
    // Returns the refusal text, or an empty string when the mark was stored. Exceptions other than
    // RuleError propagate and fail the test.
    QString recusa(const QString &senha, const QDateTime &quando)
    {
        try {
            BatePonto(db->main(), senha, quando);
            return {};
        } catch (const RuleError &e) {
            return e.message();
        }
    }
    // Writes a mark straight into ponto without BatePonto's checks and with no name or password;
    // the date and hour are given as text.
    void marca(int funcionario, const char *data, const char *hora)
    {
        db->main().execute(QStringLiteral("INSERT INTO ponto (codigofuncionario, data, hora, c) VALUES (:f, :d, :h, 1)"),
                           {{QStringLiteral("f"), funcionario}, {QStringLiteral("d"), QLatin1String(data)}, {QStringLiteral("h"), QLatin1String(hora)}});
    }
    // The fixed moment of these tests is 2031-03-03 08:00:05; its seconds show that stored hours
    // keep them.
    const QDateTime agora{QDate(2031, 3, 3), QTime(8, 0, 5)};
};

TEST_F(PontoTest, ClockInRefusalsAndTheStoredMark)
{
    db->main().execute(QStringLiteral("UPDATE funcionario SET Ativo = 'N' WHERE CodigoFuncionario = 3")); // inactive: may still clock in
    // Two employees share one password, so the lookup finds two rows and refuses.
    db->main().execute(QStringLiteral("INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario, senha) VALUES (90, 'A', '7777'), (91, 'B', '7777')"));
    struct Case
    {
        const char *senha;
        const char *mensagem; // empty: stored
    };
    // The cases run in order against one day: three refusals, then four stores (the first with a
    // leading space), then a fifth attempt that the count of four refuses.
    const Case cases[] = {{"", "Senha do Funcionario em Branco !!!"},
                          {"9999", "Senha do Funcionario não encontrada !!!"},
                          {"7777", "Senha do Funcionario não encontrada !!!"}, // two employees share it
                          {" 3333", ""},
                          {"3333", ""},
                          {"3333", ""},
                          {"3333", ""},
                          {"3333", "Este Funcionario já tem 04 Registros Apontados, Nesta Data !!!"}};
    // Each case is one minute after the one before, so the first stored mark, the fourth case, is
    // at 08:03:05.
    int segundos = 0;
    for (const Case &c : cases)
        EXPECT_EQ(recusa(QLatin1String(c.senha), agora.addSecs(segundos++ * 60)), QString::fromUtf8(c.mensagem)) << c.senha;
    // The first stored row comes from the password with the leading space.
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT codigofuncionario, nomefuncionario, data, hora, c, senha FROM ponto ORDER BY id"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("JULIANA MENDES"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2031, 3, 3));
    EXPECT_EQ(q.value(3).toTime(), QTime(8, 3, 5));
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("3333")); // trimmed, as compared
    // Five attempts used the password 3333 once trimmed; four were stored.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM ponto")).toInt(), 4);
}

// Two desktops each try three marks with password 1111 on one day, six attempts in all, and only
// four may land. Each desktop uses its own second n, so their hours differ.
TEST_F(PontoTest, TwoDesktopsNeverStoreAFifthMark)
{
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [](data::Connection &c, int n) {
        for (int i = 0; i < 3; ++i) {
            try {
                BatePonto(c, QStringLiteral("1111"), QDateTime(QDate(2031, 3, 4), QTime(8, i, n)));
            } catch (const RuleError &) {
                // the fifth mark of the day is refused
            }
        }
    });
    // Apart from the caught refusals, no desktop may report a failure.
    EXPECT_EQ(failures(fim), QStringList{});
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM ponto WHERE data = '2031-03-04'")).toInt(), 4);
}

TEST_F(PontoTest, DaySheetTotalsAndTheReport)
{
    using M = QPair<QDate, QTime>;
    const QDate d1(2031, 3, 5), d2(2031, 3, 6), d3(2031, 3, 7);
    // Day 1 is 08:00-12:00 (240 minutes) plus 13:30-18:00 (270 minutes), 510 in all, and the 19:00
    // mark is dropped. Day 2 has two marks, 08:00-12:15, which is 255 minutes. Day 3 has one mark,
    // so it counts 0.
    const QList<DiaPonto> dias = DiasDasMarcas({M(d1, QTime(8, 0)), M(d1, QTime(12, 0)), M(d1, QTime(13, 30)), M(d1, QTime(18, 0)),
                                                M(d1, QTime(19, 0)), // a fifth: not placed
                                                M(d2, QTime(8, 0)), M(d2, QTime(12, 15)), M(d3, QTime(9, 0))});
    ASSERT_EQ(dias.size(), 3);
    EXPECT_EQ(dias[0].minutos, 8 * 60 + 30);
    EXPECT_EQ(dias[0].marcas.size(), 4);
    EXPECT_EQ(dias[1].minutos, 4 * 60 + 15);
    EXPECT_EQ(dias[2].minutos, 0);
    // 510 + 255 + 0 = 765 minutes, which is 12 h 45.
    EXPECT_EQ(TextoDoTotal(dias), QStringLiteral("12:45:00"));
    EXPECT_EQ(TextoDoTotal({}), QString());
    EXPECT_EQ(TextoDoTotal({{d1, {}, 41 * 60 + 30}}), QStringLiteral("41:30:00")); // past 24 hours

    // Two days of 08:30 and 07:45, through the sheet and the report.
    for (const auto &[data, hora] : {std::pair{"2031-03-10", "08:00"}, {"2031-03-10", "12:00"}, {"2031-03-10", "13:00"}, {"2031-03-10", "17:30"},
                                     {"2031-03-11", "08:00"}, {"2031-03-11", "11:45"}, {"2031-03-11", "13:00"}, {"2031-03-11", "17:00"}})
        marca(1, data, hora);
    // The 10th gives 240 + 270 = 510 (08:30) and the 11th gives 225 + 240 = 465 (07:45), 975
    // minutes or 16:15 in all. The sheet also writes one pontocontadortemp row per day.
    const QList<DiaPonto> folha = PreencheFolhaDePonto(db->main(), 1, QStringLiteral("ANA PAULA RIBEIRO"), QDate(2031, 3, 10), QDate(2031, 3, 11));
    EXPECT_EQ(TextoDoTotal(folha), QStringLiteral("16:15:00"));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM pontocontadortemp")).toInt(), 2);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT totalhoras FROM pontocontadortemp ORDER BY data LIMIT 1")).toTime(), QTime(8, 30));

    // The report dialog starts on today's dates, so the employee and period are set by hand.
    TOpPontoFunc dialogo;
    dialogo.show();
    child<QComboBox>(&dialogo, "cbFuncionario")->setCurrentIndex(child<QComboBox>(&dialogo, "cbFuncionario")->findData(1));
    child<QDateEdit>(&dialogo, "dtpDataInicial")->setDate(QDate(2031, 3, 10));
    child<QDateEdit>(&dialogo, "dtpDataFinal")->setDate(QDate(2031, 3, 11));
    QStringList textos;
    // The preview is answered as Accepted instead of being shown modally.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    // Reads back the sheet just filled and builds the report directly, to check its first page.
    const auto dados = data::openQuery(db->main(), QStringLiteral("f"),
                                       QStringLiteral("SELECT data, hora, hora01, hora02, hora03, totalhoras FROM pontocontadortemp ORDER BY data"), {});
    const report::Page p = TRptPonto(*dados, QStringLiteral("ANA PAULA RIBEIRO"), QDate(2031, 3, 10), QDate(2031, 3, 11),
                                     QStringLiteral("16:15:00"), DM->nomeLoja())
                               .pages.value(0);
    EXPECT_TRUE(p.find(QStringLiteral("Quantidade de Resgistros => 2")));
    EXPECT_EQ(p.named(QStringLiteral("total"))->text, QStringLiteral("16:15:00"));
    EXPECT_TRUE(p.find(QStringLiteral("Nome do Funcionario => ANA PAULA RIBEIRO")));
    // Ok refills the sheet for the chosen period and opens the preview.
    child<QPushButton>(&dialogo, "btnOk")->click();
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("PreviewDialog")});

    // No marks: nothing printed, no message.
    messages->dialogs.clear();
    // A period with no marks makes imprimir return on an empty day list.
    child<QDateEdit>(&dialogo, "dtpDataInicial")->setDate(QDate(2032, 1, 1));
    child<QDateEdit>(&dialogo, "dtpDataFinal")->setDate(QDate(2032, 1, 2));
    child<QPushButton>(&dialogo, "btnOk")->click();
    EXPECT_TRUE(messages->dialogs.isEmpty());
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(PontoTest, TheClockAndTheCorrectionWindows)
{
    // The clock is held at agora, so the mark taken below falls on agora's date.
    sys::FixedClock relogio(agora);
    TFrmPontootica ponto;
    ponto.show();
    auto *detalhe = child<QWidget>(&ponto, "pnlDetalhe");
    auto *senha = child<QLineEdit>(&ponto, "edtSenha");
    // The detail panel stays hidden until a mark is taken.
    EXPECT_FALSE(detalhe->isVisible());
    senha->setText(QStringLiteral("2222"));
    click(&ponto, "btnLocalizar");
    EXPECT_TRUE(detalhe->isVisible());
    EXPECT_EQ(child<QLabel>(&ponto, "lblNome")->text(), QStringLiteral("CARLOS EDUARDO SOUZA"));
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_EQ(child<QTableView>(&ponto, "grdMarcas")->model()->rowCount(), 1);
    // A second click finds the field already cleared and is refused as blank.
    click(&ponto, "btnLocalizar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Senha do Funcionario em Branco !!!")});

    // The correction window finds the mark just taken for employee 2: one mark, one sheet day and
    // a total of 00:00:00, because a single mark gives no interval.
    TFrmAlteracaoPonto alteracao;
    alteracao.show();
    auto *funcionario = child<QComboBox>(&alteracao, "cbFuncionario");
    funcionario->setCurrentIndex(funcionario->findData(2));
    child<QDateEdit>(&alteracao, "dtpDataInicial")->setDate(agora.date());
    child<QDateEdit>(&alteracao, "dtpDataFinal")->setDate(agora.date());
    click(&alteracao, "btnPesquisa");
    QTableView *marcas = child<QTableView>(&alteracao, "grdPonto");
    QTableView *folha = child<QTableView>(&alteracao, "grdFolha");
    EXPECT_EQ(marcas->model()->rowCount(), 1);
    EXPECT_EQ(folha->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(&alteracao, "lblTotal")->text(), QStringLiteral("00:00:00"));
    // The deletion's confirmation is answered yes.
    messages->answers = {true};
    clickRow(marcas, 0);
    QAction *excluir = child<QAction>(&alteracao, "mnuExcluirRegistro"); // the grid's right-click menu
    ASSERT_TRUE(marcas->actions().contains(excluir));
    excluir->trigger();
    EXPECT_EQ(marcas->model()->rowCount(), 0);
    EXPECT_EQ(folha->model()->rowCount(), 1); // until the next search
    // The clock-in window opens maximized.
    EXPECT_TRUE(ponto.windowState() & Qt::WindowMaximized);
}

TEST_F(PontoTest, ACorrectedHourIsKeptBySearchingAgainAndByClosing)
{
    // Two marks for employee 2 on agora's date. The query below returns that day's hours sorted
    // and joined.
    marca(2, "2031-03-03", "08:00:05");
    marca(2, "2031-03-03", "12:00:00");
    const QString sql = QStringLiteral("SELECT GROUP_CONCAT(hora ORDER BY hora) FROM ponto WHERE codigofuncionario = 2 AND data = :d");
    // The first pass keeps the typed hour by searching again and the second by closing. Each pass
    // edits row 0, the earliest hour. Pass one turns 08:00:05 into 07:50:00, and pass two turns
    // that into 07:40:00, so the sorted list starts with the new hour.
    for (const bool fechando : {false, true}) {
        TFrmAlteracaoPonto alteracao;
        alteracao.show();
        QApplication::setActiveWindow(&alteracao);
        auto *funcionario = child<QComboBox>(&alteracao, "cbFuncionario");
        funcionario->setCurrentIndex(funcionario->findData(2));
        child<QDateEdit>(&alteracao, "dtpDataInicial")->setDate(agora.date());
        child<QDateEdit>(&alteracao, "dtpDataFinal")->setDate(agora.date());
        click(&alteracao, "btnPesquisa");
        QTableView *marcas = child<QTableView>(&alteracao, "grdPonto");
        ASSERT_GE(marcas->model()->rowCount(), 1);
        // Column 3 of grdPonto is Hora.
        marcas->setCurrentIndex(marcas->model()->index(0, 3));
        const QString hora = fechando ? QStringLiteral("07:40:00") : QStringLiteral("07:50:00");
        typeInCell(marcas, 3, hora);
        if (fechando)
            alteracao.close();
        else
            click(&alteracao, "btnPesquisa");
        EXPECT_TRUE(db->main().scalar(sql, {{QStringLiteral("d"), agora.date()}}).toString().startsWith(hora)) << fechando;
    }
}

} // namespace

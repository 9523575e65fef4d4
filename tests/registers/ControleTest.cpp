/*
 * Tests the prescription register: the period income report built from ReceitasDoPeriodo and laid
 * out by TRptReceitaG::layout, the window that asks for the report period, and the TfrmControle
 * window from a new job through save, edit and dependants. The tests share HubFixture's database
 * and write jobs dated 2030, which SetUp wipes before each test. Each dialog is answered by a
 * handler registered in messages under its class name, and messages records the dialogs opened and
 * the texts shown.
 */
#include "common/Permissao.h"
#include "registers/RegistraJanelas.h"
#include "common/uGeral.h"
#include "platform/report/Preview.h"
#include "registers/ReceitasDoPeriodo.h"
#include "registers/URptReceitaG.h"
#include "registers/uControle.h"
#include "tests/support/HubFixture.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class ControleTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Removes 2030 jobs left by earlier tests, so the report counts and totals below see only
        // the current test's rows.
        db->main().execute(QStringLiteral("DELETE FROM controle WHERE Dataentrada >= '2030-01-01'"));
    }
    void job(const char *controle, int cliente, const char *nome, const char *entrada, double valor)
    {
        // The same :e value fills both Dataentrada and Dataentrega, so the delivery column repeats
        // the entry date. Descricao is fixed and prints under the Tratou heading.
        db->main().execute(QStringLiteral("INSERT INTO controle (Controle, Codigocliente, NomeCliente, Dataentrada, Dataentrega, Valor, "
                                          "Descricao) VALUES (:c, :cl, :n, :e, :e, :v, 'ANA PAULA RIBEIRO')"),
                           {{QStringLiteral("c"), QLatin1String(controle)}, {QStringLiteral("cl"), cliente},
                            {QStringLiteral("n"), QLatin1String(nome)}, {QStringLiteral("e"), QLatin1String(entrada)},
                            {QStringLiteral("v"), valor}});
    }
};

TEST_F(ControleTest, PeriodReportGroupsByEntryDate)
{
    job("9001", 2, "MARIANA OLIVEIRA SANTOS", "2030-03-02", 300);
    job("9002", 1, "JOSE CARLOS PEREIRA", "2030-03-02", 450.5);
    job("9003", 3, "ANTONIO FERREIRA GOMES", "2030-03-05", 1000);
    const report::Document doc = TRptReceitaG::layout(*ReceitasDoPeriodo(db->main(), QDate(2030, 3, 1), QDate(2030, 3, 31)),
                                                      QDate(2030, 3, 1), QDate(2030, 3, 31), DM->nomeLoja());
    ASSERT_EQ(doc.pages.size(), 1);
    const report::Page &page = doc.pages.first();
    EXPECT_TRUE(page.find(QStringLiteral("Relatório de Receita no Período: 01/03/2030 à 31/03/2030")));
    EXPECT_TRUE(page.find(QStringLiteral("OTICA E FOTO VISAO CLARA")));
    EXPECT_TRUE(page.find(QStringLiteral("Página : 1")));
    EXPECT_EQ(page.texts(report::BandKind::ColumnHeader),
              (QStringList{QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Nº Nota"),
                           QStringLiteral("Dt.Entrega"), QStringLiteral("Valor R$"), QStringLiteral("Tratou")}));
    EXPECT_EQ(page.texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Data de Entrada =>02/03/2030"), QStringLiteral("Data de Entrada =>05/03/2030")}));
    const QStringList detail = page.texts(report::BandKind::Detail);
    // Three jobs times the six column headings give 18 detail texts, in row order.
    ASSERT_EQ(detail.size(), 18);
    // Client 1 comes first although it was inserted second, because rows within 02/03 are ordered
    // by client name, JOSE before MARIANA. Amounts use a decimal comma, so 450.5 prints as 450,50.
    EXPECT_EQ(detail.mid(0, 6), (QStringList{QStringLiteral("1"), QStringLiteral("JOSE CARLOS PEREIRA"), QStringLiteral("9002"),
                                             QStringLiteral("02/03/2030"), QStringLiteral("450,50"), QStringLiteral("ANA PAULA RIBEIRO")}));
    EXPECT_EQ(detail.at(7), QStringLiteral("MARIANA OLIVEIRA SANTOS")); // by client name within the date
    // Each date group closes with its own total: 300 + 450.5 = 750,50 for 02/03, and 1000 for
    // 05/03, printed with a dot for thousands.
    EXPECT_EQ(page.texts(report::BandKind::GroupFooter),
              (QStringList{QStringLiteral("Sub-Total => "), QStringLiteral("750,50"), QStringLiteral("Sub-Total => "),
                           QStringLiteral("1.000,00")}));
    // The summary counts every row and adds the group totals: 750.50 + 1000 = 1.750,50.
    EXPECT_EQ(page.texts(report::BandKind::Summary),
              (QStringList{QStringLiteral("Quantidade de Receitas => 3"), QStringLiteral("1.750,50")}));
}

TEST_F(ControleTest, EmptyPeriodAndThePeriodWindowKeepingItsDates)
{
    TfrmGeral geral;
    // imprimePeriodo works through the global frmGeral, so it points at this local window and is
    // reset to nullptr before the window is destroyed.
    frmGeral = &geral;
    QList<QDate> shownDates;
    QStringList summaries;
    // The handler records the start date the window offers, then picks June 2030 and confirms,
    // returning the dialog's own result.
    messages->handlers.insert(QStringLiteral("TfrmGeral"), [&shownDates](QDialog &d) {
        auto &g = static_cast<TfrmGeral &>(d);
        shownDates << child<QDateEdit>(&g, "dtpDataInicial")->date();
        child<QDateEdit>(&g, "dtpDataInicial")->setDate(QDate(2030, 6, 1));
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(QDate(2030, 6, 30));
        child<QPushButton>(&g, "btnOk")->click();
        return g.result();
    });
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [&summaries](QDialog &d) {
        Q_UNUSED(d);
        return int(QDialog::Accepted);
    });
    TRptReceitaG::imprimePeriodo();
    TRptReceitaG::imprimePeriodo();
    // Each of the two runs opens the period window once and the preview once. The second run
    // starts from the dates left in the same frmGeral.
    ASSERT_EQ(shownDates.size(), 2);
    EXPECT_EQ(shownDates.at(0), QDate::currentDate());
    EXPECT_EQ(shownDates.at(1), QDate(2030, 6, 1)); // the dates chosen the first time
    EXPECT_EQ(messages->dialogs.count(QStringLiteral("PreviewDialog")), 2);
    frmGeral = nullptr;

    // June 2030 holds no jobs, yet the report still gives one page with its heading and a zero
    // summary.
    const report::Document doc = TRptReceitaG::layout(*ReceitasDoPeriodo(db->main(), QDate(2030, 6, 1), QDate(2030, 6, 30)),
                                                      QDate(2030, 6, 1), QDate(2030, 6, 30), DM->nomeLoja());
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_TRUE(doc.pages.first().find(QStringLiteral("Relatório de Receita no Período: 01/06/2030 à 30/06/2030")));
    EXPECT_TRUE(doc.pages.first().texts(report::BandKind::Detail).isEmpty());
    EXPECT_EQ(doc.pages.first().texts(report::BandKind::Summary),
              (QStringList{QStringLiteral("Quantidade de Receitas => 0"), QStringLiteral("0,00")}));
}

TEST_F(ControleTest, WritingAPrescriptionEndToEnd)
{
    TfrmControle window;
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Cadastro de Receita "));
    EXPECT_FALSE(child<QPushButton>(&window, "btnSalvar")->isEnabled());

    // A new job: the titular comes from the search window.
    child<QPushButton>(&window, "btnIncluir")->click();
    EXPECT_TRUE(child<QPushButton>(&window, "btnSalvar")->isEnabled()); // a new job being typed
    child<QPushButton>(&window, "btnSalvar")->click(); // no titular yet
    // The refused save leaves the new job open, so the titular search below can still fill it.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nome do Titular em Branco !!!")});
    // Scripts the titular search: typing jose and searching is expected to select client 1, whose
    // name then fills edtNomeCliente.
    messages->handlers.insert(QStringLiteral("TFrmL_TitularCont"), [](QDialog &d) {
        auto *text = d.findChild<QLineEdit *>(QStringLiteral("edtPesquisa"));
        QTest::keyClicks(text, QStringLiteral("jose"));
        d.findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->click();
        d.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return d.result();
    });
    window.findChild<QPushButton *>(QStringLiteral("btnBuscaTitular"))->click();
    EXPECT_EQ(child<QLineEdit>(&window, "edtNomeCliente")->text(), QStringLiteral("JOSE CARLOS PEREIRA"));
    QLineEdit *esferico = child<QLineEdit>(&window, "edtstrLODESFtCon");
    esferico->setFocus();
    QTest::keyClicks(esferico, QStringLiteral("-1.25"));
    QTest::keyClick(esferico, Qt::Key_Return); // Enter moves on
    EXPECT_FALSE(esferico->hasFocus());
    QLineEdit *controle = child<QLineEdit>(&window, "edtControle");
    controle->setFocus();
    QTest::keyClicks(controle, QStringLiteral("7777"));
    window.findChild<QRadioButton *>(QStringLiteral("radLIV"))->click();
    child<QPushButton>(&window, "btnSalvar")->click();
    EXPECT_FALSE(child<QPushButton>(&window, "btnSalvar")->isEnabled()); // saved
    QSqlQuery row = db->main().execute(QStringLiteral("SELECT Codigocliente, NomeCliente, strLODESFtCon, Blancamentotcon, Cidade, Dataentrada "
                                                      "FROM controle WHERE Controle = '7777'"));
    ASSERT_TRUE(row.next());
    // Cidade was never typed in the window, so it arrives with the chosen titular. The entry date
    // defaults to today.
    EXPECT_EQ(row.value(0).toInt(), 1);
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("JOSE CARLOS PEREIRA"));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("-1.25"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(row.value(5).toDate(), QDate::currentDate());

    // Changing it later.
    child<QPushButton>(&window, "btnAlterar")->click();
    QLineEdit *medico = child<QLineEdit>(&window, "edtMedico");
    medico->setFocus();
    QTest::keyClicks(medico, QStringLiteral("dr. paulo"));
    child<QPushButton>(&window, "btnSalvar")->click();
    // The doctor's name was typed in lower case and is stored in upper case.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Medico FROM controle WHERE Controle = '7777'")).toString(),
              QStringLiteral("DR. PAULO"));

    // The titular's dependants: a small register of their own, for this client only.
    RegistraJanelasCadastros();
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSS"));
    messages->handlers.insert(QStringLiteral("TfrmDependente"), [](QDialog &d) {
        click(&d, "btnIncluir");
        auto *nome = d.findChild<QLineEdit *>(QStringLiteral("edtNomeDependente"));
        QTest::keyClicks(nome, QStringLiteral("joao pereira"));
        click(&d, "btnSalvar");
        // Returning Rejected still keeps the dependant, because it was saved inside the dialog
        // before it closed.
        return int(QDialog::Rejected);
    });
    child<QPushButton>(&window, "btnDependente")->click();
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmDependente")));
    QSqlQuery dependente = db->main().execute(QStringLiteral("SELECT CodigoCliente, NomeCliente FROM dependente WHERE NomeDependente = 'JOAO PEREIRA'"));
    ASSERT_TRUE(dependente.next());
    // The dependant is tied to the titular open in the window, with its code and name.
    EXPECT_EQ(dependente.value(0).toInt(), 1);
    EXPECT_EQ(dependente.value(1).toString(), QStringLiteral("JOSE CARLOS PEREIRA"));
    // This job is dated today, outside SetUp's 2030 cleanup, so the test removes it here.
    db->main().execute(QStringLiteral("DELETE FROM controle WHERE Controle = '7777'"));
}

} // namespace

namespace {

TEST_F(ControleTest, ColumnsStayInsideTheMarginAndHeadingsAtOneHeightOnEveryPage)
{
    // Seventy rows, 35 per date and with long client names, must run past one page.
    for (int i = 0; i < 70; ++i)
        job(qPrintable(QString::number(9100 + i)), 1, "CLIENTE COM NOME BEM COMPRIDO NA COLUNA",
            i < 35 ? "2030-04-02" : "2030-04-03", 10);
    // Every new row gets a 35-character Descricao, longer than its column allows.
    db->main().execute(QStringLiteral("UPDATE controle SET Descricao = 'FUNCIONARIA COM NOME MUITO COMPRIDO' WHERE Controle >= '9100'"));
    const report::Document doc = TRptReceitaG::layout(*ReceitasDoPeriodo(db->main(), QDate(2030, 4, 1), QDate(2030, 4, 30)),
                                                      QDate(2030, 4, 1), QDate(2030, 4, 30), DM->nomeLoja());
    ASSERT_GE(doc.pages.size(), 2);
    // Every placed text must end inside the printable area of the page layout, with 0.01 mm
    // allowed for rounding.
    const double right = doc.layout.paintRect(QPageLayout::Millimeter).right();
    QList<double> headingTops;
    for (const report::Page &page : doc.pages) {
        for (const report::Placed &p : page.items)
            EXPECT_LE(p.rect.right(), right + 0.01) << p.text.toStdString();
        // The Tratou heading's top is collected from each page, and all must equal the first
        // page's, so the column headings sit at one height on every page.
        headingTops << page.find(QStringLiteral("Tratou"))->rect.top();
    }
    for (double top : headingTops)
        EXPECT_DOUBLE_EQ(top, headingTops.first());
    // A text longer than its column is cut at the column's edge.
    const QStringList detail = doc.pages.first().texts(report::BandKind::Detail);
    EXPECT_FALSE(detail.contains(QStringLiteral("FUNCIONARIA COM NOME MUITO COMPRIDO")));
    // The long Descricao may appear only as a prefix shorter than 35 characters, cut where its
    // column ends.
    EXPECT_TRUE(std::any_of(detail.begin(), detail.end(), [](const QString &t) {
        return t.startsWith(QStringLiteral("FUNCIONARIA")) && t.size() < 35;
    }));
}

} // namespace

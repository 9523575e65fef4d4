/*
 * Tests the cheque windows and reports. Clearing a cheque writes its cash-book entry once, even
 * when two desktops clear it at the same time, and a failed entry leaves the cheque uncleared.
 * Other tests cover searching, rights, the delete prompt, and the due-date and cleared reports
 * reached through the menu. Each test starts from the fixture's rights string for CHQ, an empty
 * cheque table and no cheque-receipt cash rows. addCheque seeds cheques, while cashRows and
 * clearedOn read back what a clearing wrote.
 */
#include "finance/FechamentoCaixa.h"
#include "common/Permissao.h"
#include "common/UsuarioAtual.h"
#include "common/uGeral.h"
#include "finance/BaixaCheque.h"
#include "finance/URptCheques.h"
#include "finance/uCheque.h"
#include "platform/core/Errors.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/SearchBox.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

namespace {

class ChequeTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The rights are set before any window is built. One test later swaps in a narrower
        // string.
        permissoes::set(QStringLiteral("CHQ"), QStringLiteral("SSSSSSSSSS"));
        db->main().execute(QStringLiteral("DELETE FROM cheque"));
        db->main().execute(QStringLiteral("DELETE FROM caixa WHERE Especie = 'Recebimento Cheque'"));
    }
    // Inserts a cheque with fixed bank, account and emission data, and returns its Contador. A
    // blank baixa leaves the cheque uncleared, and nota defaults to the sale number 806.
    int addCheque(const QString &numero, const QString &emitente, double valor, const QString &vencimento, const QString &baixa = {},
                  double nota = 806)
    {
        db->main().execute(QStringLiteral("INSERT INTO cheque (Banco, Agencia, Conta, Cheque, Emitente, DataEmissao, Datavencimento, DataBaixa, "
                                          "Valor, Codigonota) VALUES ('BANCO UM', '0001', '12345', :cheque, :emitente, '2026-11-01', :venc, "
                                          ":baixa, :valor, :nota)"),
                           {{QStringLiteral("cheque"), numero},
                            {QStringLiteral("emitente"), emitente},
                            {QStringLiteral("venc"), QDate::fromString(vencimento, Qt::ISODate)},
                            {QStringLiteral("baixa"), baixa.isEmpty() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate::fromString(baixa, Qt::ISODate))},
                            {QStringLiteral("valor"), valor},
                            {QStringLiteral("nota"), nota}});
        // Taking MAX(Contador) relies on the new row having the highest counter.
        return db->main().scalar(QStringLiteral("SELECT MAX(Contador) FROM cheque")).toInt();
    }
    // Counts only cash rows of the cheque-receipt kind, the rows a clearing writes.
    int cashRows() { return db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Especie = 'Recebimento Cheque'")).toInt(); }
    QVariant clearedOn(int contador)
    {
        // DataBaixa is null while the cheque is still open.
        return db->main().scalar(QStringLiteral("SELECT DataBaixa FROM cheque WHERE Contador = :c"), {{QStringLiteral("c"), contador}});
    }
};

TEST_F(ChequeTest, SaleNumberAsTheCashBookKeepsIt)
{
    // The sale number is written as whole digits, and both a null double and an empty string give
    // an empty text.
    EXPECT_EQ(NumeroDaNota(806.0), QStringLiteral("806"));
    EXPECT_EQ(NumeroDaNota(12345678.0), QStringLiteral("12345678")); // never an exponent
    EXPECT_EQ(NumeroDaNota(QVariant(QMetaType::fromType<double>())), QString());
    EXPECT_EQ(NumeroDaNota(QString()), QString());
}

TEST_F(ChequeTest, ClearingWritesOneCashEntryAndRefusesASecond)
{
    // The clock has seconds so that the written time can be checked as 15:30:05.
    sys::FixedClock relogio(QDateTime(QDate(2026, 12, 12), QTime(15, 30, 5)));
    const int contador = addCheque(QStringLiteral("000123"), QStringLiteral("MARIA SOUZA"), 250, QStringLiteral("2026-12-20"));
    TFrmChequeCliente janela;
    janela.show();
    QTableView *grade = child<QTableView>(&janela, "grdRegistro");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The row is selected first so that the buttons act on this cheque.
    clickRow(grade, 0);
    // A pending change goes with the clearing.
    click(&janela, "btnAlterar");
    // The name is typed in lowercase, and the checks below expect it to be saved in uppercase.
    type(child<QLineEdit>(&janela, "edtEmitente"), QStringLiteral("maria souza lima"));
    EXPECT_FALSE(child<QDateEdit>(&janela, "dtpDataBaixa")->isReadOnly()); // typed only while changing
    // The shift closing's money-in total is taken before clearing, so the difference afterwards
    // isolates this cheque.
    const Centavos entradasAntes = TotaisDoCaixa(LinhasDoCaixa(db->main(), QDate(2026, 12, 12), 2), Centavos()).entradas;
    click(&janela, "btnBaixaCheque");
    // A successful clearing shows no message at all.
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(clearedOn(contador).toDate(), QDate(2026, 12, 12));
    QSqlQuery caixa = db->main().execute(QStringLiteral(
        "SELECT Tipo, Descricao, Opcao, Tp, es, Usuario, NomeFuncionario, NomeFunciionario, CodigoNota, Data, Hora, Credito, valor, "
        "Especie, Condicao, filial, CodigoFilial FROM caixa WHERE Especie = 'Recebimento Cheque'"));
    ASSERT_TRUE(caixa.next());
    const QString usuario = usuario::nome();
    // The expected values follow the SELECT's column order. Descricao is the changed issuer name,
    // CodigoNota is the sale number as text, and both Credito and valor are 250.
    const QVariantList esperado = {QStringLiteral("CREDITO"), QStringLiteral("MARIA SOUZA LIMA"), QStringLiteral("2"), QStringLiteral("1"),
                                   QStringLiteral("E"), usuario, usuario, usuario, QStringLiteral("806"), QDate(2026, 12, 12),
                                   QStringLiteral("15:30:05"), 250.0, 250.0, QStringLiteral("Recebimento Cheque"), QStringLiteral("CHEQUE")};
    // Values are compared as strings so that the date, time and numbers match in their text forms.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(caixa.value(i).toString(), esperado.at(i).toString()) << i;
    // The branch column must hold the name of the lowest-coded branch.
    const QVariant primeiraFilial = db->main().scalar(QStringLiteral("SELECT Nomefilial FROM filial ORDER BY Codigofilial LIMIT 1"));
    EXPECT_EQ(caixa.value(15).toString(), primeiraFilial.toString());
    EXPECT_FALSE(caixa.next());
    // Through the cash-row writer: the shift's closing counts it among the money in.
    EXPECT_EQ((TotaisDoCaixa(LinhasDoCaixa(db->main(), QDate(2026, 12, 12), 2), Centavos()).entradas - entradasAntes).valor(), 25000);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Emitente FROM cheque WHERE Contador = %1").arg(contador)).toString(),
              QStringLiteral("MARIA SOUZA LIMA"));
    // Once saved, the clearing-date field is read-only again.
    EXPECT_TRUE(child<QDateEdit>(&janela, "dtpDataBaixa")->isReadOnly());

    // Clearing the same cheque a second time is refused with a message and adds no second cash
    // row.
    click(&janela, "btnBaixaCheque");
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Opps, Chque já baixado !!!")});
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Qox Sistemas, Atenção !!!"));
    EXPECT_EQ(cashRows(), 1);
    // The cleared row is shaded.
    EXPECT_EQ(currentText(grade, QStringLiteral("Dt.Baixa")), QStringLiteral("12/12/2026"));
    EXPECT_EQ(grade->currentIndex().siblingAtColumn(0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
}

TEST_F(ChequeTest, TwoDesktopsClearingOneChequeWriteOneEntry)
{
    const int contador = addCheque(QStringLiteral("000777"), QStringLiteral("JOAO"), 99.9, QStringLiteral("2026-12-20"));
    // Two connections clear the same cheque at once. Neither may fail; one succeeds and the other
    // gets the already-cleared refusal.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &conexao, int n) {
        BaixaChequeNoCaixa(conexao, contador, QStringLiteral("CAIXA%1").arg(n), QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    });
    EXPECT_EQ(failures(fim), QStringList{});
    EXPECT_EQ(refusals(fim), QStringList{QStringLiteral("Opps, Chque já baixado !!!")});
    EXPECT_EQ(cashRows(), 1);
    EXPECT_EQ(clearedOn(contador).toDate(), QDate(2026, 12, 12));
}

TEST_F(ChequeTest, AFailedCashEntryLeavesTheChequeOpen)
{
    const int contador = addCheque(QStringLiteral("000888"), QStringLiteral("ANA"), 50, QStringLiteral("2026-12-20"));
    // The trigger rejects every insert into caixa with "caixa fechado", so the cash entry fails,
    // and the cheque must stay uncleared along with it.
    db->main().execute(QStringLiteral("CREATE TRIGGER caixa_recusa BEFORE INSERT ON caixa FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'caixa fechado'"));
    TFrmChequeCliente janela;
    janela.show();
    QTableView *grade = child<QTableView>(&janela, "grdRegistro");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    clickRow(grade, 0);
    click(&janela, "btnBaixaCheque");
    // The trigger is dropped right after the click so that later statements write to caixa
    // normally.
    db->main().execute(QStringLiteral("DROP TRIGGER caixa_recusa"));
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown.first().text.contains(QStringLiteral("caixa fechado")));
    // The clearing date was not kept, and no cash row was written.
    EXPECT_TRUE(clearedOn(contador).isNull());
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(currentText(grade, QStringLiteral("Dt.Baixa")), QString());
}

TEST_F(ChequeTest, SearchesRightsAndTheCompanyWindow)
{
    // An issuer with a quote and a backslash checks that search text with SQL special characters
    // still matches.
    addCheque(QStringLiteral("120001"), QStringLiteral("O'NEIL \\ FILHO"), 10, QStringLiteral("2026-12-20"));
    // The numbers are chosen so that searching for "12" matches 120001 and 12 but not 312.
    addCheque(QStringLiteral("12"), QStringLiteral("BETO"), 10, QStringLiteral("2026-12-20"));
    addCheque(QStringLiteral("312"), QStringLiteral("CARLA"), 10, QStringLiteral("2026-12-20"));
    TFrmChequeEmpresa janela;
    janela.show();
    QTableView *grade = child<QTableView>(&janela, "grdRegistro");
    QLineEdit *pesquisa = child<QLineEdit>(&janela, "edtPesquisa");
    EXPECT_EQ(grade->model()->rowCount(), 3); // the whole table on show
    // The company window has no clearing button.
    EXPECT_EQ(janela.findChild<QPushButton *>(QStringLiteral("btnBaixaCheque")), nullptr);
    EXPECT_TRUE(child<QPushButton>(&janela, "btnRelatorios")->isEnabled());
    pesquisa->setText(QStringLiteral("12"));
    click(&janela, "btnCheque");
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(child<QLineEdit>(&janela, "edtCheque")->text(), QStringLiteral("12")); // the first found
    // A successful search switches to the data page, which is tab index 1.
    EXPECT_EQ(child<QTabWidget>(&janela, "pgcRegistro")->currentIndex(), 1); // the data page
    pesquisa->setText(QStringLiteral("O'NEIL \\"));
    click(&janela, "btnEmitente");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // An empty search by account is refused with a message, and the grid keeps its last result.
    pesquisa->clear();
    click(&janela, "btnConta");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nº da Conta em Branco !!!")});
    EXPECT_EQ(grade->model()->rowCount(), 1);

    // Deleting asks first.
    messages->answers = {false};
    click(&janela, "btnExcluir");
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_EQ(messages->confirmations.first().text, QStringLiteral("Deseja excluir o cheque?"));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cheque")).toInt(), 3);

    // Under this narrower rights string, reports are disabled and adding a cheque is refused
    // through the access-denied dialog.
    permissoes::set(QStringLiteral("CHQ"), QStringLiteral("SNNNNSSSSS"));
    messages->handlers.insert(QStringLiteral("TfrmAcessoNegado"), [](QDialog &) { return int(QDialog::Accepted); });
    TFrmChequeCliente cliente;
    cliente.show();
    EXPECT_FALSE(child<QPushButton>(&cliente, "btnRelatorios")->isEnabled());
    click(&cliente, "btnIncluir");
    EXPECT_FALSE(child<QPushButton>(&cliente, "btnSalvar")->isVisible()); // no new row to save
    EXPECT_EQ(messages->dialogs.last(), QStringLiteral("TfrmAcessoNegado"));
}

TEST_F(ChequeTest, ReportsOfThePeriod)
{
    // Three cheques are open: two due on the 5th (100 and 50,50) and one due on the 7th (30). Two
    // are cleared on the 6th: DORA with 70, and EVA with 20 and a blank number.
    addCheque(QStringLiteral("000001"), QStringLiteral("ANA"), 100, QStringLiteral("2026-12-05"));
    addCheque(QStringLiteral("000002"), QStringLiteral("BRUNO"), 50.5, QStringLiteral("2026-12-05"));
    addCheque(QStringLiteral("000003"), QStringLiteral("CAIO"), 30, QStringLiteral("2026-12-07"));
    addCheque(QStringLiteral("000004"), QStringLiteral("DORA"), 70, QStringLiteral("2026-12-05"), QStringLiteral("2026-12-06"));
    addCheque(QStringLiteral(" "), QStringLiteral("EVA"), 20, QStringLiteral("2026-12-05"), QStringLiteral("2026-12-06"));
    const QDate de(2026, 12, 1), ate(2026, 12, 31);

    // The due-date report lists only open cheques, grouped by due date: 100 + 50,50 = 150,50 on
    // the 5th and 30,00 on the 7th.
    const report::Document vencer = TRptChequeVenc(db->main(), de, ate, DM->nomeLoja());
    ASSERT_EQ(vencer.pages.size(), 1);
    const report::Page &p = vencer.pages.first();
    EXPECT_TRUE(p.find(QStringLiteral("Relatório de Cheque de Cliente Por Data de Vencimento no Período: 01/12/2026 à 31/12/2026")));
    EXPECT_EQ(p.texts(report::BandKind::GroupHeader),
              (QStringList{QStringLiteral("Data de Vencimento => "), QStringLiteral("05/12/2026"), QStringLiteral("Data de Vencimento => "),
                           QStringLiteral("07/12/2026")}));
    EXPECT_EQ(p.texts(report::BandKind::GroupFooter),
              (QStringList{QStringLiteral("Sub-Total => "), QStringLiteral("150,50"), QStringLiteral("Sub-Total => "), QStringLiteral("30,00")}));
    // This report has no summary band.
    EXPECT_TRUE(p.texts(report::BandKind::Summary).isEmpty());

    // The client's cleared report leaves out a blank cheque number; the company's lists it.
    const QStringList cliente = TRptChequeBaixado(db->main(), de, ate, DM->nomeLoja()).pages().first().texts(report::BandKind::Detail);
    const QStringList empresa = TRptChequeBaixadoEmpresa(db->main(), de, ate, DM->nomeLoja()).pages().first().texts(report::BandKind::Detail);
    EXPECT_TRUE(cliente.contains(QStringLiteral("DORA")));
    EXPECT_FALSE(cliente.contains(QStringLiteral("EVA")));
    EXPECT_TRUE(empresa.contains(QStringLiteral("EVA")));
    EXPECT_TRUE(empresa.contains(QStringLiteral("05/12/2026"))); // its date column is the due date
    const report::Page resumo = TRptChequeBaixadoEmpresa(db->main(), de, ate, DM->nomeLoja()).pages().first();
    // The company's cleared report counts 2 cheques, 70 + 20 = 90,00.
    EXPECT_TRUE(resumo.find(QStringLiteral("Quantidade de Cheques => 2")));
    EXPECT_EQ(resumo.named(QStringLiteral("total"))->text, QStringLiteral("90,00"));

    // Through the window's menu and the period window.
    TfrmGeral geral;
    // The menu uses the global frmGeral, so it is pointed at this local window and cleared before
    // the window goes out of scope.
    frmGeral = &geral;
    TFrmChequeEmpresa janela;
    janela.show();
    // The period window is answered with the whole month and confirmed.
    messages->handlers.insert(QStringLiteral("TfrmGeral"), [&](QDialog &d) {
        auto &g = static_cast<TfrmGeral &>(d);
        child<QDateEdit>(&g, "dtpDataInicial")->setDate(de);
        child<QDateEdit>(&g, "dtpDataFinal")->setDate(ate);
        child<QPushButton>(&g, "btnOk")->click();
        return g.result();
    });
    QString titulo;
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [&titulo](QDialog &d) {
        titulo = d.windowTitle();
        return int(QDialog::Accepted);
    });
    // The menu action is found by its objectName and triggered, which opens the period window
    // first and then the preview.
    child<QMenu>(&janela, "mnuRelatorios")->findChild<QAction *>(QStringLiteral("mnuVencerNoPeriodo"))->trigger();
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TfrmGeral"), QStringLiteral("PreviewDialog")}));
    EXPECT_TRUE(titulo.contains(QStringLiteral("Relatório de Cheque da Empresa Por Data de Vencimento no Período: 01/12/2026 à 31/12/2026")))
        << titulo.toStdString();
    frmGeral = nullptr;
}

} // namespace

// Receivables: late charges, a payment spread over instalments, payments in
// whole and in part through the program's window, a payment cancelled,
// instalments refinanced, the booklet, and two desktops paying one instalment.
#include "dashboard/Dashboard.h"
#include "finance/CaixaRegistradora.h"
#include "finance/ContasReceber.h"
#include "finance/uCadastroReceber.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Shorthand that builds an amount from centavos.
Centavos rs(qint64 centavos)
{
    return Centavos(centavos);
}

// A bill of 100,00 due 2031-03-10 with 5 grace days and a 2 % fine. Once past the grace days,
// interest counts every day late: at 15 days it is half a month (1,50), not 10 days.
TEST(EncargosDeAtraso, GraceDaysThenTheFineAndInterestOfEveryDayLate)
{
    const QDate venc(2031, 3, 10);
    // Five grace days and a 2.0 % fine, as the cases below work them out.
    const RegraAtraso regra{5, 2.0};
    struct Caso
    {
        const char *nome;
        QDate pagamento;
        JurosDaCondicao juros;
        RegraAtraso regra;
        // Expected interest and fine, both in centavos.
        qint64 juros_, multa;
    } casos[] = {
        {"on the due date", venc, {false, 3.0}, regra, 0, 0},
        {"within the grace days", venc.addDays(5), {false, 3.0}, regra, 0, 0},
        {"30 days late, simple 3 % a month", venc.addDays(30), {false, 3.0}, regra, 300, 200},
        {"15 days late: half a month", venc.addDays(15), {false, 3.0}, regra, 150, 200},
        {"60 days late, compound", venc.addDays(60), {true, 10.0}, regra, 2100, 200},
        {"a fine above the cap is charged at 2 %", venc.addDays(30), {false, 0}, {0, 5.0}, 0, 200},
        {"paid before the due date", venc.addDays(-3), {false, 3.0}, regra, 0, 0},
    };
    // 30 days simple 3 %: 3,00. 60 days compound 10 %: 100 × (1,1² − 1) = 21,00. The fine is 2 % =
    // 2,00 once past the grace days. A 5 % rule is still charged 2 %.
    for (const Caso &c : casos) {
        const Encargos e = EncargosDeAtraso(rs(10000), venc, c.pagamento, c.juros, c.regra);
        EXPECT_EQ(e.juros, rs(c.juros_)) << c.nome;
        EXPECT_EQ(e.multa, rs(c.multa)) << c.nome;
    }
}

TEST(DistribuiPagamento, EachInstalmentWholeBeforeTheNextTheLastInPart)
{
    // Three instalments of 100,00 with ids 1 to 3.
    QList<ParcelaReceber> parcelas(3);
    for (int i = 0; i < 3; ++i) {
        parcelas[i].controle = i + 1;
        parcelas[i].valor = rs(10000);
    }
    const QList<Encargos> encargos = {{10, rs(500), rs(200)}, {}, {}};
    // 107 + 100 + 43: the first with its charges, the second whole, the third in part; discount off the first.
    const QList<PagamentoParcela> p = DistribuiPagamento(parcelas, encargos, rs(24000), rs(700));
    // 240,00 paid + 7,00 discount = 247,00: 107,00 settles the first with its 5,00 interest and
    // 2,00 fine, 100,00 the second, and the 40,00 left goes to the third.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].pago, rs(10000));
    // juros carries interest and fine together: 5,00 + 2,00.
    EXPECT_EQ(p[0].juros, rs(700));
    EXPECT_EQ(p[0].desconto, rs(700));
    EXPECT_EQ(p[1].pago, rs(10000));
    EXPECT_EQ(p[2].pago, rs(4000));
    // More than due, and a part that does not reach past the interest, are refused.
    EXPECT_THROW(DistribuiPagamento(parcelas, encargos, rs(30701), {}), RuleError);
    // 30701 is one cent above the 307,00 due (300,00 + 7,00); 600 does not cover the first
    // instalment's 7,00 charges.
    EXPECT_THROW(DistribuiPagamento(parcelas, encargos, rs(600), {}), RuleError);
}

// Each test starts from emptied register and receivable tables. The store rule is 3 grace days and
// a 2 % fine, and register 001 is open with 100,00.
class ContasReceberTest : public HubFixture
{
protected:
    const QDate hoje{2031, 3, 10};
    void SetUp() override
    {
        HubFixture::SetUp();
        sys::setClock([this] { return QDateTime(hoje, QTime(10, 0)); });
        for (const char *t : {"abrefechacaixa", "caixa", "receber", "contagemcaixa"})
            db->main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // RegraAtrasoDaLoja reads these two settings, so every late charge in these tests uses 3
        // grace days and a 2 % fine.
        db->main().execute(QStringLiteral("UPDATE configuracao SET diascarencia = 3, multaatraso = 2"));
        // Condition 900 charges 3 % a month and is the sale's condition; 901 charges no interest
        // and is the refinancing plan.
        db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao, TipoJuros, JurosMensal) "
                                          "VALUES (900, '3X JUROS', 3, 'N', 'CREDIARIO', 'S', 3), (901, '2X REFIN', 2, 'N', 'CREDIARIO', NULL, 0) "
                                          "ON DUPLICATE KEY UPDATE Descparcela = VALUES(Descparcela)"));
        AbreCaixa(db->main(), {QStringLiteral("001"), rs(10000), QStringLiteral("CAIXA"), QStringLiteral("PC")}, QDateTime(hoje, QTime(8, 0)));
    }
    // The instalments a three-part sale left: 100,00 each, due a month apart, the first 30 days overdue.
    void venda(const QString &nota, double cliente = 7)
    {
        // Three instalments of 100,00 from a 300,00 sale, due hoje − 30, hoje and hoje + 30. Each
        // is named "note/n" in Controles, which controle() looks up.
        for (int n = 1; n <= 3; ++n)
            db->main().execute(QStringLiteral("INSERT INTO receber (Tipo, CodigoCliente, Nome, DataEmissao, DataVenc, Condicao, CodigoNota, Controles, "
                                              "Total, Valor, CodigoParcela, Opcao, CodigoFuncionario, Comissao) VALUES ('2', :cliente, 'MARIA DA SILVA', "
                                              "'2031-01-08', :venc, :condicao, :nota, :controles, 300, 100, 900, 'A Quitar', 1, 3)"),
                               {{QStringLiteral("cliente"), cliente},
                                {QStringLiteral("venc"), hoje.addDays(-30 + 30 * (n - 1))},
                                {QStringLiteral("condicao"), QStringLiteral("%1º PARCELA").arg(n)},
                                {QStringLiteral("nota"), nota},
                                {QStringLiteral("controles"), QStringLiteral("%1/%2").arg(nota).arg(n)}});
    }
    int controle(const QString &controles)
    {
        // Finds a row by its Controles text, e.g. "500/2".
        return db->main().scalar(QStringLiteral("SELECT Controle FROM receber WHERE Controles = :c"), {{QStringLiteral("c"), controles}}).toInt();
    }
    QString linha(const QString &sql) { return db->main().scalar(sql).toString(); }
    TotaisCaixa totaisDoCaixa()
    {
        return TotaisDoCaixa(MovimentosDaAbertura(db->main(), *AberturaAbertaDoCaixa(db->main(), QStringLiteral("001"))), {});
    }
    // Paid plus still open, as the dashboard's two receivable charts read them.
    Centavos pagoMaisAberto()
    {
        // Both receivable charts, January to June 2031, summed and converted from reais to
        // centavos. That range holds every due date the sale writes (Feb 8, Mar 10, Apr 9) and the
        // refinanced ones.
        Centavos soma;
        for (Grafico g : {Grafico::ReceberAberto, Grafico::ReceberQuitado})
            for (int mes = 1; mes <= 6; ++mes)
                for (const PontoDoGrafico &p : DadosDoGrafico(db->main(), g, MesDe(QDate(2031, mes, 1)), false))
                    soma += Centavos::deReais(p.total);
        return soma;
    }
};

TEST_F(ContasReceberTest, WholeAndPartPaymentsNeverLoseACentAndACancelledPaymentReopens)
{
    venda(QStringLiteral("500"));
    const int primeira = controle(QStringLiteral("500/1"));
    const int segunda = controle(QStringLiteral("500/2"));
    // The first, 30 days late: 3,00 interest and a 2,00 fine; paid with 110,00 in cash.
    const JurosDaCondicao juros = JurosDaParcela(db->main(), 900);
    // 30 days late: 3,00 interest at 3 % plus a 2,00 fine = 5,00.
    const Encargos e = EncargosDeAtraso(rs(10000), hoje.addDays(-30), hoje, juros, RegraAtrasoDaLoja(db->main()));
    EXPECT_EQ(e.total(), rs(500));
    Recebimento r;
    // The first is paid whole with 105,00 including 5,00 charges, the second only 40,00; the
    // customer hands over 150,00.
    r.parcelas = {{primeira, rs(10500), e.total(), {}}, {segunda, rs(4000), {}, {}}};
    r.recebido = rs(15000);
    r.usuario = QStringLiteral("CAIXA");
    r.numCaixa = QStringLiteral("001");
    const ResultadoRecebimento feito = RecebeParcelas(db->main(), r, QDateTime(hoje, QTime(11, 0)));
    // 105,00 + 40,00 = 145,00 applied, leaving 5,00 change from the 150,00.
    EXPECT_EQ(feito.total, rs(14500));
    EXPECT_EQ(feito.troco, rs(500));
    ASSERT_EQ(feito.restantes.size(), 1);
    // Valor keeps the 100,00 principal while TotalPg and Valorpg hold the 105,00 paid; Juros
    // records the 5,00 of charges.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(DataQuitacao, '|', DataPago, '|', Valor, '|', TotalPg, '|', Valorpg, '|', Juros, '|', especie, '|', "
                                   "Pago, '|', Opcao, '|', usuario) FROM receber WHERE Controle = %1").arg(primeira)),
              QStringLiteral("2031-03-10|2031-03-10|100|105|105|5|DINHEIRO|S|Quitado|CAIXA"));
    // The second in part: 40,00 settled, 60,00 left open with the same due date.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Valor, '|', TotalPg) FROM receber WHERE Controle = %1").arg(segunda)), QStringLiteral("40|40"));
    // The 60,00 rest is a new open row with the suffix -R1. It keeps today's due date, the note
    // and customer 7.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Controles, '|', Valor, '|', DataVenc, '|', Opcao, '|', CodigoNota, '|', CodigoCliente) FROM receber "
                                   "WHERE Controle = %1").arg(feito.restantes.first())),
              QStringLiteral("500/2-R1|60|2031-03-10|A Quitar|500|7"));
    // One cash row for the sale, counted as instalment receipts in cash; the change handed back.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MAX(es), '|', MAX(especie), '|', MAX(Credito), '|', MAX(troco), '|', MAX(CodigoNota)) "
                                   "FROM caixa WHERE especie <> 'AD.TROCO'")),
              QStringLiteral("1|E|Recebimento Crediario Dinheiro|150|5|500"));
    // The 145,00 counts in the register as instalment receipts in cash.
    EXPECT_EQ(totaisDoCaixa().crediarioDinheiro, rs(14500));
    // Paid plus open: the sale's 300,00 plus 5,00 of charges, through the dashboard's readers.
    EXPECT_EQ(pagoMaisAberto(), rs(30500));

    // Paying the settled one again is refused, nothing written.
    r.parcelas = {{primeira, rs(100), {}, {}}};
    // primeira is already settled, so this payment is refused.
    r.recebido = rs(100);
    EXPECT_THROW(RecebeParcelas(db->main(), r, QDateTime(hoje, QTime(11, 5))), RuleError);

    // Cancelling the part payment: its open rest merges back, the money leaves the register without document.
    EstornaPagamento(db->main(), segunda, QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(12, 0)));
    // Cancelling the part payment joins the 40,00 and the 60,00 rest back into 100,00 and clears
    // the settlement fields.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Valor, '|', COALESCE(DataQuitacao, '-'), '|', COALESCE(TotalPg, '-'), '|', Pago) FROM receber "
                                   "WHERE Controle = %1").arg(segunda)),
              QStringLiteral("100|-|-|N"));
    // The -R1 rest row is deleted, not left open beside the restored instalment.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Controles = '500/2-R1'")), QStringLiteral("0"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(es, '|', especie, '|', Debito, '|', COALESCE(CodigoNota, '')) FROM caixa WHERE es = 'S'")),
              QStringLiteral("S|DINHEIRO|40|"));
    const TotaisCaixa t = totaisDoCaixa();
    EXPECT_EQ(t.saidaDinheiro, rs(4000));
    // 100,00 opening + 145,00 received − 40,00 returned = 205,00 expected.
    EXPECT_EQ(EsperadoPorEspecie(t).first().esperado, rs(10000 + 14500 - 4000));
    // Still 305,00: the cancellation moved 40,00 back to open without changing the total.
    EXPECT_EQ(pagoMaisAberto(), rs(30500));
    // The payment is already cancelled, so a second cancellation is refused.
    EXPECT_THROW(EstornaPagamento(db->main(), segunda, QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(12, 1))), RuleError);
}

TEST_F(ContasReceberTest, TwoDesktopsPayingOneInstalmentMakeOnePayment)
{
    venda(QStringLiteral("501"));
    const int parcela = controle(QStringLiteral("501/3"));
    // Each desktop pays the third instalment in full by Pix on its own connection; only one may
    // succeed.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &c, int desktop) {
        Recebimento r;
        r.parcelas = {{parcela, rs(10000), {}, {}}};
        r.recebido = rs(10000);
        r.forma = FormaRecebimento::Pix;
        r.usuario = QStringLiteral("CAIXA%1").arg(desktop);
        r.numCaixa = QStringLiteral("001");
        RecebeParcelas(c, r, QDateTime(hoje, QTime(11, 0)));
    });
    EXPECT_EQ(doneCount(fim), 1) << failures(fim).join(u'\n').toStdString();
    ASSERT_EQ(refusals(fim).size(), 1);
    EXPECT_TRUE(refusals(fim).first().contains(QStringLiteral("já foi paga"))) << refusals(fim).first().toStdString();
    // One cash row of 100,00, with the Pix payment recorded under especie BANCO.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(Credito), '|', MAX(especie)) FROM caixa WHERE especie <> 'AD.TROCO'")),
              QStringLiteral("1|100|BANCO"));
}

TEST_F(ContasReceberTest, RefinancedInstalmentsStayInactiveAndTheNewPlanAddsUpToTheirTotal)
{
    venda(QStringLiteral("502"));
    const QList<int> velhas = {controle(QStringLiteral("502/2")), controle(QStringLiteral("502/3"))};
    // The second and third instalments (200,00) are refinanced under condition 901 as two new
    // instalments, the first due 2031-04-10.
    const QList<int> novas = RefinanciaParcelas(db->main(), velhas, 901, QDate(2031, 4, 10), QStringLiteral("GERENTE"), hoje);
    ASSERT_EQ(novas.size(), 2);
    // The new rows are named note/n followed by R and the refinancing round, at 100,00 each, a
    // month apart.
    EXPECT_EQ(linha(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Controles, ':', Valor, ':', DataVenc) ORDER BY Controle) FROM receber "
                                   "WHERE dInativotLan IS NULL AND CodigoNota = '502' AND Controles LIKE '%R%'")),
              QStringLiteral("502/1R1:100:2031-04-10,502/2R1:100:2031-05-10"));
    // Both old rows are dated inactive today, and their Obs mentions the new condition's
    // description.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(dInativotLan), '|', MIN(Obs LIKE '%2X REFIN%')) FROM receber "
                                   "WHERE dInativotLan IS NOT NULL")),
              QStringLiteral("2|2031-03-10|1"));
    // The open receivables leave the inactive rows out: the first, the new plan; nothing twice.
    EXPECT_EQ(pagoMaisAberto(), rs(30000));
    // Refinanced again: its own suffix; an inactive instalment cannot be refinanced or paid.
    const QList<int> outra = RefinanciaParcelas(db->main(), {novas.first()}, 901, QDate(2031, 4, 10), QStringLiteral("GERENTE"), hoje);
    // Refinancing 502/1R1 again gives 502/1R2: the round number goes up.
    EXPECT_EQ(linha(QStringLiteral("SELECT Controles FROM receber WHERE Controle = %1").arg(outra.first())), QStringLiteral("502/1R2"));
    // An inactive instalment can no longer be refinanced.
    EXPECT_THROW(RefinanciaParcelas(db->main(), {velhas.first()}, 901, QDate(2031, 4, 10), QStringLiteral("GERENTE"), hoje), RuleError);
    Recebimento r;
    r.parcelas = {{velhas.first(), rs(10000), {}, {}}};
    r.recebido = rs(10000);
    EXPECT_THROW(RecebeParcelas(db->main(), r, QDateTime(hoje, QTime(11, 0))), RuleError);
    // 300,00 = the first open 100,00 + the new plan's 200,00; the inactive rows are not counted.
    EXPECT_EQ(pagoMaisAberto(), rs(30000));
}

// Runs the receivables window and captures the text of every printed page into impressos by
// accepting each preview dialog.
class CadastroReceberProgramaTest : public ContasReceberTest
{
protected:
    void SetUp() override
    {
        ContasReceberTest::SetUp();
        deixaParaOPrograma();
        // Each preview is accepted after its page text is recorded, so printing never blocks the
        // test.
        messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [this](QDialog &d) {
            impressos << d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        // The program and its window are destroyed before the base fixture tears down.
        programa.reset();
        ContasReceberTest::TearDown();
    }
    TFrmCadastroReceber &inicia(const QString &usuario)
    {
        programa = std::make_unique<ProgramaDaSuite>(QStringList{QStringLiteral("CadastroReceber"), QStringLiteral("QOXsistemas"), usuario});
        // The window is built by a factory the program calls when it starts.
        EXPECT_TRUE(programa->inicia([] { return std::make_unique<TFrmCadastroReceber>(); }));
        return *static_cast<TFrmCadastroReceber *>(programa->janela());
    }
    void busca(TFrmCadastroReceber &janela, int por, const QString &texto)
    {
        // por is the search field's index in cboBusca; the tests use 3 to search by note.
        child<QComboBox>(&janela, "cboBusca")->setCurrentIndex(por);
        auto *caixa = child<QLineEdit>(&janela, "edtBusca");
        caixa->clear();
        type(caixa, texto);
        child<QPushButton>(&janela, "btnBuscar")->click();
    }
    std::unique_ptr<ProgramaDaSuite> programa;
    QStringList impressos;
};

TEST_F(CadastroReceberProgramaTest, TheCashierFindsPaysInPartAndPrintsTheReceiptTheDiscountNeedsItsRight)
{
    venda(QStringLiteral("600"));
    TFrmCadastroReceber &janela = inicia(QStringLiteral("CAIXA"));
    // Searches for note 600 and expects its three instalments.
    busca(janela, 3, QStringLiteral("600"));
    auto *grade = child<QTableWidget>(&janela, "grdParcelas");
    ASSERT_EQ(grade->rowCount(), 3);
    // The first instalment is 30 days overdue, beyond the 3 grace days, so it is shown in red with
    // 105,00: 100,00 + 3,00 interest + 2,00 fine.
    EXPECT_EQ(grade->item(0, 10)->text(), QStringLiteral("Em atraso"));
    EXPECT_EQ(grade->item(0, 0)->background().color(), QColor(0xFF, 0xA6, 0xA6));
    EXPECT_EQ(grade->item(0, 9)->text(), QStringLiteral("105,00"));

    // The first two chosen, 150,00 paid by debit card: the first whole, 45,00 of the second.
    grade->selectRow(0);
    // The second row is added to the selection, so both instalments go to the payment dialog.
    grade->selectionModel()->select(grade->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    bool descontoFechado = false;
    messages->handlers.insert(QStringLiteral("TFrmRecebimento"), [&](QDialog &d) {
        descontoFechado = d.findChild<QLineEdit *>(QStringLiteral("edtDesconto"))->isReadOnly();
        // The dialog proposes 205,00: 105,00 for the first + 100,00 for the second.
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("edtValorPago"))->text(), QStringLiteral("205,00"));
        // Index 1 is the debit card, as the especie checked below shows.
        d.findChild<QComboBox *>(QStringLiteral("cboForma"))->setCurrentIndex(1);
        auto *pago = d.findChild<QLineEdit *>(QStringLiteral("edtValorPago"));
        pago->clear();
        type(pago, QStringLiteral("150"));
        auto *recebido = d.findChild<QLineEdit *>(QStringLiteral("edtRecebido"));
        recebido->clear();
        type(recebido, QStringLiteral("150,00"));
        d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return d.result();
    });
    messages->answers = {true}; // the receipt
    // Paying checks the user's right: for CAIXA the discount field opens read-only.
    child<QToolButton>(&janela, "btnReceber")->click();
    EXPECT_TRUE(descontoFechado) << "CAIXA has no right to discounts";
    // The first is paid whole (105,00). The second keeps 45,00 paid, and its 55,00 rest is
    // appended as 600/2-R1.
    EXPECT_EQ(linha(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Controles, ':', Valor, ':', COALESCE(TotalPg, '-'), ':', COALESCE(especie, '-')) "
                                   "ORDER BY Controle) FROM receber")),
              QStringLiteral("600/1:100:105:CARTAO DEBITO,600/2:45:45:CARTAO DEBITO,600/3:100:-:-,600/2-R1:55:-:-"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(especie, '|', Credito) FROM caixa WHERE es = 'E' AND especie <> 'AD.TROCO'")),
              QStringLiteral("Recebimento Crediario Cartao Debito|150"));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("TOTAL PAGO")));
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("600/2")));
    // 155,00 still open: the 55,00 rest + the third's 100,00.
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("155,00"))) << "what is still open";

    // Not CAIXA's: cancelling a payment, refinancing.
    messages->dialogs.clear();
    // Both actions are refused for CAIXA, each with the access-denied dialog.
    child<QToolButton>(&janela, "btnEstornar")->click();
    child<QToolButton>(&janela, "btnRefinanciar")->click();
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TfrmAcessoNegado"), QStringLiteral("TfrmAcessoNegado")}));

    // The booklet of the sale: one slip per instalment still active.
    messages->handlers.insert(QStringLiteral("TFrmCarne"), [](QDialog &d) {
        // Confirming the booklet dialog prints through the preview handler, adding a second page
        // to impressos.
        d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return d.result();
    });
    child<QToolButton>(&janela, "btnCarne")->click();
    ASSERT_EQ(impressos.size(), 2);
    // Four rows now carry note 600, the -R1 rest included, hence "Parcela 1/4".
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("Parcela 1/4")));
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("CANHOTO DA LOJA")));
}

} // namespace

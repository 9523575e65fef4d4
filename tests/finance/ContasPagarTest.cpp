// Payables: bills in instalments, payments in whole and in part from the
// register and from a bank account, cancelled payments, a purchase note's
// instalments, two desktops paying one bill, and the program's window.
#include "finance/CaixaRegistradora.h"
#include "finance/ContasPagar.h"
#include "finance/ExtratoContaCorrente.h"
#include "finance/FechamentoCaixa.h"
#include "finance/uCadastroPagar.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "signin/ProgramaDaSuite.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Each test starts from emptied register, payables and account tables, with the clock pinned to
// hoje and register 001 already open. The helpers build bills and payment requests, so each test
// only spells out what it varies.
class ContasPagarTest : public HubFixture
{
protected:
    // Every expected date below derives from this one, e.g. instalments 30 days apart give
    // 2031-03-10, 2031-04-09, 2031-05-09.
    const QDate hoje{2031, 3, 10};
    void SetUp() override
    {
        HubFixture::SetUp();
        // Code that reads the system clock sees hoje at 10:00, which keeps payment dates and the
        // open register's day fixed.
        sys::setClock([this] { return QDateTime(hoje, QTime(10, 0)); });
        // Rows left by earlier tests would change the counts and sums asserted below, so every
        // table the tests read is emptied first.
        for (const char *t : {"abrefechacaixa", "caixa", "pagar", "contagemcaixa", "contacorrente"})
            db->main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The register opens at 08:00 with 500,00 (50000 centavos); totaisDoCaixa and payments
        // from the register need this opening to stay open.
        AbreCaixa(db->main(), {QStringLiteral("001"), Centavos(50000), QStringLiteral("GERENTE"), QStringLiteral("PC")}, QDateTime(hoje, QTime(8, 0)));
    }
    // A bill of 100,00 from supplier 1 in three instalments, the first due today.
    QList<int> conta(const QString &documento, Centavos total = Centavos(10000), int parcelas = 3)
    {
        // Supplier, management heading and type all use code 1; the join check in the first test
        // relies on those rows existing in fornecedor, contagerencial and tipos.
        NovaContaPagar d;
        d.codigoFornecedor = 1;
        d.nota = documento;
        d.emissao = hoje.addDays(-5);
        d.vencimento = hoje;
        d.total = total;
        d.parcelas = parcelas;
        d.codigoGerencial = 1;
        d.codigoTipo = 1;
        d.usuario = QStringLiteral("GERENTE");
        // The returned list holds the new rows' Controle values in instalment order, which the
        // tests index as c[0], c[1], c[2].
        return LancaContaPagar(db->main(), d, QDateTime(hoje, QTime(9, 0)));
    }
    // Returns the first column of the first row as text, so a whole row flattened by CONCAT or
    // GROUP_CONCAT can be compared as one string.
    QString linha(const QString &sql) { return db->main().scalar(sql).toString(); }
    TotaisCaixa totaisDoCaixa()
    {
        // The optional returned by AberturaAbertaDoCaixa is dereferenced unchecked, so this may
        // only be called while register 001 is open, as SetUp leaves it.
        return TotaisDoCaixa(MovimentosDaAbertura(db->main(), *AberturaAbertaDoCaixa(db->main(), QStringLiteral("001"))), {});
    }
    // By default money leaves register 001 and bank account 1 is set. A test that pays from a bank
    // keeps account 1 unless it changes codigoConta itself.
    PagamentoContas pagamento(QList<PagamentoConta> contas, OrigemPagamento origem = OrigemPagamento::Caixa)
    {
        PagamentoContas p;
        p.contas = std::move(contas);
        p.data = hoje;
        p.origem = origem;
        p.codigoConta = 1;
        p.usuario = QStringLiteral("GERENTE");
        p.numCaixa = QStringLiteral("001");
        return p;
    }
};

TEST_F(ContasPagarTest, ABillInInstalmentsAddsUpAndOnlyAnOpenOneIsChangedOrDeleted)
{
    const QList<int> c = conta(QStringLiteral("NF123"));
    ASSERT_EQ(c.size(), 3);
    // 100,00 / 3 gives 33,33 twice, and the leftover cent goes to the last instalment: 33,34. Due
    // dates step 30 days from today and every row starts unpaid.
    EXPECT_EQ(linha(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Nota, ':', Valor, ':', Datavenc, ':', condicao, ':', pago) ORDER BY Controle) FROM pagar")),
              QStringLiteral("NF123/1:33.33:2031-03-10:1ª PARCELA:N,NF123/2:33.33:2031-04-09:2ª PARCELA:N,NF123/3:33.34:2031-05-09:3ª PARCELA:N"));
    // The names beside the codes: supplier, heading, type.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM pagar p JOIN fornecedor f ON f.CodigoFornecedor = p.CodigoFornecedor AND f.Nome = p.Nome "
                                   "JOIN contagerencial g ON g.codigogerencial = p.codigogerencial AND g.Gerencial = p.gerencial "
                                   "JOIN tipos t ON t.CODIGOTIPO = p.codigotipo AND t.DESCTIPO = p.tipo WHERE p.total = 100")),
              QStringLiteral("3"));
    // valida is a minimal acceptable bill; each refusal case changes one field of a fresh copy, so
    // only that field can be the cause.
    NovaContaPagar valida;
    valida.codigoFornecedor = 1;
    valida.nota = QStringLiteral("X");
    valida.emissao = hoje;
    valida.vencimento = hoje;
    valida.total = Centavos(100);
    const QList<std::pair<const char *, std::function<void(NovaContaPagar &)>>> recusas = {
        {"no supplier", [](NovaContaPagar &d) { d.codigoFornecedor = QVariant(); }},
        {"an unknown supplier", [](NovaContaPagar &d) { d.codigoFornecedor = 99999; }},
        {"no document", [](NovaContaPagar &d) { d.nota = QStringLiteral("  "); }},
        {"a zero amount", [](NovaContaPagar &d) { d.total = Centavos(); }},
        {"due before the issue", [this](NovaContaPagar &d) { d.vencimento = hoje.addDays(-1); }},
        {"no instalments", [](NovaContaPagar &d) { d.parcelas = 0; }},
    };
    // Copying valida inside the loop keeps one case's change from leaking into the next.
    for (const auto &[caso, muda] : recusas) {
        NovaContaPagar d = valida;
        muda(d);
        EXPECT_THROW(LancaContaPagar(db->main(), d, QDateTime(hoje, QTime(9, 0))), RuleError) << caso;
    }
    // Still the three instalments from the start: no refused entry wrote a row.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM pagar")), QStringLiteral("3"));

    NovaContaPagar alterada = valida;
    alterada.nota = QStringLiteral("NF123/1");
    alterada.total = Centavos(3500);
    // The changed first instalment takes 35,00 from alterada, and its due date stays 2031-03-10
    // because valida.vencimento is hoje.
    AlteraContaPagar(db->main(), c[0], alterada);
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Valor, '|', Datavenc) FROM pagar WHERE Controle = %1").arg(c[0])), QStringLiteral("35|2031-03-10"));
    // The third is still open, so it can be deleted; this frees c[2] for the "already deleted"
    // check below.
    ExcluiContaPagar(db->main(), c[2]);
    // The second instalment is paid in full (33,33), which from now on locks it against change and
    // deletion.
    PagaContas(db->main(), pagamento({{c[1], Centavos(3333), {}, {}}}), QDateTime(hoje, QTime(11, 0)));
    EXPECT_THROW(AlteraContaPagar(db->main(), c[1], alterada), RuleError) << "paid";
    EXPECT_THROW(ExcluiContaPagar(db->main(), c[1]), RuleError) << "paid";
    EXPECT_THROW(ExcluiContaPagar(db->main(), c[2]), RuleError) << "already deleted";
    // Three rows less the deleted third leave two; the paid second stays.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM pagar")), QStringLiteral("2"));
}

TEST_F(ContasPagarTest, FromTheRegisterAPartPaymentLeavesTheRestOpenAndTheClosingCountsIt)
{
    // A bill of 300,00 in three instalments of 100,00 each.
    const QList<int> c = conta(QStringLiteral("NF200"), Centavos(30000));
    // 60,00 of the first 100,00, with 2,50 interest and 0,50 discount: 62,00 leaves the drawer.
    const ResultadoPagamento feito = PagaContas(db->main(), pagamento({{c[0], Centavos(6000), Centavos(250), Centavos(50)}}), QDateTime(hoje, QTime(11, 0)));
    // 60,00 + 2,50 interest − 0,50 discount = 62,00, the amount reported and taken from the
    // drawer.
    EXPECT_EQ(feito.total, Centavos(6200));
    // Paying 60,00 of 100,00 leaves 40,00 owed, which becomes one new open row.
    ASSERT_EQ(feito.restantes.size(), 1);
    // The paid row shrinks to the 60,00 principal. totalpg holds the 62,00 that left with charges,
    // and especie records the register as the source.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Valor, '|', valorpg, '|', totalpg, '|', desconto, '|', Dataquitacao, '|', especie, '|', pago) "
                                   "FROM pagar WHERE Controle = %1").arg(c[0])),
              QStringLiteral("60|60|62|0.5|2031-03-10|CAIXA|S"));
    // The rest keeps the document and due date, has no settlement date, and records in controles
    // the id of the row it was split from.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Nota, '|', Valor, '|', Datavenc, '|', COALESCE(Dataquitacao, '-'), '|', controles) FROM pagar "
                                   "WHERE Controle = %1").arg(feito.restantes.first())),
              QStringLiteral("NF200/1|40|2031-03-10|-|%1").arg(c[0]));
    // A money-out row without document in this register's opening: the closing's payments.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(es, '|', especie, '|', Debito, '|', COALESCE(CodigoNota, ''), '|', idAberturaCaixa IS NOT NULL) "
                                   "FROM caixa WHERE es = 'S'")),
              QStringLiteral("S|DINHEIRO|62||1"));
    // Totals are read back through the register's opening, the same path the register closing
    // uses.
    TotaisCaixa t = totaisDoCaixa();
    EXPECT_EQ(t.pagamentos, Centavos(6200));
    // 500,00 opening − 62,00 paid = 438,00 expected in the first species.
    EXPECT_EQ(EsperadoPorEspecie(t).first().esperado, Centavos(50000 - 6200));
    // Owed plus paid principal: still the bill's 300,00.
    EXPECT_EQ(linha(QStringLiteral("SELECT SUM(Valor) FROM pagar")), QStringLiteral("300"));

    // More than owed, and the settled part again, are refused with nothing written.
    EXPECT_THROW(PagaContas(db->main(), pagamento({{feito.restantes.first(), Centavos(4001), {}, {}}}), QDateTime(hoje, QTime(11, 5))), RuleError);
    // c[0] is already settled, so even 1,00 against it is refused.
    EXPECT_THROW(PagaContas(db->main(), pagamento({{c[0], Centavos(100), {}, {}}}), QDateTime(hoje, QTime(11, 5))), RuleError);
    // Still one money-out row: neither refused payment wrote anything.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE es = 'S'")), QStringLiteral("1"));

    // Cancelling: the rest merges back and the money returns to the drawer.
    EstornaPagamentoConta(db->main(), c[0], QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(12, 0)));
    // After the cancellation the 60,00 and the 40,00 rest are joined back into 100,00, and the
    // settlement fields are cleared again.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Valor, '|', COALESCE(Dataquitacao, '-'), '|', COALESCE(totalpg, '-'), '|', pago) FROM pagar "
                                   "WHERE Controle = %1").arg(c[0])),
              QStringLiteral("100|-|-|N"));
    // The rest row is gone, so only the bill's original three instalments remain.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM pagar")), QStringLiteral("3"));
    t = totaisDoCaixa();
    // The 62,00 returned to the drawer restores the full 500,00 opening.
    EXPECT_EQ(EsperadoPorEspecie(t).first().esperado, Centavos(50000));
    // The payment was already cancelled, so a second cancellation is refused.
    EXPECT_THROW(EstornaPagamentoConta(db->main(), c[0], QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(12, 1))), RuleError);
}

TEST_F(ContasPagarTest, FromABankTheAccountStatementShowsTheDebitAndItsCancellation)
{
    // 240,00 in two instalments of 120,00.
    const QList<int> c = conta(QStringLiteral("LUZ"), Centavos(24000), 2);
    const ResultadoPagamento feito =
        PagaContas(db->main(), pagamento({{c[0], Centavos(12000), {}, {}}, {c[1], Centavos(12000), {}, {}}}, OrigemPagamento::Banco), QDateTime(hoje, QTime(11, 0)));
    // A bank payment writes one account row per bill and no register rows.
    EXPECT_EQ(feito.linhasConta.size(), 2);
    EXPECT_TRUE(feito.linhasCaixa.isEmpty());
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE es = 'S'")), QStringLiteral("0")) << "nothing leaves the register";
    double debitos = 0;
    // Every account movement of the day is a debit carrying the supplier's name; together they add
    // up to the 240,00 paid.
    for (const MovimentoConta &m : MovimentosDaConta(db->main(), hoje, hoje)) {
        EXPECT_EQ(m.tipos, QStringLiteral("DEBITO"));
        EXPECT_FALSE(m.fornecedor.isEmpty());
        debitos += m.debito;
    }
    EXPECT_DOUBLE_EQ(debitos, 240.0);
    // Cancelling the second payment books a 120,00 credit back to account 1, the account the
    // payment used.
    EstornaPagamentoConta(db->main(), c[1], QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(12, 0)));
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(tipos, '|', valor, '|', codigoconta) FROM contacorrente WHERE tipos = 'CREDITO'")),
              QStringLiteral("CREDITO|120|1"));
    // Paying from a bank needs an account.
    PagamentoContas semConta = pagamento({{c[1], Centavos(12000), {}, {}}}, OrigemPagamento::Banco);
    // 777 is used as an account code that the test expects not to exist, so the bank payment must
    // be refused.
    semConta.codigoConta = 777;
    EXPECT_THROW(PagaContas(db->main(), semConta, QDateTime(hoje, QTime(12, 5))), RuleError);
}

TEST_F(ContasPagarTest, APurchaseNotesInstalmentsComeInOnce)
{
    // Condition 950 is two instalments, no down payment, 28 days apart. ON DUPLICATE KEY lets the
    // insert run again when the row is already there.
    db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, dias) VALUES (950, '2X 28 DIAS', 2, 'N', 28) "
                                      "ON DUPLICATE KEY UPDATE Descparcela = VALUES(Descparcela)"));
    db->main().execute(QStringLiteral("INSERT INTO nota (Notafiscal, Data, dataentrada, Codigofornecedor, NomeFornecedor, CodigoParcela, vNF, total, NFCancelada) "
                                      "VALUES ('7788', '2031-03-01', '2031-03-02', 1, 'FORNECEDOR DA NOTA', 950, 501.01, 501.01, 'N')"));
    // MAX is taken as the note just inserted.
    const QVariant nota = db->main().scalar(QStringLiteral("SELECT MAX(Codigonota) FROM nota"));
    bool listada = false;
    // The note appears in the list while it has no payables yet.
    for (const NotaAPagar &n : NotasSemContasPagar(db->main()))
        listada = listada || n.codigoNota.toInt() == nota.toInt();
    EXPECT_TRUE(listada);
    const QList<int> c = LancaContasDaNota(db->main(), nota, QStringLiteral("GERENTE"), QDateTime(hoje, QTime(9, 0)));
    ASSERT_EQ(c.size(), 2);
    // 501,01 / 2 gives 250,51 and 250,50, with the extra cent on the first here. Due dates count
    // from dataentrada 2031-03-02: +28 = 03-30 and +56 = 04-27, not from Data.
    EXPECT_EQ(linha(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Nota, ':', Valor, ':', Datavenc, ':', codigonota = %1) ORDER BY Controle) FROM pagar")
                        .arg(nota.toInt())),
              QStringLiteral("7788/1:250.51:2031-03-30:1,7788/2:250.5:2031-04-27:1"));
    // A second entry for the same note is refused.
    EXPECT_THROW(LancaContasDaNota(db->main(), nota, QStringLiteral("GERENTE"), QDateTime(hoje, QTime(9, 1))), RuleError);
    // Once its instalments exist the note leaves the list.
    for (const NotaAPagar &n : NotasSemContasPagar(db->main()))
        EXPECT_NE(n.codigoNota.toInt(), nota.toInt());
}

TEST_F(ContasPagarTest, TwoDesktopsPayingOneBillMakeOnePayment)
{
    // One instalment of 1850,00, so one successful payment settles the whole bill.
    const int c = conta(QStringLiteral("ALUGUEL"), Centavos(185000), 1).first();
    // Each desktop gets its own connection to the main database and signs the payment with its own
    // user.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &con, int desktop) {
        PagamentoContas p = pagamento({{c, Centavos(185000), {}, {}}});
        p.usuario = QStringLiteral("GERENTE%1").arg(desktop);
        PagaContas(con, p, QDateTime(hoje, QTime(11, 0)));
    });
    // Exactly one desktop completes; the failures are printed if not.
    EXPECT_EQ(doneCount(fim), 1) << failures(fim).join(u'\n').toStdString();
    ASSERT_EQ(refusals(fim).size(), 1);
    // The loser must be refused with the "already paid" rule message rather than failing in some
    // other way.
    EXPECT_TRUE(refusals(fim).first().contains(QStringLiteral("já foi paga"))) << refusals(fim).first().toStdString();
    // One money-out row of 1850: the money left the drawer once.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(Debito)) FROM caixa WHERE es = 'S'")), QStringLiteral("1|1850"));
}

// Runs the payables program's window inside the suite, on top of the same emptied tables and open
// register.
class CadastroPagarProgramaTest : public ContasPagarTest
{
protected:
    void SetUp() override
    {
        ContasPagarTest::SetUp();
        deixaParaOPrograma();
    }
    void TearDown() override
    {
        // The program and its window are destroyed before the base fixture tears down.
        programa.reset();
        ContasPagarTest::TearDown();
    }
    TFrmCadastroPagar &inicia(const QString &usuario)
    {
        // The argument list ends with the signed-in user, which decides what the window allows.
        programa = std::make_unique<ProgramaDaSuite>(QStringList{QStringLiteral("CadastroPagar"), QStringLiteral("QOXsistemas"), usuario});
        EXPECT_TRUE(programa->inicia(TFrmCadastroPagar::programa()));
        // The cast relies on the started program's window being the TFrmCadastroPagar just
        // requested.
        return *static_cast<TFrmCadastroPagar *>(programa->janela());
    }
    std::unique_ptr<ProgramaDaSuite> programa;
};

TEST_F(CadastroPagarProgramaTest, TheManagerEntersABillPaysItInPartAndTheListShowsWhatIsLeft)
{
    TFrmCadastroPagar &janela = inicia(QStringLiteral("GERENTE"));
    auto *grade = child<QTableWidget>(&janela, "grdContas");
    // SetUp emptied pagar, so the grid starts with no bills.
    EXPECT_EQ(grade->rowCount(), 0);

    // A bill of 90,00 in two instalments, typed into the entry window.
    messages->handlers.insert(QStringLiteral("TFrmContaPagar"), [](QDialog &d) {
        // The handler answers the entry dialog by its name: first supplier, document bol9, 90,00,
        // two instalments, the second heading, then confirm.
        auto *fornecedor = d.findChild<QComboBox *>(QStringLiteral("cboFornecedor"));
        fornecedor->setCurrentIndex(0);
        type(d.findChild<QLineEdit *>(QStringLiteral("edtDocumento")), QStringLiteral("bol9"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtValor")), QStringLiteral("90,00"));
        d.findChild<QSpinBox *>(QStringLiteral("edtParcelas"))->setValue(2);
        d.findChild<QComboBox *>(QStringLiteral("cboGerencial"))->setCurrentIndex(1);
        d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return d.result();
    });
    // Clicking include opens the dialog answered above; the grid then shows BOL9/1 in upper case
    // and 45,00 per instalment.
    child<QToolButton>(&janela, "btnIncluir")->click();
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("BOL9/1"));
    EXPECT_EQ(grade->item(0, 4)->text(), QStringLiteral("45,00"));

    // The first instalment paid in part from the register.
    grade->selectRow(0);
    // The payment dialog proposes the selected instalment's 45,00; the test replaces it with 20.
    messages->handlers.insert(QStringLiteral("TFrmPagamento"), [](QDialog &d) {
        auto *valor = d.findChild<QLineEdit *>(QStringLiteral("edtValor"));
        EXPECT_EQ(valor->text(), QStringLiteral("45,00"));
        valor->clear();
        type(valor, QStringLiteral("20"));
        d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return d.result();
    });
    child<QToolButton>(&janela, "btnPagarConta")->click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Pagamento registrado: R$ 20,00\nO restante ficou em aberto com o mesmo vencimento."));
    // The open list: the rest and the second instalment; the paid part under "Pagas".
    ASSERT_EQ(grade->rowCount(), 2);
    // The open list now starts with the 25,00 left of the first instalment: 45,00 − 20,00.
    EXPECT_EQ(grade->item(0, 4)->text(), QStringLiteral("25,00"));
    // Situation index 2 lists the paid bills once the search is run again.
    child<QComboBox>(&janela, "cboSituacao")->setCurrentIndex(2);
    child<QPushButton>(&janela, "btnBuscar")->click();
    ASSERT_EQ(grade->rowCount(), 1);
    // The paid part is shown with its 20,00 and a green row.
    EXPECT_EQ(grade->item(0, 7)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(grade->item(0, 0)->background().color(), QColor(0xc8, 0xf0, 0xc8));
    // From the register the money leaves as a 20,00 debit with no note code.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Debito, '|', COALESCE(CodigoNota, '')) FROM caixa WHERE es = 'S'")), QStringLiteral("20|"));

    // A paid bill is neither changed nor deleted.
    messages->dialogs.clear();
    // The dialog list was cleared just before, so the last message text comes from this click.
    child<QToolButton>(&janela, "btnExcluir")->click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Esta conta já foi paga: estorne o pagamento para excluí-la !!!"));
}

} // namespace

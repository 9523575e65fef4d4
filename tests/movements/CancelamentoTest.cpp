// A closed sale cancelled: stock back, sale and items marked, its receivables,
// cheques and commissions gone, its money out of the register, the log; the
// refusals; two desktops cancelling one sale; the program's window.
#include "finance/CaixaRegistradora.h"
#include "finance/ContasReceber.h"
#include "movements/Cancelamento.h"
#include "movements/FechamentoOrcamento.h"
#include "movements/uCancelamento.h"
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

// Each test starts from the same state: the clock fixed at 10:00 on hoje, the register,
// receivable, cheque, commission and log tables emptied, condition 910 present, and register "001"
// opened at 08:00 with a float of Centavos(10000).
class CancelamentoTest : public HubFixture
{
protected:
    // The one date that every sale, register opening and cancellation time in these tests is built
    // from. Tests reach the next day only through hoje.addDays(1).
    const QDate hoje{2031, 5, 20};
    void SetUp() override
    {
        HubFixture::SetUp();
        // The lambda captures this, so any code that reads the suite clock sees 10:00 on hoje.
        // This covers the closing and the cancellation as well as the tests themselves.
        sys::setClock([this] { return QDateTime(hoje, QTime(10, 0)); });
        // These tables are emptied so that counts such as COUNT(*) FROM log = 1 and the register
        // totals only see this test's rows. The saida, itenssaida and parcela tables are not
        // emptied, so sale numbers keep growing across tests.
        for (const char *t : {"abrefechacaixa", "caixa", "receber", "cheque", "contcomissao", "log"})
            db->main().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // ON DUPLICATE KEY UPDATE keeps condition 910 usable whether or not an earlier run already
        // inserted it. It also forces its Quantidade back to 2, so every sale gets a down payment
        // plus two instalments.
        db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao) "
                                          "VALUES (910, 'ENTRADA + 2X', 2, 'S', 'CREDIARIO') ON DUPLICATE KEY UPDATE Quantidade = 2"));
        // abertura keeps the opening's key. The first test hands it to AberturaPorControle, and
        // the second hands it to FechaComContagem.
        abertura = AbreCaixa(db->main(), {QStringLiteral("001"), Centavos(10000), QStringLiteral("CAIXA"), QStringLiteral("PC")},
                             QDateTime(hoje, QTime(8, 0)));
    }
    // A sale of 2 x product 1 at 45,00, closed with a down payment of 30,00 and two instalments.
    int vendaFechada()
    {
        // The sale is inserted open (Fechada 0) on condition 910. FechaOrcamento then closes it,
        // and the closing writes the stock movement, receivables and register row that a
        // cancellation has to undo.
        db->main().execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, Controle, CodigoFuncionario, Comissao, "
                                          "Codigoparcela) VALUES (:hoje, 0, 1, 'JOSE CARLOS PEREIRA', '000001', 1, 3, 910)"),
                           {{QStringLiteral("hoje"), hoje}});
        // The new sale's number is taken as the highest Codigonota.
        const int nota = db->main().scalar(QStringLiteral("SELECT MAX(Codigonota) FROM saida")).toInt();
        db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco, Produto) VALUES (:n, 1, 2, 45, 'LENTE')"),
                           {{QStringLiteral("n"), nota}});
        // The commission row is written by hand so the cancellation has one of its own to delete.
        db->main().execute(QStringLiteral("INSERT INTO contcomissao (Codigonota, Codigoproduto, Qt, Preco, CodigoFuncionario) VALUES (:n, 1, 2, 45, 1)"),
                           {{QStringLiteral("n"), nota}});
        // The total is 2 × 45 = 90. Split as a down payment plus two instalments, that gives three
        // receivables of 30 each. Register "001" receives the 30,00 down payment as its one entry
        // row.
        FechaOrcamento(db->main(), nota, {}, hoje, QStringLiteral("001"));
        return nota;
    }
    // Product 1 stock, read as a double. Each closed sale lowers it by 2.
    double estoque() { return db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble(); }
    QString linha(const QString &sql) { return db->main().scalar(sql).toString(); }
    // Every cancellation carries the same reason, user GERENTE and register "001". The log
    // assertion depends on these values.
    PedidoCancelamento pedido(int nota) { return {nota, QStringLiteral("cliente desistiu"), QStringLiteral("GERENTE"), QStringLiteral("001")}; }
    int abertura = 0;
};

TEST_F(CancelamentoTest, EverythingOfTheSaleUndoneInTheOpenRegisterAndLogged)
{
    const double antes = estoque();
    const int nota = vendaFechada();
    // The second sale shows that the cancellation only touches rows of its own note.
    const int outra = vendaFechada();
    // Two closed sales of 2 units each take 4 units off the stock.
    ASSERT_EQ(estoque(), antes - 4);
    const ResultadoCancelamento r = CancelaVenda(db->main(), pedido(nota), QDateTime(hoje, QTime(15, 0)));
    // The register is still open, so nothing is paid back. Only the down payment's own row is
    // marked, which is why devolvido stays zero.
    EXPECT_EQ(r.linhasCaixaCanceladas, 1);
    EXPECT_EQ(r.devolvido, Centavos());
    // Only the cancelled sale's 2 units come back.
    EXPECT_EQ(estoque(), antes - 2);
    // MIN over the items' flags is 'N' if any item is still 'N'. So "SS" means the sale and every
    // one of its items are marked.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(s.NFCancelada, MIN(i.NFCancelada)) FROM saida s JOIN itenssaida i ON i.Codigonota = s.Codigonota "
                                   "WHERE s.Codigonota = %1 GROUP BY s.NFCancelada").arg(nota)),
              QStringLiteral("SS"));
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoNota = '%1'").arg(nota)), QStringLiteral("0"));
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM contcomissao WHERE Codigonota = %1").arg(nota)), QStringLiteral("0"));
    EXPECT_EQ(linha(QStringLiteral("SELECT NFCancelada FROM caixa WHERE CodigoNota = '%1'").arg(nota)), QStringLiteral("S"));
    // Totalnota 90 is the cancelled sale's total, 2 × 45.
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(Codigonota, '|', Usuario, '|', Operacao, '|', Motivo, '|', Totalnota) FROM log")),
              QStringLiteral("%1|GERENTE|CANCELAMENTO DE VENDA|cliente desistiu|90").arg(nota));
    // The other sale keeps every row; the register counts only its down payment.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoNota = '%1'").arg(outra)), QStringLiteral("3"));
    // Totals are taken over the opening's movements. The expected 3000 centavos is the other
    // sale's down payment alone, because the cancelled sale's row no longer counts.
    const TotaisCaixa t = TotaisDoCaixa(MovimentosDaAbertura(db->main(), *AberturaPorControle(db->main(), abertura)), {});
    EXPECT_EQ(t.entradasSemTroco(), Centavos(3000));
    // Cancelled already: refused, nothing written twice.
    EXPECT_THROW(CancelaVenda(db->main(), pedido(nota), QDateTime(hoje, QTime(15, 5))), RuleError);
    EXPECT_EQ(estoque(), antes - 2);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM log")), QStringLiteral("1"));
}

TEST_F(CancelamentoTest, RefusedWithAPaidInstalmentAndPaidBackWhenTheRegisterIsClosed)
{
    const int nota = vendaFechada();
    // The row with Controles "<nota>/1" is the first instalment. RecebeParcelas identifies it by
    // its Controle key.
    const int parcela = db->main().scalar(QStringLiteral("SELECT Controle FROM receber WHERE Controles = '%1/1'").arg(nota)).toInt();
    Recebimento pagamento;
    // The instalment's whole 30,00 is paid.
    pagamento.parcelas = {{parcela, Centavos(3000), {}, {}}};
    pagamento.recebido = Centavos(3000);
    pagamento.numCaixa = QStringLiteral("001");
    RecebeParcelas(db->main(), pagamento, QDateTime(hoje, QTime(11, 0)));
    // The cancellation must refuse, and its message must name the paid instalment as "<nota>/1".
    try {
        CancelaVenda(db->main(), pedido(nota), QDateTime(hoje, QTime(15, 0)));
        ADD_FAILURE() << "a sale with a paid instalment was cancelled";
    } catch (const RuleError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("%1/1").arg(nota))) << e.message().toStdString();
    }
    // COALESCE turns a NULL flag into 'N', so the check holds whether the column was left NULL or
    // set to 'N'.
    EXPECT_EQ(linha(QStringLiteral("SELECT COALESCE(NFCancelada, 'N') FROM saida WHERE Codigonota = %1").arg(nota)), QStringLiteral("N"));

    // Payment cancelled, the day's register closed: the down payment goes back out of the next register.
    EstornaPagamento(db->main(), parcela, QStringLiteral("GERENTE"), QStringLiteral("001"), QDateTime(hoje, QTime(11, 30)));
    // The day's register is closed at 18:00, and a new one opens at 08:00 the next day. This moves
    // the sale's down payment into a day that has already been counted.
    FechaComContagem(db->main(), abertura, hoje, QTime(18, 0), QStringLiteral("CAIXA"), {}, {});
    AbreCaixa(db->main(), {QStringLiteral("001"), Centavos(10000), QStringLiteral("CAIXA"), QStringLiteral("PC")}, QDateTime(hoje.addDays(1), QTime(8, 0)));
    // The down payment belongs to a closed day, so it is paid back out of the new register.
    // devolvido is 3000, and a "CANC." debit of 30 in DINHEIRO is dated 2031-05-21 with no note
    // number.
    const ResultadoCancelamento r = CancelaVenda(db->main(), pedido(nota), QDateTime(hoje.addDays(1), QTime(9, 0)));
    EXPECT_EQ(r.devolvido, Centavos(3000));
    EXPECT_EQ(linha(QStringLiteral("SELECT CONCAT(es, '|', especie, '|', Debito, '|', COALESCE(CodigoNota, ''), '|', Data) FROM caixa "
                                   "WHERE Descricao LIKE 'CANC.%'")),
              QStringLiteral("S|DINHEIRO|30||2031-05-21"));
    // The original entry row keeps 'N'; only the new register carries the refund.
    EXPECT_EQ(linha(QStringLiteral("SELECT NFCancelada FROM caixa WHERE CodigoNota = '%1' AND es = 'E'").arg(nota)), QStringLiteral("N"))
        << "a closed day's rows stay as they were counted";
}

TEST_F(CancelamentoTest, TwoDesktopsCancellingOneSaleCancelItOnce)
{
    const double antes = estoque();
    const int nota = vendaFechada();
    // Each of the two desktops runs the cancellation on its own connection to the main database.
    // The outcome list then separates the runs that completed, the refusals and any other
    // failures.
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &c, int) {
        CancelaVenda(c, pedido(nota), QDateTime(hoje, QTime(15, 0)));
    });
    // Unexpected failures are joined into the message so a stray error shows up in the output.
    EXPECT_EQ(doneCount(fim), 1) << failures(fim).join(u'\n').toStdString();
    ASSERT_EQ(refusals(fim).size(), 1);
    EXPECT_TRUE(refusals(fim).first().contains(QStringLiteral("já foi cancelada")));
    // The sale took 2 units and the single cancellation returned them, so the stock is back where
    // it started.
    EXPECT_EQ(estoque(), antes);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM log")), QStringLiteral("1"));
}

TEST_F(CancelamentoTest, TheProgramFindsTheSaleWarnsOfItsFiscalDocumentAndCancelsWithTheReason)
{
    const int nota = vendaFechada();
    // A non-null nfce marks the sale as having a fiscal document. The window must warn about that
    // document, quoting 123, before it cancels.
    db->main().execute(QStringLiteral("UPDATE saida SET nfce = 123 WHERE Codigonota = %1").arg(nota));
    deixaParaOPrograma();
    // The program is started with its name, the suite name and the user GERENTE.
    auto programa = std::make_unique<ProgramaDaSuite>(QStringList{QStringLiteral("Cancelamento"), QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE")});
    ASSERT_TRUE(programa->inicia([] { return std::make_unique<TFrmCancelamento>(); }));
    QWidget *janela = programa->janela();
    // Searching by sale number fills four grids. They show 1 sale, its 1 item, 3 receivables (the
    // down payment plus 2 instalments) and its 1 register row.
    type(child<QLineEdit>(janela, "edtNumero"), QString::number(nota));
    child<QPushButton>(janela, "btnBuscar")->click();
    ASSERT_EQ(child<QTableWidget>(janela, "grdVendas")->rowCount(), 1);
    EXPECT_EQ(child<QTableWidget>(janela, "grdItens")->rowCount(), 1);
    EXPECT_EQ(child<QTableWidget>(janela, "grdParcelas")->rowCount(), 3);
    EXPECT_EQ(child<QTableWidget>(janela, "grdCaixa")->rowCount(), 1);

    // The fiscal warning answered no: nothing happens.
    messages->answers = {false};
    // The single false answer declines the fiscal warning. No dialog opens and nothing is written.
    child<QToolButton>(janela, "btnCancelarVenda")->click();
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_TRUE(messages->confirmations.first().text.contains(QStringLiteral("documento fiscal emitido (123)")));
    EXPECT_EQ(messages->dialogs, QStringList{});

    // There are two yeses: one for the fiscal warning and one for a further confirmation. The
    // reason dialog is answered by the handler, which types the reason and confirms.
    messages->answers = {true, true};
    messages->handlers.insert(QStringLiteral("TFrmMotivoCancelamento"), [](QDialog &d) {
        type(d.findChild<QLineEdit *>(QStringLiteral("edtMotivo")), QStringLiteral("venda em duplicidade"));
        d.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return d.result();
    });
    child<QToolButton>(janela, "btnCancelarVenda")->click();
    // The reason is stored upper-cased: "venda em duplicidade" becomes "VENDA EM DUPLICIDADE".
    EXPECT_EQ(linha(QStringLiteral("SELECT Motivo FROM log")), QStringLiteral("VENDA EM DUPLICIDADE"));
    EXPECT_TRUE(child<QLabel>(janela, "lblVenda")->text().contains(QStringLiteral("VENDA CANCELADA")));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Venda %1 cancelada.").arg(nota));

    // Started by hand by CAIXA, who has no right to it: refused before its window.
    programa.reset();
    // The list is cleared so that only the access-denied dialog is counted next.
    messages->dialogs.clear();
    programa = std::make_unique<ProgramaDaSuite>(QStringList{QStringLiteral("Cancelamento"), QStringLiteral("QOXsistemas"), QStringLiteral("CAIXA")});
    // User CAIXA lacks the right to run the program. inicia returns false, shows TfrmAcessoNegado
    // and creates no window.
    EXPECT_FALSE(programa->inicia([] { return std::make_unique<TFrmCancelamento>(); }, QStringLiteral("UTI"), 2));
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmAcessoNegado")});
    EXPECT_EQ(programa->janela(), nullptr);
}

} // namespace

/*
 * Checks FechaOrcamento, which closes a quote into a sale. The tests cover the split into
 * instalments and their due dates, down payment and cheque receivables, and refusals that write
 * nothing. They also cover a rollback when a later insert fails, two desktops closing one quote,
 * an item added during the closing, and a server answer lost in transit. The fixture's quote and
 * condition helpers insert rows directly and return the new code as the highest one. receivables
 * reads the receber rows back in Controle order, so each test can compare values, due dates and
 * payment fields. Stock is checked through product quantities, which each closing lowers by its
 * items' quantities.
 */
#include "movements/DocumentoAberto.h"
#include "movements/FechamentoOrcamento.h"
#include "platform/core/Errors.h"
#include "tests/support/FaultRelay.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Race.h"
#include <QSqlQuery>
#include <atomic>
#include <thread>

namespace {

class FechamentoTest : public HubFixture
{
protected:
    // A quote of client 1 by employee 1 on condition `parcela`, items of (product, quantity, price).
    int quote(int parcela, const QList<std::tuple<int, double, double>> &itens)
    {
        // Every quote is dated 2023-12-15, the same day as hoje, so due dates are counted from it.
        db->main().execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, Controle, CodigoFuncionario, Comissao, "
                                          "Codigoparcela) VALUES ('2023-12-15', 0, 1, 'JOSE CARLOS PEREIRA', '000001', 1, 3, :p)"),
                           {{QStringLiteral("p"), parcela}});
        // The new quote's number is taken as the highest Codigonota.
        const int nota = db->main().scalar(QStringLiteral("SELECT MAX(Codigonota) FROM saida")).toInt();
        for (const auto &[produto, qt, preco] : itens)
            db->main().execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco) VALUES (:n, :p, :q, :v)"),
                               {{QStringLiteral("n"), nota}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), qt}, {QStringLiteral("v"), preco}});
        return nota;
    }
    int condition(const char *descricao, int quantidade, const char *entrada, const char *aplicacao)
    {
        // Quantidade is the number of instalments, Entrada 'S' or 'N' says whether there is a down
        // payment, and Aplicacao chooses CREDIARIO or CHEQUE.
        db->main().execute(QStringLiteral("INSERT INTO parcela (Descparcela, Quantidade, Entrada, Aplicacao) VALUES (:d, :q, :e, :a)"),
                           {{QStringLiteral("d"), QLatin1String(descricao)},
                            {QStringLiteral("q"), quantidade},
                            {QStringLiteral("e"), QLatin1String(entrada)},
                            {QStringLiteral("a"), QString::fromUtf8(aplicacao)}});
        return db->main().scalar(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela")).toInt();
    }
    double stock(int produto)
    {
        return db->main().scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = %1").arg(produto)).toDouble();
    }
    // Mirrors one receber row. pago stays a QVariant so that a NULL TotalPg can be told apart from
    // zero.
    struct Recebimento
    {
        QString condicao, controles;
        QDate vencimento, quitacao;
        double valor, total;
        QVariant pago;
    };
    QList<Recebimento> receivables(int nota)
    {
        QList<Recebimento> lista;
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT Condicao, Controles, DataVenc, DataQuitacao, Valor, Total, TotalPg FROM receber "
                                                        "WHERE CodigoNota = :n ORDER BY Controle"),
                                         {{QStringLiteral("n"), QString::number(nota)}});
        while (q.next())
            lista.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate(), q.value(4).toDouble(),
                             q.value(5).toDouble(), q.value(6)});
        return lista;
    }
    const QDate hoje{2023, 12, 15};
};

TEST_F(FechamentoTest, ThreeInstalmentsWithoutDownPayment)
{
    const double antes = stock(1);
    // Product 1 gives 2 × 30 and product 2 gives 1 × 40, so the total is 100. The condition has 3
    // instalments and no down payment.
    const int nota = quote(condition("3X TESTE", 3, "N", "CREDIARIO"), {{1, 2, 30}, {2, 1, 40}});
    const FechamentoOrcamento r = FechaOrcamento(db->main(), nota, {}, hoje);
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_DOUBLE_EQ(r.total, 100.0);
    // 100 / 3 rounds to 33.33 for each instalment. The last one takes the remainder, 33.34, so the
    // three add up to exactly 100.00.
    EXPECT_DOUBLE_EQ(r.parcela, 33.33);
    const QList<Recebimento> lista = receivables(nota);
    ASSERT_EQ(lista.size(), 3);
    // The due dates fall in 30-day steps from 15 Dec 2023: 14 Jan, 13 Feb and 14 Mar 2024, with
    // the 29-day February of 2024 included.
    const QDate vencimentos[] = {{2024, 1, 14}, {2024, 2, 13}, {2024, 3, 14}};
    const double valores[] = {33.33, 33.33, 33.34};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lista[i].condicao, QStringLiteral("%1º PARCELA").arg(i + 1));
        EXPECT_EQ(lista[i].controles, QStringLiteral("%1/%2").arg(nota).arg(i + 1));
        EXPECT_EQ(lista[i].vencimento, vencimentos[i]);
        EXPECT_FALSE(lista[i].quitacao.isValid());
        EXPECT_TRUE(lista[i].pago.isNull());
        EXPECT_DOUBLE_EQ(lista[i].valor, valores[i]);
        EXPECT_DOUBLE_EQ(lista[i].total, 100.0);
    }
    // Only product 1 is checked, and it falls by its 2 units.
    EXPECT_DOUBLE_EQ(stock(1), antes - 2);
    // The sale row is marked closed, with Tipo "2", the condition's description, the total and the
    // instalment value.
    QSqlQuery s = db->main().execute(QStringLiteral("SELECT Fechada, Tipo, Condicao, Total, Parcela FROM saida WHERE Codigonota = %1").arg(nota));
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toInt(), 1);
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(s.value(2).toString(), QStringLiteral("3X TESTE"));
    EXPECT_DOUBLE_EQ(s.value(3).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(s.value(4).toDouble(), 33.33);
    // Closing also stamps the client's Datacompra with the closing date.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Datacompra FROM cliente WHERE Codigocliente = 1")).toDate(), hoje);

    // A second closing only says so.
    try {
        FechaOrcamento(db->main(), nota, {}, hoje);
        ADD_FAILURE() << "closed twice";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Venda já Foi Fechada"));
    }
    // The refused second closing adds no receivables and takes no more stock.
    EXPECT_EQ(receivables(nota).size(), 3);
    EXPECT_DOUBLE_EQ(stock(1), antes - 2);
}

TEST_F(FechamentoTest, DownPaymentAloneAndChequesMatchingTheirReceivables)
{
    // With 0 instalments plus a down payment, there is a single ENTRADA row. Its Controles is
    // "<nota>Entr.", it is due and settled today, and its paid amount is the full 100.
    const int soEntrada = quote(condition("A VISTA ENTRADA", 0, "S", "CREDIARIO"), {{1, 1, 100}});
    FechaOrcamento(db->main(), soEntrada, {}, hoje);
    const QList<Recebimento> entrada = receivables(soEntrada);
    ASSERT_EQ(entrada.size(), 1);
    EXPECT_EQ(entrada[0].condicao, QStringLiteral("ENTRADA"));
    EXPECT_EQ(entrada[0].controles, QString::number(soEntrada) + QStringLiteral("Entr."));
    EXPECT_EQ(entrada[0].vencimento, hoje);
    EXPECT_EQ(entrada[0].quitacao, hoje);
    EXPECT_DOUBLE_EQ(entrada[0].pago.toDouble(), 100.0);

    // This cheque condition has a down payment and 2 instalments, which gives 3 receivables. The
    // cheque details go in as the third argument, and the last one is left empty.
    const int emCheque = quote(condition("CHEQUE 1+2", 2, "S", "CHEQUE"), {{2, 1, 100}});
    FechaOrcamento(db->main(), emCheque, {QStringLiteral("BANCO X"), QStringLiteral("0001"), QStringLiteral("123"), QStringLiteral("000555"),
                                          QStringLiteral("529.982.247-25"), QString()},
                   hoje);
    const QList<Recebimento> recebimentos = receivables(emCheque);
    ASSERT_EQ(recebimentos.size(), 3);
    // Cheques in Contador order are matched pairwise against receivables in Controle order. The
    // matching assumes one cheque per receivable, carrying the same Controles, value and due date.
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT Controles, Valor, Datavencimento, DataBaixa, Banco, Cnpj FROM cheque "
                                                    "WHERE Codigonota = :n ORDER BY Contador"),
                                     {{QStringLiteral("n"), emCheque}});
    for (const Recebimento &r : recebimentos) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), r.controles);
        EXPECT_DOUBLE_EQ(q.value(1).toDouble(), r.valor);
        EXPECT_EQ(q.value(2).toDate(), r.vencimento);
        EXPECT_EQ(q.value(3).toDate(), r.quitacao); // the down payment's cheque is cleared today
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("BANCO X"));
        EXPECT_TRUE(q.value(5).isNull()); // an empty box stores nothing
    }
    // There is no cheque beyond the three receivables.
    EXPECT_FALSE(q.next());
}

TEST_F(FechamentoTest, RefusalsWriteNothing)
{
    struct Case
    {
        int parcela;
        QList<std::tuple<int, double, double>> itens;
        const char *message;
    };
    const int zero = condition("ZERO", 0, "N", "CREDIARIO");
    // Two conditions count as blank: no condition at all (0), and a condition with neither
    // instalments nor a down payment. A quote with no items is refused separately.
    const QList<Case> cases = {{0, {{1, 1, 10}}, "Condição de Pagamento em Branco !!!"},
                               {zero, {{1, 1, 10}}, "Condição de Pagamento em Branco !!!"},
                               {condition("2X", 2, "N", "CREDIARIO"), {}, "Produtos em Branco !!!"}};
    const double antes = stock(1);
    for (const Case &c : cases) {
        const int nota = quote(c.parcela, c.itens);
        try {
            FechaOrcamento(db->main(), nota, {}, hoje);
            ADD_FAILURE() << c.message;
        } catch (const RuleError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // Each refusal leaves no receivable and the quote still open. The stock check after the
        // loop covers all three cases.
        EXPECT_TRUE(receivables(nota).isEmpty());
        EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Fechada FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 0);
    }
    EXPECT_DOUBLE_EQ(stock(1), antes);

    // An unknown product is said and skipped; the rest closes.
    const int nota = quote(condition("1X", 1, "N", "CREDIARIO"), {{999999, 1, 10}, {1, 1, 10}});
    // Product 999999 does not exist. The closing only reports "Erro Nº 50" as a warning and still
    // closes, taking 1 unit of product 1.
    const FechamentoOrcamento r = FechaOrcamento(db->main(), nota, {}, hoje);
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("Erro Nº 50, Comunique ao Suporte")});
    EXPECT_DOUBLE_EQ(stock(1), antes - 1);
}

TEST_F(FechamentoTest, AFailureAfterTheStockLeavesEverythingAsItWas)
{
    const double antes = stock(1);
    const int nota = quote(condition("2X", 2, "N", "CREDIARIO"), {{1, 1, 50}});
    // The trigger makes every insert into receber fail, which happens after the closing has
    // already lowered the stock. The checks below show that the stock and Fechada are both rolled
    // back.
    db->main().execute(QStringLiteral("CREATE TRIGGER receber_recusa BEFORE INSERT ON receber FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha injetada'"));
    EXPECT_ANY_THROW(FechaOrcamento(db->main(), nota, {}, hoje));
    // The trigger is dropped straight away so that the checks and later tests can write
    // receivables again.
    db->main().execute(QStringLiteral("DROP TRIGGER receber_recusa"));
    EXPECT_DOUBLE_EQ(stock(1), antes);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Fechada FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 0);
    EXPECT_TRUE(receivables(nota).isEmpty());
}

TEST_F(FechamentoTest, TwoDesktopsClosingOneQuote)
{
    const double antes = stock(1);
    const int nota = quote(condition("3X", 3, "N", "CREDIARIO"), {{1, 2, 50}});
    // Both desktops close the same quote at once. Exactly one succeeds, the other gets the
    // "already closed" refusal, and stock and receivables are written once.
    const QList<RaceOutcome> fim =
        raceDesktops(2, db->mainName(), [&](data::Connection &conexao, int) { FechaOrcamento(conexao, nota, {}, QDate(2023, 12, 15)); });
    EXPECT_EQ(doneCount(fim), 1);
    EXPECT_EQ(refusals(fim), QStringList{QStringLiteral("Venda já Foi Fechada")});
    EXPECT_EQ(failures(fim), QStringList{});
    EXPECT_DOUBLE_EQ(stock(1), antes - 2);
    EXPECT_EQ(receivables(nota).size(), 3);
}

} // namespace

namespace {

TEST_F(FechamentoTest, AnItemWrittenWhileTheQuoteClosesIsEitherInTheSaleOrRefused)
{
    // Desktop A holds an item in its open transaction while desktop B closes:
    // the closing waits, then counts the item in the stock and the total.
    const int nota = quote(condition("1X", 1, "N", "CREDIARIO"), {{1, 1, 10}});
    const double antes = stock(2);
    // Desktop A gets its own connection, separate from the one the fixture uses.
    data::Connection a(QStringLiteral("desktopA"), TestDatabase::settingsFor(db->mainName()));
    a.open();
    std::atomic<bool> fechando{false};
    double total = 0;
    std::thread b;
    {
        // Inside A's open transaction, TravaDocumentoAberto takes the quote's lock before A adds 1
        // unit of product 2 at 5.
        data::Transaction item(a);
        TravaDocumentoAberto(a, kOrcamentoDoc, nota);
        a.execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco) VALUES (%1, 2, 1, 5)").arg(nota));
        // B closes the quote on a connection of its own. It sets fechando just before the call so
        // A knows the closing is about to start.
        b = std::thread([&] {
            data::Connection conexao(QStringLiteral("desktopB"), TestDatabase::settingsFor(db->mainName()));
            conexao.open();
            fechando = true;
            total = FechaOrcamento(conexao, nota, {}, hoje).total;
        });
        // A waits for B to start, then sleeps 300 ms so that B's closing is already waiting on A's
        // lock when A commits.
        while (!fechando)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The commit releases the lock. B's closing then sees both items, 10 + 5 = 15, and takes
        // the unit of product 2.
        item.commit();
    }
    b.join();
    EXPECT_DOUBLE_EQ(total, 15.0);
    EXPECT_DOUBLE_EQ(stock(2), antes - 1);

    // Closed now: the next item of the stale copy is refused and not written.
    try {
        // On the now-closed quote, TravaDocumentoAberto refuses with "Orçamento Fechado !". The
        // transaction ends without a commit, so the item count stays at 2.
        data::Transaction item(a);
        TravaDocumentoAberto(a, kOrcamentoDoc, nota);
        ADD_FAILURE() << "an item joined a closed quote";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Orçamento Fechado !"));
    }
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = %1").arg(nota)).toInt(), 2);
}

} // namespace

namespace {

TEST_F(FechamentoTest, AClosingWhoseAnswerIsLostIsStoredOnce)
{
    // The desk connection goes through the relay instead of straight to the server. dropAnswerTo
    // cuts the reply to the next statement that starts with the given text.
    FaultRelay relay(TestDatabase::serverPort());
    data::Connection desk(QStringLiteral("desk"), relay.settingsFor(db->mainName()));
    desk.open();
    const int parcela = condition("3X", 3, "N", "CREDIARIO");
    const double antes = stock(1);

    // The answer to the COMMIT lost, then a statement lost before the COMMIT:
    // each quote closed once, with its three instalments.
    for (const char *perdida : {"COMMIT", "INSERT INTO receber"}) {
        const int nota = quote(parcela, {{1, 1, 90}});
        relay.dropAnswerTo(perdida);
        const FechamentoOrcamento r = FechaOrcamento(desk, nota, {}, hoje);
        EXPECT_DOUBLE_EQ(r.total, 90.0) << perdida;
        EXPECT_EQ(receivables(nota).size(), 3) << perdida;
        EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT Fechada FROM saida WHERE Codigonota = %1").arg(nota)).toInt(), 1);
    }
    EXPECT_EQ(relay.cuts(), 2);
    EXPECT_DOUBLE_EQ(stock(1), antes - 2);
}

} // namespace

// The suite on three Galera nodes (started for these tests by
// scripts/cluster.sh, databases created on the first node): a quote closed
// from two desktops on two nodes is closed once, and a lock taken on one node
// keeps a desktop on another node out, and a desktop whose first server does
// not answer reaches the next one; a transaction the node undid without
// saying so stores nothing.
#include "movements/FechamentoOrcamento.h"
#include "platform/data/ClusterLocks.h"
#include "platform/data/Retry.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

int portOfNode(int n)
{
    const int first = qEnvironmentVariableIntValue("QOX_CLUSTER_PORT");
    return (first > 0 ? first : 33091) + n - 1;
}

data::ConnectionSettings node(int n, const QString &database = QStringLiteral("qoxcluster"))
{
    data::ConnectionSettings s = TestDatabase::settingsFor(database);
    s.socket.clear();
    s.host = QStringLiteral("127.0.0.1");
    s.port = portOfNode(n);
    return s;
}

class ClusterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 3; ++n) {
            nodes.push_back(std::make_unique<data::Connection>(QStringLiteral("no%1").arg(n), node(n)));
            nodes.back()->open();
        }
        ASSERT_EQ(nodes[0]->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                                  "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_SIZE'")).toInt(), 3);
        // The test's own reads wait for what the other nodes committed.
        for (const auto &n : nodes)
            n->execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    }
    data::Connection &no(int n) { return *nodes[size_t(n - 1)]; }
    std::vector<std::unique_ptr<data::Connection>> nodes;
};

TEST_F(ClusterTest, TwoDesktopsOnTwoNodesClosingOneQuoteCloseItOnce)
{
    data::Connection &primeiro = no(1);
    primeiro.execute(QStringLiteral("INSERT INTO parcela (Descparcela, Quantidade, Entrada, Aplicacao) VALUES ('3X CLUSTER', 3, 'N', 'CREDIARIO')"));
    const int parcela = primeiro.scalar(QStringLiteral("SELECT MAX(CodigoParcela) FROM parcela")).toInt();
    const double antes = primeiro.scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble();
    const int retries = data::transactionRetries();
    for (int rodada = 0; rodada < 5; ++rodada) {
        primeiro.execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, Controle, CodigoFuncionario, Comissao, Codigoparcela) "
                                        "VALUES ('2023-12-15', 0, 1, 'JOSE CARLOS PEREIRA', '000001', 1, 3, :p)"),
                         {{QStringLiteral("p"), parcela}});
        const int nota = primeiro.scalar(QStringLiteral("SELECT MAX(Codigonota) FROM saida")).toInt();
        primeiro.execute(QStringLiteral("INSERT INTO itenssaida (Codigonota, Codigoproduto, Qt, Preco) VALUES (:n, 1, 2, 50)"), {{QStringLiteral("n"), nota}});

        ASSERT_EQ(no(2).scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = :n"), {{QStringLiteral("n"), nota}}).toInt(), 1);
        const QList<RaceOutcome> fim = raceDesktopsOn({node(1), node(2)}, [nota](data::Connection &conexao, int) {
            FechaOrcamento(conexao, nota, {}, QDate(2023, 12, 15));
        });
        EXPECT_EQ(doneCount(fim), 1) << "round " << rodada;
        EXPECT_EQ(refusals(fim), QStringList{QStringLiteral("Venda já Foi Fechada")});
        EXPECT_EQ(failures(fim), QStringList{});
        EXPECT_EQ(no(3).scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoNota = :n"), {{QStringLiteral("n"), QString::number(nota)}}).toInt(), 3)
            << "round " << rodada;
    }
    EXPECT_DOUBLE_EQ(no(3).scalar(QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 1")).toDouble(), antes - 10);
    RecordProperty("retries", data::transactionRetries() - retries);
}

// A node may undo a transaction for a replicated one without telling the
// program (the ROLLBACK below stands for it): what the transaction ran after
// that must not be stored on its own, and the work runs again whole.
TEST_F(ClusterTest, ATransactionTheNodeUndidUnsaidStoresNothingAndRunsAgainWhole)
{
    data::Connection &c = no(1);
    c.execute(QStringLiteral("DELETE FROM caixa WHERE Descricao IN ('ANTES DE DESFEITA', 'DEPOIS DE DESFEITA', 'INTEIRA 1', 'INTEIRA 2', "
                             "'FORA DE TRANSACAO')")); // the cluster's databases outlive a test run
    auto desfeitaPeloNo = [&c] { QSqlQuery(c.database()).exec(QStringLiteral("ROLLBACK")); };
    auto linhas = [this](const char *descricao) {
        return no(2).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Descricao = :d"), {{QStringLiteral("d"), QString::fromLatin1(descricao)}}).toInt();
    };
    try {
        data::Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO caixa (Descricao, Credito) VALUES ('ANTES DE DESFEITA', 1)"));
        desfeitaPeloNo();
        c.execute(QStringLiteral("INSERT INTO caixa (Descricao, Credito) VALUES ('DEPOIS DE DESFEITA', 1)"));
        t.commit();
        ADD_FAILURE() << "the commit of an undone transaction succeeded";
    } catch (const data::DatabaseError &e) {
        EXPECT_EQ(e.nativeCode(), 1213) << e.text().toStdString();
    }
    EXPECT_EQ(linhas("ANTES DE DESFEITA"), 0);
    EXPECT_EQ(linhas("DEPOIS DE DESFEITA"), 0);

    int vezes = 0;
    data::retryTransaction(c, [&] {
        ++vezes;
        c.execute(QStringLiteral("INSERT INTO caixa (Descricao, Credito) VALUES ('INTEIRA 1', 1)"));
        if (vezes == 1)
            desfeitaPeloNo();
        c.execute(QStringLiteral("INSERT INTO caixa (Descricao, Credito) VALUES ('INTEIRA 2', 1)"));
    });
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(linhas("INTEIRA 1"), 1);
    EXPECT_EQ(linhas("INTEIRA 2"), 1);
    // The session is back to committing each statement outside a transaction.
    c.execute(QStringLiteral("INSERT INTO caixa (Descricao, Credito) VALUES ('FORA DE TRANSACAO', 1)"));
    EXPECT_EQ(linhas("FORA DE TRANSACAO"), 1);
}

TEST_F(ClusterTest, ALockTakenOnOneNodeKeepsADesktopOnAnotherOut)
{
    data::ClusterLocks travas;
    data::Connection a(QStringLiteral("desktopA"), node(1));
    data::Connection b(QStringLiteral("desktopB"), node(2));
    a.open();
    b.open();
    const QString nome = QStringLiteral("qox:teste%1").arg(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(travas.acquire(a, nome, 0));
    EXPECT_TRUE(travas.acquire(a, nome, 0)) << "its holder takes it again";
    EXPECT_FALSE(travas.acquire(b, nome, 1));
    EXPECT_TRUE(travas.holds(a, nome));
    EXPECT_FALSE(travas.holds(b, nome));
    const std::optional<data::LockHolder> quem = travas.holder(b, nome);
    ASSERT_TRUE(quem);
    EXPECT_EQ(quem->session, a.sessionId());
    EXPECT_FALSE(quem->desktop.isEmpty());

    // Left: the other node's desktop takes it.
    travas.release(a, nome);
    EXPECT_TRUE(travas.acquire(b, nome, 2));
    EXPECT_FALSE(travas.acquire(a, nome, 0));
    // A holder gone without leaving it (not renewed): taken over.
    no(3).execute(QStringLiteral("UPDATE travas SET renovada = NOW() - INTERVAL %1 SECOND WHERE nome = :n").arg(data::ClusterLocks::kStaleSeconds + 1),
                  {{QStringLiteral("n"), nome}});
    EXPECT_TRUE(travas.acquire(a, nome, 2));
    EXPECT_FALSE(travas.holds(b, nome));
    travas.release(a, nome);
}

TEST_F(ClusterTest, ADesktopReachesTheFirstServerOfItsListThatAnswers)
{
    data::ConnectionSettings lista = node(2);
    lista.host = QStringLiteral("127.0.0.1:%1, 127.0.0.1:%2,127.0.0.1").arg(portOfNode(1) + 9).arg(portOfNode(2));
    data::Connection desktop(QStringLiteral("lista"), lista);
    ASSERT_NO_THROW(desktop.open());
    EXPECT_EQ(desktop.scalar(QStringLiteral("SELECT @@port")).toInt(), portOfNode(2));
    // None answers: said, naming them.
    lista.host = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2").arg(portOfNode(1) + 9).arg(portOfNode(1) + 8);
    data::Connection nenhum(QStringLiteral("nenhum"), lista);
    try {
        nenhum.open();
        ADD_FAILURE() << "opened with no server answering";
    } catch (const data::DatabaseError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Nenhum dos servidores respondeu (127.0.0.1:%1, 127.0.0.1:%2)").arg(portOfNode(1) + 9).arg(portOfNode(1) + 8)))
            << e.text().toStdString();
    }
}

} // namespace

// qox-soak: desktops of a store hammering one private server through the logic
// layer (scripts/soak.sh starts them), then the cash closing of the shift and a
// reconciliation from the rows alone.
//   qox-soak --port P --setup                      fresh databases with the demo store
//   qox-soak --port P --desk N --minutes M         one desktop's loop
//   qox-soak --port P --reconcile --minutes M      the closing and the checks
// --servers "host:port,..." instead of --port: a cluster's nodes, the first
// that answers (a desktop whose node stops goes on with the next).
#include "app/DatabaseDefaults.h"
#include "app/DatabaseSetup.h"
#include "finance/BaixaCheque.h"
#include "finance/ContasReceber.h"
#include "finance/FechamentoCaixa.h"
#include "movements/DocumentoAberto.h"
#include "movements/FechamentoOrcamento.h"
#include "movements/Transferencia.h"
#include "movements/Troca.h"
#include "platform/core/Errors.h"
#include "platform/data/ClusterLocks.h"
#include "platform/data/Dataset.h"
#include "platform/data/Retry.h"
#include "timeclock/Ponto.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

// Both database names are fixed, so setup, every desktop and the reconciliation meet on the same
// data without passing names around.
const QString kMain = QStringLiteral("qoxsoak_main");
const QString kStore = QStringLiteral("qoxsoak_store");
// The one register number that every cash entry of the run is booked to.
const QString kCaixa = QStringLiteral("099");
int g_port = 33061;
// When not empty, this replaces the whole host with the comma-separated list, while the port still
// comes from g_port.
QString g_servers;

// An empty database name, as setup passes, opens a server connection with no default database.
data::ConnectionSettings settings(const QString &database)
{
    data::ConnectionSettings s;
    s.host = g_servers.isEmpty() ? QStringLiteral("127.0.0.1") : g_servers;
    s.port = g_port;
    s.database = database;
    s.password = QString::fromLatin1(kDatabasePassword);
    return s;
}

// bounded's upper end is exclusive, hence ate + 1; sorteio(0, 10) returns one of 11 values, 0 and
// 10 included.
int sorteio(int de, int ate)
{
    return QRandomGenerator::global()->bounded(de, ate + 1);
}

void setup()
{
    data::Connection server(QStringLiteral("soakserver"), settings({}));
    server.open();
    // Builds both databases with the demo store before the baselines below are taken.
    DatabaseSetup(server).prepare(kMain, kStore, true);
    data::Connection m(QStringLiteral("soakmain"), settings(kMain));
    m.open();
    // Where the run starts: every product's stock and the last key of each table.
    m.execute(QStringLiteral("CREATE TABLE soak_estoque AS SELECT CodigoProduto, Quantidade FROM produto"));
    // The highest key of each table before the run. COALESCE gives 0 for an empty table, so that
    // every row the run adds has a key above its mark. The checks only look above these marks,
    // leaving the demo rows out.
    m.execute(QStringLiteral("CREATE TABLE soak_marca AS SELECT (SELECT COALESCE(MAX(Codigonota), 0) FROM saida) AS saida, "
                             "(SELECT COALESCE(MAX(Codigonota), 0) FROM nota) AS nota, "
                             "(SELECT COALESCE(MAX(Codigonota), 0) FROM transferencia) AS transferencia, "
                             "(SELECT COALESCE(MAX(Controle), 0) FROM caixa) AS caixa, "
                             "(SELECT COALESCE(MAX(Contador), 0) FROM cheque) AS cheque, "
                             "(SELECT COALESCE(MAX(Controle), 0) FROM receber) AS receber"));
    // One row per desktop, written when its loop ends and summed by reconcile.
    m.execute(QStringLiteral("CREATE TABLE soak_resultado (desk INT, operacoes INT, documentos INT, recusas INT, erros INT, retries INT, "
                             "detalhe TEXT)"));
    // This run's register, open since this morning.
    m.execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                             "VALUES (:c, CURDATE(), '00:00:00', 'SOAK', :turno, 'SOAK', 100)"),
             {{QStringLiteral("c"), kCaixa}, {QStringLiteral("turno"), TurnoDaHora(m, QTime::currentTime())}});
}

// One desktop of the store: a loop of what a counter does, for some minutes.
class Desk
{
public:
    // Each desktop has its own named connection, so concurrent desktops do not share a session.
    Desk(int numero) : m_numero(numero), m_c(QStringLiteral("desk%1").arg(numero), settings(kMain))
    {
        m_c.open();
        data::useClusterLocksWhenReplicated(m_c); // as the data module does
    }

    void run(int minutes)
    {
        QElapsedTimer relogio;
        relogio.start();
        // The time limit is checked before each operation, so the last operation may end after the
        // minutes are up.
        while (relogio.elapsed() < qint64(minutes) * 60000) {
            ++m_operacoes;
            // Values 0 to 2 run a quote and 3 to 4 an exchange, so quotes come up 3 times in 11
            // and exchanges 2 in 11. kNomes is indexed by the same number, to label errors.
            const int operacao = sorteio(0, 10);
            static const char *const kNomes[] = {"quote", "quote", "quote", "exchange", "exchange", "transfer", "cheque",
                                                 "clock-in", "product", "instalment", "client"};
            try {
                switch (operacao) {
                case 0: case 1: case 2: orcamento(); break;
                case 3: case 4: troca(); break;
                case 5: transferencia(); break;
                case 6: cheque(); break;
                case 7: ponto(); break;
                case 8: produto(); break;
                case 9: recebimento(); break;
                default: cliente(); break;
                }
            } catch (const RuleError &) {
                ++m_recusas; // a refusal the program describes to its user
            } catch (const data::DatabaseError &e) {
                if (e.text() == QStringLiteral("Registro em uso por outro usuário")) { // a row another desktop is editing
                    ++m_recusas;
                } else {
                    ++m_erros;
                    m_detalhe << QStringLiteral("%1: %2").arg(QLatin1String(kNomes[operacao]), e.text());
                }
            } catch (const std::exception &e) {
                ++m_erros;
                m_detalhe << QStringLiteral("%1: %2").arg(QLatin1String(kNomes[operacao]), QString::fromLocal8Bit(e.what()));
            }
        }
        // Written once, at the end. Only the first five error descriptions are stored, joined with
        // " | ", and the retry count is whatever data::transactionRetries() reports.
        m_c.execute(QStringLiteral("INSERT INTO soak_resultado VALUES (:d, :o, :doc, :r, :e, :t, :x)"),
                    {{QStringLiteral("d"), m_numero},
                     {QStringLiteral("o"), m_operacoes},
                     {QStringLiteral("doc"), m_documentos},
                     {QStringLiteral("r"), m_recusas},
                     {QStringLiteral("e"), m_erros},
                     {QStringLiteral("t"), data::transactionRetries()},
                     {QStringLiteral("x"), m_detalhe.mid(0, 5).join(QStringLiteral(" | "))}});
    }

private:
    // A few products every desktop sells: they race for the same rows.
    static int produtoQuente() { return sorteio(1, 12); }

    // Reads the current sale price, which other desktops keep changing through produto.
    double preco(int produto)
    {
        return m_c.scalar(QStringLiteral("SELECT PrecoVenda FROM produto WHERE CodigoProduto = :p"), {{QStringLiteral("p"), produto}}).toDouble();
    }

    // Items typed into an open document, each saved as a window saves it.
    void itens(const DocumentoMovimento &documento, const QString &tabela, int codigo, int quantos)
    {
        // Each item is saved in its own retried transaction: the document is locked first, then
        // the line is inserted. The product is drawn once, outside the transaction, while quantity
        // and price are read again on each try. The price is rounded to cents, so 12.345 gives
        // 1234.5, rounds to 1235, and is saved as 12.35.
        for (int i = 0; i < quantos; ++i) {
            const int p = produtoQuente();
            data::retryTransaction(m_c, [&] {
                TravaDocumentoAberto(m_c, documento, codigo);
                m_c.execute(QStringLiteral("INSERT INTO %1 (Codigonota, Codigoproduto, Qt, Preco) VALUES (:n, :p, :q, :v)").arg(tabela),
                            {{QStringLiteral("n"), codigo},
                             {QStringLiteral("p"), p},
                             {QStringLiteral("q"), sorteio(1, 2)},
                             {QStringLiteral("v"), std::round(preco(p) * 100) / 100}});
            });
        }
    }

    void orcamento()
    {
        // Drawn from 1 to 4 and saved as Codigoparcela. Only 4 closes with a cheque's details; the
        // other values pass an empty DadosCheque.
        const int condicao = sorteio(1, 4);
        QSqlQuery q = m_c.execute(QStringLiteral("INSERT INTO saida (Data, Fechada, Codigocliente, Cliente, Controle, CodigoFuncionario, "
                                                 "Comissao, Codigoparcela) VALUES (CURDATE(), 0, :c, 'CLIENTE DO SOAK', '000001', 1, 3, :p)"),
                                  {{QStringLiteral("c"), sorteio(1, 10)}, {QStringLiteral("p"), condicao}});
        // The new quote's key, which is used as its items' Codigonota and on the cheque.
        const int nota = q.lastInsertId().toInt();
        itens(kOrcamentoDoc, QStringLiteral("itenssaida"), nota, sorteio(1, 3));
        DadosCheque cheque;
        if (condicao == 4)
            cheque = {QStringLiteral("BANCO DO CENTRO"), QStringLiteral("0001"), QStringLiteral("12345"), QString::number(nota),
                      QStringLiteral("123.456.789-09"), {}};
        FechaOrcamento(m_c, nota, cheque, QDate::currentDate(), kCaixa);
        ++m_documentos;
    }

    void troca()
    {
        QSqlQuery q = m_c.execute(QStringLiteral("INSERT INTO nota (Data, Codigofornecedor, NomeFornecedor, aplicacao, Tipo) "
                                                 "VALUES (CURDATE(), :c, 'CLIENTE DO SOAK', 'TROCA', 'T')"),
                                  {{QStringLiteral("c"), sorteio(1, 10)}});
        const int nota = q.lastInsertId().toInt();
        itens(kEntradaTrocaDoc, QStringLiteral("itensnota"), nota, sorteio(1, 2));
        // Closing the entry side returns the exit document that the exchange's outgoing items go
        // into.
        const int saida = FechaEntradaTroca(m_c, nota).codigoSaida;
        ++m_documentos;
        itens(kSaidaTrocaDoc, QStringLiteral("itenssaida"), saida, sorteio(1, 2));
        AcertoTroca acerto;
        acerto.especie = QStringLiteral("DINHEIRO");
        acerto.funcionario = 1;
        acerto.nomeFuncionario = QStringLiteral("SOAK");
        acerto.usuario = QStringLiteral("SOAK");
        acerto.numCaixa = kCaixa;
        // The exit side is settled in cash to this run's register, so each exchange counts as two
        // documents.
        FechaSaidaTroca(m_c, saida, acerto, QDateTime::currentDateTime());
        ++m_documentos;
    }

    void transferencia()
    {
        QSqlQuery q = m_c.execute(QStringLiteral("INSERT INTO transferencia (Data) VALUES (CURDATE())"));
        const int nota = q.lastInsertId().toInt();
        itens(kTransferenciaDoc, QStringLiteral("itenstransferencia"), nota, sorteio(1, 3));
        FechaTransferencia(m_c, nota, QDate::currentDate(), 2);
        ++m_documentos;
    }

    void cheque()
    {
        // A random cheque of this run that is not yet cleared, so desktops mostly pick different
        // ones but may collide. If there is none, nothing is done or counted.
        const QVariant contador = m_c.scalar(QStringLiteral("SELECT Contador FROM cheque WHERE DataBaixa IS NULL AND Contador > "
                                                            "(SELECT cheque FROM soak_marca) ORDER BY RAND() LIMIT 1"));
        if (!contador.isValid())
            return;
        BaixaChequeNoCaixa(m_c, contador.toInt(), QStringLiteral("SOAK"), QDateTime::currentDateTime(), kCaixa);
        ++m_documentos;
    }

    // One of the newest open instalments of this run paid, in whole or in
    // part: the desktops race for the same few.
    void recebimento()
    {
        // One of the four newest open instalments of this run, picked by offset. An offset past
        // the end finds nothing and the pass returns.
        const QVariant controle = m_c.scalar(QStringLiteral("SELECT Controle FROM receber WHERE Controle > (SELECT receber FROM soak_marca) "
                                                            "AND DataQuitacao IS NULL AND dInativotLan IS NULL ORDER BY Controle DESC "
                                                            "LIMIT 1 OFFSET %1").arg(sorteio(0, 3)));
        if (!controle.isValid())
            return;
        const Centavos valor = Centavos::deReais(m_c.scalar(QStringLiteral("SELECT Valor FROM receber WHERE Controle = :c"),
                                                            {{QStringLiteral("c"), controle}}));
        // Half the time the whole value is paid, otherwise half, in whole cents: 1001 centavos
        // pays 500. Under 2 centavos the whole value is always paid, because half would be 0.
        const Centavos pago = sorteio(0, 1) == 0 || valor < Centavos(2) ? valor : Centavos(valor.valor() / 2);
        Recebimento r;
        r.parcelas = {{controle.toInt(), pago, {}, {}}};
        r.recebido = pago;
        r.forma = sorteio(0, 1) == 0 ? FormaRecebimento::Dinheiro : FormaRecebimento::CartaoDebito;
        r.usuario = QStringLiteral("SOAK");
        r.numCaixa = kCaixa;
        RecebeParcelas(m_c, r, QDateTime::currentDateTime());
        ++m_documentos;
    }

    void ponto()
    {
        // The employee code is one drawn digit from 1 to 5 repeated four times, for example 3
        // gives "3333".
        BatePonto(m_c, QString(4, QChar(u'0' + sorteio(1, 5))), QDateTime::currentDateTime());
    }

    // A register edit racing the other desktops' on the same rows.
    void edita(data::Dataset &d, const QString &campo, const QVariant &valor)
    {
        // With no row found there is nothing to edit, and the pass ends without error.
        d.open();
        if (d.isEmpty())
            return;
        d.edit();
        d.setValue(campo, valor);
        d.post();
    }

    void produto()
    {
        // Checked against unchanged values, a price on one of the hot products is set to between
        // 50.00 and 90.00. Whatever these saves raise is sorted by run's handlers.
        data::Dataset d(&m_c, QStringLiteral("produto"));
        d.setSql(QStringLiteral("SELECT CodigoProduto, PrecoVenda FROM produto WHERE CodigoProduto = :p"));
        d.setParam(QStringLiteral("p"), produtoQuente());
        d.setUpdateTable(QStringLiteral("produto"));
        d.setKeyFields({QStringLiteral("CodigoProduto")});
        d.setCheckUnchanged(true);
        edita(d, QStringLiteral("PrecoVenda"), double(sorteio(5000, 9000)) / 100);
    }

    void cliente()
    {
        // Clients 1 to 3 are edited under a row lock as well. Tel2 carries the desktop number and
        // four random digits, so competing writes differ.
        data::Dataset d(&m_c, QStringLiteral("cliente"));
        d.setSql(QStringLiteral("SELECT Contador, Codigocliente, Tel2 FROM cliente WHERE Codigocliente = :c"));
        d.setParam(QStringLiteral("c"), sorteio(1, 3));
        d.setUpdateTable(QStringLiteral("cliente"));
        d.setKeyFields({QStringLiteral("Contador")});
        d.setRowLock(true);
        d.setCheckUnchanged(true);
        edita(d, QStringLiteral("Tel2"), QStringLiteral("(19)9%1-%2").arg(m_numero).arg(sorteio(1000, 9999)));
    }

    int m_numero;
    data::Connection m_c;
    int m_operacoes = 0, m_documentos = 0, m_recusas = 0, m_erros = 0;
    QStringList m_detalhe;
};

// Totals for confere, printed at the end of reconcile.
int g_passed = 0, g_failed = 0;

// Prints each check's result line and counts it as passed or failed.
void confere(bool ok, const QString &linha)
{
    std::printf("%s %s\n", ok ? "ok   " : "FALHA", qPrintable(linha));
    ++(ok ? g_passed : g_failed);
}

// A null result reads as 0, which the open-register test in reconcile relies on.
qint64 numero(data::Connection &c, const QString &sql)
{
    return c.scalar(sql).toLongLong();
}

void reconcile(int minutes)
{
    data::Connection c(QStringLiteral("soakcheck"), settings(kMain));
    c.open();
    QSqlQuery r = c.execute(QStringLiteral("SELECT COUNT(*), SUM(operacoes), SUM(documentos), SUM(recusas), SUM(erros), SUM(retries), "
                                           "GROUP_CONCAT(NULLIF(detalhe, '') SEPARATOR ' | ') FROM soak_resultado"));
    r.next();
    const int desks = r.value(0).toInt();
    std::printf("desktops %d, minutes %d\n", desks, minutes);
    // minutes is only used for the per-minute rate, and 0 is guarded to avoid dividing by it.
    std::printf("operations %lld, documents %lld (%.1f per minute), refusals %lld, retried transactions %lld\n", r.value(1).toLongLong(),
                r.value(2).toLongLong(), minutes > 0 ? r.value(2).toDouble() / minutes : 0.0, r.value(3).toLongLong(), r.value(5).toLongLong());

    // The shift's cash closing of this run's register.
    const QVariant turno = TurnoDaHora(c, QTime::currentTime());
    const QDate hoje = QDate::currentDate();
    // The closing reads the day's cash lines for the current shift, with the shift's discounts,
    // and closes this run's register only if it is still open.
    const QList<LinhaCaixa> linhas = LinhasDoCaixa(c, hoje, turno);
    const TotaisCaixa totais = TotaisDoCaixa(linhas, DescontosDoTurno(c, hoje, turno));
    const int abertura = numero(c, QStringLiteral("SELECT Controle FROM abrefechacaixa WHERE NumCaixa = '%1' AND DataFechamento IS NULL").arg(kCaixa));
    if (abertura > 0) // closed already when the checks run again
        FechaAbertura(c, abertura, hoje, QTime::currentTime(), QStringLiteral("SOAK"), totais);
    // The lines read are summed in whole cents with llround on each line, and the total is
    // compared with the stored rows summed the same way in SQL.
    qint64 lido = 0;
    for (const LinhaCaixa &l : linhas)
        lido += std::llround(l.credito * 100);
    const qint64 gravado = numero(c, QStringLiteral("SELECT COALESCE(SUM(ROUND(Credito * 100)), 0) FROM caixa WHERE Data = CURDATE() AND Turno = '%1' "
                                                    "AND NFCancelada = 'N'")
                                         .arg(turno.toString()));

    // Limits a check to the quotes made during the run, and is reused through %1.
    const QString soakSaida = QStringLiteral("s.Codigonota > (SELECT saida FROM soak_marca)");
    confere(r.value(4).toInt() == 0, QStringLiteral("no error but the refusals the program describes (%1)%2")
                                         .arg(r.value(4).toInt())
                                         .arg(r.value(6).toString().isEmpty() ? QString() : QStringLiteral(": ") + r.value(6).toString()));
    confere(desks > 0 && numero(c, QStringLiteral("SELECT COUNT(*) FROM saida s WHERE %1 AND s.Fechada = 1").arg(soakSaida)) > 0,
            QStringLiteral("every desktop reported and documents were closed"));
    // Counts products whose stock does not balance to 4 decimals: now - start + closed quotes'
    // items - closed entries' items + closed transfers' items. For example, start 10, sold 3,
    // taken back 1, sent 2, now 6 gives 6 - 10 + 3 - 1 + 2 = 0.
    confere(numero(c, QStringLiteral(
                          "SELECT COUNT(*) FROM soak_estoque e JOIN produto p ON p.CodigoProduto = e.CodigoProduto "
                          "WHERE ROUND(p.Quantidade - e.Quantidade "
                          "+ (SELECT COALESCE(SUM(i.Qt), 0) FROM itenssaida i JOIN saida s ON s.Codigonota = i.Codigonota "
                          "   WHERE %1 AND s.Fechada = 1 AND i.Codigoproduto = e.CodigoProduto) "
                          "- (SELECT COALESCE(SUM(i.Qt), 0) FROM itensnota i JOIN nota n ON n.Codigonota = i.Codigonota "
                          "   WHERE n.Codigonota > (SELECT nota FROM soak_marca) AND n.Fechada = '1' AND i.Codigoproduto = e.CodigoProduto) "
                          "+ (SELECT COALESCE(SUM(i.Qt), 0) FROM itenstransferencia i JOIN transferencia t ON t.Codigonota = i.Codigonota "
                          "   WHERE t.Codigonota > (SELECT transferencia FROM soak_marca) AND t.Fechada = '1' "
                          "   AND i.Codigoproduto = e.CodigoProduto), 4) <> 0")
                          .arg(soakSaida)) == 0,
            QStringLiteral("every product's stock is its start plus entries minus exits"));
    // Exchange exits are left out. Receivables point at the quote by its number as Latin-1 text,
    // hence the CAST.
    confere(numero(c, QStringLiteral("SELECT COUNT(*) FROM saida s WHERE %1 AND s.troca IS NULL AND s.Fechada = 1 AND ROUND(s.Total * 100) <> "
                                     "(SELECT COALESCE(SUM(ROUND(r.Valor * 100)), 0) FROM receber r WHERE r.CodigoNota = CAST(s.Codigonota AS CHAR CHARACTER SET latin1))")
                          .arg(soakSaida)) == 0,
            QStringLiteral("every closed quote's receivables add up to its total"));
    // A cash row of the run passes if it is one of three kinds: a cheque clearing matched by a
    // cleared cheque of equal value, an instalment receipt, or the only other row of a closed
    // quote of this run. + 0 turns the text CodigoNota into a number.
    confere(numero(c, QStringLiteral("SELECT COUNT(*) FROM caixa x WHERE x.Controle > (SELECT caixa FROM soak_marca) AND NOT ("
                                     "(x.Especie = 'Recebimento Cheque' AND EXISTS (SELECT 1 FROM cheque ch WHERE ch.DataBaixa IS NOT NULL "
                                     "  AND ch.Codigonota = x.CodigoNota + 0 AND ROUND(ch.Valor * 100) = ROUND(x.Credito * 100))) "
                                     "OR x.Descricao LIKE 'RECEB. PARCELA%' "
                                     "OR (x.Especie <> 'Recebimento Cheque' AND (SELECT COUNT(*) FROM caixa y WHERE y.CodigoNota = x.CodigoNota "
                                     "  AND y.Especie <> 'Recebimento Cheque' AND COALESCE(y.Descricao, '') NOT LIKE 'RECEB. PARCELA%' "
                                     "  AND y.Controle > (SELECT caixa FROM soak_marca)) = 1 "
                                     "  AND EXISTS (SELECT 1 FROM saida s WHERE s.Codigonota = x.CodigoNota + 0 AND s.Fechada = 1 AND %1)))")
                          .arg(soakSaida)) == 0,
            QStringLiteral("every cash row belongs to exactly one document or cheque clearing"));
    // Instalment cash net of change must equal the TotalPg of the run's paid instalments, leaving
    // out those with the ENTRADA condition.
    confere(numero(c, QStringLiteral("SELECT COALESCE(SUM(ROUND((Credito - COALESCE(troco, 0)) * 100)), 0) FROM caixa WHERE Controle > "
                                     "(SELECT caixa FROM soak_marca) AND Descricao LIKE 'RECEB. PARCELA%'")) ==
                numero(c, QStringLiteral("SELECT COALESCE(SUM(ROUND(TotalPg * 100)), 0) FROM receber WHERE Controle > (SELECT receber FROM soak_marca) "
                                         "AND DataQuitacao IS NOT NULL AND Pago = 'S' AND COALESCE(Condicao, '') <> 'ENTRADA'")),
            QStringLiteral("every instalment paid has its cash, to the cent"));
    confere(numero(c, QStringLiteral("SELECT COUNT(*) FROM cheque WHERE Contador > (SELECT cheque FROM soak_marca) AND DataBaixa IS NOT NULL")) ==
                numero(c, QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Controle > (SELECT caixa FROM soak_marca) AND Especie = 'Recebimento Cheque'")),
            QStringLiteral("every cleared cheque has one cash entry"));
    // Every closed quote needs items and receivables, and every closed entry note must be pointed
    // at by exactly one exit through troca.
    confere(numero(c, QStringLiteral("SELECT COUNT(*) FROM saida s WHERE %1 AND s.Fechada = 1 AND ("
                                     "NOT EXISTS (SELECT 1 FROM itenssaida i WHERE i.Codigonota = s.Codigonota) "
                                     "OR NOT EXISTS (SELECT 1 FROM receber r WHERE r.CodigoNota = CAST(s.Codigonota AS CHAR CHARACTER SET latin1)))")
                          .arg(soakSaida)) == 0
                && numero(c, QStringLiteral("SELECT COUNT(*) FROM nota n WHERE n.Codigonota > (SELECT nota FROM soak_marca) AND n.Fechada = '1' "
                                            "AND (SELECT COUNT(*) FROM saida s WHERE s.troca = n.Codigonota) <> 1")) == 0,
            QStringLiteral("no document half written (closed ones have items, receivables, and an entry its one exit)"));
    confere(lido == gravado, QStringLiteral("the shift's closing counts every cash row (R$ %1 read, R$ %2 stored)")
                                 .arg(double(lido) / 100, 0, 'f', 2)
                                 .arg(double(gravado) / 100, 0, 'f', 2));
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Reads the integer after an option. at > 0 skips the program name at index 0. A missing
    // option or value gives the default, and text that is not a number gives 0.
    auto valor = [&args](const char *opcao, int padrao) {
        const qsizetype at = args.indexOf(QLatin1String(opcao));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : padrao;
    };
    g_port = valor("--port", 33061);
    if (const qsizetype at = args.indexOf(QStringLiteral("--servers")); at > 0 && at + 1 < args.size())
        g_servers = args.at(at + 1);
    try {
        // Only one mode runs, in this order. With none of the three flags the program exits 0
        // having done nothing.
        if (args.contains(QStringLiteral("--setup"))) {
            setup();
        } else if (args.contains(QStringLiteral("--desk"))) {
            Desk(valor("--desk", 1)).run(valor("--minutes", 5));
        } else if (args.contains(QStringLiteral("--reconcile"))) {
            reconcile(valor("--minutes", 5));
            // Exit status 1 when any check failed, 2 when an exception ended the run, 0 otherwise.
            return g_failed == 0 ? 0 : 1;
        }
    } catch (const data::DatabaseError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.text()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
    return 0;
}

/*
 * Finds, lists and cancels closed sales, leaving out exchange exits. vendaDaLinha reads the shared
 * column list into VendaCancelavel both when a sale is shown and, with the row locked, when it is
 * cancelled. The Sql functions hand the window its statements. CancelaVenda makes every refusal
 * check before its first write, then undoes stock, items, commissions, cheques, receivables and
 * cash and logs the cancellation, all inside one retried transaction.
 */
#include "movements/Cancelamento.h"
#include "finance/ContasReceber.h"
#include "finance/FechamentoCaixa.h"
#include "finance/LancamentoCaixa.h"
#include "movements/Estoque.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include <QSqlQuery>

namespace {

// Column order is what vendaDaLinha reads by index; the defaults make a missing flag read as not
// cancelled and missing fiscal fields as empty.
const QString kColunasVenda = QStringLiteral(
    "Codigonota, Data, Codigocliente, Cliente, Descparcela, Total, COALESCE(NFCancelada, 'N'), COALESCE(nfce, ''), COALESCE(chave, '') FROM saida "
    "WHERE Codigonota = :c AND Fechada = 1 AND COALESCE(Aplicacao, '') <> 'TROCA'");

VendaCancelavel vendaDaLinha(const QSqlQuery &q)
{
    VendaCancelavel v;
    v.codigo = q.value(0).toInt();
    // The code as text is what receber and caixa are matched on (CodigoNota = :numero).
    v.numero = QString::number(v.codigo);
    v.data = q.value(1).toDate();
    v.cliente = q.value(2);
    v.nomeCliente = q.value(3).toString();
    v.condicao = q.value(4).toString();
    v.total = Centavos::deReais(q.value(5));
    // Uppercased, so a lower-case s also counts as cancelled.
    v.cancelada = q.value(6).toString().toUpper() == QLatin1String("S");
    QString nfce = q.value(7).toString().trimmed();
    // A number of 0 counts as no NFC-e; the key wins when both exist, so an empty key with nfce 0
    // leaves documentoFiscal empty.
    if (nfce == QLatin1String("0"))
        nfce.clear();
    const QString chave = q.value(8).toString().trimmed();
    v.documentoFiscal = !chave.isEmpty() ? chave : nfce;
    return v;
}

QString especieDeSaida(const QString &especie)
{
    // Maps the register row's kind to the kind the refund goes out as. The debit test comes first;
    // credit needs both CREDITO and CART, so CREDITO LOJA falls to DINHEIRO like any other
    // unmatched kind.
    const QString e = especie.toUpper();
    if (e.contains(QLatin1String("DEBITO")))
        return QStringLiteral("CARTAO DEBITO");
    if (e.contains(QLatin1String("CREDITO")) && e.contains(QLatin1String("CART")))
        return QStringLiteral("CARTAO CREDITO");
    if (e == QLatin1String("CHEQUE"))
        return QStringLiteral("CHEQUE");
    if (e == QLatin1String("BANCO"))
        return QStringLiteral("BANCO");
    return QStringLiteral("DINHEIRO");
}

} // namespace

std::optional<VendaCancelavel> VendaParaCancelar(data::Connection &connection, int codigo)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT ") + kColunasVenda, {{QStringLiteral("c"), codigo}});
    if (!q.next())
        return std::nullopt;
    return vendaDaLinha(q);
}

QString SqlDosItensDaVenda()
{
    return QStringLiteral("SELECT Contador, Codigoproduto, Produto, Qt, Preco, Qt * Preco AS Total FROM itenssaida WHERE Codigonota = :nota "
                          "ORDER BY Contador");
}

QString SqlDasParcelasDaVenda()
{
    return QStringLiteral("SELECT Controle, Controles, Condicao, DataVenc, Valor, DataQuitacao, TotalPg FROM receber WHERE CodigoNota = :numero "
                          "ORDER BY Controle");
}

QString SqlDoCaixaDaVenda()
{
    return QStringLiteral("SELECT Controle, Data, Hora, especie, es, Credito, Debito, troco, NFCancelada FROM caixa WHERE CodigoNota = :numero "
                          "ORDER BY Controle");
}

QString SqlDasVendasFechadas()
{
    // Each filter is skipped when its parameter is bound as null; at most the 500 newest sales by
    // number come back.
    return QStringLiteral("SELECT Codigonota, Data, Codigocliente, Cliente, Descparcela, Total, NFCancelada FROM saida WHERE Fechada = 1 "
                          "AND COALESCE(Aplicacao, '') <> 'TROCA' AND (:numero IS NULL OR Codigonota = :numero) "
                          "AND (:nome IS NULL OR Cliente LIKE :nome) AND (:data IS NULL OR Data = :data) "
                          "ORDER BY Codigonota DESC LIMIT 500");
}

ResultadoCancelamento CancelaVenda(data::Connection &connection, const PedidoCancelamento &pedido, const QDateTime &agora)
{
    // Checked before the transaction starts, so a blank reason writes nothing.
    if (pedido.motivo.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Informe o motivo do cancelamento !!!"));
    // Taken once outside the retried body, so every attempt logs the same time.
    const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    // Everything below reruns on a retry, so the result and every total are built afresh inside
    // the lambda.
    return data::retryTransaction(connection, [&] {
        // FOR UPDATE holds the sale row, so a second cancellation of the same sale waits here and
        // then finds it cancelled.
        QSqlQuery q = connection.execute(QStringLiteral("SELECT ") + kColunasVenda + QStringLiteral(" FOR UPDATE"),
                                         {{QStringLiteral("c"), pedido.codigo}});
        if (!q.next())
            throw RuleError(QStringLiteral("Venda %1 não encontrada (ou não está fechada) !!!").arg(pedido.codigo));
        const VendaCancelavel v = vendaDaLinha(q);
        if (v.cancelada)
            throw RuleError(QStringLiteral("A venda %1 já foi cancelada !!!").arg(v.numero));
        const QVariantMap nota = {{QStringLiteral("nota"), v.codigo}};
        const QVariantMap numero = {{QStringLiteral("numero"), v.numero}};

        QStringList pagas;
        // Down payments may be paid; any other paid instalment refuses the sale, each named by its
        // Controles.
        QSqlQuery parcelas = connection.execute(QStringLiteral("SELECT Controles FROM receber WHERE CodigoNota = :numero AND DataQuitacao IS NOT NULL "
                                                               "AND COALESCE(Condicao, '') <> 'ENTRADA' ORDER BY Controle FOR UPDATE"),
                                                numero);
        while (parcelas.next())
            pagas << parcelas.value(0).toString();
        if (!pagas.isEmpty())
            throw RuleError(QStringLiteral("A venda %1 tem parcelas já pagas (%2): estorne os pagamentos antes de cancelar !!!")
                                .arg(v.numero, pagas.join(QStringLiteral(", "))));
        QStringList trocados;
        // An item counts as returned when any one of the flag, the return date or the return code
        // is set.
        QSqlQuery itens = connection.execute(QStringLiteral("SELECT Codigoproduto, Produto FROM itenssaida WHERE Codigonota = :nota AND "
                                                            "(UPPER(COALESCE(devolucao, '')) = 'S' OR datadevolucao IS NOT NULL "
                                                            "OR codigodevolucao IS NOT NULL) ORDER BY Contador"),
                                             nota);
        while (itens.next())
            trocados << QStringLiteral("%1 %2").arg(itens.value(0).toString(), itens.value(1).toString().trimmed());
        if (!trocados.isEmpty())
            throw RuleError(QStringLiteral("Itens desta venda já foram devolvidos em troca: %1 !!!").arg(trocados.join(QStringLiteral("; "))));

        ResultadoCancelamento r;
        // Guarded on the flag, so the row count proves that this call did the marking.
        const int marcadas = connection.executeCommand(
            QStringLiteral("UPDATE saida SET NFCancelada = 'S' WHERE Codigonota = :nota AND COALESCE(NFCancelada, 'N') <> 'S'"), nota);
        if (marcadas == 0)
            throw RuleError(QStringLiteral("A venda %1 já foi cancelada !!!").arg(v.numero));
        // +1 puts each item's quantity back in stock; the warnings it returns are kept for the
        // caller.
        r.avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenssaida"), v.codigo, +1);
        connection.executeCommand(QStringLiteral("UPDATE itenssaida SET NFCancelada = 'S' WHERE Codigonota = :nota"), nota);
        connection.executeCommand(QStringLiteral("DELETE FROM contcomissao WHERE Codigonota = :nota"), nota);
        connection.executeCommand(QStringLiteral("DELETE FROM cheque WHERE Codigonota = :nota"), nota);

        // The money the store holds for the sale is its down payment (no other
        // instalment is paid). Still in an open register, its rows stop
        // counting; what a closed day counted is paid back now. Instalment
        // receipts and their reversals of the sale are left as they are.
        Centavos retido = Centavos::deReais(connection.scalar(
            QStringLiteral("SELECT SUM(TotalPg) FROM receber WHERE CodigoNota = :numero AND DataQuitacao IS NOT NULL"), numero));
        // Only money-in rows of the sale that still count, with non-zero credit, net of change,
        // and not instalment receipts (description starting with kDescricaoRecebimento); ordered
        // so the first row gives the refund's kind.
        QSqlQuery caixa = connection.execute(
            QStringLiteral("SELECT c.Controle, c.especie, c.Credito - COALESCE(c.troco, 0), c.idAberturaCaixa, a.DataFechamento, c.Data "
                           "FROM caixa c LEFT JOIN abrefechacaixa a ON a.Controle = c.idAberturaCaixa WHERE c.CodigoNota = :numero "
                           "AND c.NFCancelada = 'N' AND UPPER(c.es) = 'E' AND COALESCE(c.Credito, 0) <> 0 "
                           "AND COALESCE(c.Descricao, '') NOT LIKE :recebimento ORDER BY c.Controle FOR UPDATE"),
            {{QStringLiteral("numero"), v.numero}, {QStringLiteral("recebimento"), kDescricaoRecebimento + QLatin1Char('%')}});
        QList<int> aCancelar;
        // DINHEIRO when the sale has no such row.
        QString especie = QStringLiteral("DINHEIRO");
        bool primeira = true;
        while (caixa.next()) {
            if (primeira)
                especie = especieDeSaida(caixa.value(1).toString());
            primeira = false;
            const bool semAbertura = caixa.value(3).isNull();
            // A row without an opening is open only if dated today; otherwise it is open while its
            // opening has no closing date.
            const bool aberto = semAbertura ? caixa.value(5).toDate() == agora.date() : caixa.value(4).isNull();
            if (aberto) {
                aCancelar << caixa.value(0).toInt();
                // Example: a 100.00 down payment taken as 120.00 with 20.00 change in an open
                // register nets 100.00, leaving retido at 0; had that register closed, retido
                // stays 100.00 and is paid out below.
                retido -= Centavos::deReais(caixa.value(2));
            }
        }
        // The updates run only after the scan has read every caixa row.
        for (int controle : aCancelar)
            connection.executeCommand(QStringLiteral("UPDATE caixa SET NFCancelada = 'S' WHERE Controle = :c"), {{QStringLiteral("c"), controle}});
        r.linhasCaixaCanceladas = int(aCancelar.size());
        // Nothing is paid out when open-register rows cover or exceed the paid instalments.
        if (retido > Centavos()) {
            LancamentoCaixa l;
            l.es = QStringLiteral("S");
            l.especie = especie;
            l.debito = retido.reais();
            l.descricao = QStringLiteral("CANC. VENDA ") + v.numero;
            l.codigoCliente = v.cliente;
            l.usuario = pedido.usuario;
            // Goes into the register named by the request's numCaixa.
            LancaCaixa(connection, l, agora, pedido.numCaixa);
            r.devolvido = retido;
        }
        // Deleted only after retido was read from these rows.
        connection.executeCommand(QStringLiteral("DELETE FROM receber WHERE CodigoNota = :numero"), numero);
        // Texts are cut to 50, 30 and 200 characters and the shift to its first letter; today's
        // date fills both the deletion and the operation dates.
        connection.executeCommand(
            QStringLiteral("INSERT INTO log (Codigonota, CodigoCliente, NomeCliente, Datadelecao, Horadeletado, DataOperacao, DataEmissao, Usuario, "
                           "Turno, Operacao, Tabela, Totalnota, Motivo) VALUES (:numero, :cliente, :nome, :hoje, :hora, :hoje, :emissao, :usuario, "
                           ":turno, 'CANCELAMENTO DE VENDA', 'saida', :total, :motivo)"),
            {{QStringLiteral("numero"), v.numero},
             {QStringLiteral("cliente"), v.cliente},
             {QStringLiteral("nome"), v.nomeCliente.left(50)},
             {QStringLiteral("hoje"), agora.date()},
             {QStringLiteral("hora"), hora},
             {QStringLiteral("emissao"), v.data},
             {QStringLiteral("usuario"), pedido.usuario.left(30)},
             {QStringLiteral("turno"), TurnoDaHora(connection, agora.time()).toString().left(1)},
             {QStringLiteral("total"), v.total.reais()},
             {QStringLiteral("motivo"), pedido.motivo.trimmed().left(200)}});
        return r;
    });
}

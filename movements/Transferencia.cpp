/*
 * Closes a transfer of goods to another store and builds the transfer reports. FechaTransferencia
 * hands data::retryTransaction an attempt and a DocumentoFechado check. Each attempt, in one
 * transaction, marks the header closed only while it is still open and then takes the items out of
 * stock. The three reports share one layout from monta. They differ only in the item query's
 * filter and order, the title texts, and whether rows are grouped by date.
 */
#include "movements/Transferencia.h"
#include "platform/core/Centavos.h"
#include "movements/DocumentoAberto.h"
#include "common/RelatorioPeriodo.h"
#include "movements/Estoque.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/data/Retry.h"
#include "platform/report/Columns.h"
#include <QSqlQuery>

using namespace report;

namespace {

// The items with their product's description.
const QString kItensTransferidos = QStringLiteral(
    "SELECT i.Contador, i.Data, i.Codigoproduto, COALESCE((SELECT p.Descricao FROM produto p WHERE p.CodigoProduto = i.Codigoproduto LIMIT 1), "
    "i.Produto) AS DescProduto, i.Qt, i.Preco, i.Qt * i.Preco AS Valor, i.Fornecedor FROM itenstransferencia i WHERE %1");

// Title texts of a report: the title, plus a label and store name for the receiving and the
// sending store. Callers fill it by brace position, so the field order must match the order of
// their arguments.
struct Cabecalho
{
    QString titulo;
    QString rotuloRecebeu, lojaQueRecebeu;
    QString rotuloEnviou, lojaQueEnviou;
};

// The items (a statement whose order ends with Contador) read a page at a time.
Printable monta(data::Connection &connection, const QString &itens, const QVariantMap &params, const Cabecalho &c, bool porData)
{
    Report r(c.titulo);
    // The page header carries the sending store's name with the title.
    storePageHeader(r, c.lojaQueEnviou, c.titulo);
    Band &titulo = r.band(BandKind::Title);
    titulo.height = 14;
    titulo.items << Report::text(c.rotuloRecebeu + c.lojaQueRecebeu, {0, 1, 190, 6}, 10, true)
                 << Report::text(c.rotuloEnviou + c.lojaQueEnviou, {0, 7, 190, 6}, 10, true);
    // The six column widths add up to 178, inside the 190 units spanned by the title lines.
    // Quantity, price and value use the Centavos mask.
    const ColumnTable colunas({{QStringLiteral("Data"), QStringLiteral("Data"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Código"), QStringLiteral("Codigoproduto"), 20, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Produto"), QStringLiteral("DescProduto"), 72},
                               {QStringLiteral("Qtd."), QStringLiteral("Qt"), 18, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Preço"), QStringLiteral("Preco"), 22, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 24, Qt::AlignRight, Centavos::mascara()}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    if (porData) {
        // A new group starts when Data changes from one row to the next, so the rows must arrive
        // ordered by date first. The supplier report, the only caller with porData set, orders
        // them that way.
        Group &dia = r.addGroup(QStringLiteral("data"), [](const Context &x) { return x.row.value(QStringLiteral("Data")); });
        dia.header.height = 7;
        dia.header.items << Report::text(QStringLiteral("Data => "), {0, 1, 20, 6}, 9, true)
                         << Report::field(QStringLiteral("Data"), {20, 1, 40, 6}, QStringLiteral("dd/mm/yyyy"));
        dia.header.items.last().bold = true;
    }
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    // The summary holds a rule, a count labelled as the number of notes, and the sum of Valor.
    // Index 1 is the count, and it is made bold.
    resumo.items << Report::line({0, 1, 190, 0.3}) << Report::count(QStringLiteral("notas"), {0, 3, 100, 6}, QStringLiteral("Quantidade de Notas => "))
                 << colunas.sum(QStringLiteral("total"), QStringLiteral("Valor"), 3);
    resumo.items[1].bold = true;
    // Rows are fetched a page at a time with Contador as the key. Every query given to monta must
    // therefore end its ORDER BY with i.Contador, as all three callers do.
    return pagedReport(std::move(r), connection, itens, params, {QStringLiteral("Contador")});
}

} // namespace

static QStringList tentaFecharTransferencia(data::Connection &connection, int codigoNota, const QDate &data, const QVariant &codigoLoja)
{
    // A null or blank store code is refused before the transaction opens, so nothing is written.
    if (codigoLoja.isNull() || codigoLoja.toString().trimmed().isEmpty())
        throw RuleError(QStringLiteral("Loja que Vai Receber em Branco !!!"));
    // The receiving store's name is read from fornecedor before the transaction opens and stored
    // on the header with the code.
    const QString nomeLoja =
        connection.scalar(QStringLiteral("SELECT Nome FROM fornecedor WHERE CodigoFornecedor = :f LIMIT 1"), {{QStringLiteral("f"), codigoLoja}})
            .toString();
    data::Transaction transacao(connection);
    // The Fechada condition makes the update itself the check. If another desktop closed the
    // transfer first, no row changes and the attempt stops before any stock moves.
    const int fechadas = connection.executeCommand(
        QStringLiteral("UPDATE transferencia SET Fechada = '1', Data = :data, CodigoFornecedor = :f, NomeFornecedor = :nome "
                       "WHERE Codigonota = :n AND COALESCE(Fechada, '') <> '1'"),
        {{QStringLiteral("n"), codigoNota}, {QStringLiteral("data"), data}, {QStringLiteral("f"), codigoLoja}, {QStringLiteral("nome"), data::fittedText(connection, QStringLiteral("transferencia"), QStringLiteral("NomeFornecedor"), nomeLoja)}});
    if (fechadas == 0)
        throw RuleError(QStringLiteral("Pedido já Foi Fechada"));
    // Sign -1 takes each item's quantity out of stock. This runs only after the header update
    // succeeded, and within the same transaction.
    const QStringList avisos = MoveEstoqueDosItens(connection, QStringLiteral("itenstransferencia"), codigoNota, -1);
    transacao.commit();
    return avisos;
}

QStringList FechaTransferencia(data::Connection &connection, int codigoNota, const QDate &data, const QVariant &codigoLoja)
{
    // retryTransaction gets the full attempt and a DocumentoFechado check of this transfer. A
    // retry re-reads the store name and repeats every step.
    return data::retryTransaction(connection, [&] { return tentaFecharTransferencia(connection, codigoNota, data, codigoLoja); },
                                  [&] { return DocumentoFechado(connection, kTransferenciaDoc, codigoNota); });
}

Printable TRptTransferencia(data::Connection &connection, int codigoNota, const QString &lojaQueRecebeu, const QString &nomeLoja)
{
    // Only this transfer's items, in the order they were entered.
    return monta(connection, kItensTransferidos.arg(QStringLiteral("i.Codigonota = :n ORDER BY i.Contador")), {{QStringLiteral("n"), codigoNota}},
                 {QStringLiteral("Relatório de Transferência Nº ") + QString::number(codigoNota), QStringLiteral("Nome da Loja que Recebeu    => "),
                  lojaQueRecebeu, QStringLiteral("Nome da Origem => "), nomeLoja},
                 false);
}

Printable TRptTransferencia(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &lojaQueRecebeu,
                            const QString &nomeLoja)
{
    // Every transfer item of the period, by date and store. porData is false, so no date headers
    // are printed even though rows come ordered by date.
    return monta(connection, kItensTransferidos.arg(QStringLiteral("i.Data >= :DataI AND i.Data <= :DataF ORDER BY i.Data, i.Fornecedor, i.Contador")),
                 {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}},
                 {QStringLiteral("Relatório de Transferência no Período: ") + TextoDoPeriodo(inicial, final),
                  QStringLiteral("Nome da Loja que Recebeu    => "), lojaQueRecebeu, QStringLiteral("Nome da Origem => "), nomeLoja},
                 false);
}

Printable TRptTransferenciaFornecedor(data::Connection &connection, const QVariant &codigoLoja, const QString &lojaQueRecebeu,
                                      const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    // Only items sent to store codigoLoja. porData is true, so a date header is printed whenever
    // the date changes.
    return monta(connection,
                 kItensTransferidos.arg(QStringLiteral("i.CodigoFornecedor = :f AND i.Data >= :DataI AND i.Data <= :DataF ORDER BY i.Data, i.Contador")),
                 {{QStringLiteral("f"), codigoLoja}, {QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}},
                 {QStringLiteral("Relatório de Tranferencia de Produto Por Fornecedor no Período: ") + TextoDoPeriodo(inicial, final),
                  QStringLiteral("Nome da Loja que Recebeu :=> "), lojaQueRecebeu, QStringLiteral("Loja Que Enviou => "), nomeLoja},
                 true);
}

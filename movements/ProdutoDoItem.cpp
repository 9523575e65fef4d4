/*
 * Reads what a document item needs from its product row in produto, looked up by CodigoProduto:
 * the full set of copied fields, single prices, a stock warning, and the quantity × price total of
 * a document's items. Each function runs its own query on the given connection and keeps no state,
 * so they can be called in any order.
 */
#include "movements/ProdutoDoItem.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>

namespace {
// The column name is placed into the SQL text, not bound as a parameter; the callers in this file
// pass only fixed column names.
QVariant colunaDoProduto(data::Connection &connection, const QString &coluna, const QVariant &codigoProduto)
{
    return connection.scalar(QStringLiteral("SELECT %1 FROM produto WHERE CodigoProduto = :p").arg(coluna), {{QStringLiteral("p"), codigoProduto}});
}
} // namespace

std::optional<ProdutoDoItem> LeProdutoDoItem(data::Connection &connection, const QVariant &codigoProduto)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT Descricao, PrecoVenda, PrecoCusto, PrecoCompra, CodigoGrupo, Descricaogrupo, "
                                                    "CodigoGrife, DescricaoGrife FROM produto WHERE CodigoProduto = :p LIMIT 1"),
                                     {{QStringLiteral("p"), codigoProduto}});
    // No row means the product does not exist, so the caller gets an empty optional rather than an
    // item with blank fields.
    if (!q.next())
        return std::nullopt;
    ProdutoDoItem p;
    p.descricao = q.value(0).toString();
    // Prices and codes stay QVariant, so a NULL in the row reaches the item as a null value
    // instead of becoming zero.
    p.precoVenda = q.value(1);
    p.precoCusto = q.value(2);
    p.precoCompra = q.value(3);
    p.codigoGrupo = q.value(4);
    p.grupo = q.value(5).toString();
    p.codigoGrife = q.value(6);
    p.grife = q.value(7).toString();
    return p;
}

ConferenciaEstoque ConfereEstoque(data::Connection &connection, const QVariant &codigoProduto, double quantidade)
{
    const QVariant estoque = colunaDoProduto(connection, QStringLiteral("Quantidade"), codigoProduto);
    ConferenciaEstoque c;
    // temEstoque is false both for an unknown product and for a NULL stock, and no warning is
    // built then. The test is strictly below: stock 3 with quantity 3 gives no warning, stock 2
    // with quantity 3 does.
    c.temEstoque = !estoque.isNull();
    if (c.temEstoque && estoque.toDouble() < quantidade)
        c.aviso = QStringLiteral("Quantidade em Estoque é:") + ui::formatFloat(QStringLiteral("0.##"), estoque.toDouble());
    return c;
}

QVariant PrecoDeCompra(data::Connection &connection, const QVariant &codigoProduto)
{
    return colunaDoProduto(connection, QStringLiteral("PrecoCompra"), codigoProduto);
}

QVariant PrecoDeCusto(data::Connection &connection, const QVariant &codigoProduto)
{
    return colunaDoProduto(connection, QStringLiteral("PrecoCusto"), codigoProduto);
}

double TotalDosItens(data::Connection &connection, const QString &tabelaItens, const QVariant &codigoNota)
{
    // A document without a number has no items to sum, so the total is 0 without a query. COALESCE
    // makes a document with no item rows sum to 0 instead of NULL. The table name goes into the
    // SQL text.
    if (codigoNota.isNull())
        return 0;
    return connection.scalar(QStringLiteral("SELECT COALESCE(SUM(Qt * Preco), 0) FROM %1 WHERE Codigonota = :n").arg(tabelaItens),
                             {{QStringLiteral("n"), codigoNota}})
        .toDouble();
}

/*
 * Applies a document's item quantities to product stock. All item rows are read first. Then one
 * UPDATE runs per item, and a warning is collected for each item whose product matched no row.
 */
#include "movements/Estoque.h"
#include <QSqlQuery>

QStringList MoveEstoqueDosItens(data::Connection &connection, const QString &tabelaItens, const QVariant &codigoNota, int sinal)
{
    QSqlQuery itens = connection.execute(QStringLiteral("SELECT Codigoproduto, Qt FROM %1 WHERE Codigonota = :n ORDER BY Contador").arg(tabelaItens),
                                         {{QStringLiteral("n"), codigoNota}});
    // The item query is read to the end before any UPDATE runs on the same connection.
    QList<QPair<QVariant, double>> lista;
    while (itens.next())
        lista.push_back({itens.value(0), itens.value(1).toDouble()});
    QStringList avisos;
    // Each item row updates on its own. A product listed twice moves twice, and with sinal -1 an
    // item of Qt 3 adds -3 to Quantidade.
    for (const auto &[produto, qt] : std::as_const(lista))
        if (connection.executeCommand(QStringLiteral("UPDATE produto SET Quantidade = COALESCE(Quantidade, 0) + :qt WHERE CodigoProduto = :p"),
                                      {{QStringLiteral("qt"), sinal * qt}, {QStringLiteral("p"), produto}})
            == 0)
            avisos << QStringLiteral("Erro Nº 50, Comunique ao Suporte");
    return avisos;
}

/*
 * Duplicates a row of parcela with one INSERT … SELECT over the fixed column list kCopiadas.
 * CodigoParcela is not in that list, so the new row gets the table's generated key, which
 * lastInsertId returns.
 */
#include "finance/CondicoesPagamento.h"
#include <QSqlQuery>
#include <QStringList>

namespace {
// The same list serves as target and source columns, so each value lands in its own column.
const QStringList kCopiadas = {QStringLiteral("Descparcela"), QStringLiteral("Entrada"),     QStringLiteral("Aplicacao"),
                               QStringLiteral("Especie"),     QStringLiteral("tipo"),        QStringLiteral("Banco"),
                               QStringLiteral("TipoJuros"),   QStringLiteral("Quantidade"),  QStringLiteral("codigoaplicacao"),
                               QStringLiteral("codigotipo"),  QStringLiteral("percentual"),  QStringLiteral("JurosMensal"),
                               QStringLiteral("JurosAM"),     QStringLiteral("dias"),        QStringLiteral("CodigoFiscal")};
}

QVariant DuplicaCondicaoPagamento(data::Connection &connection, const QVariant &codigoParcela)
{
    const QString colunas = kCopiadas.join(QStringLiteral(", "));
    // A code that matches no row selects nothing and inserts nothing.
    QSqlQuery q = connection.execute(
        QStringLiteral("INSERT INTO parcela (%1) SELECT %1 FROM parcela WHERE CodigoParcela = :c").arg(colunas),
        {{QStringLiteral("c"), codigoParcela}});
    return q.lastInsertId();
}

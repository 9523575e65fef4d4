/*
 * Keeps the period query of the Controle table as text and opens it on a connection with both
 * dates bound.
 */
#include "registers/ReceitasDoPeriodo.h"

QString SqlDasReceitasDoPeriodo()
{
    // Both bounds are inclusive, so passing the same date twice gives that one day.
    return QStringLiteral("SELECT Contador, Controle, CodigoCliente, NomeCliente, Descricao, Dataentrada, Dataentrega, Valor FROM Controle "
                          "WHERE Dataentrada >= :DataI AND Dataentrada <= :DataF ORDER BY Dataentrada, NomeCliente");
}

std::unique_ptr<data::Dataset> ReceitasDoPeriodo(data::Connection &connection, const QDate &inicial, const QDate &final)
{
    return data::openQuery(connection, QStringLiteral("qryReceita"), SqlDasReceitasDoPeriodo(),
                           {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}});
}

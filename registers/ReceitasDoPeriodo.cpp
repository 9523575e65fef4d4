#include "registers/ReceitasDoPeriodo.h"

std::unique_ptr<data::Dataset> ReceitasDoPeriodo(data::Connection &connection, const QDate &inicial, const QDate &final)
{
    return data::openQuery(connection, QStringLiteral("qryReceita"),
                           QStringLiteral("SELECT Controle, CodigoCliente, NomeCliente, Descricao, Dataentrada, Dataentrega, Valor\n"
                                          "FROM Controle\n"
                                          "WHERE   (Dataentrada >=:DataI)  AND  (Dataentrada <=:DataF)\n"
                                          "ORDER BY Dataentrada, NomeCliente"),
                           {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}});
}

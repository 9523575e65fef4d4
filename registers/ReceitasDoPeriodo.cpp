#include "registers/ReceitasDoPeriodo.h"

std::unique_ptr<data::Dataset> ReceitasDoPeriodo(data::Connection &connection, const QDate &inicial, const QDate &final)
{
    auto receitas = std::make_unique<data::Dataset>(&connection, QStringLiteral("qryReceita"));
    receitas->setSql(QStringLiteral("SELECT Controle, CodigoCliente, NomeCliente, Descricao, Dataentrada, Dataentrega, Valor\n"
                                    "FROM Controle\n"
                                    "WHERE   (Dataentrada >=:DataI)  AND  (Dataentrada <=:DataF)\n"
                                    "ORDER BY Dataentrada, NomeCliente"));
    receitas->setReadOnly(true);
    receitas->setParam(QStringLiteral("DataI"), inicial);
    receitas->setParam(QStringLiteral("DataF"), final);
    receitas->open();
    return receitas;
}

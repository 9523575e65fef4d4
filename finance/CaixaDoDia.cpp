#include "finance/CaixaDoDia.h"

std::unique_ptr<data::Dataset> MovimentosDoCaixa(data::Connection &connection, const QDate &dia)
{
    return data::openQuery(connection, QStringLiteral("qryCaixa"),
                           QStringLiteral("SELECT Controle, CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao\n"
                                          "FROM Caixa\n"
                                          "WHERE   (Data >=:DataI)   AND  (Data <=:DataF)\n"
                                          "ORDER BY DATA, Tipo"),
                           {{QStringLiteral("DataI"), dia}, {QStringLiteral("DataF"), dia}});
}

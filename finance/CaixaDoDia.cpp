#include "finance/CaixaDoDia.h"

std::unique_ptr<data::Dataset> MovimentosDoCaixa(data::Connection &connection, const QDate &dia)
{
    auto caixa = std::make_unique<data::Dataset>(&connection, QStringLiteral("qryCaixa"));
    caixa->setSql(QStringLiteral("SELECT Controle, CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao\n"
                                 "FROM Caixa\n"
                                 "WHERE   (Data >=:DataI)   AND  (Data <=:DataF)\n"
                                 "ORDER BY DATA, Tipo"));
    caixa->setReadOnly(true);
    caixa->setParam(QStringLiteral("DataI"), dia);
    caixa->setParam(QStringLiteral("DataF"), dia);
    caixa->open();
    return caixa;
}

/*
 * Builds the query for one day's cash rows between :DataI and :DataF, ordered by date, then Tipo.
 */
#include "finance/CaixaDoDia.h"

QString SqlDosMovimentosDoCaixa()
{
    return QStringLiteral("SELECT Controle, CodigoNota, Descricao, Data, Credito, Debito, Tipo, Condicao\n"
                          "FROM Caixa\n"
                          "WHERE   (Data >=:DataI)   AND  (Data <=:DataF)\n"
                          "ORDER BY DATA, Tipo");
}

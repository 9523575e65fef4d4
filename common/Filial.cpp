/*
 * Reads the branch with the lowest code; an empty table gives a null code that still has type
 * double.
 */
#include "common/Filial.h"
#include <QSqlQuery>

Filial PrimeiraFilial(data::Connection &connection)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT Codigofilial, Nomefilial FROM filial ORDER BY Codigofilial LIMIT 1"));
    if (!q.next())
        return {QVariant(QMetaType::fromType<double>()), QString()};
    return {q.value(0), q.value(1).toString()};
}

/*
 * Loads a user's permission strings into the permissoes store and reads the stored password bytes,
 * both from setup_i through the data module's MyConnection1. DM must therefore point to an open
 * data module before either function is called.
 */
#include "signin/Permissoes.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"

void CarregaPermissoes(const QVariant &codigo)
{
    QStringList columns;
    for (const QString &group : kPermissionGroups)
        columns << QStringLiteral("CAST(%1 AS BINARY)").arg(group);
    QSqlQuery q = DM->MyConnection1.execute(
        QStringLiteral("SELECT %1 FROM setup_i WHERE Codigo = :codigo").arg(columns.join(QStringLiteral(", "))),
        {{QStringLiteral("codigo"), codigo}});
    const bool found = q.next();
    for (int i = 0; i < kPermissionGroups.size(); ++i) {
        // When the row is missing, every group is still set, from an empty byte array.
        const QByteArray stored = found ? q.value(i).toByteArray() : QByteArray();
        permissoes::set(kPermissionGroups.at(i), QString::fromLatin1(scramble::apply(stored, scramble::kUserKey)));
    }
}

QByteArray SenhaGravada(const QVariant &codigo)
{
    return DM->MyConnection1
        .scalar(QStringLiteral("SELECT CAST(SENHA AS BINARY) FROM setup_i WHERE Codigo = :codigo"),
                {{QStringLiteral("codigo"), codigo}})
        .toByteArray();
}

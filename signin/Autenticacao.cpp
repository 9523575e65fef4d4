/*
 * Reads setup_i for the sign-in through the connection the caller passes in. It answers whether a
 * user name exists, reads the stored password bytes, checks a typed password and reads the
 * dashboard flag. It also hands the unscrambled permission strings to the global permissoes store.
 * The password and permission columns are cast to BINARY so the scrambled bytes arrive
 * unconverted.
 */
#include "signin/Autenticacao.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"

bool UsuarioCadastrado(data::Connection &connection, const QString &usuario)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM setup_i WHERE USUARIO = :u"), {{QStringLiteral("u"), usuario}})
               .toInt()
           > 0;
}

QByteArray SenhaGravada(data::Connection &connection, const QVariant &codigo)
{
    return connection
        .scalar(QStringLiteral("SELECT CAST(SENHA AS BINARY) FROM setup_i WHERE Codigo = :codigo"), {{QStringLiteral("codigo"), codigo}})
        .toByteArray();
}

bool SenhaConfere(data::Connection &connection, const QVariant &codigo, const QString &senhaDigitada)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT CAST(SENHA AS BINARY) FROM setup_i WHERE Codigo = :codigo"),
                                     {{QStringLiteral("codigo"), codigo}});
    // When no row has this code the result is false. Otherwise the typed text is scrambled and
    // compared byte for byte with the stored value.
    return q.next() && scramble::applyToText(senhaDigitada, scramble::kUserKey) == q.value(0).toByteArray();
}

bool UsuarioVeDashboard(data::Connection &connection, const QString &usuario)
{
    // Exactly one matching row is required: if two rows with the same name are both flagged S, the
    // count is 2 and the result is false.
    return connection
               .scalar(QStringLiteral("select COUNT(*) from setup_i where (usuario=:Mentrada) and (mostragrafico=\"S\")"),
                       {{QStringLiteral("Mentrada"), usuario}})
               .toInt()
           == 1;
}

void CarregaPermissoes(data::Connection &connection, const QVariant &codigo)
{
    QStringList columns;
    for (const QString &group : kPermissionGroups)
        columns << QStringLiteral("CAST(%1 AS BINARY)").arg(group);
    QSqlQuery q = connection.execute(
        QStringLiteral("SELECT %1 FROM setup_i WHERE Codigo = :codigo").arg(columns.join(QStringLiteral(", "))),
        {{QStringLiteral("codigo"), codigo}});
    const bool found = q.next();
    for (int i = 0; i < kPermissionGroups.size(); ++i) {
        // When the row is missing, each group is still set, from an empty byte array.
        const QByteArray stored = found ? q.value(i).toByteArray() : QByteArray();
        permissoes::set(kPermissionGroups.at(i), QString::fromLatin1(scramble::apply(stored, scramble::kUserKey)));
    }
}

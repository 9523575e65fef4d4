/*
 * Maintains the user table setup_i and the applications table for the rights program. Reads turn
 * the scrambled permission columns into 8-character S/N strings. User saves and deletes run inside
 * data::retryTransaction in a fixed order: lock every user row, write, then check that some user
 * still holds UTI positions 1 and 2. A change that would lock everyone out of the rights program
 * therefore throws. Applications are saved with a uniqueness check, and a rename is copied into
 * parcela.
 */
#include "signin/CadastroUsuarios.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include "platform/core/Errors.h"
#include "platform/data/Retry.h"
#include <QSqlQuery>

namespace {

const QString kSemDireito = QStringLiteral("NNNNNNNN");

QString flag(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// Turns any text into exactly 8 flags: the text is upper-cased, padded with N or cut to 8, and
// every character other than S becomes N. For example "sn" gives "SNNNNNNN", and "SXS123456" is
// cut to "SXS12345" and gives "SNSNNNNN".
QString normaliza(const QString &direitos)
{
    QString d = direitos.toUpper().leftJustified(8, QLatin1Char('N'), true);
    for (QChar &c : d)
        if (c != QLatin1Char('S'))
            c = QLatin1Char('N');
    return d;
}

// Some user keeps the way into the rights program: UTI 1 and 2.
void exigeAdministrador(data::Connection &connection)
{
    // Every row is read, so the check sees what the current transaction has just written. The
    // first row with S in both of UTI's first two places ends the check.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT CAST(UTI AS BINARY) FROM setup_i"));
    while (q.next()) {
        const QString uti = QString::fromLatin1(scramble::apply(q.value(0).toByteArray(), scramble::kUserKey)).toUpper();
        if (uti.size() >= 2 && uti.at(0) == QLatin1Char('S') && uti.at(1) == QLatin1Char('S'))
            return;
    }
    throw RuleError(QStringLiteral("Nenhum usuário ficaria com acesso às Permissões (Utilitários 1 e 2): gravação cancelada !!!"));
}

// Every user row held: two desktops changing users take turns, so the guard
// above sees the other's change.
void travaUsuarios(data::Connection &connection)
{
    // The locked rows are not read; the statement only takes the row locks, which last until the
    // transaction ends.
    connection.execute(QStringLiteral("SELECT Codigo FROM setup_i FOR UPDATE"));
}

} // namespace

bool UsuarioDoCadastro::tem(const QString &grupo, int posicao) const
{
    // Positions are 1-based: posicao 1 reads the group's first character. An unknown group, a
    // position outside 1 to the string's length, or a missing rights string all give false.
    const qsizetype i = kPermissionGroups.indexOf(grupo);
    return i >= 0 && i < direitos.size() && posicao >= 1 && posicao <= direitos.at(i).size()
           && direitos.at(i).at(posicao - 1) == QLatin1Char('S');
}

QList<UsuarioNaLista> ListaUsuarios(data::Connection &connection)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT Codigo, USUARIO, CODFUN FROM setup_i ORDER BY USUARIO, Codigo"));
    QList<UsuarioNaLista> usuarios;
    while (q.next())
        usuarios << UsuarioNaLista{q.value(0), q.value(1).toString(), q.value(2).toString()};
    return usuarios;
}

UsuarioDoCadastro LeUsuario(data::Connection &connection, const QVariant &codigo)
{
    QStringList colunas;
    for (const QString &g : kPermissionGroups)
        colunas << QStringLiteral("CAST(`%1` AS BINARY)").arg(g);
    // Columns 0 to 5 are the fixed fields. Group i's scrambled string is column 6 + i, in
    // kPermissionGroups order.
    QSqlQuery q = connection.execute(QStringLiteral("SELECT USUARIO, CODFUN, alteraestoque, visualizarprecocusto, mostragrafico, mostragraficoinicio, "
                                                    "%1 FROM setup_i WHERE Codigo = :c")
                                         .arg(colunas.join(QStringLiteral(", "))),
                                     {{QStringLiteral("c"), codigo}});
    if (!q.next())
        throw RuleError(QStringLiteral("Usuário não encontrado (excluído em outro terminal ?) !!!"));
    UsuarioDoCadastro u;
    u.codigo = codigo;
    u.nome = q.value(0).toString();
    u.codigoFuncionario = q.value(1).toString();
    // Only an exact upper-case S counts as set; anything else, including NULL, reads as false.
    u.alteraEstoque = q.value(2).toString() == QLatin1String("S");
    u.vePrecoCusto = q.value(3).toString() == QLatin1String("S");
    u.mostraGrafico = q.value(4).toString() == QLatin1String("S");
    u.graficoNoInicio = q.value(5).toString() == QLatin1String("S");
    for (int i = 0; i < kPermissionGroups.size(); ++i)
        u.direitos << normaliza(QString::fromLatin1(scramble::apply(q.value(6 + i).toByteArray(), scramble::kUserKey)));
    return u;
}

void ValidaSenha(const QString &senha, const QString &confirmacao)
{
    // The checks run in this order, so an empty password is reported before a mismatch with the
    // confirmation.
    if (senha.isEmpty())
        throw RuleError(QStringLiteral("Informe a senha !!!"));
    if (senha.size() > 15)
        throw RuleError(QStringLiteral("A senha tem no máximo 15 caracteres !!!"));
    // Code points above 255 fall outside Latin-1 and are refused.
    for (const QChar c : senha)
        if (c.unicode() > 255)
            throw RuleError(QStringLiteral("A senha tem um caractere que não pode ser gravado !!!"));
    if (senha != confirmacao)
        throw RuleError(QStringLiteral("A senha e a confirmação não são iguais !!!"));
}

QVariant GravaUsuario(data::Connection &connection, const UsuarioDoCadastro &u, const std::optional<QString> &novaSenha)
{
    // The name is compared and stored trimmed and upper-case: " ana " is saved as "ANA".
    const QString nome = u.nome.trimmed().toUpper();
    if (nome.isEmpty())
        throw RuleError(QStringLiteral("Informe o nome do usuário !!!"));
    if (nome.size() > 15)
        throw RuleError(QStringLiteral("O nome do usuário tem no máximo 15 caracteres !!!"));
    // A null or invalid codigo marks a new row, and a new row must come with a password.
    const bool novo = !u.codigo.isValid() || u.codigo.isNull();
    if (novo && !novaSenha)
        throw RuleError(QStringLiteral("Informe a senha do novo usuário !!!"));
    if (novaSenha)
        ValidaSenha(*novaSenha, *novaSenha);
    // A number of strings different from the number of groups raises a programming error, before
    // any database work.
    if (u.direitos.size() != kPermissionGroups.size())
        throw ProgrammingError("a user's rights need one string per group");
    return data::retryTransaction(connection, [&] {
        // The lock comes before the name check, so both that check and the final guard run on rows
        // no other save can change meanwhile.
        travaUsuarios(connection);
        // UPPER on the stored name also catches rows saved in lower case. A new user passes -1 as
        // the code to skip, so every other row counts. Any clash refuses the save, even where the
        // table already holds a duplicate.
        const QVariant outro = connection.scalar(QStringLiteral("SELECT Codigo FROM setup_i WHERE UPPER(USUARIO) = :nome AND Codigo <> :c LIMIT 1"),
                                                 {{QStringLiteral("nome"), nome}, {QStringLiteral("c"), novo ? QVariant(-1) : u.codigo}});
        if (outro.isValid())
            throw RuleError(QStringLiteral("Já existe um usuário %1 !!!").arg(nome));
        QVariantMap params{{QStringLiteral("nome"), nome},
                           {QStringLiteral("codfun"), u.codigoFuncionario.left(3)},
                           {QStringLiteral("estoque"), flag(u.alteraEstoque)},
                           {QStringLiteral("custo"), flag(u.vePrecoCusto)},
                           {QStringLiteral("grafico"), flag(u.mostraGrafico)},
                           {QStringLiteral("inicio"), flag(u.graficoNoInicio)}};
        // colunas and valores are parallel lists. The UPDATE below pairs them by index, as in
        // "USUARIO = :nome", so any addition must go into both lists at the same place.
        QStringList colunas{QStringLiteral("USUARIO"), QStringLiteral("CODFUN"), QStringLiteral("alteraestoque"),
                            QStringLiteral("visualizarprecocusto"), QStringLiteral("mostragrafico"), QStringLiteral("mostragraficoinicio")};
        QStringList valores{QStringLiteral(":nome"), QStringLiteral(":codfun"), QStringLiteral(":estoque"), QStringLiteral(":custo"),
                            QStringLiteral(":grafico"), QStringLiteral(":inicio")};
        for (int i = 0; i < kPermissionGroups.size(); ++i) {
            colunas << QStringLiteral("`%1`").arg(kPermissionGroups.at(i));
            valores << QStringLiteral(":g%1").arg(i);
            // Each rights string is normalised, scrambled and bound as g0, g1 and so on.
            params.insert(QStringLiteral("g%1").arg(i), scramble::applyToText(normaliza(u.direitos.at(i))));
        }
        // Without a new password the SENHA column is left out, so an update keeps the stored
        // password.
        if (novaSenha) {
            colunas << QStringLiteral("SENHA");
            valores << QStringLiteral(":senha");
            params.insert(QStringLiteral("senha"), scramble::applyToText(novaSenha->toUpper()));
        }
        QVariant codigo = u.codigo;
        if (novo) {
            QSqlQuery q = connection.execute(
                QStringLiteral("INSERT INTO setup_i (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))), params);
            codigo = q.lastInsertId();
        } else {
            QStringList atribuicoes;
            for (int i = 0; i < colunas.size(); ++i)
                atribuicoes << colunas.at(i) + QStringLiteral(" = ") + valores.at(i);
            params.insert(QStringLiteral("c"), u.codigo);
            if (connection.executeCommand(QStringLiteral("UPDATE setup_i SET %1 WHERE Codigo = :c").arg(atribuicoes.join(QStringLiteral(", "))), params)
                == 0) {
                if (!connection.scalar(QStringLiteral("SELECT 1 FROM setup_i WHERE Codigo = :c"), {{QStringLiteral("c"), u.codigo}}).isValid())
                    throw RuleError(QStringLiteral("Usuário não encontrado (excluído em outro terminal ?) !!!"));
            }
        }
        // The guard runs after the write so that it judges the table as the save would leave it.
        exigeAdministrador(connection);
        return codigo;
    });
}

void ExcluiUsuario(data::Connection &connection, const QVariant &codigo)
{
    data::retryTransaction(connection, [&] {
        travaUsuarios(connection);
        // A delete is checked by the same guard, so removing the last user holding UTI 1 and 2 is
        // refused.
        if (connection.executeCommand(QStringLiteral("DELETE FROM setup_i WHERE Codigo = :c"), {{QStringLiteral("c"), codigo}}) == 0)
            throw RuleError(QStringLiteral("Usuário não encontrado (excluído em outro terminal ?) !!!"));
        exigeAdministrador(connection);
    });
}

QStringList DireitosRetirados(const UsuarioDoCadastro &antes, const UsuarioDoCadastro &depois)
{
    QStringList retirados;
    // Walks every group and positions 1 to 8, in group order. Each right held before and not after
    // adds the group's name followed by a space and the position, for example "... 3".
    for (int g = 0; g < kPermissionGroups.size(); ++g)
        for (int p = 1; p <= 8; ++p)
            if (antes.tem(kPermissionGroups.at(g), p) && !depois.tem(kPermissionGroups.at(g), p))
                retirados << QStringLiteral("%1 %2").arg(kPermissionGroups.at(g)).arg(p);
    return retirados;
}

QList<Aplicacao> ListaAplicacoes(data::Connection &connection)
{
    QSqlQuery q = connection.execute(QStringLiteral("SELECT id, aplicacao FROM aplicacao ORDER BY aplicacao"));
    QList<Aplicacao> lista;
    while (q.next())
        lista << Aplicacao{q.value(0), q.value(1).toString()};
    return lista;
}

QVariant GravaAplicacao(data::Connection &connection, const QVariant &id, const QString &nome)
{
    // The same rules as for a user name apply: trimmed, upper-case, 1 to 15 characters.
    const QString texto = nome.trimmed().toUpper();
    if (texto.isEmpty())
        throw RuleError(QStringLiteral("Informe a aplicação !!!"));
    if (texto.size() > 15)
        throw RuleError(QStringLiteral("A aplicação tem no máximo 15 caracteres !!!"));
    const bool nova = !id.isValid() || id.isNull();
    return data::retryTransaction(connection, [&] {
        // The stored text is compared as it is; because every save here upper-cases it,
        // differently typed cases still collide.
        const QVariant outra = connection.scalar(QStringLiteral("SELECT id FROM aplicacao WHERE aplicacao = :t AND id <> :id LIMIT 1"),
                                                 {{QStringLiteral("t"), texto}, {QStringLiteral("id"), nova ? QVariant(-1) : id}});
        if (outra.isValid())
            throw RuleError(QStringLiteral("A aplicação %1 já existe !!!").arg(texto));
        if (nova)
            return connection.execute(QStringLiteral("INSERT INTO aplicacao (aplicacao) VALUES (:t)"), {{QStringLiteral("t"), texto}}).lastInsertId();
        if (connection.executeCommand(QStringLiteral("UPDATE aplicacao SET aplicacao = :t WHERE id = :id"), {{QStringLiteral("t"), texto}, {QStringLiteral("id"), id}})
            == 0)
            throw RuleError(QStringLiteral("Aplicação não encontrada (excluída em outro terminal ?) !!!"));
        // The conditions keep a copy of the text beside the code.
        connection.executeCommand(QStringLiteral("UPDATE parcela SET Aplicacao = :t WHERE codigoaplicacao = :id"),
                                  {{QStringLiteral("t"), texto}, {QStringLiteral("id"), id}});
        return id;
    });
}

void ExcluiAplicacao(data::Connection &connection, const QVariant &id)
{
    data::retryTransaction(connection, [&] {
        const QVariant usada = connection.scalar(QStringLiteral("SELECT Descparcela FROM parcela WHERE codigoaplicacao = :id LIMIT 1 FOR UPDATE"),
                                                 {{QStringLiteral("id"), id}});
        // Any condition that still uses the application blocks the delete, and the message names
        // that condition.
        if (usada.isValid())
            throw RuleError(QStringLiteral("A aplicação é usada pela condição de pagamento %1: não pode ser excluída !!!").arg(usada.toString()));
        // No row count is checked, so deleting an id that no longer exists ends without an error.
        connection.executeCommand(QStringLiteral("DELETE FROM aplicacao WHERE id = :id"), {{QStringLiteral("id"), id}});
    });
}

/*
 * Prepares a store's database server through an administrator's connection. prepara checks the
 * input, the server's table-name case setting and that the main database is new, then builds both
 * databases, fills the store's first rows or the demo store, writes the first program user and
 * creates the programs' account. Any exception inside that sequence drops both databases before it
 * is rethrown. Account names are spliced into the statements as literals quoted by textoSql.
 */
#include "app/ServidorDaLoja.h"
#include "app/AtualizacaoEsquema.h"
#include "app/DatabaseSetup.h"
#include "common/PermissionGroups.h"
#include "platform/core/Errors.h"
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

// Makes a single-quoted SQL literal by doubling each backslash and each quote, so a'b\c becomes
// 'a''b\\c'.
QString textoSql(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

ServidorDaLoja::ServidorDaLoja(data::Connection &administrador) : m_servidor(administrador) {}

void ServidorDaLoja::verificaServidor()
{
    // Any value other than 1 throws, with the server's value in the message.
    const int caixa = m_servidor.scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt();
    if (caixa != 1)
        throw RuleError(QStringLiteral(
            "O servidor distingue maiúsculas de minúsculas nos nomes das tabelas (lower_case_table_names=%1), e os programas "
            "não. Ponha \"lower_case_table_names = 1\" na seção [mysqld] da configuração do servidor (no Debian, "
            "/etc/mysql/mariadb.conf.d/50-server.cnf), reinicie o servidor e execute de novo. Num servidor MySQL 8 o valor "
            "só vale para um servidor inicializado com ele.").arg(caixa));
}

void ServidorDaLoja::prepara(const Loja &loja)
{
    // These checks come before any server work; the user name is tested trimmed and the password
    // as given.
    if (loja.usuario.trimmed().isEmpty() || loja.senha.isEmpty())
        throw RuleError(QStringLiteral("Informe o usuário e a senha do primeiro administrador."));
    if (loja.usuario.size() > 15 || loja.senha.size() > 15)
        throw RuleError(QStringLiteral("O usuário e a senha têm no máximo 15 caracteres."));
    verificaServidor();
    DatabaseSetup setup(m_servidor);
    // The existence test sits outside the try block, so a refusal drops nothing.
    if (setup.databaseExists(loja.bancoPrincipal))
        throw RuleError(QStringLiteral("O banco %1 já existe neste servidor: para atualizá-lo use --upgrade.").arg(loja.bancoPrincipal));
    try {
        setup.applyMainSchema(loja.bancoPrincipal);
        setup.applyStoreSchema(loja.bancoLoja);
        // Upgrade steps run right after the base tables and before any data, so reference data and
        // the first rows meet the latest schema.
        AtualizaEsquema(m_servidor, loja.bancoPrincipal, loja.bancoLoja);
        setup.loadReferenceData(loja.bancoPrincipal);
        if (loja.demo) {
            setup.loadDemoStore(loja.bancoPrincipal, loja.bancoLoja);
        } else {
            // The inserts name bare tables, so USE selects the main database. The store gets its
            // record, branch 1 as head office and one all-day shift, with name and state trimmed
            // and upper-cased.
            m_servidor.execute(QStringLiteral("USE %1").arg(DatabaseSetup::quotedName(loja.bancoPrincipal)));
            m_servidor.execute(QStringLiteral("INSERT INTO configuracao (Controle, Nome, Estado) VALUES (1, :nome, :estado)"),
                               {{QStringLiteral("nome"), loja.nome.trimmed().toUpper()}, {QStringLiteral("estado"), loja.estado.trimmed().toUpper()}});
            m_servidor.execute(QStringLiteral("INSERT INTO filial (Codigofilial, Nomefilial, Obs) VALUES (1, :nome, 'Matriz')"),
                               {{QStringLiteral("nome"), loja.nome.trimmed().toUpper()}});
            m_servidor.execute(QStringLiteral("INSERT INTO turno (controle, descricao, horaabertura, horafechamento) "
                                              "VALUES (1, 'INTEGRAL', '00:00', '23:59')"));
        }
        // One string of eight S per permission group gives the first administrator every right.
        QStringList direitos;
        for (qsizetype i = 0; i < kPermissionGroups.size(); ++i)
            direitos << QStringLiteral("SSSSSSSS");
        // Fields follow DemoUser: upper-cased name and password, no employee code, dashboard S,
        // dashboardAtLogin N.
        setup.writeUsers(loja.bancoPrincipal, {{loja.usuario.trimmed().toUpper(), loja.senha.toUpper(), QString(), direitos,
                                                QStringLiteral("S"), QStringLiteral("N")}});
        criaConta(loja);
    } catch (...) {
        // Nothing half-made is left for the next attempt to take for a store.
        setup.dropDatabase(loja.bancoPrincipal);
        setup.dropDatabase(loja.bancoLoja);
        throw;
    }
}

void ServidorDaLoja::criaConta(const Loja &loja)
{
    if (loja.conta.isEmpty() || loja.senhaDaConta.isEmpty())
        throw RuleError(QStringLiteral("Informe a conta dos programas e a sua senha."));
    // Desktops reach it over the network; the local one too (an anonymous
    // local account would otherwise take precedence over '%').
    for (const char *origem : {"%", "localhost"}) {
        const QString conta = QStringLiteral("%1@%2").arg(textoSql(loja.conta), textoSql(QLatin1String(origem)));
        // CREATE USER IF NOT EXISTS leaves an existing account's password alone, so ALTER USER
        // follows to set the new one in either case.
        m_servidor.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(conta, textoSql(loja.senhaDaConta)));
        m_servidor.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(conta, textoSql(loja.senhaDaConta)));
    }
    concedeDireitos(loja);
}

bool ServidorDaLoja::concedeDireitos(const Loja &loja)
{
    QStringList origens;
    // Grants go to every host entry mysql.user holds for the account; a missing account gets none.
    QSqlQuery hosts = m_servidor.execute(QStringLiteral("SELECT Host FROM mysql.user WHERE User = :conta"), {{QStringLiteral("conta"), loja.conta}});
    while (hosts.next())
        origens << hosts.value(0).toString();
    for (const QString &origem : origens) {
        const QString conta = QStringLiteral("%1@%2").arg(textoSql(loja.conta), textoSql(origem));
        // Its two databases, and the scratch databases named after them
        // ("<database>_<purpose>") a backup is checked in.
        for (const QString &banco : {loja.bancoPrincipal, loja.bancoLoja}) {
            m_servidor.execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(DatabaseSetup::quotedName(banco), conta));
            // Underscores are escaped so they match only themselves, and \_% matches any
            // continuation after an underscore: qoxloja gives qoxloja\_%, matching
            // qoxloja_restauro. Only the first 40 characters of a longer name enter the pattern.
            QString rascunhos = banco.left(40);
            rascunhos.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            m_servidor.execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(DatabaseSetup::quotedName(rascunhos + QStringLiteral("\\_%")), conta));
        }
        // The restore names the other desktops still connected.
        m_servidor.execute(QStringLiteral("GRANT PROCESS ON *.* TO %1").arg(conta));
    }
    // False when the server has no such account; the upgrade path prints its message only on true.
    return !origens.isEmpty();
}

QString ServidorDaLoja::secoesDoAdminIni(const QString &servidor, int porta, const Loja &loja)
{
    // The one-value args fill %1 and %2; the four-value arg fills %3 to %6 in order: main
    // database, store database, account, password.
    return QStringLiteral("[LOCAL]\nSERVIDOR=%1\nBANCO=%3\nPORTA=%2\nUSUARIO=%5\nSENHA=%6\n\n"
                          "[LOJA]\nSERVIDOR=%1\nBANCO=%4\nPORTA=%2\nUSUARIO=%5\nSENHA=%6\nTABELAESTOQUE=estoquefechamento\n")
        .arg(servidor)
        .arg(porta)
        .arg(loja.bancoPrincipal, loja.bancoLoja, loja.conta, loja.senhaDaConta);
}

QString ServidorDaLoja::novaSenha()
{
    // 56 symbols, without I, O, l, o, 0 and 1; each of the 20 picks comes from the system
    // generator.
    static const QString letras = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString senha;
    for (int i = 0; i < 20; ++i)
        senha += letras.at(QRandomGenerator::system()->bounded(int(letras.size())));
    return senha;
}

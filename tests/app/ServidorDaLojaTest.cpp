// qox-setup against a store's own server, run as a store's technician runs it.
#include "app/DatabaseDefaults.h"
#include "common/Scramble.h"
#include "platform/system/IniFile.h"
#include "tests/support/Processo.h"
#include "tests/support/TestDatabase.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the qox-setup program that sits beside the test binary with these arguments, feeding
// respostas to its standard input. Execucao carries its exit code, its output (saida) and its
// errors (erros).
Execucao setup(const QStringList &argumentos, const QByteArray &respostas)
{
    return executaPrograma(QCoreApplication::applicationDirPath() + QStringLiteral("/qox-setup"), argumentos, {}, respostas);
}

// The database and account names are built from the process id, so test processes sharing one
// server keep apart.
class ServidorDaLojaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        servidor.open();
        // Dropping before the test too clears what a run stopped before TearDown left behind.
        apaga();
    }
    void TearDown() override { apaga(); }
    void apaga()
    {
        servidor.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(principal));
        servidor.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(loja));
        // The account is dropped for both origins, '%' and 'localhost'; IF EXISTS makes an absent
        // one no error.
        for (const char *origem : {"%", "localhost"})
            servidor.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(conta, QLatin1String(origem)));
    }
    QStringList argumentos(const QString &ini) const
    {
        // Every run names the server, port, administrator, programs' account, both databases and
        // the ini path, so runs differ only in their input lines.
        return {QStringLiteral("--servidor"), QStringLiteral("127.0.0.1"), QStringLiteral("--porta"), QString::number(TestDatabase::serverPort()),
                QStringLiteral("--administrador"), QStringLiteral("root"), QStringLiteral("--conta"), conta, QStringLiteral("--main"),
                principal, QStringLiteral("--store"), loja, QStringLiteral("--ini"), ini};
    }

    // A process id of 4242, for example, gives sl4242_main, sl4242_store and the account sl4242c.
    const QString base = QStringLiteral("sl%1").arg(QCoreApplication::applicationPid());
    const QString principal = base + QStringLiteral("_main");
    const QString loja = base + QStringLiteral("_store");
    const QString conta = base + QStringLiteral("c");
    // This connection names no database, so it can drop and inspect the test's databases from
    // outside.
    data::Connection servidor{QStringLiteral("servidordaloja"), TestDatabase::settingsFor({})};
};

TEST_F(ServidorDaLojaTest, CriaALojaSemDemonstracaoComSeuAdministradorESuaContaEAtualizaDepois)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("Admin.ini"));
    // The input lines answer, in order: the root password, the store's name, its state, the first
    // administrator, and that administrator's password twice.
    const QByteArray senhaRoot = QByteArray(kDatabasePassword) + '\n';

    // Two passwords that differ: nothing is made.
    Execucao e = setup(argumentos(ini), senhaRoot + "OTICA NOVA\nmg\ndona\nabc1\nabc2\n");
    // Exit code 1, and the main database was never created.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("As duas senhas não conferem."))) << e.erros.toStdString();
    EXPECT_EQ(servidor.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :b"),
                              {{QStringLiteral("b"), principal}}).toInt(), 0);

    // Matching passwords this time; the name is given in mixed case.
    e = setup(argumentos(ini), senhaRoot + "Otica Nova\nmg\ndona\nabc1\nabc1\n");
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    data::Connection banco(QStringLiteral("lojanova"), TestDatabase::settingsFor(principal));
    banco.open();
    // Name and state are stored in upper case: "Otica Nova" and "mg" become OTICA NOVA/MG.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT CONCAT(Nome, '/', Estado) FROM configuracao")).toString(), QStringLiteral("OTICA NOVA/MG"));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt(), 0) << "no demo store";
    // One all-day turno, from 00:00 to 23:59.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM turno WHERE horaabertura = '00:00' AND horafechamento = '23:59'")).toInt(), 1);
    EXPECT_GT(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM uf")).toInt(), 0) << "the reference data";
    // The first administrator, as the sign-in reads it: upper case, scrambled, every right.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT SENHA FROM setup_i WHERE USUARIO = 'DONA'")).toString(),
              QString::fromLatin1(scramble::applyToText(QStringLiteral("ABC1"))));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT UTI FROM setup_i WHERE USUARIO = 'DONA'")).toString(),
              QString::fromLatin1(scramble::applyToText(QStringLiteral("SSSSSSSS"))));

    // Admin.ini reaches both databases with the programs' account, which works there.
    const sys::IniFile arquivo(ini);
    // Both sections get the same programs' account and the server's port.
    for (const char *secao : {"LOCAL", "LOJA"}) {
        EXPECT_EQ(arquivo.readString(QLatin1String(secao), QStringLiteral("USUARIO"), {}), conta) << secao;
        EXPECT_EQ(arquivo.readInteger(QLatin1String(secao), QStringLiteral("PORTA"), 0), TestDatabase::serverPort()) << secao;
    }
    EXPECT_EQ(arquivo.readString(QStringLiteral("LOJA"), QStringLiteral("BANCO"), {}), loja);
    data::ConnectionSettings daConta = TestDatabase::settingsFor(loja);
    daConta.user = conta;
    daConta.password = arquivo.readString(QStringLiteral("LOJA"), QStringLiteral("SENHA"), {});
    // The ini's password for the account is at least 16 characters long.
    EXPECT_GE(daConta.password.size(), 16);
    data::Connection programas(QStringLiteral("contadosprogramas"), daConta);
    ASSERT_NO_THROW(programas.open());
    // The account can write in the store database.
    EXPECT_NO_THROW(programas.execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES (CURDATE())")));
    // The scratch databases a backup is checked in, named after the store's.
    for (const QString &rascunho : {principal + QStringLiteral("_verifica"), loja + QStringLiteral("_verifica")}) {
        // The account may create and drop the two _verifica databases named after the store's.
        EXPECT_NO_THROW(programas.execute(QStringLiteral("CREATE DATABASE `%1`").arg(rascunho))) << rascunho.toStdString();
        EXPECT_NO_THROW(programas.execute(QStringLiteral("DROP DATABASE `%1`").arg(rascunho)));
    }
    EXPECT_THROW(programas.execute(QStringLiteral("SELECT COUNT(*) FROM mysql.user")), data::DatabaseError) << "nothing beyond the store";
    EXPECT_THROW(programas.execute(QStringLiteral("CREATE DATABASE outraloja")), data::DatabaseError);

    // A second run finds the store and leaves it.
    e = setup(argumentos(ini), senhaRoot + "OUTRA\nSP\nX\n1\n1\n");
    // A second run with other answers fails with "já existe"; the stored name is unchanged.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("já existe"))) << e.erros.toStdString();
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT Nome FROM configuracao")).toString(), QStringLiteral("OTICA NOVA"));
    // --upgrade brings it up to date, the account's rights included.
    servidor.execute(QStringLiteral("REVOKE PROCESS ON *.* FROM '%1'@'%'").arg(conta));
    // With PROCESS revoked, --upgrade, given only the root password, grants it again; its output
    // mentions "versão".
    e = setup(argumentos(ini) << QStringLiteral("--upgrade"), senhaRoot);
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("versão"))) << e.saida.toStdString();
    EXPECT_EQ(servidor.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES WHERE GRANTEE = :g "
                                             "AND PRIVILEGE_TYPE = 'PROCESS'"),
                              {{QStringLiteral("g"), QStringLiteral("'%1'@'%'").arg(conta)}}).toInt(), 1);

    // A wrong administrator's password: said, nothing asked after it.
    e = setup(argumentos(ini) << QStringLiteral("--upgrade"), "errada\n");
    // A wrong root password gives exit code 1 and errors starting with "Senha de root"; only that
    // one line was given, so nothing after it is read.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.startsWith(QStringLiteral("Senha de root"))) << e.erros.toStdString();
}

} // namespace

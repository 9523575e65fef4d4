// Copies of the data: a copy equals the source table by table, verify finds
// a damaged copy, the day's automatic copy once per store, a failed copy said
// at the next start, and a restore that waits for the other desktops.
#include "backup/CopiaSeguranca.h"
#include "backup/uCadastroBackup.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "tests/support/HubFixture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class CopiaSegurancaTest : public HubFixture
{
protected:
    QTemporaryDir pasta;
    const QDateTime agora{QDate(2031, 3, 10), QTime(8, 0)};
    void SetUp() override
    {
        HubFixture::SetUp();
        sys::setClock([this] { return agora; });
        db->store().execute(QStringLiteral("DELETE FROM copiaseguranca"));
    }
    ServidorDaCopia servidor() { return TFrmCadastroBackup::servidor(); }
    // Every session on the test's databases: this process's own.
    QList<qint64> sessoes()
    {
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB IN (:p, :l)"),
                                         {{QStringLiteral("p"), db->mainName()}, {QStringLiteral("l"), db->storeName()}});
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }
};

TEST_F(CopiaSegurancaTest, ACopyEqualsTheSourceTableByTableAndADamagedOneIsFound)
{
    const Copia c = FazCopia(servidor(), pasta.path(), agora);
    EXPECT_TRUE(QFileInfo(c.arquivo).fileName().startsWith(QStringLiteral("copia_20310310_080000_")));
    EXPECT_GT(c.tamanho, 1000);
    // Readable by its owner only: it holds the clients' CPFs.
    for (const QString &arquivo : {c.arquivo, QString(c.arquivo).replace(QStringLiteral(".sql.gz"), QStringLiteral(".json"))})
        EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions())
            << arquivo.toStdString();
    // The copy's manifest is the source's, table by table (nothing wrote meanwhile),
    // empty tables included; a row written since shows in its table only.
    EXPECT_EQ(c.manifesto, ManifestoDosBancos(servidor(), db->mainName(), db->storeName()));
    EXPECT_GT(c.manifesto.value(QStringLiteral("principal")).size(), 50);
    EXPECT_TRUE(c.manifesto.value(QStringLiteral("loja")).value(QStringLiteral("copiaseguranca")).startsWith(QStringLiteral("0:")));
    db->main().execute(QStringLiteral("INSERT INTO cliente (Codigocliente, Nome) VALUES (999999, 'DEPOIS DA COPIA')"));
    const Manifesto depois = ManifestoDosBancos(servidor(), db->mainName(), db->storeName());
    for (auto t = depois.value(QStringLiteral("principal")).constBegin(); t != depois.value(QStringLiteral("principal")).constEnd(); ++t)
        EXPECT_EQ(t.value() == c.manifesto.value(QStringLiteral("principal")).value(t.key()), t.key() != QLatin1String("cliente")) << t.key().toStdString();
    const QList<Copia> lista = CopiasDaPasta(pasta.path());
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.first().bancos, (QStringList{db->mainName(), db->storeName()}));
    EXPECT_TRUE(VerificaCopia(DM->MyConnection1, servidor(), lista.first()).isEmpty());

    // Cut short, the copy no longer verifies; nothing of the scratch databases is left.
    QFile f(c.arquivo);
    ASSERT_TRUE(f.resize(f.size() / 2));
    EXPECT_FALSE(VerificaCopia(DM->MyConnection1, servidor(), lista.first()).isEmpty());
    // Only this test's scratch names: other tests verify their copies meanwhile.
    EXPECT_FALSE(DM->MyConnection1
                     .scalar(QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN (:p, :l)"),
                             {{QStringLiteral("p"), db->mainName().left(40) + QStringLiteral("_verifica")},
                              {QStringLiteral("l"), db->storeName().left(40) + QStringLiteral("_verifica")}})
                     .isValid());
}

// Rows are counted by their brackets outside quoted text, whatever the text holds.
TEST(ManifestoDoDumpTest, RowsAreSplitOutsideQuotedTextAndTheirOrderDoesNotCount)
{
    const auto manifesto = [](const QList<QByteArray> &linhas) {
        ManifestoDoDump leitor({{QStringLiteral("loja1"), QStringLiteral("loja")}});
        for (const QByteArray &l : linhas)
            leitor.linha(l);
        return leitor.resultado().value(QStringLiteral("loja"));
    };
    const QMap<QString, QString> m = manifesto({"USE `outra`;\n", "INSERT INTO `fora` VALUES (1);\n", "USE `loja1`;\n",
                                                "CREATE TABLE `vazia` (\n", "CREATE TABLE `Cliente` (\n",
                                                "INSERT INTO `Cliente` VALUES (1,'a),(b',NULL),(2,'it\\'s (x',0x28),(3,'\\\\',-1.5);\n",
                                                "INSERT INTO `Cliente` VALUES (4,'')\n"});
    EXPECT_EQ(m.keys(), (QStringList{QStringLiteral("cliente"), QStringLiteral("vazia")})) << "only the named database";
    EXPECT_TRUE(m.value(QStringLiteral("cliente")).startsWith(QStringLiteral("4:")));
    EXPECT_TRUE(m.value(QStringLiteral("vazia")).startsWith(QStringLiteral("0:")));
    // The same rows on other lines and in another order: the same figures; one character changed: not.
    EXPECT_EQ(manifesto({"USE `loja1`;", "INSERT INTO `t` VALUES (1,'a'),(2,'b');"}),
              manifesto({"USE `loja1`;", "INSERT INTO `t` VALUES", "(2,'b'),", "(1,'a');", "USE `outra`;", "INSERT INTO `t` VALUES (3,'c');"}));
    EXPECT_NE(manifesto({"USE `loja1`;", "INSERT INTO `t` VALUES (1,'a'),(2,'b');"}), manifesto({"USE `loja1`;", "INSERT INTO `t` VALUES (1,'a'),(2,'c');"}));
}

TEST_F(CopiaSegurancaTest, OneAutomaticCopyPerDayTheNewestKeptAndAFailureSaidNextTime)
{
    ResultadoCopiaDoDia r = CopiaAutomaticaDoDia(DM->MyLoja, servidor(), pasta.path(), 2, agora, QStringLiteral("PC1"));
    EXPECT_EQ(r.situacao, ResultadoCopiaDoDia::Situacao::Feita);
    r = CopiaAutomaticaDoDia(DM->MyLoja, servidor(), pasta.path(), 2, agora.addSecs(600), QStringLiteral("PC2"));
    EXPECT_EQ(r.situacao, ResultadoCopiaDoDia::Situacao::JaFeita) << "another desktop's start that day";
    for (int dia = 1; dia <= 2; ++dia)
        CopiaAutomaticaDoDia(DM->MyLoja, servidor(), pasta.path(), 2, agora.addDays(dia), QStringLiteral("PC1"));
    const QList<Copia> copias = CopiasDaPasta(pasta.path());
    ASSERT_EQ(copias.size(), 2);
    EXPECT_EQ(copias.first().quando, agora.addDays(2));
    EXPECT_FALSE(FalhaDaUltimaCopia(DM->MyLoja));

    // A copy that cannot be made is recorded, and the next start says it.
    ServidorDaCopia errado = servidor();
    errado.conexao.password = QStringLiteral("senha errada");
    EXPECT_THROW(CopiaAutomaticaDoDia(DM->MyLoja, errado, pasta.path(), 2, agora.addDays(3), QStringLiteral("PC1")), RuleError);
    const std::optional<QString> falha = FalhaDaUltimaCopia(DM->MyLoja);
    ASSERT_TRUE(falha);
    EXPECT_TRUE(falha->startsWith(QStringLiteral("A cópia de segurança de 13/03/2031 falhou"))) << falha->toStdString();
    EXPECT_EQ(CopiasDaPasta(pasta.path()).size(), 2) << "no half copy left";
    EXPECT_FALSE(errado.conexao.password.isEmpty());
}

TEST_F(CopiaSegurancaTest, ARestoreWaitsForTheOtherDesktopsAndPutsTheCopyBack)
{
    const Copia c = FazCopia(servidor(), pasta.path(), agora);
    const int clientes = db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt();
    db->main().execute(QStringLiteral("DELETE FROM cliente WHERE Codigocliente > 3"));
    // Another desktop connected: refused, naming it.
    data::Connection outro(QStringLiteral("outrodesktop"), TestDatabase::settingsFor(db->mainName()));
    outro.open();
    const QList<qint64> semOOutro = [&] {
        QList<qint64> s = sessoes();
        s.removeAll(outro.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong());
        return s;
    }();
    EXPECT_THROW(RestauraCopia(DM->MyConnection1, servidor(), c, pasta.path(), agora.addSecs(60), semOOutro), RuleError);
    outro.close();
    const Copia seguranca = RestauraCopia(DM->MyConnection1, servidor(), c, pasta.path(), agora.addSecs(120), sessoes());
    EXPECT_EQ(DM->MyConnection1.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), clientes);
    // The state before the restore was kept in a copy of its own.
    EXPECT_TRUE(QFileInfo::exists(seguranca.arquivo));
    EXPECT_EQ(CopiasDaPasta(pasta.path()).size(), 2);
}

} // namespace

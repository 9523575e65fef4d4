/*
 * Checks the databases the test suite prepares: table and column names as the program spells them,
 * byte-exact storage of password and permission columns, the scrambled demo users, and the demo
 * movements the reports rely on. It also covers repeated setup with and without a reset, and the
 * step-by-step schema upgrade from an older layout. SchemaTest tests run against the suite's
 * current main and store databases. The setup test builds its own pair of databases named after
 * the process and drops them again.
 */
#include "app/DatabaseDefaults.h"
#include "app/AtualizacaoEsquema.h"
#include "app/DatabaseSetup.h"
#include "common/PermissionGroups.h"
#include "common/Scramble.h"
#include "tests/support/DatabaseSuite.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSqlRecord>

namespace {

class SchemaTest : public DemoSuite
{
protected:
};

// Each name is queried in the capitals given, so tables must resolve whatever case a statement
// uses; main and store tables are checked on their own connections.
TEST_F(SchemaTest, TablesResolveInAnyCapitals)
{
    const QStringList mainTables = {
        "cliente", "CLIENTE", "Dependente", "fornecedor", "Funcionario", "filial", "Configuracao", "setup_i", "USUARIO",
        "permissoes", "Grupo", "SubGrupo", "grife", "PRODUTO", "tipocartao", "Parcela", "conta", "contagerencial",
        "tipos", "Controle", "turno", "Saida", "ItensSaida", "Nota", "Itensnota", "Receber", "pagar", "Caixa",
        "caixatemp", "abrefechacaixa", "fechamento", "Cheque", "chequecliente", "Cartao", "contacorrente", "comissao",
        "Contcomissao", "log", "refeicao", "resumo", "unidades", "produtofornecedor", "tabela", "TabelaNcm", "Cest",
        "Cfop", "Cst", "Cson", "csosn", "Cst_Pis", "Cst_cofins", "cst_ipi", "OrigemMercadoria", "Uf", "Municipios_Ibge",
        "vales", "transferencia", "ItensTransferencia", "cancelnota", "produtoantigo", "produto_racao",
        "produto_boaopcao", "aplicacao", "caixalojatmp", "recebertemporario", "ponto", "pontocontadortemp",
        "itenssaidatemp", "resumoanual"};
    for (const QString &table : mainTables)
        EXPECT_NO_THROW(db->main().execute(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) << qPrintable(table);

    const QStringList storeTables = {"lancapagarfixa", "GruposNaoImpresso", "relmemo", "Trabalhos", "NumeroCaixaLoja",
                                     "estoque"};
    for (const QString &table : storeTables)
        EXPECT_NO_THROW(db->store().execute(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table))) << qPrintable(table);
}

// Quoting `12` with backticks is needed because a bare number would not be read as a column name.
TEST_F(SchemaTest, ColumnsThatWindowsReadExist)
{
    // Columns named outside the register tables, spelled as the statements spell them.
    const QList<QPair<QString, QString>> columns = {
        {"cliente", "boCartaCobrança"}, {"fornecedor", "boCartaCobrança"}, {"configuracao", "simplesnacional"},
        {"cst", "CEST_Obrigatorio"}, {"csosn", "CEST_Obrigatorio"}, {"itenssaida", "tiponotaFiscal"},
        {"itenssaida", "codgrupos"}, {"itenssaida", "CodGrifes"}, {"resumoanual", "`12`"}, {"saida", "NFCancelada"},
        {"abrefechacaixa", "DataFechamento"}, {"produto", "PercSeguro"}, {"receber", "Dataquitacao"}};
    // Each column is selected alone, so a failure names the exact table.column that is missing.
    for (const auto &[table, column] : columns)
        EXPECT_NO_THROW(db->main().execute(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column, table)))
            << qPrintable(table + "." + column);
}

TEST_F(SchemaTest, EveryByteSurvivesInPasswordAndPermissionColumns)
{
    // Holds every byte value from 1 to 255, stored in chunks of 8; the last chunk, from offset
    // 248, holds 7 bytes.
    QByteArray all;
    for (int b = 1; b <= 255; ++b)
        all.append(char(b));
    QStringList columns{QStringLiteral("SENHA")};
    columns << kPermissionGroups;
    for (qsizetype offset = 0; offset < all.size(); offset += 8) {
        const QByteArray chunk = all.mid(offset, 8); // permission columns hold 8 characters
        // Each chunk goes into its own row under a user name made from the offset, so rows never
        // collide.
        QVariantMap params{{QStringLiteral("u"), QStringLiteral("BYTES%1").arg(offset)}};
        QStringList sets;
        for (const QString &column : columns) {
            sets << QStringLiteral("%1 = :v").arg(column);
        }
        // One parameter feeds SENHA and every permission column, so all of them must store the
        // same bytes.
        params.insert(QStringLiteral("v"), chunk);
        db->main().execute(QStringLiteral("INSERT INTO setup_i SET USUARIO = :u, ") + sets.join(QStringLiteral(", ")),
                           params);
        // Casting to BINARY reads back the stored bytes as bytes, and comparing in hex shows which
        // byte changed when a check fails.
        QSqlQuery q = db->main().execute(
            QStringLiteral("SELECT CAST(SENHA AS BINARY), CAST(CLI AS BINARY), CAST(UTI AS BINARY), CAST(FOR_ AS BINARY)"
                           " FROM setup_i WHERE USUARIO = :u"),
            {{QStringLiteral("u"), params.value(QStringLiteral("u"))}});
        ASSERT_TRUE(q.next());
        // Only the first four selected columns are read back: SENHA, CLI, UTI and FOR_.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(q.value(i).toByteArray().toHex(), chunk.toHex()) << "offset " << offset << " column " << i;
    }
}

TEST_F(SchemaTest, DemoUsersAreScrambledByTheProgramsRoutine)
{
    // For each demo user, the stored password must equal the program's scramble of its text. Each
    // permission column, unscrambled with kUserKey, must give exactly 8 characters, each S or N,
    // matching the user's entry.
    for (const DatabaseSetup::DemoUser &user : DatabaseSetup::demoUsers()) {
        QStringList columns{QStringLiteral("CAST(SENHA AS BINARY)")};
        for (const QString &group : kPermissionGroups)
            columns << QStringLiteral("CAST(%1 AS BINARY)").arg(group);
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT %1 FROM setup_i WHERE USUARIO = :u")
                                             .arg(columns.join(QStringLiteral(", "))),
                                         {{QStringLiteral("u"), user.name}});
        ASSERT_TRUE(q.next()) << qPrintable(user.name);
        EXPECT_EQ(q.value(0).toByteArray(), scramble::applyToText(user.password)) << qPrintable(user.name);
        for (int g = 0; g < kPermissionGroups.size(); ++g) {
            const QByteArray decoded = scramble::apply(q.value(g + 1).toByteArray(), scramble::kUserKey);
            EXPECT_EQ(decoded.size(), 8) << qPrintable(kPermissionGroups.at(g));
            for (const char c : decoded)
                EXPECT_TRUE(c == 'S' || c == 'N') << qPrintable(user.name + " " + kPermissionGroups.at(g));
            EXPECT_EQ(QString::fromLatin1(decoded), user.permissions.at(g));
        }
        EXPECT_FALSE(q.next()) << "one row per demo user";
    }
}

// The shift bounds are compared inclusively. Checking 12:59 and 13:00 as well as 00:00 and 23:59,
// each with exactly one match, catches both a gap and an overlap between shifts.
TEST_F(SchemaTest, DemoStoreHasMovementsForTheReports)
{
    // Each table the reports read must hold at least one row in the demo.
    const QStringList nonEmpty = {"saida", "itenssaida", "receber", "pagar", "caixa", "cheque", "chequecliente", "cartao",
                                  "controle", "ponto", "abrefechacaixa", "contcomissao", "nota", "itensnota",
                                  "contacorrente", "turno"};
    for (const QString &table : nonEmpty)
        EXPECT_GT(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << qPrintable(table);

    // Sale totals are the sums of their items, to the cent.
    EXPECT_EQ(db->main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM saida s JOIN (SELECT Codigonota, ROUND(SUM(Qt*Preco),2) t "
                                         "FROM itenssaida GROUP BY Codigonota) x ON x.Codigonota = s.Codigonota "
                                         "WHERE ABS(s.Total - x.t) > 0.001"))
                  .toInt(),
              0);
    // No register is left open, so the start-up check lets the demo in.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM abrefechacaixa WHERE DataFechamento IS NULL")).toInt(), 0);
    // Shifts cover every minute of the day.
    for (const char *time : {"00:00", "07:59", "12:59", "13:00", "18:30", "23:59"})
        EXPECT_EQ(db->main()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM turno WHERE horaabertura <= :t AND horafechamento >= :t"),
                              {{QStringLiteral("t"), QString::fromLatin1(time)}})
                      .toInt(),
                  1)
            << time;
    // One supplier carries a recurring monthly payable.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM fornecedor WHERE valor <> 0 AND diavenc <> ''")).toInt(), 1);
}

// The test expects prepare to return true on a fresh or reset setup and false when the databases
// already exist. The names carry the process id so concurrent runs do not share databases, and
// they are dropped first so the first prepare starts from nothing.
TEST(DatabaseSetupTest, PreparingAgainKeepsTheData)
{
    data::Connection server(QStringLiteral("idempotent"), TestDatabase::settingsFor({}));
    server.open();
    DatabaseSetup setup(server);
    const QString mainDb = QStringLiteral("t%1_again_main").arg(QCoreApplication::applicationPid());
    const QString storeDb = QStringLiteral("t%1_again_store").arg(QCoreApplication::applicationPid());
    setup.dropDatabase(mainDb);
    setup.dropDatabase(storeDb);

    EXPECT_TRUE(setup.prepare(mainDb, storeDb, false));
    // A row added after setup and the sale count are what the second prepare must leave untouched.
    server.execute(QStringLiteral("INSERT INTO `%1`.grupo (Descricao) VALUES ('ADDED AFTER SETUP')").arg(mainDb));
    const int sales = server.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.saida").arg(mainDb)).toInt();

    EXPECT_FALSE(setup.prepare(mainDb, storeDb, false));
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.grupo WHERE Descricao = 'ADDED AFTER SETUP'").arg(mainDb))
                  .toInt(),
              1);
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.saida").arg(mainDb)).toInt(), sales);
    // A repeated setup must not add the demo users a second time.
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.setup_i").arg(mainDb)).toInt(),
              DatabaseSetup::demoUsers().size());

    // Resetting is explicit and brings the demo back as it was.
    EXPECT_TRUE(setup.prepare(mainDb, storeDb, true));
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.grupo WHERE Descricao = 'ADDED AFTER SETUP'").arg(mainDb))
                  .toInt(),
              0);
    // Dropped at the end so the databases made here do not outlive the test.
    setup.dropDatabase(mainDb);
    setup.dropDatabase(storeDb);
}

} // namespace

namespace {

// A database made before the versioned steps: no version, the old widths and indexes.
TEST_F(SchemaTest, UpgradeStepsBringAnOlderDatabaseUpOnceAndInOrder)
{
    // A separate connection on the main database is handed to AtualizaEsquema, while the checks go
    // through the suite's own connections.
    data::Connection server(QStringLiteral("upgrade"), TestDatabase::settingsFor(db->mainName()));
    server.open();
    // Reads a column's declared character width from information_schema; a missing column yields 0
    // through toInt.
    auto largura = [this](const QString &tabela, const QString &coluna) {
        return db->main()
            .scalar(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND TABLE_NAME = :t AND COLUMN_NAME = :c"),
                    {{QStringLiteral("t"), tabela}, {QStringLiteral("c"), coluna}})
            .toInt();
    };
    // Dropping versaoesquema makes the store look unversioned, which VersaoDoEsquema reports as 0.
    // The statements after it undo what the steps must redo: narrower columns, a missing index, a
    // missing unique key with duplicates in place, a table without its key and a table on MyISAM.
    EXPECT_EQ(VersaoDoEsquema(db->store()), kVersaoEsquema) << "the test run's databases are current";
    db->store().execute(QStringLiteral("DROP TABLE versaoesquema"));
    db->main().execute(QStringLiteral("ALTER TABLE caixa MODIFY Especie VARCHAR(35) NULL DEFAULT NULL"));
    db->main().execute(QStringLiteral("ALTER TABLE saida DROP KEY ix_troca"));
    db->main().execute(QStringLiteral("ALTER TABLE produto MODIFY Descricao VARCHAR(100) NULL DEFAULT NULL"));
    // A store whose two desktops both marked one day's first start.
    db->store().execute(QStringLiteral("ALTER TABLE trabalhos DROP KEY ux_data"));
    db->store().execute(QStringLiteral("INSERT INTO trabalhos (data, usuarios) VALUES ('2031-03-02', 'A'), ('2031-03-02', 'B'), ('2031-03-03', 'A')"));
    // Tables a cluster would not replicate whole: without a primary key, MyISAM.
    db->main().execute(QStringLiteral("ALTER TABLE usuario DROP PRIMARY KEY, DROP COLUMN IdLinha"));
    db->store().execute(QStringLiteral("ALTER TABLE estoquefechamento ENGINE=MyISAM"));
    EXPECT_EQ(VersaoDoEsquema(db->store()), 0);

    // One call runs every pending step and returns the version reached.
    EXPECT_EQ(AtualizaEsquema(server, db->mainName(), db->storeName()), kVersaoEsquema);
    EXPECT_EQ(VersaoDoEsquema(db->store()), kVersaoEsquema);
    EXPECT_EQ(largura(QStringLiteral("caixa"), QStringLiteral("Especie")), 50);
    // The widening covers the especie column of these three tables too, not only caixa's.
    for (const char *tabela : {"caixalojatmp", "caixatemp", "resumo"})
        EXPECT_EQ(largura(QLatin1String(tabela), QStringLiteral("especie")), 50) << tabela;
    EXPECT_TRUE(db->main().scalar(QStringLiteral("SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                                 "AND TABLE_NAME = 'saida' AND INDEX_NAME = 'ix_troca'")).isValid());
    EXPECT_EQ(largura(QStringLiteral("produto"), QStringLiteral("Descricao")), 120) << "the widest width a window gives it";
    // Only A remains for 2031-03-02, and the duplicate insert below fails because the unique key
    // on data is back.
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT GROUP_CONCAT(usuarios ORDER BY data) FROM trabalhos "
                                                "WHERE data IN ('2031-03-02', '2031-03-03')")).toString(),
              QStringLiteral("A,A")) << "the first mark of each day is kept";
    EXPECT_THROW(db->store().execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES ('2031-03-03')")), data::DatabaseError);
    // Both schemas are queried by name through main's connection: no base table may be left
    // non-InnoDB or without a primary key.
    for (const QString &banco : {db->mainName(), db->storeName()})
        EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = :b AND t.TABLE_TYPE = 'BASE TABLE' "
                                                   "AND (t.ENGINE <> 'InnoDB' OR NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c "
                                                   "WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA AND c.TABLE_NAME = t.TABLE_NAME AND c.CONSTRAINT_TYPE = 'PRIMARY KEY'))"),
                                    {{QStringLiteral("b"), banco}}).toInt(), 0) << "every table InnoDB with a primary key: " << banco.toStdString();
    // The insert gives two values without a column list and SELECT * returns two columns, so the
    // key column restored on usuario stays out of the program's statements.
    db->main().execute(QStringLiteral("INSERT INTO usuario VALUES ('NOVO', 'X')"));
    EXPECT_EQ(db->main().execute(QStringLiteral("SELECT * FROM usuario")).record().count(), 2) << "the key is not seen by the programs";
    // Again: nothing to do, one row per version.
    EXPECT_EQ(AtualizaEsquema(server, db->mainName(), db->storeName()), kVersaoEsquema);
    // A second run applies no step, and the version table keeps one row per version,
    // kVersaoEsquema rows in all.
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM versaoesquema")).toInt(), kVersaoEsquema);
    // A species of 36 characters is kept whole.
    db->main().execute(QStringLiteral("INSERT INTO caixa (Especie) VALUES ('Recebimento Crediario Cartao Credito')"));
    // This 36-character species fits the widened 50-character column but is longer than the old
    // width of 35.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Especie = 'Recebimento Crediario Cartao Credito'")).toInt(), 1);
}

} // namespace

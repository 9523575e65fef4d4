/*
 * Checks data::ServerStatement, a prepared statement run straight on the MySQL session, against
 * Qt's own prepared QSqlQuery on the same connection. The fixture takes the MYSQL session out of
 * Qt's driver and runs the same SQL with the same named values both ways. It then compares column
 * names, metatypes, the row count and every cell. The tests cover four things: rewriting :name
 * placeholders into ?, reading every column type of a scratch table and of each schema table,
 * binding values for an insert, and the DatabaseError raised when the server refuses a statement,
 * after which the statement still works.
 */
#include "platform/data/ServerStatement.h"
#include "tests/support/DatabaseSuite.h"
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <mysql.h>

namespace {

class ServerStatementTest : public DatabaseSuite
{
protected:
    // Qt's MySQL driver hands out its session as a QVariant holding a MYSQL pointer. constData
    // points at that stored pointer, so it is cast to a pointer to a pointer and dereferenced. The
    // session stays the connection's; nothing here closes it.
    static MYSQL *sessionOf(data::Connection &connection)
    {
        const QVariant handle = connection.database().driver()->handle();
        return *static_cast<MYSQL *const *>(handle.constData());
    }

    // A prepared query of Qt's driver, the reference the statement stands in for.
    static QSqlQuery qtPrepared(data::Connection &connection, const QString &sql, const QVariantMap &values)
    {
        QSqlQuery q(connection.database());
        // Forward-only, since each row is read once, in order.
        q.setForwardOnly(true);
        // EXPECT rather than ASSERT: gtest's fatal assertions only work in functions that return
        // void, and this one returns the query.
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        return q;
    }

    // Every row and column read both ways: the same names, types and values.
    static void expectSameAsQt(data::Connection &connection, const QString &sql, const QVariantMap &values = {{QStringLiteral("um"), 1}})
    {
        // Qt's reading is collected in full first, so it becomes the expected table of rows.
        QSqlQuery reference = qtPrepared(connection, sql, values);
        const QSqlRecord record = reference.record();
        QList<QVariantList> expected;
        while (reference.next()) {
            QVariantList row;
            for (int i = 0; i < record.count(); ++i)
                row << reference.value(i);
            expected << row;
        }
        // Releases Qt's result on the shared session before the statement prepares and runs on
        // that same session.
        reference.finish();
        data::ServerStatement statement(sessionOf(connection), sql);
        statement.run(values);
        // Fatal, because the loops below index both sides by Qt's column count.
        ASSERT_EQ(statement.columnCount(), record.count()) << sql.toStdString();
        for (int i = 0; i < record.count(); ++i) {
            EXPECT_EQ(statement.columnName(i), record.fieldName(i));
            EXPECT_EQ(statement.columnType(i), record.field(i).metaType())
                << sql.toStdString() << ": " << record.fieldName(i).toStdString() << " " << record.field(i).metaType().name();
        }
        // The statement reports its row count right after run, before any row is read.
        EXPECT_EQ(statement.rowCount(), expected.size());
        for (const QVariantList &row : std::as_const(expected)) {
            ASSERT_TRUE(statement.next());
            for (int i = 0; i < row.size(); ++i) {
                const QVariant mine = statement.value(i);
                // Type and null-ness get their own checks beside the equality check, so a failure
                // names which of the three differs.
                EXPECT_EQ(mine.metaType(), row.at(i).metaType()) << record.fieldName(i).toStdString() << ": " << mine.metaType().name() << " / " << row.at(i).metaType().name();
                EXPECT_EQ(mine.isNull(), row.at(i).isNull()) << record.fieldName(i).toStdString();
                EXPECT_EQ(mine, row.at(i)) << record.fieldName(i).toStdString() << ": " << mine.toString().toStdString() << " / "
                                           << row.at(i).toString().toStdString();
            }
        }
        // After the last expected row the statement must report no more.
        EXPECT_FALSE(statement.next());
    }
};

TEST_F(ServerStatementTest, NamedValuesBecomePositionalOutsideQuotesOnly)
{
    struct Case
    {
        const char *sql;
        const char *positional;
        QStringList names;
    };
    // Each case gives the SQL, the expected rewrite and the names in order of appearance, repeats
    // kept. In the first case ":a" appears twice, so the names are a, b, a. Text inside '…', "…"
    // and `…` is left alone, and a backslash-escaped quote keeps the literal open, so ":q" stays
    // text. The forms ":=" and "::x" are not taken as names.
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b > :b OR a = :a", "SELECT * FROM t WHERE a = ? AND b > ? OR a = ?", {"a", "b", "a"}},
        {"SELECT ':x', \"it's :y\", `:z` FROM t WHERE h = '10:30' AND c = :c", "SELECT ':x', \"it's :y\", `:z` FROM t WHERE h = '10:30' AND c = ?", {"c"}},
        {"SELECT 'a\\':q' , :d_1", "SELECT 'a\\':q' , ?", {"d_1"}},
        {"SET @v := 1, @w = ::x", "SET @v := 1, @w = ::x", {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        // The names are returned through the pointer while the rewritten SQL is the return value.
        EXPECT_EQ(data::ServerStatement::positional(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.positional)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

// Every column type the schema uses, read as Qt's driver reads it: whole
// numbers signed and unsigned at their limits, money, dates (none, zero, with
// the time), text with accents, bytes, and NULL in each.
TEST_F(ServerStatementTest, ReadsEveryTypeAsQtsDriverDoes)
{
    data::Connection &c = db->main();
    // Each column is nullable, and the TIMESTAMP is declared NULL explicitly, so the all-default
    // row below can hold NULL everywhere.
    c.execute(QStringLiteral("CREATE TEMPORARY TABLE tipos_teste (t TINYINT, tu TINYINT UNSIGNED, s SMALLINT, su SMALLINT UNSIGNED, m MEDIUMINT, "
                             "i INT, iu INT UNSIGNED, b BIGINT, bu BIGINT UNSIGNED, y YEAR, f FLOAT, d DOUBLE, m2 DECIMAL(15,2), "
                             "m4 DECIMAL(18,4), dt DATE, dh DATETIME, ts TIMESTAMP NULL, h TIME, c CHAR(5), v VARCHAR(40), tx TEXT, "
                             "l1 VARCHAR(20) CHARACTER SET latin1, vb VARBINARY(8), bl BLOB, e ENUM('S','N'))"));
    // Row one holds the limits of each integer type and accented text; row two holds zeros, empty
    // strings and the zero date and datetime.
    c.execute(QStringLiteral("INSERT INTO tipos_teste VALUES (-128, 255, -32768, 65535, -8388608, -2147483648, 4294967295, "
                             "-9223372036854775808, 18446744073709551615, 2026, 1.1, 0.1, 1234567890123.45, -0.0001, '2026-12-14', "
                             "'2026-12-14 23:59:58', '2026-01-02 03:04:05', '-838:59:59', 'ab', 'ação ÇÃO', 'texto longo', 'coração', "
                             "x'00ff10', x'0102', 'S'), "
                             "(127, 0, 1, 0, 1, 7, 0, 42, 0, 1999, -2.5, 1e300, -0.01, 99.9999, '0000-00-00', '0000-00-00 00:00:00', NULL, "
                             "'00:00:00', '', '', '', '', '', '', 'N')"));
    // A row of defaults only: every column reads NULL.
    c.execute(QStringLiteral("INSERT INTO tipos_teste () VALUES ()"));
    // The default binding of um makes the WHERE true, so all three rows are compared.
    expectSameAsQt(c, QStringLiteral("SELECT * FROM tipos_teste WHERE 1 = :um"));
    // (A column that is only a value, as COALESCE(NULL, :um), is not compared:
    // Qt's driver reads it as text, typed before the value was known.)
    expectSameAsQt(c, QStringLiteral("SELECT COUNT(*) AS n, SUM(m2) AS total, MAX(dh) AS ultima, CONCAT(v, :x) AS junto FROM tipos_teste"),
                   {{QStringLiteral("x"), QStringLiteral("!")}});
}

// The columns of every table of both databases come out with Qt's names and types.
TEST_F(ServerStatementTest, EveryTableOfTheSchemaHasQtsColumnTypes)
{
    // Both the main and the store database of the suite are walked.
    for (const QString &database : {db->mainName(), db->storeName()}) {
        // Only base tables are listed, so views are left out.
        QSqlQuery tables = db->main().execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' "
                                                             "AND TABLE_TYPE = 'BASE TABLE'")
                                                  .arg(database));
        int count = 0;
        while (tables.next()) {
            // The table name is quoted with backticks, and LIMIT 20 keeps each comparison small.
            expectSameAsQt(db->main(), QStringLiteral("SELECT * FROM %1.`%2` WHERE 1 = :um LIMIT 20").arg(database, tables.value(0).toString()));
            ++count;
        }
        // Guards against passing with no tables at all, if the listing came back empty.
        EXPECT_GE(count, 10) << database.toStdString();
    }
}

// Values bound as Qt's driver binds them: what is stored is the same.
TEST_F(ServerStatementTest, BindsEveryValueAsQtsDriverDoes)
{
    data::Connection &c = db->main();
    c.execute(QStringLiteral("CREATE TEMPORARY TABLE gravado_teste (lado CHAR(1), n BIGINT, u BIGINT UNSIGNED, r DOUBLE, m DECIMAL(12,2), "
                             "s VARCHAR(20), vazio VARCHAR(5), nulo VARCHAR(5), bl BLOB, d DATE, dh DATETIME, h TIME, sim TINYINT)"));
    // One value of each kind Qt binds. vazio is an empty QString and nulo a null QString, so the
    // two must be stored differently.
    const QVariantMap values{{QStringLiteral("n"), qint64(-9000000000)},
                             {QStringLiteral("u"), quint64(18446744073709551615ULL)},
                             {QStringLiteral("r"), 0.1},
                             {QStringLiteral("m"), 12.345},
                             {QStringLiteral("s"), QStringLiteral("ação")},
                             {QStringLiteral("vazio"), QStringLiteral("")},
                             {QStringLiteral("nulo"), QString()},
                             {QStringLiteral("bl"), QByteArray("\x00\x01\xff", 3)},
                             {QStringLiteral("d"), QDate(2026, 12, 14)},
                             {QStringLiteral("dh"), QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12))},
                             {QStringLiteral("h"), QTime(23, 59, 1)},
                             {QStringLiteral("sim"), true}};
    const QString insert = QStringLiteral("INSERT INTO gravado_teste VALUES (:lado, :n, :u, :r, :m, :s, :vazio, :nulo, :bl, :d, :dh, :h, :sim)");
    // The two copies differ only in lado, which marks which side wrote the row.
    QVariantMap qt = values, mine = values;
    qt.insert(QStringLiteral("lado"), QStringLiteral("Q"));
    mine.insert(QStringLiteral("lado"), QStringLiteral("S"));
    // Qt's driver writes the 'Q' row.
    qtPrepared(c, insert, qt);
    data::ServerStatement statement(sessionOf(c), insert);
    // The statement writes the 'S' row.
    statement.run(mine);
    EXPECT_EQ(statement.affectedRows(), 1);
    // The table is joined with itself, pairing the Q and S rows column by column. <=> is MySQL's
    // null-safe equality, so NULL matches NULL. BINARY compares text byte for byte, so accents and
    // case count. The last two conditions pin the null string to NULL and the empty one to ''. A
    // count of 1 means every column agreed.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM gravado_teste q JOIN gravado_teste s ON q.lado = 'Q' AND s.lado = 'S' "
                                      "AND q.n <=> s.n AND q.u <=> s.u AND q.r <=> s.r AND q.m <=> s.m AND BINARY q.s <=> BINARY s.s "
                                      "AND q.vazio <=> s.vazio AND q.nulo <=> s.nulo AND q.bl <=> s.bl AND q.d <=> s.d AND q.dh <=> s.dh "
                                      "AND q.h <=> s.h AND q.sim <=> s.sim AND s.nulo IS NULL AND s.vazio = ''"))
                  .toInt(),
              1);
}

TEST_F(ServerStatementTest, ARefusedStatementRaisesTheServersCodeAndText)
{
    try {
        // Preparing happens in the constructor, so a missing table throws before run.
        data::ServerStatement statement(sessionOf(db->main()), QStringLiteral("SELECT * FROM tabela_que_nao_existe WHERE id = :id"));
        FAIL() << "prepared";
    } catch (const data::DatabaseError &e) {
        // The server's native code for the missing table, passed through unchanged.
        EXPECT_EQ(e.nativeCode(), 1146);
        EXPECT_TRUE(e.text().contains(QStringLiteral("tabela_que_nao_existe"))) << e.text().toStdString();
    }
    db->main().execute(QStringLiteral("CREATE TEMPORARY TABLE unico_teste (id INT PRIMARY KEY)"));
    data::ServerStatement insert(sessionOf(db->main()), QStringLiteral("INSERT INTO unico_teste VALUES (:id)"));
    // The first insert of id 1 succeeds; the second breaks the primary key.
    insert.run({{QStringLiteral("id"), 1}});
    try {
        insert.run({{QStringLiteral("id"), 1}});
        FAIL() << "stored twice";
    } catch (const data::DatabaseError &e) {
        // The server's native code for the duplicate key.
        EXPECT_EQ(e.nativeCode(), 1062);
    }
    insert.run({{QStringLiteral("id"), 2}}); // the statement serves again after a refusal
    EXPECT_EQ(insert.affectedRows(), 1);
}

} // namespace

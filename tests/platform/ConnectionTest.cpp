/*
 * Tests data::Connection against a live server. It covers silent reconnection after a killed
 * session and its limit, statement preparation kept per session, transactions and their nesting,
 * bound text, script splitting and scratch and named locks. It also covers server errors turned
 * into Portuguese messages by ui::runCommand, which errors retryTransaction runs again, commits
 * whose answer is lost, and strict refusal of values that do not fit. Most tests open extra
 * connections on the same database, so one session can KILL another or compete for its locks.
 * FaultRelay sits between a connection and the server and drops chosen answers.
 */
#include "platform/data/Dataset.h"
#include "platform/data/NamedLock.h"
#include "platform/data/Retry.h"
#include "platform/data/SqlScript.h"
#include "tests/support/DatabaseSuite.h"
#include "tests/support/FaultRelay.h"
#include "tests/support/Race.h"
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <atomic>
#include <latch>

namespace {

class ConnectionTest : public DatabaseSuite
{
protected:
};

TEST_F(ConnectionTest, FiveLossesHealTheSixthIsRaisedTheSeventhHeals)
{
    // desk is the connection under test; admin is a second session used only to kill desk's
    // session.
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();

    // Losses 1 to 5 are healed silently, and the sixth in a row is raised.
    for (int loss = 1; loss <= 6; ++loss) {
        // Read before the kill, so the reconnect can be shown to use a new session.
        const qint64 id = desk.sessionId();
        admin.execute(QStringLiteral("KILL %1").arg(id));
        if (loss <= 5) {
            // The interrupted statement runs again on a new session, without a word.
            EXPECT_EQ(desk.scalar(QStringLiteral("SELECT 40 + 2")).toInt(), 42) << "loss " << loss;
            // lossCount counts consecutive healed losses. The raised sixth resets it to 0, so the
            // next loss heals again and counts 1.
            EXPECT_EQ(desk.lossCount(), loss);
            EXPECT_NE(desk.sessionId(), id);
        } else {
            EXPECT_THROW(desk.scalar(QStringLiteral("SELECT 1")), data::DatabaseError);
            EXPECT_EQ(desk.lossCount(), 0);
        }
    }
    // The seventh loss (the session is still gone) heals again.
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT 7")).toInt(), 7);
    EXPECT_EQ(desk.lossCount(), 1);
}

// Look-ups and writes a connection repeats are prepared once per session.
TEST_F(ConnectionTest, AStatementRunAgainStaysPreparedAndIsPreparedAgainInANewSession)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();
    // Reads the session's Com_stmt_prepare counter from the status row's second column, or -1 if
    // there is no row.
    auto prepared = [&desk] {
        QSqlQuery q = desk.execute(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
        return q.next() ? q.value(1).toInt() : -1;
    };
    const QString soma = QStringLiteral("SELECT :n + 1");
    admin.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS contagem_teste (id INT PRIMARY KEY, vezes INT NOT NULL DEFAULT 0)"));
    // MariaDB's sequence table gives the ids 1 to 5, one for each loop update; IGNORE lets a rerun
    // skip ids already there.
    admin.execute(QStringLiteral("INSERT IGNORE INTO contagem_teste (id) SELECT seq FROM seq_1_to_5"));
    const QString grava = QStringLiteral("UPDATE contagem_teste SET vezes = vezes + 1 WHERE id = :g");
    const int antes = prepared();
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(desk.scalar(soma, {{QStringLiteral("n"), n}}).toInt(), n + 1);
        EXPECT_EQ(desk.executeCommand(grava, {{QStringLiteral("g"), n + 1}}), 1);
    }
    // Two distinct statements run five times each prepare once each, so the counter rises by 2.
    EXPECT_EQ(prepared() - antes, 2);
    // A statement the server refuses is not kept half-prepared.
    EXPECT_THROW(desk.scalar(QStringLiteral("SELECT * FROM tabela_que_nao_existe WHERE id = :n"), {{QStringLiteral("n"), 1}}),
                 data::DatabaseError);

    // The killed session loses its prepared statements; the next run prepares again in the new
    // session, and later runs reuse that.
    admin.execute(QStringLiteral("KILL %1").arg(desk.sessionId()));
    EXPECT_EQ(desk.scalar(soma, {{QStringLiteral("n"), 41}}).toInt(), 42); // prepared again in the new session
    const int novo = prepared();
    EXPECT_EQ(desk.scalar(soma, {{QStringLiteral("n"), 1}}).toInt(), 2);
    EXPECT_EQ(prepared(), novo);
}

// A list searched again with other values is not prepared again; a table
// the session changes is then read with the columns it has now.
TEST_F(ConnectionTest, AListSearchedAgainStaysPreparedAndReadsTheColumnsOfATableChangedSince)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    auto prepared = [&desk] {
        QSqlQuery q = desk.execute(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
        return q.next() ? q.value(1).toInt() : -1;
    };
    desk.execute(QStringLiteral("CREATE TEMPORARY TABLE busca_teste (id INT PRIMARY KEY, nome VARCHAR(20))"));
    desk.execute(QStringLiteral("INSERT INTO busca_teste VALUES (1, 'ANA'), (2, 'ANTONIO'), (3, 'BRUNO')"));
    // A named Dataset on desk; changing a parameter and refreshing reruns the same prepared
    // statement.
    data::Dataset lista(&desk, QStringLiteral("lista"));
    lista.setSql(QStringLiteral("SELECT * FROM busca_teste WHERE nome LIKE :texto ORDER BY id"));
    lista.setParam(QStringLiteral("texto"), QStringLiteral("AN%"));
    lista.open();
    EXPECT_EQ(lista.recordCount(), 2);
    const int antes = prepared();
    lista.setParam(QStringLiteral("texto"), QStringLiteral("B%"));
    lista.refresh();
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.value(QStringLiteral("nome")).toString(), QStringLiteral("BRUNO"));
    EXPECT_EQ(prepared(), antes);

    // The table gains a column while the list is open; closing and reopening reads the new column
    // with its default.
    desk.execute(QStringLiteral("ALTER TABLE busca_teste ADD COLUMN cidade VARCHAR(20) NOT NULL DEFAULT 'CAMPINAS'"));
    lista.close();
    lista.open();
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.value(QStringLiteral("cidade")).toString(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(lista.value(QStringLiteral("nome")).toString(), QStringLiteral("BRUNO"));
}

TEST_F(ConnectionTest, LossInsideATransactionIsNeverReplayed)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();
    {
        // Inside a transaction, a lost session is not healed. The second insert throws, and the
        // scope ends without commit, so the first insert is gone too.
        data::Transaction t(desk);
        desk.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('FIRST HALF')"));
        admin.execute(QStringLiteral("KILL %1").arg(desk.sessionId()));
        // Running only the second half again would write half a document.
        EXPECT_THROW(desk.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('SECOND HALF')")),
                     data::DatabaseError);
    }
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM grupo WHERE Descricao LIKE '%HALF'")).toInt(), 0);
    // Outside a transaction the policy applies again.
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST_F(ConnectionTest, TransactionCommitsAllOrRollsBackAll)
{
    {
        // commit keeps the insert; the second scope ends without commit, so its Transaction undoes
        // the insert.
        data::Transaction t(db->main());
        db->main().execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('KEPT')"));
        t.commit();
    }
    {
        data::Transaction t(db->main());
        db->main().execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('DROPPED')"));
    }
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM grupo WHERE Descricao = 'KEPT'")).toInt(), 1);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM grupo WHERE Descricao = 'DROPPED'")).toInt(), 0);
}

TEST_F(ConnectionTest, NestedTransactionsJoinTheOuterAndARollbackAnywhereUndoesAll)
{
    data::Connection &c = db->main();
    auto count = [&c](const char *descricao) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM grupo WHERE Descricao = :d"), {{QStringLiteral("d"), QLatin1String(descricao)}})
            .toInt();
    };
    {
        // The inner level joins the outer one. Its commit writes nothing by itself, and the depth
        // is back to 1 once it ends.
        data::Transaction outer(c);
        c.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('OUTER OK')"));
        {
            data::Transaction inner(c);
            c.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('INNER OK')"));
            inner.commit();
        }
        EXPECT_EQ(c.transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(count("OUTER OK"), 1);
    EXPECT_EQ(count("INNER OK"), 1);

    // An inner level that fails takes the outer work with it; the outer level
    // can neither go on nor commit.
    {
        // The inner level ends without commit, which undoes the outer work as well. After that,
        // statements and the outer commit throw until the outer level ends and the depth returns
        // to 0.
        data::Transaction outer(c);
        c.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('OUTER GONE')"));
        {
            data::Transaction inner(c);
            c.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('INNER GONE')"));
        }
        EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES ('AFTER')")), data::DatabaseError);
        EXPECT_THROW(outer.commit(), data::DatabaseError);
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(count("OUTER GONE") + count("INNER GONE") + count("AFTER"), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT 1")).toInt(), 1); // the connection works again
}

TEST_F(ConnectionTest, TypedTextIsBoundNotSpliced)
{
    // Quotes, backslashes, percent signs, double quotes and accented letters all survive binding
    // and are found again by equality.
    const QStringList texts = {QStringLiteral("O'BRIEN"), QStringLiteral("C:\\FOTOS\\"), QStringLiteral("50% OFF"),
                               QStringLiteral("\"ASPAS\""), QStringLiteral("AÇÃO ÓTICA")};
    for (const QString &text : texts) {
        db->main().execute(QStringLiteral("INSERT INTO grupo (Descricao) VALUES (:d)"), {{QStringLiteral("d"), text}});
        EXPECT_EQ(db->main()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM grupo WHERE Descricao = :d"),
                              {{QStringLiteral("d"), text}})
                      .toInt(),
                  1)
            << qPrintable(text);
    }
}

TEST(SqlScriptTest, SplitsAtSemicolonsOutsideQuotesAndComments)
{
    // The script mixes semicolons inside strings, doubled quotes and backquoted names with line,
    // block and hash comments. Only the three real statements come back, without their semicolons,
    // and the last one needs no terminating semicolon.
    const QString script = QStringLiteral("-- heading; not a statement\n"
                                          "INSERT INTO t VALUES ('a;b', \"c;d\");\n"
                                          "/* block; comment */ UPDATE t SET x = 'it''s; fine';\n"
                                          "# hash comment;\n"
                                          "SELECT `odd;name` FROM t");
    const QStringList statements = data::splitSqlStatements(script);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements.at(0), QStringLiteral("INSERT INTO t VALUES ('a;b', \"c;d\")"));
    EXPECT_TRUE(statements.at(1).endsWith(QStringLiteral("'it''s; fine'")));
    EXPECT_EQ(statements.at(2), QStringLiteral("SELECT `odd;name` FROM t"));
}

} // namespace

#include "platform/core/Errors.h"
#include "platform/data/ScratchLock.h"

namespace {

TEST_F(ConnectionTest, AScratchTableIsHeldByOneDesktopAtATime)
{
    data::Connection other(QStringLiteral("other"), TestDatabase::settingsFor(db->mainName()));
    other.open();
    {
        // Scratch table names match without regard to case, so RESUMO is the table resumo already
        // held. A different table can be taken at the same time, and the lock ends with its scope.
        data::ScratchLock mine(db->main(), QStringLiteral("resumo"));
        try {
            data::ScratchLock theirs(other, QStringLiteral("RESUMO"), 1);
            ADD_FAILURE() << "two desktops filled the same scratch table";
        } catch (const RuleError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Relatório em uso em outro computador, tente novamente"));
        }
        data::ScratchLock otherTable(other, QStringLiteral("caixalojatmp"), 1); // another table is free
    }
    EXPECT_NO_THROW(data::ScratchLock theirs(other, QStringLiteral("resumo"), 1)); // released with the report
}

} // namespace

#include "platform/ui/Command.h"
#include "tests/support/ScriptedMessages.h"

namespace {

TEST_F(ConnectionTest, ServerErrorsAUserCausesAreSaidInPortugueseWithTheServerTextAsDetail)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    // In strict mode the server rejects a value that does not fit instead of cutting it.
    desk.execute(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES'"));
    desk.execute(QStringLiteral("CREATE TABLE erro_pai (id INT PRIMARY KEY, nome VARCHAR(5)) ENGINE=InnoDB"));
    desk.execute(QStringLiteral("CREATE TABLE erro_filho (id INT PRIMARY KEY, pai INT, "
                                "FOREIGN KEY (pai) REFERENCES erro_pai (id)) ENGINE=InnoDB"));
    desk.execute(QStringLiteral("INSERT INTO erro_pai VALUES (6, 'A')"));
    desk.execute(QStringLiteral("INSERT INTO erro_filho VALUES (1, 6)"));
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();

    // A statement that fails, the message the user should see, and text the detail must contain.
    struct Case
    {
        std::function<void()> statement;
        QString message;
        QString serverText;
    };
    // The cases are a duplicate key, a value longer than its VARCHAR(5), deleting a referenced
    // parent, a child with a missing parent, and a session lost inside a transaction.
    const QList<Case> cases = {
        {[&] { desk.execute(QStringLiteral("INSERT INTO erro_pai VALUES (6, 'B')")); },
         QStringLiteral("Já existe um registro com este código."), QStringLiteral("Duplicate entry '6'")},
        {[&] { desk.execute(QStringLiteral("INSERT INTO erro_pai VALUES (7, 'ABCDEF')")); },
         QStringLiteral("Um valor é maior do que o campo comporta."), QStringLiteral("Data too long")},
        {[&] { desk.execute(QStringLiteral("DELETE FROM erro_pai WHERE id = 6")); },
         QStringLiteral("O registro está em uso em outro cadastro e não pode ser excluído."),
         QStringLiteral("foreign key constraint fails")},
        {[&] { desk.execute(QStringLiteral("INSERT INTO erro_filho VALUES (2, 99)")); },
         QStringLiteral("O código informado não existe no cadastro relacionado."),
         QStringLiteral("foreign key constraint fails")},
        {[&] {
             // The loss happens inside a transaction, so it is raised, not healed. Its expected
             // server text is empty, which any detail contains.
             data::Transaction t(desk);
             admin.execute(QStringLiteral("KILL %1").arg(desk.sessionId()));
             desk.execute(QStringLiteral("INSERT INTO erro_pai VALUES (8, 'C')"));
         },
         QStringLiteral("A conexão com o servidor de banco de dados foi perdida."), QString()},
    };
    for (const Case &c : cases) {
        ScriptedMessages messages;
        // runCommand returns false after showing exactly one error, with the server's text kept as
        // detail.
        EXPECT_FALSE(ui::runCommand(c.statement));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.first().text, c.message);
        EXPECT_EQ(messages.shown.first().icon, ui::MessageIcon::Error);
        EXPECT_FALSE(messages.shown.first().detail.isEmpty()) << qPrintable(c.message);
        EXPECT_TRUE(messages.shown.first().detail.contains(c.serverText, Qt::CaseInsensitive))
            << qPrintable(messages.shown.first().detail);
    }

    // The program's own refusals are already in Portuguese: no detail.
    ScriptedMessages messages;
    // A DatabaseError built from the program's own message is shown as is, with no detail.
    ui::runCommand([] { throw data::DatabaseError(QStringLiteral("Transação desfeita: a operação foi cancelada")); });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("Transação desfeita: a operação foi cancelada"));
    EXPECT_TRUE(messages.shown.first().detail.isEmpty());
    // The child table is listed first because it references the parent.
    admin.execute(QStringLiteral("DROP TABLE erro_filho, erro_pai"));
}

} // namespace

namespace {

TEST_F(ConnectionTest, ADeadlockVictimRunsItsWholeTransactionAgain)
{
    data::Connection setup(QStringLiteral("setup"), TestDatabase::settingsFor(db->mainName()));
    setup.open();
    setup.execute(QStringLiteral("CREATE TABLE contas_teste (id INT PRIMARY KEY, saldo INT) ENGINE=InnoDB"));
    setup.execute(QStringLiteral("INSERT INTO contas_teste VALUES (1, 100), (2, 100)"));
    // transactionRetries is a global counter, so the test checks its change, not its value.
    const int antes = data::transactionRetries();
    // Two desktops move money between the same rows in opposite order: one of
    // them is the server's deadlock victim and runs again, reads included.
    std::latch ambosComLinha(2);
    std::atomic<int> tentativas{0};
    const QList<RaceOutcome> fim = raceDesktops(2, db->mainName(), [&](data::Connection &c, int de) {
        // 3 - de maps row 1 to 2 and row 2 to 1, so each desktop debits its own row and credits
        // the other's.
        const int para = 3 - de;
        data::retryTransaction(c, [&] {
            // The latch holds both first attempts until each has locked its own row, which forces
            // the deadlock. The victim's rerun is the third attempt and skips the latch, since no
            // partner would ever arrive.
            const bool primeira = tentativas++ < 2;
            const int saldo = c.scalar(QStringLiteral("SELECT saldo FROM contas_teste WHERE id = %1 FOR UPDATE").arg(de)).toInt();
            if (primeira)
                ambosComLinha.arrive_and_wait();
            c.execute(QStringLiteral("UPDATE contas_teste SET saldo = %1 WHERE id = %2").arg(saldo - 10).arg(de));
            c.execute(QStringLiteral("UPDATE contas_teste SET saldo = saldo + 10 WHERE id = %1").arg(para));
        });
    });
    EXPECT_EQ(failures(fim), QStringList{});
    // Both transfers of 10 go through, so both balances return to 100.
    EXPECT_EQ(setup.scalar(QStringLiteral("SELECT GROUP_CONCAT(saldo ORDER BY id) FROM contas_teste")).toString(), QStringLiteral("100,100"));
    // One retry in total: the deadlock victim ran once more, and the winner never did.
    EXPECT_EQ(data::transactionRetries() - antes, 1);
    EXPECT_EQ(tentativas.load(), 3);

    // Inside an outer transaction the conflict is raised: only the outermost may start again.
    data::Transaction externa(setup);
    // Inside an outer transaction the deadlock is thrown at once, without a rerun, and the retry
    // counter does not move.
    EXPECT_THROW(data::retryTransaction(setup, [] { throw data::DatabaseError(QStringLiteral("Deadlock"), 1213); }), data::DatabaseError);
    EXPECT_EQ(data::transactionRetries() - antes, 1);
}

} // namespace

namespace {

// What the server undoes for another desktop runs again; anything else is raised at once.
TEST_F(ConnectionTest, OnlyATransactionUndoneForAnotherDesktopRunsAgain)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    // 1467: a deadlock on an auto-increment table lock (INSERT ... SELECT) as the server reports it.
    for (const auto &[codigo, repete] : {std::pair{1213, true}, {1205, true}, {1467, true}, {1062, false}, {1146, false}}) {
        // The work fails only on its first run. A code that reruns succeeds on the second run
        // (vezes 2), and any other code is thrown after one (vezes 1).
        int vezes = 0;
        const auto trabalho = [&] {
            if (++vezes == 1)
                throw data::DatabaseError(QStringLiteral("falha %1").arg(codigo), codigo);
        };
        if (repete)
            EXPECT_NO_THROW(data::retryTransaction(desk, trabalho)) << codigo;
        else
            EXPECT_THROW(data::retryTransaction(desk, trabalho), data::DatabaseError) << codigo;
        EXPECT_EQ(vezes, repete ? 2 : 1) << codigo;
    }
}

TEST_F(ConnectionTest, ANamedLockSaysWhoHoldsItAndIsLostWithTheSession)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    data::Connection other(QStringLiteral("other"), TestDatabase::settingsFor(db->mainName()));
    other.open();
    // The registry is shared by every connection in the program; a lock belongs to the session
    // that acquired it.
    data::NamedLocks &locks = data::namedLocks();
    const QString name = QStringLiteral("qox:teste.cliente.3");
    EXPECT_FALSE(locks.holder(other, name).has_value());
    // With a wait of 0, desk takes the lock and other is refused at once.
    ASSERT_TRUE(locks.acquire(desk, name, 0));
    EXPECT_FALSE(locks.acquire(other, name, 0));
    // holder reads who owns the lock from any session: the owner's session id, the computer it
    // connects from and the time it was taken.
    const std::optional<data::LockHolder> h = locks.holder(other, name);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->session, desk.sessionId());
    EXPECT_FALSE(h->desktop.isEmpty()) << "the computer the holder connects from";
    EXPECT_TRUE(locks.holder(desk, name)->since.isValid()) << "the time it was taken, for the holder's own";
    EXPECT_TRUE(locks.holds(desk, name));

    // Killing desk's session frees its lock on the server, although desk reconnects without a
    // word.
    other.execute(QStringLiteral("KILL %1").arg(desk.sessionId()));
    EXPECT_FALSE(locks.holds(desk, name)) << "a reconnected session holds nothing";
    EXPECT_TRUE(locks.acquire(other, name, 5)) << "free once the server has ended the killed session";
    locks.release(other, name);
}

} // namespace

namespace {

TEST_F(ConnectionTest, ALostAnswerToCommitIsSettledByReadingTheRowAgain)
{
    data::Connection setup(QStringLiteral("setup"), TestDatabase::settingsFor(db->mainName()));
    setup.open();
    setup.execute(QStringLiteral("CREATE TABLE fichas_teste (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(30), tel VARCHAR(15))"));
    // The relay forwards desk's traffic to the server. dropAnswerTo cuts the connection on the
    // answer to the next statement starting with that text, and cuts counts those drops.
    FaultRelay relay(TestDatabase::serverPort());
    data::Connection desk(QStringLiteral("desk"), relay.settingsFor(db->mainName()));
    desk.open();
    auto contagem = [&] { return setup.scalar(QStringLiteral("SELECT COUNT(*) FROM fichas_teste")).toInt(); };

    data::Dataset fichas(&desk, QStringLiteral("fichas"));
    fichas.setTableName(QStringLiteral("fichas_teste"));
    fichas.open();
    // Insert: stored by the server, its answer lost: the save stands, once.
    fichas.append();
    // The insert commits on the server but its answer is lost. post settles it by reading the row
    // again, keeps a single row and fills the id.
    fichas.setValue(QStringLiteral("nome"), QStringLiteral("ZE TESTE"));
    relay.dropAnswerTo("COMMIT");
    EXPECT_NO_THROW(fichas.post());
    EXPECT_EQ(relay.cuts(), 1);
    EXPECT_FALSE(fichas.isEditing());
    EXPECT_EQ(contagem(), 1);
    EXPECT_EQ(fichas.value(QStringLiteral("id")), setup.scalar(QStringLiteral("SELECT id FROM fichas_teste")));

    // Update: the same.
    fichas.edit();
    // An update whose commit answer is lost is settled the same way, by re-reading the row.
    fichas.setValue(QStringLiteral("tel"), QStringLiteral("(19)3333-0000"));
    relay.dropAnswerTo("COMMIT");
    EXPECT_NO_THROW(fichas.post());
    EXPECT_EQ(setup.scalar(QStringLiteral("SELECT tel FROM fichas_teste")).toString(), QStringLiteral("(19)3333-0000"));

    // Lost before its COMMIT was sent: undone by the server, saved again whole.
    fichas.append();
    // Here the answer to the INSERT is lost before COMMIT is sent. The server undoes the open
    // transaction, post saves it again, and the count rises to 2, not 3.
    fichas.setValue(QStringLiteral("nome"), QStringLiteral("MARIA TESTE"));
    relay.dropAnswerTo("INSERT INTO");
    EXPECT_NO_THROW(fichas.post());
    EXPECT_EQ(contagem(), 2);

    // Nothing to read it by: the outcome is said to be unknown, never "undone",
    // and the connection serves the next statement.
    relay.dropAnswerTo("COMMIT");
    // A bare retryTransaction has no row to check, so it throws with the outcome marked unknown.
    // The row was in fact committed, so the count is 3 and the relay made its fourth cut.
    try {
        data::retryTransaction(desk, [&] { desk.execute(QStringLiteral("INSERT INTO fichas_teste (nome) VALUES ('SEM CONFERENCIA')")); });
        ADD_FAILURE() << "reported as done";
    } catch (const data::DatabaseError &e) {
        EXPECT_TRUE(e.isCommitOutcomeUnknown());
    }
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT COUNT(*) FROM fichas_teste")).toInt(), 3);
    EXPECT_EQ(relay.cuts(), 4);
}

} // namespace

namespace {

TEST_F(ConnectionTest, TheServerRefusesWhatItCannotStoreInsteadOfChangingIt)
{
    data::Connection desk(QStringLiteral("desk"), TestDatabase::settingsFor(db->mainName()));
    desk.open();
    // latin1 text of at most 10 characters and a SMALLINT quantity.
    desk.execute(QStringLiteral("CREATE TABLE textos_teste (nome VARCHAR(10), qt SMALLINT) DEFAULT CHARSET=latin1"));
    // Each case fails one column: 17 characters into VARCHAR(10), a character latin1 cannot hold,
    // or 70000, above SMALLINT's 32767. Each must be refused with its own native code, and nothing
    // is stored.
    const struct
    {
        const char *nome;
        int qt;
        int codigo;
    } casos[] = {{"NOME LONGO DEMAIS", 1, 1406}, {"ZÉ 中", 1, 1366}, {"ZÉ", 70000, 1264}};
    for (const auto &c : casos) {
        try {
            desk.execute(QStringLiteral("INSERT INTO textos_teste VALUES (:n, :q)"),
                         {{QStringLiteral("n"), QString::fromUtf8(c.nome)}, {QStringLiteral("q"), c.qt}});
            ADD_FAILURE() << c.nome << " was stored changed";
        } catch (const data::DatabaseError &e) {
            EXPECT_EQ(e.nativeCode(), c.codigo) << c.nome;
        }
    }
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT COUNT(*) FROM textos_teste")).toInt(), 0);
    // MySQL's latin1 is the Windows-1252 set, so curly quotes, the en dash and the euro sign are
    // stored and read back unchanged.
    desk.execute(QStringLiteral("INSERT INTO textos_teste VALUES (:n, 1)"), {{QStringLiteral("n"), QString::fromUtf8("“ZÉ” – €")}});
    EXPECT_EQ(desk.scalar(QStringLiteral("SELECT nome FROM textos_teste")).toString(), QString::fromUtf8("“ZÉ” – €"));
}

} // namespace

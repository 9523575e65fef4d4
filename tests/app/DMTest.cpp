/*
 * Tests TDM, the data module, against the test databases. Each test points the program folder at
 * an Admin.ini of its own. create() returns how many of its steps got through: 6 when all do,
 * fewer when one fails, with the error shown once. Other tests cover choosing the reports'
 * connection, and two TDM objects standing for two desktops on one client row, including a session
 * the server killed.
 */
#include "app/uDM.h"
#include "platform/core/Errors.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/DatabaseSuite.h"
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class DMTest : public DemoSuite
{
protected:
    // The program folder is process-wide; clearing it after each test keeps the next one from
    // reading this test's Admin.ini.
    void TearDown() override { sys::setProgramFolder({}); }

    // An Admin.ini pointing at the test databases, in a folder of its own.
    void writeIni(const QString &snapshotTable, const QString &localExtra = {})
    {
        ASSERT_TRUE(folder.isValid());
        QFile ini(folder.filePath(QStringLiteral("Admin.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The arg chain fills the placeholders in turn. The first call fills %1 and %2 with the
        // main and store database names, the second fills %3, the port used by both sections, and
        // the third fills %4 with TABELAESTOQUE and %5 with extra LOCAL lines, placed before
        // [LOJA].
        ini.write(QStringLiteral("[LOCAL]\nSERVIDOR=127.0.0.1\nBANCO=%1\nPORTA=%3\n%5[LOJA]\nSERVIDOR=127.0.0.1\nBANCO=%2\n"
                                 "PORTA=%3\nTABELAESTOQUE=%4\n")
                      .arg(db->mainName(), db->storeName())
                      .arg(TestDatabase::serverPort())
                      .arg(snapshotTable, localExtra)
                      .toLatin1());
        sys::setProgramFolder(folder.path());
    }

    QTemporaryDir folder;
};

TEST_F(DMTest, CreationOpensBothConnectionsAndTheSnapshotTable)
{
    writeIni(QStringLiteral("estoquefechamento"));
    ScriptedMessages messages;
    TDM dm;
    // ScriptedMessages catches the messages instead of showing them, so an empty list means create
    // reported no error.
    EXPECT_EQ(dm.create(), 6);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(dm.MyConnection1.isOpen());
    EXPECT_TRUE(dm.MyLoja.isOpen());
    // Neither the user nor the 120-second timeout is in the ini; they come from TDM itself.
    EXPECT_EQ(dm.MyConnection1.settings().user, QStringLiteral("root"));
    EXPECT_EQ(dm.MyConnection1.settings().timeoutSeconds, 120);
    EXPECT_EQ(dm.nomeLoja(), QStringLiteral("OTICA E FOTO VISAO CLARA"));
    // The table TABELAESTOQUE names is created in the store database with the InnoDB engine.
    EXPECT_EQ(db->store()
                  .scalar(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = :s "
                                         "AND TABLE_NAME = 'estoquefechamento'"),
                          {{QStringLiteral("s"), db->storeName()}})
                  .toString(),
              QStringLiteral("InnoDB"));

    // An existing snapshot table (the demo's days) is left untouched.
    db->store().execute(QStringLiteral("INSERT INTO estoquefechamento (Codigoproduto, Quantidade) VALUES (1, 5)"));
    // The count is taken after the insert; a second create must leave it as it is, so an existing
    // table is not recreated.
    const int linhas = db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento")).toInt();
    TDM again;
    EXPECT_EQ(again.create(), 6);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento")).toInt(), linhas);
}

// The reports' connection: the main one, or the reports server Admin.ini names
// (the first of its list that answers).
TEST_F(DMTest, TheReportsUseTheReportsServerWhenOneIsNamed)
{
    writeIni(QStringLiteral("estoquefechamento"));
    {
        TDM dm;
        ASSERT_EQ(dm.create(), 6);
        // With no SERVIDORRELATORIOS, relatorios() is the main connection object itself, compared
        // by address.
        EXPECT_EQ(&dm.relatorios(), &dm.MyConnection1);
    }
    // The first entry, port 1, does not answer and the second does. create still returns 6 with no
    // message, and the reports get a second session on the main database.
    writeIni(QStringLiteral("estoquefechamento"), QStringLiteral("SERVIDORRELATORIOS=127.0.0.1:1,127.0.0.1\n"));
    ScriptedMessages messages;
    TDM dm;
    ASSERT_EQ(dm.create(), 6) << (messages.shown.isEmpty() ? QString() : messages.shown.first().text).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_NE(&dm.relatorios(), &dm.MyConnection1);
    EXPECT_NE(dm.relatorios().sessionId(), dm.MyConnection1.sessionId());
    EXPECT_EQ(dm.relatorios().scalar(QStringLiteral("SELECT DATABASE()")).toString(), db->mainName());
}

TEST_F(DMTest, AnErrorEndsTheRemainingStepsAndIsShown)
{
    writeIni(QString()); // TABELAESTOQUE empty: the create statement fails
    ScriptedMessages messages;
    TDM dm;
    // One short of 6: the failing statement stops create there and shows one error; what opened
    // earlier stays open.
    EXPECT_EQ(dm.create(), 5);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().icon, ui::MessageIcon::Error);
    EXPECT_TRUE(dm.MyConnection1.isOpen()); // the program goes on with what opened

    sys::setProgramFolder(folder.path() + QStringLiteral("/nowhere")); // no Admin.ini at all
    ScriptedMessages second;
    TDM bare;
    // The defaults still load (TRANSFERI "N"), and the store connection is never opened once the
    // steps stop.
    EXPECT_EQ(bare.create(), 2); // the main connection fails with empty values
    EXPECT_EQ(second.shown.size(), 1);
    EXPECT_EQ(bare.config().local.transferi, QStringLiteral("N"));
    EXPECT_FALSE(bare.MyLoja.isOpen());
}

TEST_F(DMTest, ClientRowHeldByAnotherDesktopIsNotEdited)
{
    writeIni(QStringLiteral("estoquefechamento"));
    ScriptedMessages messages;
    // Each TDM has connections of its own, so the two compete for client 3 as two desktops would.
    TDM desk1, desk2;
    ASSERT_EQ(desk1.create(), 6);
    ASSERT_EQ(desk2.create(), 6);
    desk1.tbCliente->open();
    desk2.tbCliente->open();
    ASSERT_TRUE(desk1.tbCliente->locate(QStringLiteral("Codigocliente"), 3));
    ASSERT_TRUE(desk2.tbCliente->locate(QStringLiteral("Codigocliente"), 3));

    desk1.tbCliente->edit();
    // desk1's edit holds the row. desk2's edit shows the message, throws SilentAbort and leaves
    // its dataset browsing.
    EXPECT_THROW(desk2.tbCliente->edit(), SilentAbort);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Outro Usuário Modificando Este Registro")});
    EXPECT_EQ(desk2.tbCliente->state(), data::DatasetState::Browse);

    desk1.tbCliente->setValue(QStringLiteral("Tel2"), QStringLiteral("(19)99999-0003"));
    // Posting lets the row go, so desk2 can then edit it; its cancel drops the hold without
    // writing.
    desk1.tbCliente->post();
    EXPECT_NO_THROW(desk2.tbCliente->edit());
    desk2.tbCliente->cancel();
}

} // namespace

namespace {

TEST_F(DMTest, AReconnectedEditTakesTheClientAgainBeforeSaving)
{
    writeIni(QStringLiteral("estoquefechamento"));
    ScriptedMessages messages;
    TDM desk1, desk2;
    ASSERT_EQ(desk1.create(), 6);
    ASSERT_EQ(desk2.create(), 6);
    // A connection outside both TDMs reads the row directly and kills sessions.
    data::Connection admin(QStringLiteral("admin"), TestDatabase::settingsFor(db->mainName()));
    admin.open();
    for (TDM *d : {&desk1, &desk2}) {
        d->tbCliente->open();
        ASSERT_TRUE(d->tbCliente->locate(QStringLiteral("Codigocliente"), 3));
    }
    // The value before any edit, to show that the refused save wrote nothing.
    const QString antes = admin.scalar(QStringLiteral("SELECT Tel2 FROM cliente WHERE Codigocliente = 3")).toString();

    // The server lost desk1's session (and its lock): desk2 takes the client.
    desk1.tbCliente->edit();
    // desk1's session id, taken while its edit holds the row.
    const qint64 sessao = desk1.MyConnection1.sessionId();
    admin.execute(QStringLiteral("KILL %1").arg(sessao));
    // The loop polls up to 100 times, 20 ms apart, about 2 s, until the killed session leaves
    // PROCESSLIST, so desk2's edit finds the row free.
    for (int espera = 0; espera < 100 && admin.scalar(QStringLiteral("SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = %1").arg(sessao)).isValid();
         ++espera)
        QThread::msleep(20); // the server ends the session a moment after the kill
    desk2.tbCliente->edit();
    desk1.tbCliente->setValue(QStringLiteral("Tel2"), QStringLiteral("(19)91111-0001"));
    // On saving, desk1 tries to take the row again; desk2 holds it, so the post throws SilentAbort
    // and shows the message.
    EXPECT_THROW(desk1.tbCliente->post(), SilentAbort);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Outro Usuário Modificando Este Registro")});
    EXPECT_TRUE(desk1.tbCliente->isEditing()) << "the typing is kept";
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT Tel2 FROM cliente WHERE Codigocliente = 3")).toString(), antes);

    // desk2 saves and lets go: desk1 takes the row again, and finds it changed.
    desk2.tbCliente->setValue(QStringLiteral("Tel2"), QStringLiteral("(19)92222-0002"));
    desk2.tbCliente->post();
    messages.shown.clear();
    try {
        // With desk2's hold gone, desk1 takes the row but finds it changed since its edit began,
        // so the post throws RuleError. desk2's value stays: the first save wins.
        desk1.tbCliente->post();
        ADD_FAILURE() << "the last save won";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Registro alterado por outro usuário"));
    }
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT Tel2 FROM cliente WHERE Codigocliente = 3")).toString(), QStringLiteral("(19)92222-0002"));
    desk1.tbCliente->cancel();
}

} // namespace

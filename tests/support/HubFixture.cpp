/*
 * Gives each test its own program folder holding an Admin.ini that points at the suite's
 * databases, along with a freshly built TDM and TfrmLogin. The globals DM and frmLogin mirror the
 * unique_ptrs that own these objects. Every path that destroys them (TearDown, configure,
 * deixaParaOPrograma) nulls the global before resetting its owner. addSibling writes shell scripts
 * that log their arguments, and siblingRuns reads those logs back.
 */
#include "tests/support/HubFixture.h"
#include "common/Permissao.h"
#include "common/UsuarioAtual.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramFolder.h"
#include "signin/uLogin.h"
#include <QFile>
#include <QPushButton>
#include <QLineEdit>

void HubFixture::SetUp()
{
    // The temporary folder must exist before it becomes the program folder.
    ASSERT_TRUE(m_folder.isValid());
    sys::setProgramFolder(m_folder.path());
    messages = std::make_unique<ScriptedMessages>();
    permissoes::clear();
    usuario::setNome({});
    configure();
}

void HubFixture::TearDown()
{
    // Each global is nulled before its object is destroyed, so it never points at a freed object.
    frmLogin = nullptr;
    login.reset();
    DM = nullptr;
    dm.reset();
    messages.reset();
    sys::setProgramFolder({});
    // Drops any clock a test installed.
    sys::setClock(nullptr);
}

void HubFixture::configure(const QString &local, const QString &geral)
{
    QFile ini(m_folder.filePath(QStringLiteral("Admin.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The chained arg calls fill the lowest placeholders first: %1 and %2 take the main and store
    // names, %3 takes the port in both sections, and %4 and %5 take geral and local, so local
    // lines end up under [LOCAL].
    ini.write(QStringLiteral("[LOCAL]\nSERVIDOR=127.0.0.1\nBANCO=%1\nPORTA=%3\n%5\n"
                             "[LOJA]\nSERVIDOR=127.0.0.1\nBANCO=%2\nPORTA=%3\nTABELAESTOQUE=estoquefechamento\n"
                             "[GERAL]\n%4\n")
                  .arg(db->mainName(), db->storeName())
                  .arg(TestDatabase::serverPort())
                  .arg(geral, local)
                  .toUtf8());
    ini.close();
    // Tearing down the old objects first lets a test call configure again with other settings.
    frmLogin = nullptr;
    login.reset();
    DM = nullptr;
    dm.reset();
    dm = std::make_unique<TDM>();
    DM = dm.get();
    // A failure here returns from configure before the login form is built.
    ASSERT_EQ(dm->create(), 6);
    login = std::make_unique<TfrmLogin>();
    frmLogin = login.get();
}

void HubFixture::addSibling(const QString &fileName, const QString &extraShell)
{
    const QString path = m_folder.filePath(fileName);
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> \"$0.log\"\n%1\n").arg(extraShell).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QStringList HubFixture::siblingRuns(const QString &fileName) const
{
    QFile log(m_folder.filePath(fileName + QStringLiteral(".log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList runs = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // Removes the empty entry left by the trailing newline; a missing log gives an empty list.
    runs.removeAll(QString());
    return runs;
}

void HubFixture::answerClientPicker(const QString &typed)
{
    // The handler is keyed by the dialog's name; it searches for the typed text, picks the client,
    // confirms, and returns the dialog's result.
    messages->handlers.insert(QStringLiteral("TfrmL_ClienteOrcamento"), [typed](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtPesquisa"))->setText(typed);
        d.findChild<QPushButton *>(QStringLiteral("btnNomedoCliente"))->click();
        d.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return d.result();
    });
}

// Destroys the login form and data module in the same order as TearDown, but keeps the folder and
// scripted messages in place.
void HubFixture::deixaParaOPrograma()
{
    frmLogin = nullptr;
    login.reset();
    DM = nullptr;
    dm.reset();
}

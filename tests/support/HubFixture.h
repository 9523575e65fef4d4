#pragma once
#include "app/uDM.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/DatabaseSuite.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "signin/uLogin.h"

// A test with the demo store in fresh databases (one pair per test suite), a
// program folder of its own with an Admin.ini pointing at them, the data
// module created, and the scripted message service.
class HubFixture : public DemoSuite
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Rewrites Admin.ini with extra lines per section and creates the data module again.
    void configure(const QString &local = {}, const QString &geral = {});
    // A sibling program in the program folder: a shell script that appends its
    // parameter line to <name>.log and runs the extra shell text.
    void addSibling(const QString &fileName, const QString &extraShell = {});
    QStringList siblingRuns(const QString &fileName) const;
    // The client picker (TfrmL_ClienteOrcamento) answers with the first client whose name starts with typed.
    void answerClientPicker(const QString &typed);
    QString folderPath() const { return m_folder.path(); }
    // A program started in the test makes its own data module and sign-in:
    // the fixture's give way.
    void deixaParaOPrograma();

    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TfrmLogin> login;

private:
    QTemporaryDir m_folder;
};

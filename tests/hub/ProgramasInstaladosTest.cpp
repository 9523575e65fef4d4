// The suite's programs as the hub finds them: every file its commands launch
// is built beside it and starts, with the hub's parameter line, into its window.
#include "platform/system/ProgramFolder.h"
#include "platform/system/SiblingPrograms.h"
#include "tests/support/HubFixture.h"
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <filesystem>

namespace {

class ProgramasInstaladosTest : public HubFixture
{
};

TEST_F(ProgramasInstaladosTest, CadaProgramaDosComandosIniciaComALinhaDeParametros)
{
    struct Programa
    {
        const char *arquivo; // as the hub's command names it
        const char *titulo;  // its window's title, signed in as GERENTE
    };
    const QList<Programa> programas = {
        {"CadastroCliente.exe", "Cadastro de Cliente"},
        {"CadastroFornecedor.exe", "Cadastro de Fornecedor"},
        {"CadastroProduto.exe", "Versão Data 21-05-2018 / 14:00 - Nome do Usuario : GERENTE"},
        {"CadastroProdutoNaoFiscal.exe", "Versão Data 21-05-2018 / 14:00 - Nome do Usuario : GERENTE"},
        {"CadastroReceber.exe", "Contas a Receber"},
        {"CadastroPagar.exe", "Contas a Pagar"},
        {"CadastroCaixa.exe", "Cadastro e Manutenção Caixa"},
        {"Cancelamento.exe", "Cancelamento de Saida"},
        {"CadastroPermissoes.exe", "Cadastro e Manutenção Permissões"},
    };
    // The built programs, each linked into this test's program folder, whose
    // Admin.ini names the test's databases.
    sys::setProgramFolder(QCoreApplication::applicationDirPath());
    QStringList construidos;
    for (const Programa &p : programas) {
        const QString construido = sys::findSibling(QString::fromUtf8(p.arquivo));
        ASSERT_FALSE(construido.isEmpty()) << p.arquivo << " is not built beside the hub";
        construidos << construido;
    }
    sys::setProgramFolder(folderPath());
    for (int i = 0; i < programas.size(); ++i) {
        const QString arquivo = QString::fromUtf8(programas.at(i).arquivo);
        const QString destino = QDir(folderPath()).filePath(QFileInfo(construidos.at(i)).fileName());
        std::filesystem::create_hard_link(construidos.at(i).toStdString(), destino.toStdString());
        const QString instalado = sys::findSibling(arquivo);
        ASSERT_EQ(instalado, destino);

        QProcess programa;
        programa.setProgram(instalado);
        programa.setArguments({QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE"), QStringLiteral("--smoke")});
        programa.setWorkingDirectory(folderPath());
        programa.start();
        ASSERT_TRUE(programa.waitForFinished(120000)) << programas.at(i).arquivo;
        const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << programas.at(i).arquivo;
        EXPECT_EQ(programa.exitCode(), 0) << programas.at(i).arquivo << programa.readAllStandardError().toStdString();
        EXPECT_EQ(saida.trimmed(), QString::fromUtf8(programas.at(i).titulo)) << programas.at(i).arquivo;
    }
}

} // namespace

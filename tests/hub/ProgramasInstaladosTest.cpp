// The suite's programs as the hub finds them: every file its commands launch
// is built beside it and starts, with the hub's parameter line, into its window.
#include "platform/system/ProgramFolder.h"
#include "platform/system/SiblingPrograms.h"
#include "tests/support/HubFixture.h"
#include "tests/support/Processo.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <filesystem>

namespace {

class ProgramasInstaladosTest : public HubFixture
{
protected:
    // The built program, linked into this test's program folder (whose
    // Admin.ini names the test's databases), as the hub finds it there.
    QString instala(const QString &arquivo)
    {
        sys::setProgramFolder(QCoreApplication::applicationDirPath());
        const QString construido = sys::findSibling(arquivo);
        sys::setProgramFolder(folderPath());
        if (construido.isEmpty())
            return {};
        const QString destino = QDir(folderPath()).filePath(QFileInfo(construido).fileName());
        if (!QFileInfo::exists(destino))
            std::filesystem::create_hard_link(construido.toStdString(), destino.toStdString());
        return sys::findSibling(arquivo);
    }
    Execucao executa(const QString &programa, const QStringList &argumentos) { return executaPrograma(programa, argumentos, folderPath()); }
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
        {"Fechamento.exe", "Fechamento de Estoque"},
        {"CadastroBackup.exe", "Copia de Segurança dos Dados"},
    };
    for (const Programa &p : programas) {
        const QString arquivo = QString::fromUtf8(p.arquivo);
        const QString instalado = instala(arquivo);
        ASSERT_FALSE(instalado.isEmpty()) << p.arquivo << " is not built beside the hub";
        const Execucao e = executa(instalado, {QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE"), QStringLiteral("--smoke")});
        EXPECT_EQ(e.codigo, 0) << p.arquivo << e.erros.toStdString();
        EXPECT_EQ(e.saida.trimmed(), QString::fromUtf8(p.titulo)) << p.arquivo;
    }
}

// What the hub's start launches with an empty user runs unattended and ends.
TEST_F(ProgramasInstaladosTest, OsProgramasDoInicioDoDiaTrabalhamSemJanela)
{
    db->store().execute(QStringLiteral("DELETE FROM fechamentoestoque WHERE dia = CURDATE()"));
    const QString fechamento = instala(QStringLiteral("Fechamento.exe"));
    ASSERT_FALSE(fechamento.isEmpty());
    const Execucao e = executa(fechamento, {QStringLiteral("QOXsistemas")});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT COUNT(*) FROM estoquefechamento WHERE Data = CURDATE()")).toInt(),
              db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt());

    // The tax table: started hidden (no parameter line), then launched with it (its window closes by itself).
    db->main().execute(QStringLiteral("UPDATE configuracao SET Estado = 'SP'"));
    QDir(folderPath()).mkdir(QStringLiteral("ibpt"));
    QFile tabela(QDir(folderPath()).filePath(QStringLiteral("ibpt/TabelaIBPTaxSP24.2.A.csv")));
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;versao;fonte\n"
                 "90031100;;0;Arma\xe7\xf5""es;13.45;15.20;18.00;0.00;01/01/2024;31/12/2099;A1;24.2.A;IBPT\n");
    tabela.close();
    const QString ibpt = instala(QStringLiteral("ImportaIbpt.exe"));
    ASSERT_FALSE(ibpt.isEmpty());
    Execucao i = executa(ibpt, {});
    EXPECT_EQ(i.codigo, 0) << i.erros.toStdString();
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT versao FROM ibptversao WHERE uf = 'SP'")).toString(), QStringLiteral("24.2.A"));
    i = executa(ibpt, {QStringLiteral("QOXsistemas")});
    EXPECT_EQ(i.codigo, 0) << i.erros.toStdString();

    // The backup, started hidden at every start: the day's copy into the configured folder.
    db->store().execute(QStringLiteral("DELETE FROM copiaseguranca"));
    const QString copias = QDir(folderPath()).filePath(QStringLiteral("copias"));
    configure({}, QStringLiteral("PASTABACKUP=") + copias + QStringLiteral("\nESPERABACKUP=0"));
    const QString backup = instala(QStringLiteral("CadastroBackup.exe"));
    ASSERT_FALSE(backup.isEmpty());
    const Execucao b = executa(backup, {});
    EXPECT_EQ(b.codigo, 0) << b.erros.toStdString();
    EXPECT_EQ(QDir(copias).entryList({QStringLiteral("copia_*.sql.gz")}).size(), 1);
    EXPECT_EQ(db->store().scalar(QStringLiteral("SELECT situacao FROM copiaseguranca")).toString(), QStringLiteral("FEITA"));
}

// The hub's own check, as the package's is run: it signs in, opens the product
// consultation from its menu and ends; a refused sign-in fails it.
TEST_F(ProgramasInstaladosTest, OHubSeVerificaEntrandoEAbrindoAConsulta)
{
    db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
    db->store().execute(QStringLiteral("INSERT INTO trabalhos (data) VALUES (CURDATE())")); // not the day's first start
    const QString hub = instala(QStringLiteral("QoxAdmin.exe"));
    ASSERT_FALSE(hub.isEmpty());
    Execucao e = executa(hub, {QStringLiteral("--smoke"), QStringLiteral("GERENTE"), QStringLiteral("1234")});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(e.saida.trimmed(), QStringLiteral("Localizar Produtos Matriz Centro"));

    e = executa(hub, {QStringLiteral("--smoke"), QStringLiteral("GERENTE"), QStringLiteral("9999")});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("o usuário GERENTE não entrou"))) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.isEmpty());
}

} // namespace

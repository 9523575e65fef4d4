/*
 * Installs, for the object's life, a launcher that runs programs registered by file name inside
 * the test process. executa saves the globals that a program's start replaces: the data module,
 * the general and login forms, the user name, the application name and each permission group's
 * rights. It then runs the program in a scoped ProgramaDaSuite, lets conduz drive the window, and
 * restores everything afterwards.
 */
#include "tests/support/ProgramasNoProcesso.h"
#include "app/uDM.h"
#include "common/Launcher.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/UsuarioAtual.h"
#include "common/uGeral.h"
#include "signin/ProgramaDaSuite.h"
#include "signin/uLogin.h"
#include <QCoreApplication>

ProgramasNoProcesso::ProgramasNoProcesso()
{
    DefineLancador([this](const QString &fileName, const QStringList &arguments) { return executa(fileName, arguments); });
}

ProgramasNoProcesso::~ProgramasNoProcesso()
{
    DefineLancador({});
}

void ProgramasNoProcesso::instala(const QString &fileName, const InicioDoPrograma &inicio)
{
    m_programas.insert(fileName, inicio);
}

bool ProgramasNoProcesso::executa(const QString &fileName, const QStringList &arguments)
{
    const auto it = m_programas.constFind(fileName);
    // A file name that was never installed returns false and nothing is recorded.
    if (it == m_programas.constEnd())
        return false;
    lancados << fileName + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    // What the program's start replaces in this process, given back when it ends.
    TDM *const dm = DM;
    TfrmGeral *const geral = frmGeral;
    TfrmLogin *const login = frmLogin;
    const QString nome = usuario::nome();
    const QString aplicacao = QCoreApplication::applicationName();
    QStringList direitos;
    for (const QString &grupo : kPermissionGroups)
        direitos << permissoes::get(grupo);
    {
        ProgramaDaSuite programa(QStringList{fileName} + arguments);
        if (programa.inicia(*it)) {
            ++janelasAbertas;
            if (conduz)
                conduz(*programa.janela());
        }
    }
    DM = dm;
    frmGeral = geral;
    frmLogin = login;
    usuario::setNome(nome);
    QCoreApplication::setApplicationName(aplicacao);
    for (int i = 0; i < kPermissionGroups.size(); ++i)
        permissoes::set(kPermissionGroups.at(i), direitos.at(i));
    return true;
}

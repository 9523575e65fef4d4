#include "signin/ProgramaDaSuite.h"
#include "app/AtualizacaoEsquema.h"
#include "app/uDM.h"
#include "common/Launcher.h"
#include "common/Permissao.h"
#include "common/UsuarioAtual.h"
#include "common/uGeral.h"
#include "platform/system/IdleTime.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StorableText.h"
#include "platform/ui/Translations.h"
#include "signin/Autenticacao.h"
#include "signin/uLogin.h"
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <cstdio>

ProgramaDaSuite::ProgramaDaSuite(const QStringList &arguments) : m_arguments(arguments) {}

ProgramaDaSuite::~ProgramaDaSuite()
{
    // The windows go before the data module whose connections they use.
    m_janela.reset();
    if (frmGeral == m_geral.get())
        frmGeral = nullptr;
    m_geral.reset();
    if (frmLogin == m_login.get())
        frmLogin = nullptr;
    m_login.reset();
    if (DM == m_dm.get())
        DM = nullptr;
    m_dm.reset();
}

void ProgramaDaSuite::preparaAplicacao()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil));
    sys::installInputWatcher();
}

bool ProgramaDaSuite::inicia(const CriaJanela &cria, const QString &grupo, int posicao)
{
    ui::installAcceleratorRouter();
    ui::installStorableTextGuard();
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_dm->create();
    m_geral = std::make_unique<TfrmGeral>();
    frmGeral = m_geral.get();
    bool desatualizado = false;
    ui::runCommand([&desatualizado] { desatualizado = DM->MyLoja.isOpen() && VersaoDoEsquema(DM->MyLoja) < kVersaoEsquema; });
    if (desatualizado) {
        ui::messages().show(QStringLiteral("ERRO"), MensagemEsquemaDesatualizado(), ui::MessageIcon::Error);
        return false;
    }
    bool conhecido = false;
    if (!ui::runCommand([this, &conhecido] { conhecido = usuarioDaLinha(); }))
        return false;
    if (!conhecido && !entra())
        return false;
    if (!grupo.isEmpty() && !ui::runCommand([&grupo, posicao] { VerificaPermissao(permissoes::get(grupo), posicao); }))
        return false;
    if (!ui::runCommand([this, &cria] { m_janela = cria(); }) || !m_janela)
        return false;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_janela->resize(std::min(1366, area.width()), std::min(768, area.height()));
        m_janela->move(area.center() - m_janela->rect().center());
    }
    m_janela->show();
    if (m_arguments.contains(QStringLiteral("--smoke"))) {
        // The installed program's check: it starts, signs in and shows its window, then ends.
        std::fputs(qPrintable(m_janela->windowTitle() + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return true;
}

// The user of the parameter line, when setup_i knows that name: the first row
// of that name, as the sign-in takes it.
bool ProgramaDaSuite::usuarioDaLinha()
{
    const QString nome = UsuarioDaLinhaDeParametros(m_arguments).trimmed().toUpper();
    if (nome.isEmpty() || !DM->MyConnection1.isOpen())
        return false;
    data::Dataset *usuario = DM->tbsetup_i;
    usuario->close();
    usuario->setParam(QStringLiteral("Musu"), nome);
    usuario->open();
    if (usuario->isEmpty())
        return false;
    usuario::setNome(nome);
    CarregaPermissoes(DM->MyConnection1, usuario->value("Codigo"));
    return true;
}

bool ProgramaDaSuite::entra()
{
    m_login = std::make_unique<TfrmLogin>();
    frmLogin = m_login.get();
    TfrmLogin *login = m_login.get();
    login->encerraPrograma = [login] { login->reject(); };
    bool entrou = false;
    ui::runCommand([&entrou, login] {
        entrou = ui::messages().execModal(*login) == QDialog::Accepted;
        if (entrou)
            CarregaPermissoes(DM->MyConnection1, DM->tbsetup_i->value("Codigo"));
    });
    return entrou;
}

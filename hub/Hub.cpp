#include "hub/Hub.h"
#include "app/AtualizacaoEsquema.h"
#include "app/uDM.h"
#include "common/uGeral.h"
#include "dashboard/RegistraJanelas.h"
#include "finance/RegistraJanelas.h"
#include "fiscal/RegistraJanelas.h"
#include "movements/RegistraJanelas.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/StorableText.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "registers/RegistraJanelas.h"
#include "reports/RegistraJanelas.h"
#include "shell/uPrincipal.h"
#include "signin/uLogin.h"
#include "timeclock/RegistraJanelas.h"
#include <QApplication>
#include <QScreen>

void RegistraJanelasDoHub()
{
    RegistraJanelasFinanceiro();
    RegistraJanelasCadastros();
    RegistraJanelasRelatorios();
    RegistraJanelasMovimentos();
    RegistraJanelasPonto();
    RegistraJanelasPainel();
    RegistraJanelasFiscais();
}

Hub::Hub(const QString &instanceKey) : m_instanceKey(instanceKey) {}

Hub::~Hub()
{
    // The windows go before the data module whose connections they use.
    if (frmGeral == m_geral.get())
        frmGeral = nullptr;
    if (frmLogin == m_login.get())
        frmLogin = nullptr;
    m_geral.reset();
    m_login.reset();
    m_principal.reset();
    m_guard.reset();
    if (DM == m_dm.get())
        DM = nullptr;
    m_dm.reset();
}

bool Hub::start()
{
    RegistraJanelasDoHub();
    ui::installAcceleratorRouter();
    ui::installStorableTextGuard();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    if (!m_copiaDeSeguranca)
        m_dm->semCopiaDeSeguranca();
    m_dm->create();
    // The application's name titles the message boxes; no display name is set,
    // since the platform would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));
    // A database older than the program would fail later, somewhere less clear.
    bool desatualizado = false;
    ui::runCommand([&desatualizado] { desatualizado = DM->MyLoja.isOpen() && VersaoDoEsquema(DM->MyLoja) < kVersaoEsquema; });
    if (desatualizado) {
        ui::messages().show(QStringLiteral("ERRO"), MensagemEsquemaDesatualizado(), ui::MessageIcon::Error);
        return false;
    }

    m_guard = std::make_unique<sys::SingleInstance>(m_instanceKey);
    m_principal = std::make_unique<TfrmPrincipal>();
    frmPrincipal = m_principal.get();
    m_principal->create();
    // A second copy on this machine brings the running one forward and ends,
    // before any sign-in.
    if (m_guard->anotherIsRunning())
        return false;
    m_guard->listen();
    TfrmPrincipal *principal = m_principal.get();
    QObject::connect(m_guard.get(), &sys::SingleInstance::activationRequested, principal, [principal] {
        if (principal->isMinimized())
            principal->showNormal();
        principal->raise();
        principal->activateWindow();
    });
    m_login = std::make_unique<TfrmLogin>();
    frmLogin = m_login.get();
    m_geral = std::make_unique<TfrmGeral>();
    frmGeral = m_geral.get();
    if (principal->encerrando())
        return false; // the start-up cash check already led out through the exit window
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        principal->setGeometry(screen->availableGeometry());
    principal->showMaximized();
    return true;
}

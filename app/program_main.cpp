// Program entry: application, data module, title, the run-long windows, the loop.
#include "app/uDM.h"
#include "common/uGeral.h"
#include "finance/RegistraJanelas.h"
#include "registers/RegistraJanelas.h"
#include "movements/RegistraJanelas.h"
#include "reports/RegistraJanelas.h"
#include "timeclock/RegistraJanelas.h"
#include "dashboard/RegistraJanelas.h"
#include "fiscal/RegistraJanelas.h"
#include "platform/system/IdleTime.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Translations.h"
#include "shell/uPrincipal.h"
#include "signin/uLogin.h"
#include <QApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)); // standard dialogs in Portuguese
    sys::installInputWatcher();

    TDM dm;
    DM = &dm;
    dm.create();
    // The application's name titles the message boxes; no display name is set,
    // since the platform would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));

    sys::SingleInstance guard(QStringLiteral("QoxSistemas"));
    TfrmPrincipal principal;
    frmPrincipal = &principal;
    principal.create();
    // A second copy on this machine brings the running one forward and ends,
    // before any sign-in.
    if (guard.anotherIsRunning())
        return 0;
    guard.listen();
    QObject::connect(&guard, &sys::SingleInstance::activationRequested, &principal, [&principal] {
        if (principal.isMinimized())
            principal.showNormal();
        principal.raise();
        principal.activateWindow();
    });
    TfrmLogin login;
    frmLogin = &login;
    TfrmGeral geral;
    frmGeral = &geral;
    RegistraJanelasFinanceiro();
    RegistraJanelasCadastros();
    RegistraJanelasRelatorios();
    RegistraJanelasMovimentos();
    RegistraJanelasPonto();
    RegistraJanelasPainel();
    RegistraJanelasFiscais();
    if (principal.encerrando())
        return 0; // the start-up cash check already led out through the exit window
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        principal.setGeometry(screen->availableGeometry());
    principal.showMaximized();
    return app.exec();
}

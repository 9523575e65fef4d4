#pragma once
#include <QString>
#include <memory>

class TDM;
class TfrmPrincipal;
class TfrmLogin;
class TfrmGeral;
namespace sys {
class SingleInstance;
}

// What the program starts before its event loop, in this order: every
// feature's windows registered (the start-up work may already open one), the
// data module, the main window with its start-up work, the run-long login and
// period windows, the single-instance guard. The program's main and the
// store's-day test both start the hub through it.
class Hub
{
public:
    // instanceKey names the single-instance guard (one running copy per key).
    explicit Hub(const QString &instanceKey = QStringLiteral("QoxSistemas"));
    ~Hub();

    // Runs the start-up and shows the main window maximised (the sign-in
    // follows from its first showing). False when the program ends instead: a
    // copy is already running, or the start-up led out through the exit window.
    bool start();
    // Starts without the day's hidden backup (the installed program's check).
    void semCopiaDeSeguranca() { m_copiaDeSeguranca = false; }

    TfrmPrincipal &principal() { return *m_principal; }

private:
    QString m_instanceKey;
    bool m_copiaDeSeguranca = true;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<sys::SingleInstance> m_guard;
    std::unique_ptr<TfrmPrincipal> m_principal;
    std::unique_ptr<TfrmLogin> m_login;
    std::unique_ptr<TfrmGeral> m_geral;
};

// Every window of the hub by class name; idempotent.
void RegistraJanelasDoHub();

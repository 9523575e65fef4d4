/*
 * Stands in as the message service so the quick check runs unattended: messages print to standard
 * error, questions get no, and only the sign-in and product consultation dialogs are driven here.
 * Each is driven by a zero-delay timer that fires inside the dialog's own loop. An accepted
 * sign-in schedules the menu item, the consultation's opening sets the result to 0 and its closing
 * ends the loop, while any failure prints and ends the process with 1.
 */
#include "hub/VerificacaoRapida.h"
#include "shell/uPrincipal.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Time limit for the whole run up to the consultation, counted from construction.
constexpr int kLimiteMs = 60000;

void escreve(FILE *saida, const QString &texto)
{
    std::fputs(qPrintable(texto + QLatin1Char('\n')), saida);
    // Flushed at once because falha ends through _exit, which skips the C library's flushing of
    // buffered output.
    std::fflush(saida);
}

} // namespace

VerificacaoRapida::VerificacaoRapida(QString usuario, QString senha)
    : m_usuario(std::move(usuario)), m_senha(std::move(senha)), m_anterior(&ui::messages())
{
    // Replaces the current service for this object's lifetime; the destructor restores the earlier
    // one, and execModal hands it every other dialog.
    ui::setMessageService(this);
    // A hub stuck in a window nobody answers is a failed check, not a hung one.
    QTimer::singleShot(kLimiteMs, qApp, [] { falha(QStringLiteral("a consulta de produtos não abriu em um minuto")); });
}

VerificacaoRapida::~VerificacaoRapida()
{
    ui::setMessageService(m_anterior);
}

void VerificacaoRapida::falha(const QString &motivo)
{
    escreve(stderr, QStringLiteral("verificação: ") + motivo);
    ::_exit(1); // from inside any modal loop
}

void VerificacaoRapida::show(const QString &title, const QString &text, ui::MessageIcon, const QString &detail)
{
    escreve(stderr, title + QStringLiteral(": ") + text + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
}

bool VerificacaoRapida::confirm(const QString &title, const QString &text)
{
    escreve(stderr, title + QStringLiteral(": ") + text + QStringLiteral(" -> não"));
    return false;
}

int VerificacaoRapida::execModal(QDialog &dialog)
{
    if (dialog.objectName() == QLatin1String("TfrmLogin")) {
        // The first call sees 0 and goes on; a second sign-in means the first one did not get in.
        if (m_tentativas++ > 0)
            falha(QStringLiteral("o usuário ") + m_usuario + QStringLiteral(" não entrou"));
        auto *usuario = dialog.findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
        auto *senha = dialog.findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        auto *entrada = dialog.findChild<QPushButton *>(QStringLiteral("btnEntrada"));
        if (!usuario || !senha || !entrada)
            falha(QStringLiteral("a janela de entrada não tem seus campos"));
        // The dialog is the timer's context, so the lambda runs only once exec() below has started
        // the loop, and not at all if the dialog is gone by then.
        QTimer::singleShot(0, &dialog, [&dialog, usuario, senha, entrada, this] {
            usuario->setText(m_usuario);
            senha->setText(m_senha);
            entrada->click();
            // An accepted dialog is hidden during click(), so still being visible here means the
            // sign-in was refused.
            if (dialog.isVisible()) // refused: the sign-in stays, its message printed
                falha(QStringLiteral("o usuário ") + m_usuario + QStringLiteral(" não entrou"));
        });
        const int resultado = dialog.exec();
        m_entrou = resultado == QDialog::Accepted;
        // Scheduled rather than called, so the menu item runs after this exec has returned.
        if (m_entrou)
            QTimer::singleShot(0, qApp, [this] { abreConsulta(); });
        return resultado;
    }
    if (dialog.objectName() == QLatin1String("TFrmL_ProdutoP")) {
        QTimer::singleShot(0, &dialog, [&dialog, this] {
            escreve(stdout, dialog.windowTitle());
            // Set only here, so the result becomes 0 only when this dialog actually ran its loop.
            m_resultado = 0;
            dialog.reject();
        });
        const int resultado = dialog.exec();
        // Ends the loop without closing the main window (which would ask through the exit window).
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return resultado;
    }
    // Any other dialog runs as the earlier service would run it.
    return m_anterior->execModal(dialog);
}

void VerificacaoRapida::abreConsulta()
{
    // The menu's item, as a clerk reaches it.
    QAction *consulta = frmPrincipal ? frmPrincipal->findChild<QAction *>(QStringLiteral("mnuConsultaProdutos")) : nullptr;
    if (!consulta)
        falha(QStringLiteral("o menu não tem a consulta de produtos"));
    consulta->trigger();
    // m_resultado is still 1 here unless triggering the item opened the consultation through
    // execModal before returning.
    if (m_resultado != 0)
        falha(QStringLiteral("a consulta de produtos não abriu"));
}

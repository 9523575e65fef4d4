#pragma once
#include "platform/ui/MessageService.h"
#include <QString>

class QDialog;

// The installed program's quick check ("--smoke USER PASSWORD"): the hub
// starts as usual, its sign-in is answered with the user and password, the
// product consultation is opened from the main window's menu and closed, and
// the program ends. Every message the hub shows on the way is printed on the
// standard error instead (questions answered no); the consultation's title
// on the standard output. The exit code is 0 only when the consultation opened.
class VerificacaoRapida : public ui::MessageService
{
public:
    VerificacaoRapida(QString usuario, QString senha);
    ~VerificacaoRapida() override;

    // The program ends with 1 when the consultation has not opened within a minute.
    int resultado() const { return m_resultado; }

    using ui::MessageService::show;
    void show(const QString &title, const QString &text, ui::MessageIcon icon, const QString &detail) override;
    bool confirm(const QString &title, const QString &text) override;
    int execModal(QDialog &dialog) override;
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &) override { return {}; }

private:
    void abreConsulta();
    static void falha(const QString &motivo);

    QString m_usuario;
    QString m_senha;
    ui::MessageService *m_anterior;
    int m_tentativas = 0;
    bool m_entrou = false;
    int m_resultado = 1;
};

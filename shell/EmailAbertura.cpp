/*
 * Builds and sends the day's opening e-mail from the general configuration.
 * DeveEnviarEmailAbertura decides whether sending is configured. MensagemAbertura builds the
 * message with its recipients and HTML body, and EnviaEmailAbertura fills in the SMTP account and
 * sends.
 */
#include "shell/EmailAbertura.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "platform/system/Clock.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"

bool DeveEnviarEmailAbertura()
{
    const Configuracao::Geral &g = DM->config().geral;
    // All four conditions must hold: sending set to exactly "S", the first address and contact
    // filled in, and an SMTP server.
    return g.enviaEmail == QLatin1String("S") && !g.email1.isEmpty() && !g.contato1.isEmpty()
           && !g.smtpServidor.isEmpty();
}

net::SmtpMessage MensagemAbertura(const QString &nomeLoja)
{
    const Configuracao::Geral &g = DM->config().geral;
    net::SmtpMessage m;
    m.senderName = QStringLiteral("ABERTURA DO SISTEMA");
    m.subject = QStringLiteral("Abertura do Sistema");
    // The first address and contact always receive it; the second and third receive it only when
    // their address is filled in.
    m.recipients << qMakePair(g.email1, g.contato1);
    if (!g.email2.isEmpty())
        m.recipients << qMakePair(g.email2, g.contato2);
    if (!g.email3.isEmpty())
        m.recipients << qMakePair(g.email3, g.contato3);
    m.htmlBody = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                                "</head>\n<body text=\"#000000\" bgcolor=\"#FFFFFF\">\n")
                 + QStringLiteral("<p><b>A/C.:") + g.contato1 + QStringLiteral(" / ") + g.contato2 + QStringLiteral("</b></p>\n")
                 + QStringLiteral("<p style=\"color:#000000; background-color:#e2fd03;\"><b>Abertura do Sistema : ") + HoraAtual()
                 + QStringLiteral(" - ") + ui::formatDate(sys::today()) + QStringLiteral(" - ") + nomeLoja
                 + QStringLiteral("</b></p>\n") + QStringLiteral("<table>\n</table>\n<br />\n</body></html>\n");
    return m;
}

void EnviaEmailAbertura(const QString &nomeLoja)
{
    if (!DeveEnviarEmailAbertura())
        return;
    const Configuracao::Geral &g = DM->config().geral;
    net::SmtpAccount account;
    account.server = g.smtpServidor;
    // Text that is not a number gives port 0.
    account.port = g.porta.trimmed().toInt();
    account.ssl = g.ssl;
    account.tls = g.tls;
    account.user = g.smtpUsuario;
    account.password = g.smtpSenha;
    account.senderAddress = g.smtpRemetente;
    // sendMail returns an empty string on success and the error text otherwise.
    const QString error = net::sendMail(account, MensagemAbertura(nomeLoja));
    if (!error.isEmpty())
        ui::showMessage(error);
}

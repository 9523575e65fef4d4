/*
 * Checks the start-up e-mail against a local SMTP test server. The fixture's configure call writes
 * recipient key lines followed by an account block that points at the server's port.
 * DeveEnviarEmailAbertura decides from those keys whether to send, and EnviaEmailAbertura sends at
 * most one message, whose envelope and data the server records. Every test also reads the
 * fixture's message recorder to assert what was, or was not, shown to the user.
 */
#include "shell/EmailAbertura.h"
#include "tests/support/HubFixture.h"
#include "tests/support/SmtpTestServer.h"

namespace {

class EmailTest : public HubFixture
{
protected:
    // Builds the sending-account key lines for a server on the given port. SSL and TLS are both
    // off so the plain test server can accept the session; the block is appended after the
    // recipient keys.
    QString account(int port) const
    {
        return QStringLiteral("SMTPSERVIDOR=127.0.0.1\nSMTPREMETENTE=loja@visaoclara.com.br\nPORTA=%1\nSSL=0\nTLS=0\n").arg(port);
    }
};

TEST_F(EmailTest, SentOnlyWhenTheKeysAskForIt)
{
    struct Case
    {
        const char *keys;
        bool sent;
    };
    // Each case pairs recipient keys with whether a mail must go out. The first address and the
    // first contact both need a value, and ENVIAEMAIL=N turns sending off even when they have one.
    const Case cases[] = {
        {"EMAIL1=gerente@loja.com\nCONTATO1=MARIA\n", true},
        {"ENVIAEMAIL=N\nEMAIL1=gerente@loja.com\nCONTATO1=MARIA\n", false},
        {"EMAIL2=dono@loja.com\nCONTATO1=MARIA\nCONTATO2=JOSE\n", false}, // EMAIL1 empty
        {"EMAIL1=gerente@loja.com\n", false},                                 // CONTATO1 empty
    };
    for (const Case &c : cases) {
        // A fresh server per case, so the mail count checked below covers only this case.
        SmtpTestServer server;
        configure({}, QLatin1String(c.keys) + account(server.port()));
        EXPECT_EQ(DeveEnviarEmailAbertura(), c.sent) << c.keys;
        EnviaEmailAbertura(QStringLiteral("OTICA E FOTO VISAO CLARA"));
        EXPECT_EQ(server.mails().size(), c.sent ? 1 : 0) << c.keys;
        // Neither sending nor declining may show a message to the user.
        EXPECT_TRUE(messages->shown.isEmpty()) << qPrintable(messages->texts().join(" | "));
    }
    // No sending account configured: nothing is sent and nothing is said.
    configure({}, QStringLiteral("EMAIL1=gerente@loja.com\nCONTATO1=MARIA\n"));
    EnviaEmailAbertura(QStringLiteral("LOJA"));
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(EmailTest, RecipientsSubjectAndBody)
{
    SmtpTestServer server;
    // The second recipient has a contact but an empty address. It is left out of the envelope, yet
    // its contact still appears in the A/C line, joined by " / ".
    configure({}, QStringLiteral("EMAIL1=gerente@loja.com\nCONTATO1=MARIA\nEMAIL2=\nCONTATO2=JOSE\n"
                                 "EMAIL3=dono@loja.com\nCONTATO3=ANTONIO\n")
                      + account(server.port()));
    EnviaEmailAbertura(QStringLiteral("OTICA E FOTO VISÃO CLARA"));
    ASSERT_EQ(server.mails().size(), 1);
    const SmtpTestServer::Mail mail = server.mails().first();
    EXPECT_EQ(mail.from, QStringLiteral("loja@visaoclara.com.br"));
    EXPECT_EQ(mail.recipients, (QStringList{QStringLiteral("gerente@loja.com"), QStringLiteral("dono@loja.com")}));
    // Read as Latin-1 because the body declares ISO-8859-1, so the accented store name matches
    // only if it was encoded in that charset.
    const QString data = QString::fromLatin1(mail.data);
    EXPECT_TRUE(data.contains(QStringLiteral("Subject: Abertura do Sistema\r\n")));
    EXPECT_TRUE(data.contains(QStringLiteral("From: \"ABERTURA DO SISTEMA\" <loja@visaoclara.com.br>")));
    EXPECT_TRUE(data.contains(QStringLiteral("\"MARIA\" <gerente@loja.com>")));
    EXPECT_TRUE(data.contains(QStringLiteral("Content-Type: text/html; charset=ISO-8859-1")));
    EXPECT_TRUE(data.contains(QStringLiteral("<p><b>A/C.:MARIA / JOSE</b></p>")));
    EXPECT_TRUE(data.contains(QStringLiteral("<p style=\"color:#000000; background-color:#e2fd03;\"><b>Abertura do Sistema : ")));
    EXPECT_TRUE(data.contains(QStringLiteral(" - OTICA E FOTO VISÃO CLARA</b></p>"))); // ISO-8859-1 bytes
    EXPECT_TRUE(data.contains(QStringLiteral("<table>\r\n</table>\r\n<br />")));
}

TEST_F(EmailTest, ASendingErrorIsShownAndStartUpGoesOn)
{
    // A server that refuses the session. The failure must become exactly one message with a
    // non-empty text and no icon, and the call must return rather than throw, so start-up can go
    // on.
    SmtpTestServer server(/*refuse=*/true);
    configure({}, QStringLiteral("EMAIL1=gerente@loja.com\nCONTATO1=MARIA\n") + account(server.port()));
    EnviaEmailAbertura(QStringLiteral("LOJA"));
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_FALSE(messages->shown.first().text.isEmpty());
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::None);
}

} // namespace

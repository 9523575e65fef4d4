/*
 * Plays the server side of an SMTP conversation on each connection the loopback server hands over,
 * and stores every message it receives. serve reads one CRLF line at a time and answers by command
 * word. MAIL FROM starts a new Mail, RCPT TO adds recipients, and DATA reads the body up to a lone
 * dot, then appends the Mail under the mutex, since the test's thread may call mails at the same
 * time.
 */
#include "tests/support/SmtpTestServer.h"

namespace {

void sendLine(int fd, const QByteArray &line)
{
    LoopbackServer::send(fd, line + "\r\n");
}

// Reads one CRLF-terminated line (without it); false when the peer went away.
bool readLine(int fd, QByteArray &buffer, QByteArray &line)
{
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        if (!LoopbackServer::readMore(fd, buffer))
            return false;
    }
}

QString address(const QByteArray &command)
{
    const qsizetype open = command.indexOf('<');
    const qsizetype close = command.indexOf('>');
    // For MAIL FROM:<a@b> it returns the text between the first '<' and the first '>', here a@b.
    return QString::fromLatin1(command.mid(open + 1, close - open - 1));
}

} // namespace

SmtpTestServer::SmtpTestServer(bool refuse)
    : m_refuse(refuse), m_server(std::make_unique<LoopbackServer>([this](int client) { serve(client); }))
{
}

SmtpTestServer::~SmtpTestServer() = default;

QList<SmtpTestServer::Mail> SmtpTestServer::mails()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mails;
}

void SmtpTestServer::serve(int client)
{
    QByteArray buffer, line;
    Mail mail;
    sendLine(client, "220 test.local ESMTP");
    while (readLine(client, buffer, line)) {
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("EHLO")) {
            sendLine(client, "250-test.local");
            sendLine(client, "250 8BITMIME");
        } else if (upper.startsWith("HELO")) {
            sendLine(client, "250 test.local");
        } else if (upper.startsWith("MAIL FROM")) {
            mail = Mail{address(line), {}, {}};
            // A refusing server still keeps the sender in mail and goes on reading commands, so
            // the client decides what happens next.
            if (m_refuse)
                sendLine(client, "550 5.7.1 Sender rejected");
            else
                sendLine(client, "250 OK");
        } else if (upper.startsWith("RCPT TO")) {
            mail.recipients << address(line);
            sendLine(client, "250 OK");
        } else if (upper.startsWith("DATA")) {
            sendLine(client, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray data;
            while (readLine(client, buffer, line) && line != ".")
                data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                mail.data = data;
                m_mails.push_back(mail);
            }
            sendLine(client, "250 OK queued");
        } else if (upper.startsWith("QUIT")) {
            sendLine(client, "221 Bye");
            return;
        } else if (upper.startsWith("RSET") || upper.startsWith("NOOP")) {
            sendLine(client, "250 OK");
        } else {
            sendLine(client, "502 Command not implemented");
        }
    }
}

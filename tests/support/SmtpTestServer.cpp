#include "tests/support/SmtpTestServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void sendLine(int fd, const QByteArray &line)
{
    const QByteArray out = line + "\r\n";
    ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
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
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

QString address(const QByteArray &command)
{
    const qsizetype open = command.indexOf('<');
    const qsizetype close = command.indexOf('>');
    return QString::fromLatin1(command.mid(open + 1, close - open - 1));
}

} // namespace

SmtpTestServer::SmtpTestServer(bool refuse) : m_refuse(refuse)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(m_listen, 4);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
}

SmtpTestServer::~SmtpTestServer()
{
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    if (m_thread.joinable())
        m_thread.join();
}

QList<SmtpTestServer::Mail> SmtpTestServer::mails()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mails;
}

void SmtpTestServer::run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        ::close(client);
    }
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

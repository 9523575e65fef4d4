/*
 * Relays each accepted connection to the real server, copying bytes both ways with poll. Client
 * bytes are split into whole packets by their 3-byte length, so armedFor can inspect each command.
 * When the armed statement passes, it is still forwarded, its answer is read and thrown away,
 * m_cuts grows and both sides are shut. armedFor clears the armed prefix when it matches, so each
 * dropAnswerTo cuts at most one connection.
 */
#include "tests/support/FaultRelay.h"
#include "tests/support/TestDatabase.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Opens a TCP connection to the server on the loopback address; gives -1 if the connect fails.
int connectTo(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    if (::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

} // namespace

FaultRelay::FaultRelay(int serverPort) : m_serverPort(serverPort), m_server([this](int client) { relay(client); }) {}

data::ConnectionSettings FaultRelay::settingsFor(const QString &database) const
{
    // Keeps the direct settings but clears the socket and points host and port at the relay, so
    // connections made with these settings go through it.
    data::ConnectionSettings s = TestDatabase::settingsFor(database);
    s.socket.clear();
    s.host = QStringLiteral("127.0.0.1");
    s.port = port();
    return s;
}

void FaultRelay::dropAnswerTo(const QByteArray &statementStart)
{
    std::lock_guard lock(m_mutex);
    // Upper-cased because armedFor compares upper-cased, trimmed text, so "update" matches a
    // statement sent as "  Update stock ...". A new call replaces any prefix still armed.
    m_armed = statementStart.toUpper();
}

bool FaultRelay::armedFor(const QByteArray &packet)
{
    // A packet: 3 bytes of length, 1 of sequence, then the command: a query
    // (0x03) or a statement to prepare (0x16), followed by its text.
    if (packet.size() < 5 || (packet.at(4) != 0x03 && packet.at(4) != 0x16))
        return false;
    std::lock_guard lock(m_mutex);
    // An empty prefix means nothing is armed.
    if (m_armed.isEmpty() || !packet.mid(5).trimmed().toUpper().startsWith(m_armed))
        return false;
    m_armed.clear();
    return true;
}

void FaultRelay::relay(int client)
{
    const int server = connectTo(m_serverPort);
    if (server < 0)
        return;
    QByteArray pending; // from the client, not yet a whole packet
    char chunk[16384];
    for (;;) {
        // Thirty seconds with no traffic either way ends the relay.
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 30000) <= 0)
            break;
        // Server replies are passed on unchanged, with no packet parsing.
        if (p[1].revents) {
            const ssize_t n = ::recv(server, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            ::send(client, chunk, size_t(n), MSG_NOSIGNAL);
        }
        if (p[0].revents) {
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            pending.append(chunk, n);
            bool cut = false;
            while (pending.size() >= 4) {
                // The length is little-endian: bytes 0x21 0x00 0x00 give 33, so the whole packet
                // is 37 bytes.
                const int length = quint8(pending.at(0)) | quint8(pending.at(1)) << 8 | quint8(pending.at(2)) << 16;
                // A partial packet stays in pending until more bytes arrive.
                if (pending.size() < 4 + length)
                    break;
                const QByteArray packet = pending.left(4 + length);
                pending.remove(0, 4 + length);
                // The decision is made before sending, but the packet is sent either way, so the
                // server still runs the statement.
                const bool drop = armedFor(packet);
                ::send(server, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
                if (drop) {
                    // The server runs it and answers; the answer goes nowhere.
                    pollfd answer{server, POLLIN, 0};
                    // Waits up to ten seconds for the answer and reads one chunk of it, which is
                    // then discarded.
                    if (::poll(&answer, 1, 10000) > 0)
                        ::recv(server, chunk, sizeof chunk, 0);
                    ++m_cuts;
                    cut = true;
                    break;
                }
            }
            // Leaving the loop shuts down both connections, so the client sees the link drop
            // instead of an answer.
            if (cut)
                break;
        }
    }
    ::shutdown(server, SHUT_RDWR);
    ::close(server);
    ::shutdown(client, SHUT_RDWR);
}

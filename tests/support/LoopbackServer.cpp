/*
 * Runs a loopback TCP listener on a port the system picks, with a thread that accepts one
 * connection at a time, hands it to the serve callback and closes it when the callback returns.
 * The destructor sets the stop flag and closes the listening socket, then joins the thread.
 * readMore and send are what the serve callbacks use on a client socket.
 */
#include "tests/support/LoopbackServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(std::function<void(int)> serve) : m_serve(std::move(serve))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 100 ms poll timeout means the loop checks m_stop at least ten times a second,
            // even while no client connects.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            m_serve(client);
            ::close(client);
        }
    });
}

LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    if (m_thread.joinable())
        m_thread.join();
}

bool LoopbackServer::readMore(int client, QByteArray &buffer)
{
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0)
        return false;
    char chunk[4096];
    const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
    if (n <= 0)
        return false;
    buffer.append(chunk, n);
    return true;
}

void LoopbackServer::send(int client, const QByteArray &data)
{
    ::send(client, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
}

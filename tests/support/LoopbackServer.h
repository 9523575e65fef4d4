#pragma once
#include <QByteArray>
#include <atomic>
#include <functional>
#include <thread>

// A TCP server on 127.0.0.1 (a free port) serving one connection at a time on
// a thread of its own, since the program talks to its servers synchronously.
// The test servers give it what to do with each connection.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::function<void(int client)> serve);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    int port() const { return m_port; }

    // Reads what the client sent next onto buffer; false when it went away
    // or said nothing for 5 seconds.
    static bool readMore(int client, QByteArray &buffer);
    static void send(int client, const QByteArray &data);

private:
    std::function<void(int)> m_serve;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

#pragma once
#include "platform/data/Connection.h"
#include "tests/support/LoopbackServer.h"
#include <QByteArray>
#include <atomic>
#include <mutex>

// A TCP relay on 127.0.0.1 between the program and the database server that
// can lose one answer: the chosen statement reaches the server (which runs
// it), its answer never comes back, and the connection is cut, as a network
// dropping at the worst moment would. Statements are matched by how their
// text starts, sent as a query or prepared.
class FaultRelay
{
public:
    explicit FaultRelay(int serverPort);

    int port() const { return m_server.port(); }
    // The test database reached through the relay.
    data::ConnectionSettings settingsFor(const QString &database) const;
    void dropAnswerTo(const QByteArray &statementStart);
    int cuts() const { return m_cuts; }

private:
    void relay(int client);
    bool armedFor(const QByteArray &packet);

    int m_serverPort;
    std::mutex m_mutex;
    QByteArray m_armed;
    std::atomic<int> m_cuts{0};
    LoopbackServer m_server;
};

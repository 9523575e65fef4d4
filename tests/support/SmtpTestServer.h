#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include "tests/support/LoopbackServer.h"
#include <memory>
#include <mutex>

// A plain SMTP server on 127.0.0.1 for tests: takes messages (or refuses
// them) and keeps what it received.
class SmtpTestServer
{
public:
    struct Mail
    {
        QString from;
        QStringList recipients;
        QByteArray data;
    };

    explicit SmtpTestServer(bool refuse = false);
    ~SmtpTestServer();

    int port() const { return m_server->port(); }
    QList<Mail> mails();

private:
    void serve(int client);

    bool m_refuse;
    std::mutex m_mutex;
    QList<Mail> m_mails;
    std::unique_ptr<LoopbackServer> m_server; // last: its thread stops before the rest goes
};

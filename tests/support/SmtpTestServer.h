#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

// A plain SMTP server on 127.0.0.1 for tests: takes messages (or refuses
// them) and keeps what it received. Runs on a thread of its own, since the
// program sends synchronously.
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

    int port() const { return m_port; }
    QList<Mail> mails();

private:
    void run();
    void serve(int client);

    int m_listen = -1;
    int m_port = 0;
    bool m_refuse;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QList<Mail> m_mails;
    std::thread m_thread;
};

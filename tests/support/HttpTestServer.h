#pragma once
#include "tests/support/LoopbackServer.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers each request with
// what the handler returns and keeps the requests it received.
class HttpTestServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0; // answer late (time-outs)
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();

    int port() const { return m_server->port(); }
    QString url(const QString &path = {}) const;
    QList<Request> requests();

private:
    void serve(int client);

    Handler m_handler;
    std::mutex m_mutex;
    QList<Request> m_requests;
    std::unique_ptr<LoopbackServer> m_server; // last: its thread stops before the rest goes
};

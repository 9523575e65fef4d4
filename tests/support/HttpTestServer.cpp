/*
 * For each connection, serve buffers input until the blank line that ends the headers, parses the
 * request line and headers, then reads Content-Length bytes of body. It records the request under
 * the mutex, gets a reply from the handler, optionally sleeps, writes one response and returns.
 * requests() copies the list under the same mutex, so tests can read it while connections are
 * being served.
 */
#include "tests/support/HttpTestServer.h"
#include <chrono>
#include <thread>

QByteArray HttpTestServer::Request::header(const QByteArray &name) const
{
    // Header names match case-insensitively and the first match wins; an absent header gives an
    // empty array, the same as an empty value.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpTestServer::HttpTestServer(Handler handler)
    : m_handler(std::move(handler)), m_server(std::make_unique<LoopbackServer>([this](int client) { serve(client); }))
{
}

HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QList<HttpTestServer::Request> HttpTestServer::requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void HttpTestServer::serve(int client)
{
    QByteArray in;
    for (;;) { // one request per connection is enough for the program
        // end points at the blank line, so the body starts at end + 4.
        qsizetype end = in.indexOf("\r\n\r\n");
        if (end >= 0) {
            Request request;
            // Splitting on '\n' and trimming each piece drops the '\r' of each line.
            const QList<QByteArray> lines = in.left(end).split('\n');
            // "POST /orders HTTP/1.1" gives method POST and path /orders; missing parts come out
            // empty through value().
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = lines.at(i).left(colon).trimmed();
                const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
                request.headers.push_back({name, value});
                // A later Content-Length overrides an earlier one; with none, the body is empty.
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            // If the peer closes before the whole body arrives, the request is dropped without
            // being recorded.
            while (in.size() < end + 4 + length)
                if (!LoopbackServer::readMore(client, in))
                    return;
            request.body = in.mid(end + 4, length);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The request is recorded before the handler runs, so requests() lists it even
                // while a delayed reply is still pending.
                m_requests.push_back(request);
            }
            const Reply reply = m_handler(request);
            if (reply.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            // Content-Length comes from the reply body, and Connection: close matches serving one
            // request per connection; the handler's extra headers follow.
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.contentType
                             + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
            for (const auto &h : reply.headers)
                out += h.first + ": " + h.second + "\r\n";
            out += "\r\n" + reply.body;
            LoopbackServer::send(client, out);
            return;
        }
        if (!LoopbackServer::readMore(client, in))
            return;
    }
}

#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// HTTP(S) GET and POST through libcurl, synchronous. One client object is one
// exchange: the cookies a server sets are kept for the client's later requests
// (a captcha and the query it guards), and forgotten with the client.
namespace net {

struct HttpResponse
{
    int status = 0;         // the HTTP status; 0 when no answer came
    QByteArray body;
    QByteArray contentType;
    QString error;          // the transfer's failure (server down, time-out, TLS); empty when answered
    enum class Failure { None, HostNotFound, Refused, TimedOut, Tls, Other } failure = Failure::None;
    bool answered() const { return error.isEmpty(); }
};

class HttpClient
{
public:
    explicit HttpClient(int timeoutSeconds = 20);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    HttpResponse get(const QString &url);
    HttpResponse post(const QString &url, const QByteArray &body,
                      const QByteArray &contentType = "application/x-www-form-urlencoded");

private:
    HttpResponse perform(const QString &url, const QByteArray *body, const QByteArray &contentType);

    void *m_curl;
    int m_timeout;
};

} // namespace net

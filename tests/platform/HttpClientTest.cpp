/*
 * Drives the HTTP client against a local test server whose handler picks a reply by path. One
 * client instance is one exchange: a cookie set by its first reply must come back on its later
 * requests, while a new instance starts with none. The last part covers a slow route and an
 * unreachable port, and neither gives an answer.
 */
#include "platform/net/HttpClient.h"
#include "tests/support/HttpTestServer.h"
#include <gtest/gtest.h>

TEST(HttpClientTest, GetPostCookiesOfOneExchangeAndFailures)
{
    HttpTestServer server([](const HttpTestServer::Request &r) {
        HttpTestServer::Reply reply;
        if (r.path == "/captcha") {
            reply.contentType = "image/png";
            reply.body = QByteArray("\x89PNG", 4);
            reply.headers.push_back({"Set-Cookie", "sessao=abc123; Path=/"});
        } else if (r.path == "/consulta") {
            // Echoing the received Cookie header and body lets the assertions see exactly what the
            // client sent.
            reply.body = "cookie=" + r.header("Cookie") + " body=" + r.body;
        } else if (r.path == "/lento") {
            reply.delayMs = 1500;
        } else {
            // Any other path gets 404 with a body, so a reply with an error status can be told
            // apart from no reply.
            reply.status = 404;
            reply.body = "{\"erro\": true}";
        }
        return reply;
    });

    {
        net::HttpClient exchange;
        const net::HttpResponse captcha = exchange.get(server.url(QStringLiteral("/captcha")));
        ASSERT_TRUE(captcha.answered()) << captcha.error.toStdString();
        EXPECT_EQ(captcha.status, 200);
        EXPECT_EQ(captcha.contentType, QByteArray("image/png"));
        EXPECT_EQ(captcha.body, QByteArray("\x89PNG", 4));
        // The query of the same exchange carries the captcha's cookie.
        const net::HttpResponse answer = exchange.post(server.url(QStringLiteral("/consulta")), "cpf=52998224725&captcha=XY7");
        EXPECT_EQ(answer.body, QByteArray("cookie=sessao=abc123 body=cpf=52998224725&captcha=XY7"));
        EXPECT_EQ(server.requests().last().method, QByteArray("POST"));
        EXPECT_EQ(server.requests().last().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        const net::HttpResponse missing = exchange.get(server.url(QStringLiteral("/ws/00000000/json/")));
        // The 404 still counts as answered; only the two failures below report no answer.
        EXPECT_TRUE(missing.answered());
        EXPECT_EQ(missing.status, 404);
    }
    // Another exchange starts without cookies.
    net::HttpClient other;
    EXPECT_EQ(other.post(server.url(QStringLiteral("/consulta")), "x=1").body, QByteArray("cookie= body=x=1"));

    // A late server and one that is not there: no answer, the reason said.
    net::HttpClient hurried(1);
    const net::HttpResponse late = hurried.get(server.url(QStringLiteral("/lento")));
    EXPECT_FALSE(late.answered());
    EXPECT_EQ(late.status, 0);
    net::HttpClient nowhere(2);
    // Port 1 on the loopback address is expected to have no listener, so the request fails and
    // error carries a reason.
    const net::HttpResponse down = nowhere.get(QStringLiteral("http://127.0.0.1:1/ws/13000000/json/"));
    EXPECT_FALSE(down.answered());
    EXPECT_FALSE(down.error.isEmpty());
}

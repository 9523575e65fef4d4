/*
 * Drives ConsultaCpf against a local HttpTestServer that serves both the captcha and the query
 * endpoints. The server sets a session cookie with the captcha. It accepts a query only when that
 * cookie and the right captcha text come back, and then it checks CPF and birth date. So captcha()
 * must come before consulta() on the same object, the CPF must be sent as bare digits and the date
 * as dd/MM/yyyy, and the server's error texts must reach falha. The unconfigured and unreachable
 * cases close the test.
 */
#include "registers/ConsultaCpf.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/QtPrinters.h"
#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(ConsultaCpfTest, CaptchaThenTheQueryOfTheSameExchange)
{
    // The handler treats every path other than /captcha as the query and reads the posted body as
    // a URL-encoded form.
    HttpTestServer server([](const HttpTestServer::Request &r) {
        HttpTestServer::Reply reply;
        if (r.path == "/captcha") {
            reply.contentType = "image/png";
            reply.body = QByteArray("\x89PNG-captcha", 12);
            reply.headers.push_back({"Set-Cookie", "sessao=77; Path=/"});
            return reply;
        }
        const QUrlQuery form(QString::fromUtf8(r.body));
        if (r.header("Cookie") != "sessao=77" || form.queryItemValue(QStringLiteral("captcha")) != QLatin1String("K7P2"))
            reply.body = R"({"erro": "Captcha inválido"})";
        else if (form.queryItemValue(QStringLiteral("cpf")) == QLatin1String("52998224725")
                 && form.queryItemValue(QStringLiteral("nascimento"), QUrl::FullyDecoded) == QLatin1String("05/03/1980"))
            reply.body = R"({"nome": "MARIA DA SILVA", "situacao": "REGULAR", "dataInscricao": "10/01/1995",
                             "digitoVerificador": "00", "comprovante": "A1B2.C3D4.E5F6.G7H8", "emitidoAs": "10:15:42"})";
        else
            reply.body = R"({"erro": "CPF e data de nascimento não conferem"})";
        return reply;
    });
    ConsultaCpf consulta(server.url(QStringLiteral("/captcha")), server.url(QStringLiteral("/consulta")));
    EXPECT_EQ(consulta.captcha(), QByteArray("\x89PNG-captcha", 12));
    // The CPF is passed with dots and dash, but the server matches only the bare digits, so
    // consulta must strip the punctuation before posting.
    const ConsultaCpf::Resultado ok = consulta.consulta(QStringLiteral("529.982.247-25"), QDate(1980, 3, 5), QStringLiteral("K7P2"));
    ASSERT_TRUE(ok.falha.isEmpty()) << ok.falha;
    EXPECT_EQ(ok.nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(ok.situacao, QStringLiteral("REGULAR"));
    EXPECT_EQ(ok.dataInscricao, QStringLiteral("10/01/1995"));
    EXPECT_EQ(ok.digitoVerificador, QStringLiteral("00"));
    EXPECT_EQ(ok.comprovante, QStringLiteral("A1B2.C3D4.E5F6.G7H8"));
    EXPECT_EQ(ok.emitidoAs, QStringLiteral("10:15:42"));
    EXPECT_EQ(consulta.consulta(QStringLiteral("52998224725"), QDate(1980, 3, 5), QStringLiteral("XXXX")).falha,
              QStringLiteral("Captcha inválido"));
    // Cookie and captcha are right but the birth year is off by one, and the server's mismatch
    // text reaches falha unchanged.
    EXPECT_EQ(consulta.consulta(QStringLiteral("52998224725"), QDate(1981, 3, 5), QStringLiteral("K7P2")).falha,
              QStringLiteral("CPF e data de nascimento não conferem"));

    // Another exchange has not fetched the captcha: its cookie is not there.
    ConsultaCpf outra(server.url(QStringLiteral("/captcha")), server.url(QStringLiteral("/consulta")));
    EXPECT_EQ(outra.consulta(QStringLiteral("52998224725"), QDate(1980, 3, 5), QStringLiteral("K7P2")).falha,
              QStringLiteral("Captcha inválido"));

    // No service configured, or none answering: a clear message.
    ConsultaCpf semServico({}, {});
    // With empty URLs, captcha() returns empty bytes and falha() names URLCPF.
    EXPECT_TRUE(semServico.captcha().isEmpty());
    EXPECT_TRUE(semServico.falha().contains(QStringLiteral("URLCPF")));
    ConsultaCpf fora(QStringLiteral("http://127.0.0.1:1/captcha"), QStringLiteral("http://127.0.0.1:1/consulta"), 2);
    EXPECT_TRUE(fora.captcha().isEmpty());
    EXPECT_TRUE(fora.falha().startsWith(QStringLiteral("Serviço de consulta de CPF indisponível"))) << fora.falha();
}

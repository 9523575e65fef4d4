/*
 * Checks the postal-code lookup BuscaCep against a local HTTP server that answers by path. The
 * answers are one address object, an array of two, {"erro": true} with a boolean or a string, and
 * a non-JSON page. BuscaCep returns a ResultadoCep. falha is empty for both a found address and
 * "no address"; only a broken answer or a failed connection fills it. DigitosCep and PerguntaCep,
 * the digit extraction and the confirmation text, are checked along the way.
 */
#include "registers/BuscaCep.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/QtPrinters.h"
#include <gtest/gtest.h>

TEST(BuscaCepTest, OneAddressSeveralNoneAndAServiceThatFails)
{
    HttpTestServer server([](const HttpTestServer::Request &r) {
        HttpTestServer::Reply reply;
        // The request path carries the eight digits between /ws/ and /json/.
        if (r.path == "/ws/13015000/json/")
            reply.body = R"({"cep":"13015-000","logradouro":"Avenida Francisco Glicério","complemento":"lado par",
                             "bairro":"Centro","localidade":"Campinas","uf":"SP","ibge":"3509502"})";
        else if (r.path == "/ws/13015001/json/")
            reply.body = R"([{"logradouro":"Rua Um","bairro":"A","localidade":"Campinas","uf":"SP","ibge":3509502},
                             {"logradouro":"Rua Dois","bairro":"B","localidade":"Campinas","uf":"sp","ibge":"3509502"}])";
        else if (r.path == "/ws/99999999/json/")
            reply.body = R"({"erro": true})";
        else if (r.path == "/ws/88888888/json/")
            reply.body = R"({"erro": "true"})";
        else
            reply.body = "<html>falha</html>";
        return reply;
    });
    // Only digits are kept, whatever the punctuation.
    EXPECT_EQ(DigitosCep(QStringLiteral("13.015-000")), QStringLiteral("13015000"));
    EXPECT_EQ(DigitosCep(QStringLiteral("1301-500")), QStringLiteral("1301500")); // 7 digits: the window refuses it

    const ResultadoCep um = BuscaCep(server.url(QStringLiteral("/")), QStringLiteral("13015000"));
    ASSERT_TRUE(um.falha.isEmpty()) << um.falha;
    ASSERT_EQ(um.enderecos.size(), 1);
    const EnderecoCep &e = um.enderecos.first();
    // The street text is split into its type word and the rest.
    EXPECT_EQ(e.tipoLogradouro, QStringLiteral("Avenida"));
    EXPECT_EQ(e.logradouro, QStringLiteral("Francisco Glicério"));
    EXPECT_EQ(e.logradouroCompleto(), QStringLiteral("Avenida Francisco Glicério"));
    EXPECT_EQ(e.codigoCidade, QStringLiteral("3509502"));
    // The confirmation text shows the postal code as it was given, with its hyphen.
    EXPECT_EQ(PerguntaCep(QStringLiteral("13015-000"), e),
              QStringLiteral("O CEP 13015-000 foi consultado e retornou os seguintes dados:\n\nEndereço completo: Avenida Francisco Glicério - "
                             "lado par\n                   Centro - Campinas/SP\n\nAtualizar endereço com estes dados"));

    const ResultadoCep dois = BuscaCep(server.url(), QStringLiteral("13015001"));
    ASSERT_EQ(dois.enderecos.size(), 2);
    // ibge is a JSON number in this entry and is still read as text.
    EXPECT_EQ(dois.enderecos.at(0).codigoCidade, QStringLiteral("3509502")); // a number in the JSON too
    // uf comes back upper-cased: "sp" becomes "SP".
    EXPECT_EQ(dois.enderecos.at(1).uf, QStringLiteral("SP"));

    // Both forms of "erro", the boolean and the string, mean no address, which is not a failure.
    for (const char *nenhum : {"99999999", "88888888"}) {
        const ResultadoCep r = BuscaCep(server.url(), QLatin1String(nenhum));
        EXPECT_TRUE(r.falha.isEmpty()) << nenhum;
        EXPECT_TRUE(r.enderecos.isEmpty()) << nenhum;
    }
    EXPECT_FALSE(BuscaCep(server.url(), QStringLiteral("12345678")).falha.isEmpty()); // not JSON
    // Nothing listens on port 1, so the connection is refused.
    const ResultadoCep fora = BuscaCep(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("13015000"), 2);
    EXPECT_TRUE(fora.falha.startsWith(QStringLiteral("Serviço de CEP indisponível"))) << fora.falha;
    EXPECT_TRUE(fora.enderecos.isEmpty());
}

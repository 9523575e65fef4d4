/*
 * Asks a CEP web service over HTTP and turns its JSON into addresses. BuscaCep builds the URL and
 * maps transport failures and bad replies to a message in falha. It accepts either one object or
 * an array of them, dropping entries marked as not found, and endereco splits the street into its
 * first word and the rest. PerguntaCep formats one address as the text offered to the user.
 */
#include "registers/BuscaCep.h"
#include "platform/net/HttpClient.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

EnderecoCep endereco(const QJsonObject &o)
{
    EnderecoCep e;
    const QString rua = o.value(QStringLiteral("logradouro")).toString().trimmed();
    const qsizetype espaco = rua.indexOf(QLatin1Char(' '));
    // "Rua das Flores" gives tipo "Rua" and logradouro "das Flores"; a street with no space is all
    // tipo, with an empty logradouro.
    e.tipoLogradouro = espaco < 0 ? rua : rua.left(espaco);
    e.logradouro = espaco < 0 ? QString() : rua.mid(espaco + 1).trimmed();
    e.complemento = o.value(QStringLiteral("complemento")).toString().trimmed();
    e.bairro = o.value(QStringLiteral("bairro")).toString().trimmed();
    e.cidade = o.value(QStringLiteral("localidade")).toString().trimmed();
    // Read through QVariant so the code comes out as text whether the JSON holds it as a string or
    // as a number.
    e.codigoCidade = o.value(QStringLiteral("ibge")).toVariant().toString().trimmed();
    e.uf = o.value(QStringLiteral("uf")).toString().trimmed().toUpper();
    return e;
}

bool naoEncontrado(const QJsonObject &o)
{
    const QJsonValue erro = o.value(QStringLiteral("erro"));
    // The not-found mark may be JSON true or the string "true"; both count.
    return erro.toBool() || erro.toString() == QLatin1String("true");
}

} // namespace

QString EnderecoCep::logradouroCompleto() const
{
    return logradouro.isEmpty() ? tipoLogradouro : tipoLogradouro + QLatin1Char(' ') + logradouro;
}

QString DigitosCep(const QString &digitado)
{
    QString digitos;
    for (const QChar c : digitado)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

ResultadoCep BuscaCep(const QString &base, const QString &digitos, int timeoutSeconds)
{
    ResultadoCep resultado;
    net::HttpClient http(timeoutSeconds);
    QString url = base;
    // Trailing slashes are chopped so a base ending in "/" does not give a double slash before
    // "/ws/".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    const net::HttpResponse resposta = http.get(url + QStringLiteral("/ws/") + digitos + QStringLiteral("/json/"));
    if (!resposta.answered()) {
        using F = net::HttpResponse::Failure;
        const QString motivo = resposta.failure == F::HostNotFound ? QStringLiteral("o endereço do serviço não foi encontrado")
                               : resposta.failure == F::Refused    ? QStringLiteral("o serviço recusou a conexão")
                               : resposta.failure == F::TimedOut   ? QStringLiteral("o serviço não respondeu a tempo")
                               : resposta.failure == F::Tls        ? QStringLiteral("a conexão segura falhou")
                                                                   : QStringLiteral("falha de comunicação");
        resultado.falha = QStringLiteral("Serviço de CEP indisponível: ") + motivo;
        return resultado;
    }
    const QJsonDocument json = QJsonDocument::fromJson(resposta.body);
    // A reply that came but is not HTTP 200 or not parseable JSON becomes a failure with its
    // status; an empty list with no falha means the CEP was not found.
    if (resposta.status != 200 || json.isNull()) {
        resultado.falha = QStringLiteral("Resposta inválida do serviço de CEP (HTTP %1)").arg(resposta.status);
        return resultado;
    }
    if (json.isArray()) { // the service's address search: several results
        for (const auto &v : json.array())
            if (v.isObject() && !naoEncontrado(v.toObject()))
                resultado.enderecos << endereco(v.toObject());
    } else if (!naoEncontrado(json.object())) {
        resultado.enderecos << endereco(json.object());
    }
    return resultado;
}

QString PerguntaCep(const QString &cepDigitado, const EnderecoCep &e)
{
    // The 19 spaces equal the length of "Endereço completo: ", so bairro and cidade line up under
    // the street on the second line.
    return QStringLiteral("O CEP ") + cepDigitado + QStringLiteral(" foi consultado e retornou os seguintes dados:\n\n")
           + QStringLiteral("Endereço completo: ") + e.tipoLogradouro + QLatin1Char(' ') + e.logradouro + QStringLiteral(" - ")
           + e.complemento + QLatin1Char('\n') + QString(19, QLatin1Char(' ')) + e.bairro + QStringLiteral(" - ") + e.cidade
           + QLatin1Char('/') + e.uf + QStringLiteral("\n\nAtualizar endereço com estes dados");
}

/*
 * Talks to a configured CPF lookup service in two steps over the one HttpClient the object holds.
 * captcha fetches the picture, then consulta posts the CPF, birth date and typed captcha text as a
 * URL-encoded form and reads a JSON reply. Neither calls out unless both addresses are set.
 * Failures come back as text, in m_falha for captcha and in Resultado::falha for the query.
 */
#include "registers/ConsultaCpf.h"
#include "platform/docs/Cpf.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {
const QString kSemServico = QStringLiteral("Consulta de CPF não configurada: informe URLCPF e URLCPFCAPTCHA no Admin.ini");
}

ConsultaCpf::ConsultaCpf(const QString &urlCaptcha, const QString &urlConsulta, int timeoutSeconds)
    : m_http(timeoutSeconds), m_urlCaptcha(urlCaptcha.trimmed()), m_urlConsulta(urlConsulta.trimmed())
{
}

QByteArray ConsultaCpf::captcha()
{
    // Cleared first so falha() describes only the latest captcha call.
    m_falha.clear();
    if (m_urlCaptcha.isEmpty() || m_urlConsulta.isEmpty()) {
        m_falha = kSemServico;
        return {};
    }
    const net::HttpResponse r = m_http.get(m_urlCaptcha);
    // An empty body is a failure too; the message gives the HTTP status when the service answered,
    // or the transport error when it did not.
    if (!r.answered() || r.status != 200 || r.body.isEmpty()) {
        m_falha = QStringLiteral("Serviço de consulta de CPF indisponível: ")
                  + (r.answered() ? QStringLiteral("HTTP %1").arg(r.status) : r.error);
        return {};
    }
    return r.body;
}

ConsultaCpf::Resultado ConsultaCpf::consulta(const QString &cpf, const QDate &nascimento, const QString &textoCaptcha)
{
    Resultado resultado;
    if (m_urlCaptcha.isEmpty() || m_urlConsulta.isEmpty()) {
        resultado.falha = kSemServico;
        return resultado;
    }
    QUrlQuery form;
    // The CPF goes without punctuation and the date day-first with zero padding, so day 5 of month
    // 3 is written "05/03/" plus the year.
    form.addQueryItem(QStringLiteral("cpf"), docs::withoutPunctuation(cpf));
    form.addQueryItem(QStringLiteral("nascimento"), nascimento.toString(QStringLiteral("dd/MM/yyyy")));
    form.addQueryItem(QStringLiteral("captcha"), textoCaptcha);
    const net::HttpResponse r = m_http.post(m_urlConsulta, form.toString(QUrl::FullyEncoded).toUtf8());
    if (!r.answered()) {
        resultado.falha = QStringLiteral("Serviço de consulta de CPF indisponível: ") + r.error;
        return resultado;
    }
    const QJsonObject json = QJsonDocument::fromJson(r.body).object();
    // A body that is not a JSON object reads as an empty object and becomes the invalid-reply
    // failure.
    if (json.isEmpty()) {
        resultado.falha = QStringLiteral("Resposta inválida da consulta de CPF (HTTP %1)").arg(r.status);
        return resultado;
    }
    // A reply carrying "erro" passes that text to the user as the failure and fills no fields.
    if (json.contains(QStringLiteral("erro"))) {
        resultado.falha = json.value(QStringLiteral("erro")).toString();
        return resultado;
    }
    auto text = [&json](const char *key) { return json.value(QLatin1String(key)).toString().trimmed(); };
    resultado.nome = text("nome");
    resultado.situacao = text("situacao");
    resultado.dataInscricao = text("dataInscricao");
    resultado.digitoVerificador = text("digitoVerificador");
    resultado.comprovante = text("comprovante");
    resultado.emitidoAs = text("emitidoAs");
    // The fields stay filled even when nome is empty; only falha marks the result as unusable.
    if (resultado.nome.isEmpty())
        resultado.falha = QStringLiteral("A consulta de CPF não retornou o nome");
    return resultado;
}

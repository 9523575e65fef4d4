#pragma once
#include "platform/net/HttpClient.h"
#include <QByteArray>
#include <QDate>
#include <QString>

// The CPF registration query: one exchange of a captcha picture and the query
// it guards, at the addresses the store configures (README, "CPF query").
class ConsultaCpf
{
public:
    struct Resultado
    {
        QString nome;
        QString situacao;
        QString dataInscricao;
        QString digitoVerificador;
        QString comprovante;  // receipt control code
        QString emitidoAs;    // receipt time
        QString falha;        // said to the user; the client is not touched
    };

    ConsultaCpf(const QString &urlCaptcha, const QString &urlConsulta, int timeoutSeconds = 20);

    // The captcha picture (PNG bytes); empty with falha() set when it could not be fetched.
    QByteArray captcha();
    QString falha() const { return m_falha; }

    // The query, in the same exchange as the last captcha.
    Resultado consulta(const QString &cpf, const QDate &nascimento, const QString &textoCaptcha);

private:
    net::HttpClient m_http;
    QString m_urlCaptcha;
    QString m_urlConsulta;
    QString m_falha;
};

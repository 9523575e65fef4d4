#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Sends one HTML e-mail over SMTP through libcurl.
namespace net {

struct SmtpAccount
{
    QString server;
    int port = 587;
    bool ssl = false; // TLS: implicit ("smtps://") when tls is off or the port is 465
    bool tls = false; // STARTTLS required
    QString user;
    QString password;
    QString senderAddress;
    int timeoutSeconds = 30;
};

struct SmtpMessage
{
    QString senderName;
    QList<QPair<QString, QString>> recipients; // address, name
    QString subject;
    QString htmlBody;              // sent in ISO-8859-1
    QString charset = QStringLiteral("ISO-8859-1");
};

// Returns the error text, or an empty string when the server took the message.
QString sendMail(const SmtpAccount &account, const SmtpMessage &message);

// The message as it travels (headers and body), for inspection.
QByteArray composeMessage(const SmtpAccount &account, const SmtpMessage &message);

} // namespace net

/*
 * Builds an HTML e-mail as raw bytes and sends it over SMTP with a fresh libcurl easy handle on
 * each call. composeMessage writes the headers (a date with the local UTC offset, the sender, the
 * recipients, the subject and the MIME type) and brings the body to CRLF lines. sendMail hands
 * those bytes to libcurl through readPayload, which copies them out of an Upload that records how
 * far the upload has got. Header texts with characters outside ASCII are written as Q-encoded
 * words. sendMail returns an empty string on success, or libcurl's error text.
 */
#include "platform/net/SmtpClient.h"
#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <curl/curl.h>
#include <cstring>

namespace net {

namespace {

// "=?ISO-8859-1?Q?...?=" when a header text carries characters outside ASCII.
QByteArray encodeHeaderText(const QString &text, const QString &charset)
{
    // One character at or above 128 switches the whole text to the encoded form; a pure ASCII text
    // goes out unchanged.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        return text.toLatin1();
    QByteArray out = "=?" + charset.toLatin1() + "?Q?";
    const QByteArray bytes = text.toLatin1();
    // Letters and digits pass unchanged, a space becomes '_', and every other byte becomes '='
    // plus two upper-case hex digits. For example, "São" gives "S=E3o".
    for (const char ch : bytes) {
        const uchar c = uchar(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += char(c);
        else if (c == ' ')
            out += '_';
        else
            out += '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return out + "?=";
}

QByteArray mailbox(const QString &name, const QString &address, const QString &charset)
{
    // Without a display name only the bracketed address is written. Otherwise the encoded name is
    // quoted before it.
    if (name.isEmpty())
        return "<" + address.toLatin1() + ">";
    return "\"" + encodeHeaderText(name, charset) + "\" <" + address.toLatin1() + ">";
}

// Holds the bytes to send and how many of them have been handed to libcurl so far; readPayload
// advances offset.
struct Upload
{
    QByteArray data;
    qsizetype offset = 0;
};

// libcurl's read callback copies at most the buffer's room, starting at offset. Once everything
// has been read it returns 0, which tells libcurl the message has ended.
size_t readPayload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

} // namespace

QByteArray composeMessage(const SmtpAccount &account, const SmtpMessage &message)
{
    QByteArray m;
    const QDateTime now = QDateTime::currentDateTime();
    // The local offset in minutes is written as ±hhmm. For -180 minutes the sign is '-', 180 / 60
    // = 3 and 180 % 60 = 0, giving "-0300".
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the day and month names in English whatever the user's locale, as the
    // Date header needs.
    m += "Date: " + QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone.toLatin1()
         + "\r\n";
    m += "From: " + mailbox(message.senderName, account.senderAddress, message.charset) + "\r\n";
    QByteArrayList to;
    for (const auto &[address, name] : message.recipients)
        to << mailbox(name, address, message.charset);
    m += "To: " + to.join(", ") + "\r\n";
    m += "Subject: " + encodeHeaderText(message.subject, message.charset) + "\r\n";
    // A fresh UUID gives each composed message its own identifier.
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@qox.local>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=" + message.charset.toLatin1() + "\r\n";
    m += "Content-Transfer-Encoding: 8bit\r\n";
    m += "\r\n";
    // CRLF is first turned into LF, and then every LF into CRLF. Both kinds of line ending thus
    // come out as a single CRLF, never CR CR LF.
    QByteArray body = message.htmlBody.toLatin1();
    body.replace("\r\n", "\n");
    body.replace("\n", "\r\n");
    m += body;
    // The last line always ends in CRLF, even when the body ended without a line break.
    if (!m.endsWith("\r\n"))
        m += "\r\n";
    return m;
}

QString sendMail(const SmtpAccount &account, const SmtpMessage &message)
{
    // As in the HTTP client, global initialisation runs once per process and its outcome is
    // remembered.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return QStringLiteral("Não foi possível iniciar o envio de e-mail");
    CURL *curl = curl_easy_init();
    if (!curl)
        return QStringLiteral("Não foi possível iniciar o envio de e-mail");

    // STARTTLS when asked for; implicit TLS when only SSL is asked for, or on port 465.
    const bool implicitTls = account.ssl && (!account.tls || account.port == 465);
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), account.server)
                               .arg(account.port)
                               .toUtf8();
    // upload and error are read by libcurl during curl_easy_perform, so they stay in scope until
    // it returns.
    const QByteArray from = "<" + account.senderAddress.toLatin1() + ">";
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    Upload upload{composeMessage(account, message)};
    curl_slist *recipients = nullptr;
    // Only the addresses go into the envelope; the display names appear only in the To header.
    for (const auto &recipient : message.recipients)
        recipients = curl_slist_append(recipients, ("<" + recipient.first.toLatin1() + ">").constData());

    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // The connect time-out is the account's setting, and the whole transfer gets twice that: 30
    // and 60 seconds by default.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(account.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(account.timeoutSeconds * 2));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Credentials are set only when a user name is given, so a relay that needs no login is used
    // without one.
    if (!account.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    // CURLUSESSL_ALL makes the transfer fail, rather than go on in clear text, when the server
    // does not offer STARTTLS.
    if (account.tls && !implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));

    const CURLcode result = curl_easy_perform(curl);
    QString text;
    if (result != CURLE_OK)
        text = QString::fromLocal8Bit(error[0] ? error : curl_easy_strerror(result));
    // The recipient list is freed and the handle cleaned up on both outcomes before the text is
    // returned.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return text;
}

} // namespace net

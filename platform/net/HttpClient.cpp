/*
 * Wraps one libcurl easy handle per client for synchronous GET and POST. Both get and post go
 * through perform, which sets the URL, time-outs and redirect following on that handle and
 * collects the body through collect. It then turns a failed transfer into an error text and a
 * Failure kind, or reads the status and content type. The handle lives as long as the client, so
 * its in-memory cookie store carries over between that client's requests. A handle is only created
 * after the process-wide curl initialisation has succeeded.
 */
#include "platform/net/HttpClient.h"
#include <curl/curl.h>

namespace net {

namespace {
// libcurl's write callback appends each chunk to the QByteArray given as WRITEDATA. It returns the
// full byte count, because returning less makes libcurl abort the transfer.
size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size) * qsizetype(count));
    return size * count;
}
} // namespace

namespace {
// Once, before any handle, so that a client may run on any thread.
CURL *newHandle()
{
    // The function-local static runs curl_global_init only on the first call and keeps its
    // outcome. If it failed, every later client gets a null handle.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised ? curl_easy_init() : nullptr;
}
} // namespace

// A null handle is kept as it is; perform then reports it as an Other failure without calling
// curl.
HttpClient::HttpClient(int timeoutSeconds) : m_curl(newHandle()), m_timeout(timeoutSeconds)
{
    if (m_curl) {
        curl_easy_setopt(static_cast<CURL *>(m_curl), CURLOPT_COOKIEFILE, ""); // cookies kept in memory
        curl_easy_setopt(static_cast<CURL *>(m_curl), CURLOPT_NOSIGNAL, 1L);   // time-outs without signals, on any thread
    }
}

HttpClient::~HttpClient()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
}

HttpResponse HttpClient::get(const QString &url)
{
    return perform(url, nullptr, {});
}

HttpResponse HttpClient::post(const QString &url, const QByteArray &body, const QByteArray &contentType)
{
    return perform(url, &body, contentType);
}

// Options are set again on every call because the handle is reused. HTTPGET and the header list
// undo what an earlier POST on the same client left behind.
HttpResponse HttpClient::perform(const QString &url, const QByteArray *body, const QByteArray &contentType)
{
    HttpResponse response;
    CURL *curl = static_cast<CURL *>(m_curl);
    if (!curl) {
        response.error = QStringLiteral("libcurl não iniciou");
        response.failure = HttpResponse::Failure::Other;
        return response;
    }
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_timeout));
    // The connect phase gets at most 10 seconds. With the default of 20, connecting may take 10
    // and the whole transfer 20; with a time-out of 5, both are 5.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(m_timeout, 10)));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    // The body is written straight into the response being built. On failure it is cleared, so a
    // partial download never reaches the caller.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_slist *headers = nullptr;
    // The header list is only built for a POST. For a GET, CURLOPT_HTTPHEADER is set to null,
    // which drops any Content-Type an earlier POST set.
    const QByteArray typeHeader = "Content-Type: " + contentType;
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // CURLOPT_POSTFIELDS points at the caller's bytes, which stay alive through the reference
        // until curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body->size()));
        headers = curl_slist_append(headers, typeHeader.constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl writes a detailed message here on failure. When it stays empty, the generic text of
    // curl_easy_strerror is used instead.
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    // The list is detached from the handle before it is freed, so the next request never sees a
    // pointer to freed memory.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        response.error = QString::fromLocal8Bit(message[0] ? message : curl_easy_strerror(code));
        // Curl codes are folded into the few Failure kinds callers tell apart. Any other code, a
        // failed write included, is Other.
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            response.failure = HttpResponse::Failure::HostNotFound;
            break;
        case CURLE_COULDNT_CONNECT:
            response.failure = HttpResponse::Failure::Refused;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            response.failure = HttpResponse::Failure::TimedOut;
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            response.failure = HttpResponse::Failure::Tls;
            break;
        default:
            response.failure = HttpResponse::Failure::Other;
        }
        response.body.clear();
        return response;
    }
    // The status is read only after a completed transfer. An HTTP error such as 404 still counts
    // as answered, with error left empty.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char *type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The content type stays empty when the server sent none.
    if (type)
        response.contentType = type;
    return response;
}

} // namespace net

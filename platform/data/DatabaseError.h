#pragma once
#include <QString>
#include <QSqlError>
#include <stdexcept>

namespace data {

// A failed database operation; the text is what the server (or driver) said.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &text, int nativeCode = 0)
        : std::runtime_error(text.toStdString()), m_text(text), m_nativeCode(nativeCode) {}
    static DatabaseError fromSqlError(const QSqlError &error);

    QString text() const { return m_text; }
    int nativeCode() const { return m_nativeCode; }
    // Server gone away, lost during query, killed, or cannot be reached any more.
    bool isConnectionLost() const;
    // The connection was lost with a COMMIT sent: the server may have stored
    // the transaction or not; only reading again can tell.
    bool isCommitOutcomeUnknown() const { return m_commitOutcomeUnknown; }
    static DatabaseError commitOutcomeUnknown(const DatabaseError &lost);

private:
    QString m_text;
    int m_nativeCode;
    bool m_commitOutcomeUnknown = false;
};

} // namespace data

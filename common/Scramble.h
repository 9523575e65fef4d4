#pragma once
#include <QByteArray>
#include <QString>

// Two-phase exclusive-or used for stored passwords and permission strings.
// The same call scrambles and unscrambles; texts are bytes (Latin-1).
namespace scramble {

// Program-wide first key: two digits, a slash, two digits.
inline constexpr char kFirstKey[] = "47/13";
// Second key passed by the login and the permission code (one byte above 127).
inline const QByteArray kUserKey = QByteArray(1, char(0xAE));

QByteArray apply(const QByteArray &text, const QByteArray &key);

// Convenience for typed texts: Latin-1 bytes in, bytes out.
QByteArray applyToText(const QString &text, const QByteArray &key = kUserKey);

} // namespace scramble

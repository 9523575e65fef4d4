#include "common/Scramble.h"

namespace scramble {

QByteArray apply(const QByteArray &text, const QByteArray &key)
{
    QByteArray result = text;
    // Phase one: every character against each first-key character in turn.
    for (const char k : QByteArray(kFirstKey))
        for (char &c : result)
            c = char(c ^ k);
    // Phase two: against the second key, cycling; equal characters stay (no code 0).
    if (!key.isEmpty()) {
        for (qsizetype i = 0; i < result.size(); ++i) {
            const char k = key.at(i % key.size());
            if (result.at(i) != k)
                result[i] = char(result.at(i) ^ k);
        }
    }
    return result;
}

QByteArray applyToText(const QString &text, const QByteArray &key)
{
    return apply(text.toLatin1(), key);
}

} // namespace scramble

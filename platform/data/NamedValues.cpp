/*
 * Copies a statement character by character, keeping track of whether it is inside a quoted
 * literal or name, and hands each ":name" found outside quotes to a callback; the callback's text
 * takes the name's place.
 */
#include "platform/data/NamedValues.h"

namespace data {

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool inName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QString replaceNamedValues(const QString &sql, const std::function<QString(const QString &name)> &replace)
{
    QString out;
    out.reserve(sql.size());
    QChar quote; // the quote of the literal or name being copied
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            // A backslash escapes the next character inside '…' and "…", so "'it\'s :x'" stays
            // whole; inside backquotes a backslash is a plain character.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < sql.size())
                out += sql.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
            continue;
        }
        // A colon that follows another colon or a name character starts no value, so "x::int" and
        // "a:b" are copied unchanged.
        const bool namedValue = c == QLatin1Char(':') && i + 1 < sql.size() && startsName(sql.at(i + 1))
                                 && (i == 0 || (sql.at(i - 1) != QLatin1Char(':') && !inName(sql.at(i - 1))));
        if (!namedValue) {
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && inName(sql.at(end)))
            ++end;
        out += replace(sql.mid(i + 1, end - i - 1));
        i = end - 1;
    }
    return out;
}

} // namespace data

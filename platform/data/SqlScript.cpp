/*
 * Splits a SQL script into statements and runs them in order on a Connection. splitSqlStatements
 * walks the text once, tracking quotes, dropping comments and cutting at semicolons; runSqlScript
 * rewraps the first failure with its origin.
 */
#include "platform/data/SqlScript.h"
#include "platform/data/Connection.h"
#include <QFile>

namespace data {

QStringList splitSqlStatements(const QString &script)
{
    QStringList statements;
    QString current;
    // Null outside quotes; otherwise the character that opened the literal, which only the same
    // character closes.
    QChar quote;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            current += c;
            // A backslash copies the next character unexamined, so \' does not end the literal;
            // inside backticks a backslash is plain text.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < n) {
                current += next;
                ++i;
            } else if (c == quote) {
                if (next == quote) { // doubled quote inside a literal
                    current += next;
                    ++i;
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // Stops on the newline without copying it, and the outer ++i skips it, so the newline
            // is added back by hand.
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char('#')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(script.at(i) == QLatin1Char('*') && script.at(i + 1) == QLatin1Char('/')))
                ++i;
            ++i;
            current += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            // Example: "a; ;'x;y'" gives "a" and "'x;y'": the lone ";" leaves an empty piece that
            // is dropped, and the text after the last semicolon is kept.
            const QString s = current.trimmed();
            if (!s.isEmpty())
                statements << s;
            current.clear();
        } else {
            current += c;
        }
    }
    const QString s = current.trimmed();
    if (!s.isEmpty())
        statements << s;
    return statements;
}

void runSqlScript(Connection &connection, const QString &script, const QString &origin)
{
    for (const QString &statement : splitSqlStatements(script)) {
        try {
            connection.execute(statement);
        } catch (const DatabaseError &e) {
            // Keeps the native code and adds the statement's first 120 characters with whitespace
            // collapsed; the statements before it have already been executed.
            throw DatabaseError(QStringLiteral("%1: %2 [%3]")
                                    .arg(origin.isEmpty() ? QStringLiteral("script") : origin, e.text(),
                                         statement.left(120).simplified()),
                                e.nativeCode());
        }
    }
}

void runSqlScriptFile(Connection &connection, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Não foi possível ler %1").arg(path));
    runSqlScript(connection, QString::fromUtf8(file.readAll()), path);
}

} // namespace data

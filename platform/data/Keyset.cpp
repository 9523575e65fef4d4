/*
 * Builds and runs keyset pages: the constructor reads a statement's trailing ORDER BY and keeps
 * its terms as result columns. after() then wraps the statement without that ORDER BY in a derived
 * table, filtered to the rows past the last row read. Any ORDER BY term the constructor cannot map
 * leaves the plan with no columns, so isValid() is false.
 */
#include "platform/data/Keyset.h"
#include <QRegularExpression>

namespace data {

namespace {

QString quoted(const QString &name)
{
    // Backticks inside the name are doubled, so "a`b" becomes "`a``b`".
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

} // namespace

KeysetPlan::KeysetPlan(const QString &statement, const QStringList &fields)
{
    QStringList lower;
    for (const QString &f : fields)
        lower << f.toLower();
    // Leaving m_columns empty here is what makes the plan invalid.
    if (QSet<QString>(lower.cbegin(), lower.cend()).size() != lower.size())
        return; // a derived table cannot have two columns of one name
    // Only the last ORDER BY with no parenthesis or quote after it matches, so an ORDER BY inside
    // a subquery or one followed by a quoted LIMIT value is not taken.
    static const QRegularExpression orderBy(QStringLiteral("\\border\\s+by\\s+([^()'\"]*)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = orderBy.match(statement);
    if (!m.hasMatch())
        return;
    // A term is an optionally qualified or backticked name or position with an optional ASC/DESC;
    // any expression or function call fails the match and so the plan.
    static const QRegularExpression term(QStringLiteral("^(?:`?\\w+`?\\.)?`?(\\w+)`?(?:\\s+(asc|desc))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QVector<int> columns;
    QStringList names;
    QVector<bool> descending;
    for (const QString &part : m.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch t = term.match(part.trimmed());
        if (!t.hasMatch())
            return;
        const QString name = t.captured(1);
        bool number = false;
        const int position = name.toInt(&number);
        // Positions are 1-based: "ORDER BY 2" maps to field 1.
        const int field = number ? position - 1 : int(lower.indexOf(name.toLower()));
        if (field < 0 || field >= fields.size())
            return;
        columns << field;
        names << fields.at(field);
        descending << (t.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0);
    }
    m_base = statement.left(m.capturedStart()).trimmed();
    m_columns = columns;
    m_names = names;
    m_descending = descending;
}

// Example: with a ASC, b DESC and last values (5, NULL), step 0 adds "(`a` > :__k0)". Step 1 adds
// nothing, since no value sorts after NULL in a descending order. The WHERE is then "(`a` >
// :__k0)".
QString KeysetPlan::after(const QVector<QVariant> &lastValues, qint64 limit, QVariantMap *params) const
{
    // (c1 after v1) or (c1 = v1 and c2 after v2) or ...; NULLs come first in
    // an ascending order and last in a descending one.
    QStringList alternatives;
    QStringList equalSoFar;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString column = quoted(m_names.at(i));
        const QString value = QStringLiteral("__k%1").arg(i);
        // NULL values get no parameter; their conditions use IS NULL / IS NOT NULL instead.
        const bool null = lastValues.at(i).isNull();
        if (!null)
            params->insert(value, lastValues.at(i));
        QString later;
        if (m_descending.at(i))
            later = null ? QString() : QStringLiteral("(%1 < :%2 OR %1 IS NULL)").arg(column, value);
        else
            later = null ? QStringLiteral("%1 IS NOT NULL").arg(column) : QStringLiteral("%1 > :%2").arg(column, value);
        if (!later.isEmpty())
            alternatives << QStringLiteral("(%1)").arg((equalSoFar + QStringList{later}).join(QStringLiteral(" AND ")));
        equalSoFar << (null ? QStringLiteral("%1 IS NULL").arg(column) : QStringLiteral("%1 = :%2").arg(column, value));
    }
    QStringList order;
    for (int i = 0; i < m_columns.size(); ++i)
        order << quoted(m_names.at(i)) + (m_descending.at(i) ? QStringLiteral(" DESC") : QString());
    // With no alternatives (e.g. one descending column whose last value was NULL) the condition is
    // FALSE and the page is empty.
    QString sql = QStringLiteral("SELECT * FROM (%1) AS pagina WHERE %2 ORDER BY %3")
                      .arg(m_base, alternatives.isEmpty() ? QStringLiteral("FALSE") : alternatives.join(QStringLiteral(" OR ")),
                           order.join(QStringLiteral(", ")));
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

} // namespace data

#pragma once
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace data {

// Reading a statement's rows a page at a time by the values of the last row
// read ("the rows after these in the statement's order"), so that a page costs
// the same at the end of a long result as at its start, unlike an OFFSET that
// reads and throws away every row before it. Possible when each ORDER BY term
// is a column of the result (by name or position) and the result's column
// names are unique; otherwise the plan is not valid and pages go by offset.
class KeysetPlan
{
public:
    KeysetPlan() = default;
    // statement: the statement as read for page 1; fields: the result's columns.
    KeysetPlan(const QString &statement, const QStringList &fields);
    bool isValid() const { return !m_columns.isEmpty(); }
    // The fields (indexes into the result) whose values mark a row's place.
    const QVector<int> &columns() const { return m_columns; }
    // The statement for the rows after the row holding lastValues (one per
    // column), limit rows at most (-1: all); its values go into params.
    QString after(const QVector<QVariant> &lastValues, qint64 limit, QVariantMap *params) const;

private:
    QString m_base;              // the statement without its ORDER BY
    QVector<int> m_columns;
    QStringList m_names;         // the result's names of those columns
    QVector<bool> m_descending;
};

} // namespace data

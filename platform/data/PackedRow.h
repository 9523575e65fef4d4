#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace data {

// One row of a result kept in a single block of memory (an offset table and
// the values one after another) instead of one QVariant per column: a fraction
// of the memory, one allocation per row, and freed at once. Values come back
// with the type they went in with, nulls included.
class PackedRow
{
public:
    PackedRow() = default;
    explicit PackedRow(const QVector<QVariant> &values);

    int size() const;
    QVariant at(int column) const;
    QVector<QVariant> unpack() const;
    // Replaces one value (the row is packed again: for edits, not for reading).
    void set(int column, const QVariant &value);

private:
    QByteArray m_data;
};

} // namespace data

#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

class QDate;
class QDateTime;
class QTime;

namespace data {

// One row of a result kept in a single block of memory (an offset table and
// the values one after another) instead of one QVariant per column: a fraction
// of the memory, one allocation per row, and freed at once. Values come back
// with the type they went in with, nulls included.
class PackedRow
{
public:
    class Writer;

    PackedRow() = default;
    explicit PackedRow(const QVector<QVariant> &values);

    int size() const;
    QVariant at(int column) const;
    QVector<QVariant> unpack() const;
    // Replaces one value (the row is packed again: for edits, not for reading).
    void set(int column, const QVariant &value);

    bool operator==(const PackedRow &other) const { return m_data == other.m_data; }

private:
    explicit PackedRow(QByteArray data) : m_data(std::move(data)) {}
    QByteArray m_data;
};

// Packs rows cell by cell straight from where their values are read, without
// a QVariant per cell; the row it gives is the one the same values as
// QVariants would pack into. Its buffer is kept from one row to the next.
class PackedRow::Writer
{
public:
    explicit Writer(int columns);

    // Each writes the next cell; type is the type the cell comes back with.
    void null(QMetaType type);
    void whole(QMetaType type, qint64 value);
    void wholeUnsigned(QMetaType type, quint64 value);
    void real(double value);
    void text(QStringView value);
    void utf8(const char *bytes, qsizetype size);
    void bytes(const char *bytes, qsizetype size);
    void date(const QDate &value);
    void time(const QTime &value);
    void dateTime(const QDateTime &value);
    void value(const QVariant &value);

    // The row of the cells written (those not written are empty), and a new row begun.
    PackedRow row();

private:
    void begin(int type, quint8 kind);
    char *grow(size_t size); // the next size bytes of the row
    template <class T>
    void put(const T &v);
    void append(const void *bytes, size_t size);

    std::vector<char> m_buffer; // the row so far, in its first m_size bytes
    int m_columns;
    size_t m_header; // the count and the offset table
    size_t m_size = 0;
    int m_cell = 0;
};

} // namespace data

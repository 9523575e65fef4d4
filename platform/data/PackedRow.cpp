/*
 * Stores a row of QVariants as one byte block: a column count, then a table of each cell's offset,
 * then the cells, each made of its Qt type id, a kind byte and a payload. The Writer appends cells
 * into a buffer it keeps between rows, and row() copies the used part out. at() reads one cell
 * back through its offset. The kind decides the payload's form, and the type id restores the
 * original type when the cell is read.
 */
#include "platform/data/PackedRow.h"
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <limits>

namespace data {

namespace {

// Layout: [count] [offset of each cell] cells; a cell is [type id][kind][payload].
enum Kind : quint8 { Null, Signed, Unsigned, Real, Text, Bytes, Date, Time, DateTime, Streamed };

// Copies rather than casts, because cells follow one another at any byte offset and need not be
// aligned for T; p is advanced past the value.
template <class T>
T get(const char *&p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

Kind kindOf(const QVariant &v)
{
    // A null keeps its type: on reading, the cell's type id turns it back into a null of that
    // type.
    if (v.isNull())
        return Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        // Bool and every signed width share the 64-bit signed payload; unpackCell converts the
        // value back to the stored type id.
        return Signed;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return Real;
    case QMetaType::QString:
        return Text;
    case QMetaType::QByteArray:
        return Bytes;
    case QMetaType::QDate:
        return Date;
    case QMetaType::QTime:
        return Time;
    case QMetaType::QDateTime:
        return DateTime;
    default:
        return Streamed;
    }
}

QVariant unpackCell(const char *p)
{
    // Reads in the order begin() writes: the type id, then the kind, then the payload.
    const QMetaType type(get<qint32>(p));
    switch (Kind(get<quint8>(p))) {
    case Null:
        return QVariant(type);
    case Signed: {
        QVariant v(get<qint64>(p));
        v.convert(type);
        return v;
    }
    case Unsigned: {
        QVariant v(get<quint64>(p));
        v.convert(type);
        return v;
    }
    case Real: {
        const double d = get<double>(p);
        // A Float cell is stored as a double and narrowed back here.
        return type.id() == QMetaType::Float ? QVariant(float(d)) : QVariant(d);
    }
    case Text: {
        const qint32 n = get<qint32>(p);
        // The length counts QChars, not bytes.
        return QString(reinterpret_cast<const QChar *>(p), n);
    }
    case Bytes: {
        const qint32 n = get<qint32>(p);
        return QByteArray(p, n);
    }
    case Date:
        return QDate::fromJulianDay(get<qint64>(p));
    case Time: {
        const qint32 ms = get<qint32>(p);
        // -1 marks an invalid time, as Writer::time writes it.
        return ms < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
    }
    case DateTime: {
        const Qt::TimeSpec spec = Qt::TimeSpec(get<quint8>(p));
        const qint64 ms = get<qint64>(p);
        // The smallest qint64 marks an invalid date-time; any spec other than UTC is rebuilt as
        // local time.
        if (ms == std::numeric_limits<qint64>::min())
            return QDateTime();
        return spec == Qt::UTC ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime::fromMSecsSinceEpoch(ms);
    }
    case Streamed: {
        const qint32 n = get<qint32>(p);
        QDataStream s(QByteArray::fromRawData(p, n));
        QVariant v;
        s >> v;
        return v;
    }
    }
    return {};
}

} // namespace

// Three columns take a header of 4 × 4 = 16 bytes, so the first cell starts at byte 16. The count
// is written only here and stays in the buffer from one row to the next.
PackedRow::Writer::Writer(int columns) : m_columns(columns), m_header(sizeof(qint32) * size_t(columns + 1))
{
    m_buffer.resize(std::max<size_t>(m_header * 4, 256));
    std::memcpy(m_buffer.data(), &m_columns, sizeof(qint32));
    m_size = m_header;
}

char *PackedRow::Writer::grow(size_t size)
{
    // The buffer grows to twice its size or to what is needed, whichever is larger; a pointer from
    // an earlier grow is no longer valid after this.
    if (m_size + size > m_buffer.size())
        m_buffer.resize(std::max(m_buffer.size() * 2, m_size + size));
    char *at = m_buffer.data() + m_size;
    m_size += size;
    return at;
}

template <class T>
void PackedRow::Writer::put(const T &v)
{
    std::memcpy(grow(sizeof v), &v, sizeof v);
}

void PackedRow::Writer::append(const void *bytes, size_t size)
{
    if (size > 0)
        std::memcpy(grow(size), bytes, size);
}

void PackedRow::Writer::begin(int type, quint8 kind)
{
    // Slot 0 holds the count, so the offset of cell n goes in slot n + 1.
    Q_ASSERT(m_cell < m_columns);
    const qint32 offset = qint32(m_size);
    std::memcpy(m_buffer.data() + sizeof(qint32) * size_t(m_cell + 1), &offset, sizeof offset);
    ++m_cell;
    // The type id and the kind take 5 bytes: an int cell at offset 16 takes 5 + 8 = 13 bytes, so
    // the next cell starts at 29.
    char *at = grow(sizeof(qint32) + sizeof kind);
    std::memcpy(at, &type, sizeof(qint32));
    std::memcpy(at + sizeof(qint32), &kind, sizeof kind);
}

void PackedRow::Writer::null(QMetaType type)
{
    begin(type.id(), Null);
}

void PackedRow::Writer::whole(QMetaType type, qint64 value)
{
    begin(type.id(), Signed);
    put<qint64>(value);
}

void PackedRow::Writer::wholeUnsigned(QMetaType type, quint64 value)
{
    begin(type.id(), Unsigned);
    put<quint64>(value);
}

void PackedRow::Writer::real(double value)
{
    begin(QMetaType::Double, Real);
    put<double>(value);
}

void PackedRow::Writer::text(QStringView value)
{
    begin(QMetaType::QString, Text);
    put<qint32>(qint32(value.size()));
    append(value.data(), size_t(value.size()) * sizeof(QChar));
}

void PackedRow::Writer::utf8(const char *bytes, qsizetype size)
{
    // Plain ASCII (most of a store's texts) is widened in place; anything
    // else is decoded as QString::fromUtf8 does.
    const size_t cell = m_size;
    begin(QMetaType::QString, Text);
    put<qint32>(qint32(size));
    char *out = grow(size_t(size) * sizeof(char16_t));
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // Every byte is ORed in, so a single byte of 0x80 or above (such as the 0xC3 that starts
        // "é") shows that the text is not plain ASCII.
        high |= byte;
        const char16_t wide = byte;
        std::memcpy(out + i * qsizetype(sizeof wide), &wide, sizeof wide);
    }
    if (high & 0x80) {
        // Rewinds the row to where this cell began and takes the cell back, so that text()
        // rewrites the same offset slot with the decoded text.
        m_size = cell;
        --m_cell;
        text(QString::fromUtf8(bytes, size));
    }
}

void PackedRow::Writer::bytes(const char *bytes, qsizetype size)
{
    begin(QMetaType::QByteArray, Bytes);
    put<qint32>(qint32(size));
    append(bytes, size_t(size));
}

void PackedRow::Writer::date(const QDate &value)
{
    begin(QMetaType::QDate, Date);
    put<qint64>(value.toJulianDay());
}

void PackedRow::Writer::time(const QTime &value)
{
    begin(QMetaType::QTime, Time);
    put<qint32>(value.isValid() ? value.msecsSinceStartOfDay() : -1);
}

void PackedRow::Writer::dateTime(const QDateTime &value)
{
    begin(QMetaType::QDateTime, DateTime);
    put<quint8>(quint8(value.timeSpec()));
    put<qint64>(value.isValid() ? value.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
}

void PackedRow::Writer::value(const QVariant &v)
{
    switch (kindOf(v)) {
    case Null:
        return null(v.metaType());
    case Signed:
        return whole(v.metaType(), v.toLongLong());
    case Unsigned:
        return wholeUnsigned(v.metaType(), v.toULongLong());
    case Real:
        // Written with the variant's own type id, so a float comes back as a float.
        begin(v.typeId(), Real);
        return put<double>(v.toDouble());
    case Text:
        return text(*static_cast<const QString *>(v.constData()));
    case Bytes: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        return bytes(b.constData(), b.size());
    }
    case Date:
        return date(v.toDate());
    case Time:
        return time(v.toTime());
    case DateTime:
        return dateTime(v.toDateTime());
    case Streamed: {
        // Other types go through QDataStream as whole variants, and unpackCell reads them back the
        // same way.
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << v;
        begin(v.typeId(), Streamed);
        put<qint32>(qint32(b.size()));
        return append(b.constData(), size_t(b.size()));
    }
    }
}

PackedRow PackedRow::Writer::row()
{
    // Cells that were not written become nulls of an invalid type, so every offset slot is filled.
    while (m_cell < m_columns)
        null(QMetaType());
    PackedRow packed(QByteArray(m_buffer.data(), qsizetype(m_size)));
    // Only the cells are dropped: the count stays at the front and the capacity is kept for the
    // next row.
    m_size = m_header;
    m_cell = 0;
    return packed;
}

PackedRow::PackedRow(const QVector<QVariant> &values)
{
    Writer writer(int(values.size()));
    for (const QVariant &v : values)
        writer.value(v);
    *this = writer.row();
}

int PackedRow::size() const
{
    // A row built by default has no bytes and reads as zero columns.
    if (m_data.isEmpty())
        return 0;
    qint32 count;
    std::memcpy(&count, m_data.constData(), sizeof count);
    return count;
}

QVariant PackedRow::at(int column) const
{
    // A column out of range gives an invalid QVariant.
    if (column < 0 || column >= size())
        return {};
    qint32 offset;
    std::memcpy(&offset, m_data.constData() + sizeof(qint32) * (column + 1), sizeof offset);
    return unpackCell(m_data.constData() + offset);
}

QVector<QVariant> PackedRow::unpack() const
{
    QVector<QVariant> values(size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = at(i);
    return values;
}

void PackedRow::set(int column, const QVariant &value)
{
    // Every cell is unpacked and packed again; a column out of range leaves the row unchanged.
    QVector<QVariant> values = unpack();
    if (column >= 0 && column < values.size()) {
        values[column] = value;
        *this = PackedRow(values);
    }
}

} // namespace data

#include "platform/data/PackedRow.h"
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>
#include <cstring>
#include <limits>

namespace data {

namespace {

// Layout: [count] [offset of each cell] cells; a cell is [type id][kind][payload].
enum Kind : quint8 { Null, Signed, Unsigned, Real, Text, Bytes, Date, Time, DateTime, Streamed };

// Writes a row's bytes, or only counts them: a row is counted first and then
// written into one allocation of its exact size.
class RowWriter
{
public:
    explicit RowWriter(char *out = nullptr) : m_out(out) {}
    template <class T>
    void put(const T &v)
    {
        append(&v, sizeof v);
    }
    // bytes null: n zero bytes.
    void append(const void *bytes, qsizetype n)
    {
        if (m_out && n > 0) {
            if (bytes)
                std::memcpy(m_out + m_size, bytes, size_t(n));
            else
                std::memset(m_out + m_size, 0, size_t(n));
        }
        m_size += n;
    }
    void putAt(qsizetype at, qint32 v)
    {
        if (m_out)
            std::memcpy(m_out + at, &v, sizeof v);
    }
    qsizetype size() const { return m_size; }

private:
    char *m_out;
    qsizetype m_size = 0;
};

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

void packCell(RowWriter &out, const QVariant &v)
{
    out.put<qint32>(v.typeId());
    const Kind kind = kindOf(v);
    out.put<quint8>(kind);
    switch (kind) {
    case Null:
        break;
    case Signed:
        out.put<qint64>(v.toLongLong());
        break;
    case Unsigned:
        out.put<quint64>(v.toULongLong());
        break;
    case Real:
        out.put<double>(v.toDouble());
        break;
    case Text: {
        const QString s = v.toString();
        out.put<qint32>(qint32(s.size()));
        out.append(s.constData(), s.size() * qsizetype(sizeof(QChar)));
        break;
    }
    case Bytes: {
        const QByteArray b = v.toByteArray();
        out.put<qint32>(qint32(b.size()));
        out.append(b.constData(), b.size());
        break;
    }
    case Date:
        out.put<qint64>(v.toDate().toJulianDay());
        break;
    case Time: {
        const QTime t = v.toTime();
        out.put<qint32>(t.isValid() ? t.msecsSinceStartOfDay() : -1);
        break;
    }
    case DateTime: {
        const QDateTime dt = v.toDateTime();
        out.put<quint8>(quint8(dt.timeSpec()));
        out.put<qint64>(dt.isValid() ? dt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
        break;
    }
    case Streamed: {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << v;
        out.put<qint32>(qint32(b.size()));
        out.append(b.constData(), b.size());
        break;
    }
    }
}

QVariant unpackCell(const char *p)
{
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
        return type.id() == QMetaType::Float ? QVariant(float(d)) : QVariant(d);
    }
    case Text: {
        const qint32 n = get<qint32>(p);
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
        return ms < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
    }
    case DateTime: {
        const Qt::TimeSpec spec = Qt::TimeSpec(get<quint8>(p));
        const qint64 ms = get<qint64>(p);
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

PackedRow::PackedRow(const QVector<QVariant> &values)
{
    const qint32 count = qint32(values.size());
    auto write = [&values, count](RowWriter &out) {
        out.put<qint32>(count);
        const qsizetype table = out.size();
        out.append(nullptr, qsizetype(sizeof(qint32)) * count);
        for (qint32 i = 0; i < count; ++i) {
            out.putAt(table + qsizetype(sizeof(qint32)) * i, qint32(out.size()));
            packCell(out, values.at(i));
        }
    };
    RowWriter counting;
    write(counting);
    m_data = QByteArray(counting.size(), Qt::Uninitialized);
    RowWriter out(m_data.data());
    write(out);
}

int PackedRow::size() const
{
    if (m_data.isEmpty())
        return 0;
    qint32 count;
    std::memcpy(&count, m_data.constData(), sizeof count);
    return count;
}

QVariant PackedRow::at(int column) const
{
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
    QVector<QVariant> values = unpack();
    if (column >= 0 && column < values.size()) {
        values[column] = value;
        *this = PackedRow(values);
    }
}

} // namespace data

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

template <class T>
void put(QByteArray &out, const T &v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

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

void packCell(QByteArray &out, const QVariant &v)
{
    put<qint32>(out, v.typeId());
    const Kind kind = kindOf(v);
    put<quint8>(out, kind);
    switch (kind) {
    case Null:
        break;
    case Signed:
        put<qint64>(out, v.toLongLong());
        break;
    case Unsigned:
        put<quint64>(out, v.toULongLong());
        break;
    case Real:
        put<double>(out, v.toDouble());
        break;
    case Text: {
        const QString s = v.toString();
        put<qint32>(out, qint32(s.size()));
        out.append(reinterpret_cast<const char *>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
        break;
    }
    case Bytes: {
        const QByteArray b = v.toByteArray();
        put<qint32>(out, qint32(b.size()));
        out.append(b);
        break;
    }
    case Date:
        put<qint64>(out, v.toDate().toJulianDay());
        break;
    case Time: {
        const QTime t = v.toTime();
        put<qint32>(out, t.isValid() ? t.msecsSinceStartOfDay() : -1);
        break;
    }
    case DateTime: {
        const QDateTime dt = v.toDateTime();
        put<quint8>(out, quint8(dt.timeSpec()));
        put<qint64>(out, dt.isValid() ? dt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
        break;
    }
    case Streamed: {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << v;
        put<qint32>(out, qint32(b.size()));
        out.append(b);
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
    m_data.reserve(sizeof(qint32) * (count + 1) + count * 16);
    put<qint32>(m_data, count);
    m_data.append(QByteArray(qsizetype(sizeof(qint32)) * count, '\0'));
    for (qint32 i = 0; i < count; ++i) {
        const qint32 offset = qint32(m_data.size());
        std::memcpy(m_data.data() + sizeof(qint32) * (i + 1), &offset, sizeof offset);
        packCell(m_data, values.at(i));
    }
    m_data.squeeze();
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

/*
 * Turns values into display text with a decimal comma, points for thousands and dd/MM/yyyy dates.
 * Numbers are rounded by roundDecimal on the decimal text of a double at 15 significant digits,
 * half up on those digits, so 9.995, held as 9.99499…, still rounds to 10.00. formatFloat applies
 * a mask of #, 0, comma and point to that result; formatDateTime maps a mask to Qt's letters;
 * formatValue chooses among them by the value's type.
 */
#include "platform/ui/Format.h"
#include <cmath>

namespace ui {

namespace {

// A rounded number split into parts, its sign kept apart so the digits are unsigned.
struct Decimal
{
    QString integer;  // at least "0"
    QString fraction; // exactly the requested decimals
    bool negative = false;
};

// Increments a string of decimal digits by one unit in its last place.
void incrementDigits(QString &digits)
{
    // Carries from the right: "199" becomes "200", and "99" runs off the front to become "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
    }
    digits.prepend(QLatin1Char('1'));
}

Decimal roundDecimal(double value, int decimals)
{
    Decimal d;
    // NaN and infinities come out as zero with the requested decimals.
    if (!std::isfinite(value)) {
        d.integer = QStringLiteral("0");
        d.fraction = QString(decimals, QLatin1Char('0'));
        return d;
    }
    // For 1234.567 the digits are "123456700000000" and the exponent 3, so point is 4.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    const int point = exponent + 1; // digits before the decimal point
    QString integer, fraction;
    // 0.00123 has point -2, so two zeros go before its digits in the fraction.
    if (point <= 0) {
        integer = QStringLiteral("0");
        fraction = QString(-point, QLatin1Char('0')) + digits;
    } else if (point >= digits.size()) {
        integer = digits + QString(point - digits.size(), QLatin1Char('0'));
    } else {
        integer = digits.left(point);
        fraction = digits.mid(point);
    }
    // Half up on the first dropped digit: 1234.567 at 2 decimals keeps "56", sees 7 and turns
    // "123456" into "123457", giving 1234.57; carrying through both parts lets 9.995 become 10.00.
    if (fraction.size() > decimals) {
        const bool up = fraction.at(decimals) >= QLatin1Char('5');
        fraction.truncate(decimals);
        if (up) {
            QString all = integer + fraction;
            incrementDigits(all);
            integer = all.left(all.size() - decimals);
            fraction = all.right(decimals);
        }
    }
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    bool zero = integer == QLatin1String("0");
    for (const QChar c : std::as_const(fraction))
        zero = zero && c == QLatin1Char('0');
    d.integer = integer;
    d.fraction = fraction;
    // A value that rounds to zero loses its sign: -0.004 at 2 decimals is 0.00.
    d.negative = value < 0 && !zero;
    return d;
}

bool isPatternChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

QString fixedDecimal(double value, int decimals)
{
    const Decimal d = roundDecimal(value, decimals);
    QString s = d.integer;
    // A point and no grouping; no decimals means no point.
    if (decimals > 0)
        s += QLatin1Char('.') + d.fraction;
    return d.negative ? QLatin1Char('-') + s : s;
}

QString formatFloat(const QString &mask, double value)
{
    const QString section = mask.section(QLatin1Char(';'), 0, 0);
    qsizetype first = -1, last = -1;
    // A point or comma counts only once the digits have started, or a comma just before them, so
    // the point in a prefix such as "Nr. " stays in the prefix.
    for (qsizetype i = 0; i < section.size(); ++i) {
        // A comma before the digits (",##0.00") asks for thousands separators too.
        const bool leadingComma = section.at(i) == QLatin1Char(',') && i + 1 < section.size()
                                  && (section.at(i + 1) == QLatin1Char('#') || section.at(i + 1) == QLatin1Char('0'));
        if (isPatternChar(section.at(i)) && (section.at(i) == QLatin1Char('#') || section.at(i) == QLatin1Char('0')
                                             || leadingComma || first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section with no digit placeholders is returned as literal text.
    if (first < 0)
        return section;
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString core = section.mid(first, last - first + 1);

    const bool thousands = core.contains(QLatin1Char(','));
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    QString intPattern = point >= 0 ? core.left(point) : core;
    intPattern.remove(QLatin1Char(','));
    const QString fracPattern = point >= 0 ? core.mid(point + 1).remove(QLatin1Char(',')) : QString();
    // For "#,##0.00": grouping on, one forced integer digit, two decimals, both forced.
    const int minInt = int(intPattern.count(QLatin1Char('0')));
    const int decimals = int(fracPattern.size());
    int minFrac = 0;
    while (minFrac < fracPattern.size() && fracPattern.at(minFrac) == QLatin1Char('0'))
        ++minFrac;

    const Decimal d = roundDecimal(value, decimals);
    QString fraction = d.fraction;
    // Zeros past the forced ones are dropped: "0.##" shows 1.5 as "1,5".
    while (fraction.size() > minFrac && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString integer = d.integer;
    // With no 0 in the integer part a zero integer is left out, so "#.##" shows 0.5 as ",5".
    if (integer == QLatin1String("0") && minInt == 0)
        integer.clear();
    while (integer.size() < minInt)
        integer.prepend(QLatin1Char('0'));
    if (thousands) {
        // Points go every three digits from the right: 1234567 becomes "1.234.567".
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char('.'));
    }
    QString number = integer;
    if (!fraction.isEmpty())
        number += QLatin1Char(',') + fraction;
    // The minus goes before the prefix; only the mask's first ';' section is used.
    return (d.negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString formatDateTime(const QString &mask, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    // Delphi writes minutes as "nn"; Qt wants "mm" for minutes and "MM" for months.
    QString qt;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        // Every m is a month and n the minute; h becomes 24-hour H, and upper-case Y, D and S are
        // lowered.
        if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            qt += QLatin1Char('M');
        else if (c == QLatin1Char('n') || c == QLatin1Char('N'))
            qt += QLatin1Char('m');
        else if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            qt += QLatin1Char('H');
        else if (c == QLatin1Char('Y'))
            qt += QLatin1Char('y');
        else if (c == QLatin1Char('D'))
            qt += QLatin1Char('d');
        else if (c == QLatin1Char('S'))
            qt += QLatin1Char('s');
        else
            qt += c;
    }
    return value.toString(qt);
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool isNumericType(int typeId)
{
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString formatValue(const QVariant &value, const QString &mask)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Numbers with a mask go through formatFloat; without one, floating values keep 15 significant
    // digits with a comma and integers print plainly.
    if (isNumericType(value.typeId())) {
        if (!mask.isEmpty())
            return formatFloat(mask, value.toDouble());
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            QString s = QString::number(value.toDouble(), 'g', 15);
            return s.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return value.toString();
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return mask.isEmpty() ? formatDate(value.toDate()) : formatDateTime(mask, value.toDate().startOfDay());
    case QMetaType::QDateTime:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mask, value.toDateTime());
    case QMetaType::QTime:
        return mask.isEmpty() ? value.toTime().toString(QStringLiteral("HH:mm:ss"))
                              : formatDateTime(mask, QDateTime(QDate(2000, 1, 1), value.toTime()));
    default:
        return value.toString();
    }
}

QString plainText(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Unlike formatValue, the decimal point is kept.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace ui

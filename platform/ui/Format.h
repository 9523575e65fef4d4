#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// Number and date formatting of the desktop platform, with Brazilian
// separators (thousands ".", decimals ",").
namespace ui {

// Delphi-style number mask: "#,##0.00", "#######0.00", "0000", "####0",
// "R$ #,##0.00" (literal prefix and suffix kept). Halves round away from zero
// on the value's 15-significant-digit decimal form.
QString formatFloat(const QString &mask, double value);

// The value rounded to n decimals as fixed formatting prints it, as digits with
// "." for the decimal point (no grouping).
QString fixedDecimal(double value, int decimals);

// "dd/mm/yyyy", "dd/mm/yy", "hh:nn", "hh:nn:ss" and the like; an invalid date gives "".
QString formatDateTime(const QString &mask, const QDateTime &value);
QString formatDate(const QDate &date); // dd/mm/yyyy

// True for the integer and floating-point types (shown right-aligned, masked as numbers).
bool isNumericType(int typeId);

// A value as plain text: numbers in their shortest decimal form ("0", "60",
// "102", "1.5"), anything else as its text; null gives "".
QString plainText(const QVariant &value);

// Formats any field value for display under a mask (numbers, dates, texts).
QString formatValue(const QVariant &value, const QString &mask);

} // namespace ui

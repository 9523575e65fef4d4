/*
 * Validates an inscrição estadual against the rule of the given uf. The public function strips
 * punctuation, accepts "ISENTO", hands São Paulo's text to sp because of its "P" form, and
 * otherwise looks the state up in rules() and passes the digits on. Each rule checks length and
 * prefix, then recomputes its check digits from weightedSum, the weight lists from descending and
 * one of the modulus rules. weightedSum needs enough digits, so each rule tests the length first,
 * and && keeps the sum from running on a short list.
 */
#include "platform/docs/InscricaoEstadual.h"
#include "platform/docs/Cpf.h"
#include <QHash>
#include <QList>
#include <functional>

namespace docs {

namespace {

using Digits = QList<int>;

// The digits of an all-digit text; empty when anything else stands in it.
Digits digitsOf(const QString &text)
{
    Digits digits;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        digits << c.digitValue();
    }
    return digits;
}

int weightedSum(const Digits &digits, const QList<int> &weights, qsizetype from = 0)
{
    int sum = 0;
    // Precondition: digits holds at least from + weights.size() values. Only those are summed, so
    // any digits after them are ignored.
    for (qsizetype i = 0; i < weights.size(); ++i)
        sum += digits.at(from + i) * weights.at(i);
    return sum;
}

// Weights n, n-1, ..., 2.
QList<int> descending(int from)
{
    QList<int> weights;
    // descending(9) gives 9,8,…,2, eight weights for eight digits; a start below 2 gives none.
    for (int w = from; w >= 2; --w)
        weights << w;
    return weights;
}

// The most common check: 11 minus the rest, 0 when the rest is 0 or 1.
int modulus11(int sum)
{
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// 11 minus the rest, 0 when that gives 10 or 11.
int modulus11Tens(int sum)
{
    // Sum 22: 11 − 0 = 11 → 0; sum 23: 10 → 0; sum 30: rest 8 → 3.
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool startsWith(const Digits &d, std::initializer_list<int> prefix)
{
    qsizetype i = 0;
    for (const int p : prefix) {
        // A list shorter than the prefix does not match.
        if (i >= d.size() || d.at(i) != p)
            return false;
        ++i;
    }
    return true;
}

int number(const Digits &d, qsizetype from, qsizetype count)
{
    int n = 0;
    // Reads count digits as a decimal number, e.g. 0,3,0,1 → 301.
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + d.at(i);
    return n;
}

// Nine digits, the last one the check over weights 9..2 by the given rule.
bool nineDigits(const Digits &d, int (*rule)(int))
{
    // The size test comes first, so weightedSum never reads a short list.
    return d.size() == 9 && d.at(8) == rule(weightedSum(d, descending(9)));
}

// Two check digits in a row, each over everything before it.
bool twoDigits(const Digits &d, const QList<int> &first, const QList<int> &second, int (*rule)(int))
{
    // With n weights the checks sit at n and n+1; the second list has one weight more, so it
    // covers the first check.
    const qsizetype n = first.size();
    return d.size() == n + 2 && d.at(n) == rule(weightedSum(d, first)) && d.at(n + 1) == rule(weightedSum(d, second));
}

bool ac(const Digits &d)
{
    // Thirteen digits starting 01: eleven base digits, with checks at 11 and 12.
    return d.size() == 13 && startsWith(d, {0, 1})
        && twoDigits(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, modulus11Tens);
}

bool al(const Digits &d)
{
    if (d.size() != 9 || !startsWith(d, {2, 4}))
        return false;
    // The sum times 10, modulo 11, with 10 taken as 0. Example: sum 100 → 1000 % 11 = 10 → 0.
    const int digit = weightedSum(d, descending(9)) * 10 % 11;
    return d.at(8) == (digit == 10 ? 0 : digit);
}

bool ap(const Digits &d)
{
    if (d.size() != 9 || !startsWith(d, {0, 3}))
        return false;
    const int base = number(d, 0, 8);
    // p and whenEleven depend on the range of the eight-digit base; bases above the second bound
    // keep both at 0.
    int p = 0, whenEleven = 0;
    if (base <= 3017000) {
        p = 5;
    } else if (base <= 3019022) {
        p = 9;
        whenEleven = 1;
    }
    // p is added to the sum before the modulus; a result of 10 is 0, and 11 takes whenEleven.
    int digit = 11 - (p + weightedSum(d, descending(9))) % 11;
    if (digit == 10)
        digit = 0;
    else if (digit == 11)
        digit = whenEleven;
    return d.at(8) == digit;
}

bool am(const Digits &d)
{
    if (d.size() != 9)
        return false;
    const int sum = weightedSum(d, descending(9));
    // Below 11 the digit is 11 minus the sum itself, e.g. sum 7 → 4.
    return d.at(8) == (sum < 11 ? 11 - sum : modulus11(sum));
}

// Bahia: the last digit is computed first, over the base; the one before it
// over the base and the last. Modulus 10 or 11 by the base's first (8
// digits) or second (9 digits) digit.
bool ba(const Digits &d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const qsizetype baseSize = d.size() - 2;
    // Eight digits: a base of six, with its first digit as the selector. Nine digits: a base of
    // seven, with its second digit as the selector. A selector of 6, 7 or 9 chooses modulus 11;
    // any other chooses modulus 10.
    const int selector = d.at(d.size() == 8 ? 0 : 1);
    const bool mod10 = selector != 6 && selector != 7 && selector != 9;
    auto check = [mod10](int sum) {
        if (mod10) {
            const int rest = sum % 10;
            // Rest 0 → 0, rest 3 → 7.
            return rest == 0 ? 0 : 10 - rest;
        }
        return modulus11(sum);
    };
    // With a base of six, weights 7..2 over the base give the last digit; then weights 8..2 over
    // the base plus that digit give the one before.
    const int last = check(weightedSum(d, descending(int(baseSize) + 1)));
    Digits withLast = d.mid(0, baseSize) << last;
    const int before = check(weightedSum(withLast, descending(int(baseSize) + 2)));
    return d.at(baseSize) == before && d.at(baseSize + 1) == last;
}

bool df(const Digits &d)
{
    return d.size() == 13 && startsWith(d, {0, 7})
        && twoDigits(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, modulus11Tens);
}

bool go(const Digits &d)
{
    if (d.size() != 9)
        return false;
    const int prefix = number(d, 0, 2);
    // Only these two-digit prefixes are accepted.
    if (prefix != 10 && prefix != 11 && prefix != 15 && !(prefix >= 20 && prefix <= 29))
        return false;
    const int base = number(d, 0, 8);
    if (base == 11094402) // issued with either check digit
        return d.at(8) == 0 || d.at(8) == 1;
    const int rest = weightedSum(d, descending(9)) % 11;
    int digit = 11 - rest;
    // Rest 1 gives 1 only for bases in this range, and 0 elsewhere.
    if (rest == 0)
        digit = 0;
    else if (rest == 1)
        digit = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return d.at(8) == digit;
}

bool ma(const Digits &d)
{
    return startsWith(d, {1, 2}) && nineDigits(d, modulus11);
}

// Mato Grosso: 11 digits; shorter numbers are the same with zeros on the left.
bool mt(Digits d)
{
    if (d.isEmpty() || d.size() > 11)
        return false;
    // Example: 7 digits get four zeros in front; the check is then the eleventh digit, weighed
    // over the ten before it.
    while (d.size() < 11)
        d.prepend(0);
    return d.at(10) == modulus11(weightedSum(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ms(const Digits &d)
{
    if (d.size() != 9 || !(startsWith(d, {2, 8}) || startsWith(d, {5, 0})))
        return false;
    const int rest = weightedSum(d, descending(9)) % 11;
    const int digit = rest == 0 ? 0 : 11 - rest;
    // Rest 1 gives 10, which is taken as 0.
    return d.at(8) == (digit > 9 ? 0 : digit);
}

// Minas Gerais: municipality (3), number (6), order (2), two checks. The
// first: a 0 after the municipality, weights 1 and 2 alternately, the digits
// of the products summed, up to the next ten.
bool mg(const Digits &d)
{
    if (d.size() != 13)
        return false;
    // The municipality's digits, a 0, then digits 3–10, making twelve values; neither check is
    // included.
    Digits spread = d.mid(0, 3);
    spread << 0;
    spread << d.mid(3, 8);
    int sum = 0;
    for (qsizetype i = 0; i < spread.size(); ++i) {
        const int product = spread.at(i) * (i % 2 == 0 ? 1 : 2);
        // The digits of each product are added: 7 × 2 = 14 counts as 5.
        sum += product / 10 + product % 10;
    }
    // Up to the next ten: sum 23 → 7, sum 30 → 0.
    const int first = (10 - sum % 10) % 10;
    if (d.at(11) != first)
        return false;
    // The second check covers the first twelve digits, the first check among them.
    return d.at(12) == modulus11(weightedSum(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool pa(const Digits &d)
{
    return startsWith(d, {1, 5}) && nineDigits(d, modulus11);
}

bool pb(const Digits &d)
{
    return nineDigits(d, modulus11Tens);
}

bool pr(const Digits &d)
{
    // Ten digits, with checks at 8 and 9.
    return twoDigits(d, {3, 2, 7, 6, 5, 4, 3, 2}, {4, 3, 2, 7, 6, 5, 4, 3, 2}, modulus11);
}

// Pernambuco: e-Fisco (9 digits, two checks) or the older CACEPE (14 digits).
bool pe(const Digits &d)
{
    // Seven base digits; checks at 7 and 8 under weights 8..2 and 9..2.
    if (d.size() == 9)
        return twoDigits(d, descending(8), descending(9), modulus11);
    if (d.size() != 14)
        return false;
    const int digit = 11 - weightedSum(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // Rest 0 gives 11 → 1; rest 1 gives 10 → 0.
    return d.at(13) == (digit > 9 ? digit - 10 : digit);
}

bool pi(const Digits &d)
{
    return nineDigits(d, modulus11Tens);
}

bool rj(const Digits &d)
{
    return d.size() == 8 && d.at(7) == modulus11(weightedSum(d, {2, 7, 6, 5, 4, 3, 2}));
}

bool rn(const Digits &d)
{
    if ((d.size() != 9 && d.size() != 10) || !startsWith(d, {2, 0}))
        return false;
    const qsizetype checkAt = d.size() - 1;
    // The weights start one above the check's place: for 10 digits, weights 10..2 over the first
    // nine.
    const int digit = weightedSum(d, descending(int(checkAt) + 1)) * 10 % 11;
    return d.at(checkAt) == (digit == 10 ? 0 : digit);
}

bool rs(const Digits &d)
{
    return d.size() == 10 && d.at(9) == modulus11Tens(weightedSum(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// Rondônia: 14 digits since 2000; before, 9 (municipality, 5-digit number, check).
bool ro(const Digits &d)
{
    auto check = [](int sum) {
        const int digit = 11 - sum % 11;
        // 10 becomes 0 and 11 becomes 1.
        return digit >= 10 ? digit - 10 : digit;
    };
    if (d.size() == 14)
        return d.at(13) == check(weightedSum(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // from = 3 skips the three municipality digits: weights 6..2 over digits 3–7, with the check
    // at 8.
    return d.size() == 9 && d.at(8) == check(weightedSum(d, {6, 5, 4, 3, 2}, 3));
}

bool rr(const Digits &d)
{
    // Weights 1..8 over the first eight digits, modulus 9 with no subtraction.
    return d.size() == 9 && startsWith(d, {2, 4}) && d.at(8) == weightedSum(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool sc(const Digits &d)
{
    return nineDigits(d, modulus11);
}

bool se(const Digits &d)
{
    return nineDigits(d, modulus11Tens);
}

// São Paulo: 12 digits, checks at the 9th and the 12th; rural producers "P"
// and 12 digits, the check at the 9th.
bool sp(const QString &text)
{
    // A rest of 10 becomes 0; any other rest is the digit itself.
    auto check = [](int sum) { return sum % 11 % 10; };
    const QList<int> firstWeights = {1, 3, 4, 5, 6, 7, 8, 10};
    if (text.startsWith(QLatin1Char('P'))) {
        // The 'P' is dropped, and only the digit at position 8 is checked.
        const Digits d = digitsOf(text.mid(1));
        return d.size() == 12 && d.at(8) == check(weightedSum(d, firstWeights));
    }
    const Digits d = digitsOf(text);
    return d.size() == 12 && d.at(8) == check(weightedSum(d, firstWeights))
        && d.at(11) == check(weightedSum(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// Tocantins: 9 digits; the older 11 carry the company type (01, 02, 03, 99)
// at the third and fourth, outside the check.
bool to(const Digits &d)
{
    Digits base = d;
    if (d.size() == 11) {
        const int type = number(d, 2, 2);
        if (type != 1 && type != 2 && type != 3 && type != 99)
            return false;
        // The two type digits are cut out, leaving nine digits for the same check as a nine-digit
        // number.
        base = d.mid(0, 2) << d.mid(4);
    }
    return base.size() == 9 && base.at(8) == modulus11(weightedSum(base, descending(9)));
}

bool ce(const Digits &d)
{
    return nineDigits(d, modulus11Tens);
}

bool es(const Digits &d)
{
    return nineDigits(d, modulus11);
}

const QHash<QString, std::function<bool(const Digits &)>> &rules()
{
    // Built once on the first call. SP has no entry because it is handled on the text before the
    // lookup.
    static const QHash<QString, std::function<bool(const Digits &)>> table = {
        {QStringLiteral("AC"), ac}, {QStringLiteral("AL"), al}, {QStringLiteral("AP"), ap}, {QStringLiteral("AM"), am},
        {QStringLiteral("BA"), ba}, {QStringLiteral("CE"), ce}, {QStringLiteral("DF"), df}, {QStringLiteral("ES"), es},
        {QStringLiteral("GO"), go}, {QStringLiteral("MA"), ma}, {QStringLiteral("MT"), mt}, {QStringLiteral("MS"), ms},
        {QStringLiteral("MG"), mg}, {QStringLiteral("PA"), pa}, {QStringLiteral("PB"), pb}, {QStringLiteral("PR"), pr},
        {QStringLiteral("PE"), pe}, {QStringLiteral("PI"), pi}, {QStringLiteral("RJ"), rj}, {QStringLiteral("RN"), rn},
        {QStringLiteral("RS"), rs}, {QStringLiteral("RO"), ro}, {QStringLiteral("RR"), rr}, {QStringLiteral("SC"), sc},
        {QStringLiteral("SE"), se}, {QStringLiteral("TO"), to}};
    return table;
}

} // namespace

bool isValidInscricaoEstadual(const QString &text, const QString &uf)
{
    const QString ie = withoutPunctuation(text).toUpper();
    if (ie.isEmpty())
        return false;
    // Accepted before the state is read, so for any uf, known or not.
    if (ie == QLatin1String("ISENTO"))
        return true;
    // Only the state is trimmed; a space inside the number makes digitsOf return empty, so the
    // check fails.
    const QString state = uf.trimmed().toUpper();
    if (state == QLatin1String("SP"))
        return sp(ie);
    const auto rule = rules().constFind(state);
    // An unknown state is invalid.
    if (rule == rules().constEnd())
        return false;
    const Digits digits = digitsOf(ie);
    // Any non-digit left after punctuation is removed gives an empty list, and so false.
    return !digits.isEmpty() && (*rule)(digits);
}

} // namespace docs

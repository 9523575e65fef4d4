#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

// An amount of money in whole cents: totals are summed, compared and split in
// cents, never in floating point. A value in reais becomes cents rounded half
// away from zero, as it was typed (2,675 stored as 2.67499999… is 2,68).
class Centavos
{
public:
    constexpr Centavos() = default;
    constexpr explicit Centavos(qint64 centavos) : m_centavos(centavos) {}
    static Centavos deReais(double reais);
    // A null or non-numeric value is zero.
    static Centavos deReais(const QVariant &reais);

    constexpr qint64 valor() const { return m_centavos; }
    double reais() const { return double(m_centavos) / 100.0; }
    // The amount in the store's money mask ("1.234,56"; "-0,50").
    QString texto() const;
    // An amount as a user types it: "1.234,56", "1234,56", "1234.56", "R$ 10";
    // nothing for a text that is not an amount or has more than two decimals.
    static std::optional<Centavos> deTexto(const QString &texto);
    // That mask as the grids and boxes take it ("#,##0.00").
    static QString mascara() { return QStringLiteral("#,##0.00"); }

    // Split into n parts rounded to the cent (halves away from zero), the last
    // taking what rounding left; empty for n <= 0.
    QList<Centavos> partes(int n) const;

    constexpr Centavos &operator+=(Centavos outro)
    {
        m_centavos += outro.m_centavos;
        return *this;
    }
    constexpr Centavos &operator-=(Centavos outro)
    {
        m_centavos -= outro.m_centavos;
        return *this;
    }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return Centavos(a.m_centavos + b.m_centavos); }
    friend constexpr Centavos operator-(Centavos a, Centavos b) { return Centavos(a.m_centavos - b.m_centavos); }
    friend constexpr Centavos operator-(Centavos a) { return Centavos(-a.m_centavos); }
    friend constexpr Centavos operator*(Centavos a, qint64 n) { return Centavos(a.m_centavos * n); }
    friend constexpr auto operator<=>(Centavos, Centavos) = default;

private:
    qint64 m_centavos = 0;
};

#include "platform/core/Centavos.h"
#include <QLocale>
#include <cmath>

Centavos Centavos::deReais(double reais)
{
    // Round to tenths of a thousandth of a cent first, so that the binary
    // neighbour of a typed half counts as the half.
    const double milesimos = std::round(reais * 1e6);
    return Centavos(std::llround(milesimos / 1e4));
}

Centavos Centavos::deReais(const QVariant &reais)
{
    bool ok = false;
    const double valor = reais.isNull() ? 0.0 : reais.toDouble(&ok);
    return ok ? deReais(valor) : Centavos();
}

QString Centavos::texto() const
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const qint64 absoluto = m_centavos < 0 ? -m_centavos : m_centavos;
    QString s = brasil.toString(absoluto / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
    return m_centavos < 0 ? QLatin1Char('-') + s : s;
}

std::optional<Centavos> Centavos::deTexto(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t = t.mid(1);
    // A comma is the decimal separator and dots group thousands; without a
    // comma, a single dot before one or two last digits is the decimal point.
    QString inteiro = t, decimais;
    const qsizetype virgula = t.lastIndexOf(QLatin1Char(','));
    const qsizetype ponto = t.lastIndexOf(QLatin1Char('.'));
    if (virgula >= 0) {
        inteiro = t.left(virgula);
        decimais = t.mid(virgula + 1);
    } else if (ponto >= 0 && t.count(QLatin1Char('.')) == 1 && t.size() - ponto - 1 <= 2) {
        inteiro = t.left(ponto);
        decimais = t.mid(ponto + 1);
    }
    inteiro.remove(QLatin1Char('.'));
    if (inteiro.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    if (decimais.size() > 2 || inteiro.size() > 15)
        return std::nullopt;
    for (const QString &parte : {inteiro, decimais})
        for (QChar c : parte)
            if (!c.isDigit())
                return std::nullopt;
    const qint64 centavos = inteiro.toLongLong() * 100 + (decimais + QStringLiteral("00")).left(2).toLongLong();
    return Centavos(negativo ? -centavos : centavos);
}

QList<Centavos> Centavos::partes(int n) const
{
    QList<Centavos> lista;
    if (n <= 0)
        return lista;
    const qint64 sinal = m_centavos < 0 ? -1 : 1;
    const qint64 parte = sinal * ((2 * std::abs(m_centavos) + n) / (2 * n));
    for (int i = 0; i < n - 1; ++i)
        lista << Centavos(parte);
    lista << Centavos(m_centavos - parte * (n - 1));
    return lista;
}

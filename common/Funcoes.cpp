/*
 * Small helpers for padding, rounding, dates and the desktop, most of them handing the work to
 * platform routines.
 */
#include "common/Funcoes.h"
#include "platform/system/Clock.h"
#include "platform/system/IdleTime.h"
#include "platform/system/MemoryTrim.h"
#include "platform/ui/Format.h"

QString StrZero(const QString &text, int width)
{
    // Trims first, then pads, and longer text stays whole: StrZero(" 42 ", 5) is "00042", and
    // StrZero("123456", 3) is "123456".
    QString t = text.trimmed();
    while (t.size() < width)
        t.prepend(QLatin1Char('0'));
    return t;
}

double Arredonda(int decimals, double value)
{
    return ui::fixedDecimal(value, decimals).toDouble();
}

int ArredondaInteiro(double value)
{
    // Rounds through fixed-format text with no decimals, then converts the already whole double to
    // int.
    return int(Arredonda(0, value));
}

QString HoraAtual()
{
    return sys::timeOfDay().toString(QStringLiteral("HH:mm:ss"));
}

QString NomeDiaSemana(const QDate &date)
{
    static const char *const names[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    // QDate numbers Monday 1 through Sunday 7, so % 7 turns Sunday into 0, the index of "Domingo".
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

QString NomeMes(int month)
{
    static const char *const names[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString DataExtenso(int mode, const QDate &date)
{
    // The pieces come from the formatted text: 05/03/2024 gives day "05", month 3 and year "2024",
    // keeping the day's leading zero.
    const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    const QString day = text.mid(0, 2);
    const int month = text.mid(3, 2).toInt();
    const QString year = text.mid(6, 4);
    const QString words = day + QStringLiteral(" de ") + NomeMes(month) + QStringLiteral(" de ") + year;
    if (mode == 1)
        return NomeDiaSemana(date) + QStringLiteral(", ") + words;
    return words;
}

int SegundosOcioso()
{
    return sys::idleSeconds();
}

double ArredondaCentavos(double value)
{
    return ui::fixedDecimal(value, 2).toDouble();
}

void LiberaMemoria()
{
    sys::trimMemory();
}

QDate DataDigitada(const QString &text)
{
    const QString t = text.trimmed();
    QDate date = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        date = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Qt reads two-digit years as 1900-1999, so "05/03/24" parses as 1924 and becomes 2024.
        if (date.isValid() && date.year() < 2000)
            date = date.addYears(100);
    }
    return date;
}


bool DataPreenchida(const QVariant &value)
{
    // A null or non-date value converts to an invalid date and counts as empty.
    const QDate d = value.toDate();
    return d.isValid() && d != QDate(1899, 12, 30);
}

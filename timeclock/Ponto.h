#pragma once
#include "platform/data/Connection.h"
#include <QByteArray>
#include <QDateTime>
#include <QList>

// A mark just taken at the time clock.
struct MarcaPonto
{
    double codigoFuncionario = 0;
    QString nome;
    QDate data;
    QTime hora;
    QByteArray foto;
};

// Clocks in the employee of the typed password at the moment given (date and
// time read once). Refusals are RuleErrors with the time clock's messages; the
// count of the day's marks and the insert are one step per employee, so two
// desktops never store a fifth mark.
MarcaPonto BatePonto(data::Connection &connection, const QString &senhaDigitada, const QDateTime &agora);

// One day of the day sheet: up to four marks and the minutes worked.
struct DiaPonto
{
    QDate data;
    QList<QTime> marcas; // the first four marks of the day; later ones are not placed
    int minutos = 0;
};

// The days of a list of marks (in date and time order): the worked minutes are
// lunch out - arrival, plus leaving - lunch return with four marks.
QList<DiaPonto> DiasDasMarcas(const QList<QPair<QDate, QTime>> &marcas);

// Minutes as the total text "HH:MM:SS" (hours may pass 24); empty for no day.
QString TextoDoTotal(const QList<DiaPonto> &dias);

// Fills the day sheet (`pontocontadortemp`) for the employee and period in
// one transaction under the scratch-table guard; returns the days placed.
// withId: marks of the same date and time ordered by their id too.
QList<DiaPonto> PreencheFolhaDePonto(data::Connection &connection, double codigoFuncionario, const QString &nome, const QDate &inicial,
                                     const QDate &final, bool withId = true);

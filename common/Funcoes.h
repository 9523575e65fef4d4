#pragma once
#include <QDate>
#include <QString>

// Shared routines of the store's windows.

// The text without surrounding blanks, with "0" prepended up to width n.
QString StrZero(const QString &text, int width);
// The value rounded to n decimals the way fixed formatting prints it.
double Arredonda(int decimals, double value);
int ArredondaInteiro(double value);
// Current time of day in the long time format ("hh:nn:ss").
QString HoraAtual();
// Mode 1: "Segunda, 05 de Março de 2024"; any other mode: "05 de Março de 2024".
QString DataExtenso(int mode, const QDate &date);
QString NomeDiaSemana(const QDate &date); // "Domingo" ... "Sábado"
QString NomeMes(int month);               // "Janeiro" ... "Dezembro"
// Seconds since the last keyboard or mouse input on the desktop.
int SegundosOcioso();
// Money rounded to cents: "#######0.00" (halves away from zero) read back.
double ArredondaCentavos(double value);
// Frees memory after a modal window closed.
void LiberaMemoria();

// A date typed as dd/mm/yyyy or dd/mm/yy (years 00-99 are 2000-2099); an
// invalid date (for "31/02/2024" or a text that is not a date).
QDate DataDigitada(const QString &text);

// A date column that holds a date: not NULL, and not the zero date 30/12/1899
// that older programs of the suite write for "no date".
bool DataPreenchida(const QVariant &value);


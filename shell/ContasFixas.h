#pragma once
#include <QDate>

// Recurring payables of the month: one "pagar" row per supplier with a fixed
// monthly amount and a due day, and the month marked in lancapagarfixa. All or
// nothing; a month already marked is left alone. Returns the rows written.
int GeraContasFixas(const QDate &primeiroDiaDoMes);

#pragma once
#include "platform/data/Connection.h"
#include <QDate>

// Recurring payables of the month: one "pagar" row per supplier with a fixed
// monthly amount and a due day. The month is claimed first in lancapagarfixa
// (its date is unique), so two desktops starting together generate it once;
// the claim and the payables commit together or not at all. A month already
// claimed is left alone. Returns the rows written.
int GeraContasFixas(data::Connection &principal, data::Connection &loja, const QDate &primeiroDiaDoMes,
                    const QString &maquina);

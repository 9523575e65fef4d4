#pragma once
#include "platform/data/Connection.h"
#include <QDateTime>

// Clears an open cheque into the cash book: the cheque is marked cleared on
// the day only if it is still open (another desktop may have cleared it
// first: "Opps, Chque já baixado !!!", nothing written), and its credit entry
// is written to `caixa` through the cash-row writer (this desktop's register,
// numCaixa), both in one transaction (joining the caller's).
void BaixaChequeNoCaixa(data::Connection &connection, int contador, const QString &usuario, const QDateTime &agora,
                        const QString &numCaixa = QStringLiteral("001"));

// A sale number as `caixa` keeps it: the integer as text ("806"), empty for none.
QString NumeroDaNota(const QVariant &codigoNota);

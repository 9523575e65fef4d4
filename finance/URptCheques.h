#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>

// The cheque reports of a period, each headed by its title and the period:
// cheques due and still open, or cleared, by date, with a subtotal a day.
report::Printable TRptChequeVenc(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja);
report::Printable TRptChequeBaixado(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja);
report::Printable TRptChequeVencEmpresa(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja);
report::Printable TRptChequeBaixadoEmpresa(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja);

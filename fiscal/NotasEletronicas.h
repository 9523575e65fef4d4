#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>

// Sales covered by an electronic invoice: model 65 (NFC-e) or 55 (NF-e).
struct ModeloNota
{
    int modelo;
    QString nome; // "Nfc-e", "Nf-e"
};

// The invoice sales of the period, in date order, copied into the shared
// invoice list (emptied first). Returns how many.
int ListaNotasDoPeriodo(data::Connection &connection, int modelo, const QDate &inicial, const QDate &final);

// The invoice list as printed, by date of issue.
report::Printable TRptNfce(data::Connection &connection, const ModeloNota &m, const QDate &inicial, const QDate &final, const QString &nomeLoja,
                          const QDateTime &agora);

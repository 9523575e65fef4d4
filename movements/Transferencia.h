#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>
#include <QStringList>

// Closes transfer codigoNota to the receiving store in one transaction: the
// store is required (nothing written without it), the header is marked closed
// with the date and store shown only if still open ("Pedido já Foi Fechada"),
// and each item's quantity leaves this store's stock (it may go below zero).
// Returns "Erro Nº 50, Comunique ao Suporte" per item whose product is gone.
QStringList FechaTransferencia(data::Connection &connection, int codigoNota, const QDate &data, const QVariant &codigoLoja);

// The transfer report over the items of one transfer (the one on screen),
// with the store that receives it and this store. These reports read their
// items a page at a time.
report::Printable TRptTransferencia(data::Connection &connection, int codigoNota, const QString &lojaQueRecebeu, const QString &nomeLoja);
// The same layout over every transfer item of the period, by date and store;
// lojaQueRecebeu is the store of the transfer on screen, if any.
report::Printable TRptTransferencia(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &lojaQueRecebeu,
                                    const QString &nomeLoja);
// The items sent to one store in the period, grouped by date.
report::Printable TRptTransferenciaFornecedor(data::Connection &connection, const QVariant &codigoLoja, const QString &lojaQueRecebeu,
                                              const QDate &inicial, const QDate &final, const QString &nomeLoja);

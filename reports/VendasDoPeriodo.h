#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>
#include <optional>

// The sale items' condition of the store's fiscal filter (FILTRORELATORIOFISCAL):
// "F" items with a consumer invoice, "N" without, "A" all (an empty condition);
// nothing for any other value (the reports then print nothing).
std::optional<QString> FiltroFiscal(const QString &configuracao);

// Every item sold in the period by product, with client and value.
report::Printable TRptProdutoVendidos01(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro,
                                       const QString &nomeLoja);
// Quantity, cost, sale and profit per product sold in the period.
report::Printable TRptLucro(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro,
                           const QString &nomeLoja);
// The items of the period by day with the price sold and the full price.
report::Printable TRptProdutoCheio(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &filtro,
                                  const QString &nomeLoja);

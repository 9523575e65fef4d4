#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include "reports/RelatoriosVendas.h"
#include <optional>

// The store's profitability of a period: every sale item not cancelled copied
// into the shared work table with the price and cost it reports (a "KG" item
// at its full price, a missing cost taken from the product), its group (the
// item's, else the registered one, else 99999 "DIVERSOS") and its margin;
// lines of an unregistered group are left out of the print and named.
struct OpcoesRentabilidade
{
    bool porGrupo = false;   // "Ordem de Grupo" (else "Ordem de Venda ")
    QVariant grupo;          // one group, or none for "GERAL"
    QString nomeGrupo = QStringLiteral("GERAL");
    Periodo periodo;
    bool somenteSemNota = false; // the store reports only sales without a consumer invoice
};

// Copies the period and prints; nothing is printed (the rows are still
// prepared) when the fiscal filter is unknown. The store database receives
// the groups copied and the codes of the lines without a group name.
std::optional<report::Document> RelatorioDeRentabilidade(data::Connection &connection, data::Connection &loja, const OpcoesRentabilidade &o,
                                                         const std::optional<QString> &filtro, const QString &nomeLoja, const QDateTime &agora);

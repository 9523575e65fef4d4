#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include "reports/RelatoriosVendas.h"
#include <memory>
#include <optional>

// The store's profitability of a period: every sale item not cancelled with
// the price and cost it reports (a "KG" item at its full price, a missing cost
// taken from the product), its group (the item's, else the registered one,
// else 99999 "DIVERSOS") and its margin; lines of an unregistered group are
// left out of the print and named. The lines are read straight from the items
// as the preview asks for its pages; the summary comes from one pass.
struct OpcoesRentabilidade
{
    bool porGrupo = false;   // "Ordem de Grupo" (else "Ordem de Venda ")
    QVariant grupo;          // one group, or none for "GERAL"
    QString nomeGrupo = QStringLiteral("GERAL");
    Periodo periodo;
    bool somenteSemNota = false; // the store reports only sales without a consumer invoice
};

// The one pass over the period behind the summary: per group of the lines,
// the sums of the printed ones (parameters DataI, DataF and, for one group, grupo).
QString ResumoDaRentabilidade(const OpcoesRentabilidade &o, const QString &filtro);

// The report (null when the fiscal filter is unknown: nothing is printed).
// The store database receives the groups read and the codes of the lines
// without a group name.
std::shared_ptr<report::PagedDocument> RelatorioDeRentabilidade(data::Connection &connection, data::Connection &loja, const OpcoesRentabilidade &o,
                                                         const std::optional<QString> &filtro, const QString &nomeLoja, const QDateTime &agora);

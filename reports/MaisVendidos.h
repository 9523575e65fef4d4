#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include "reports/RelatoriosVendas.h"

// The thirty products sold in the largest quantity in the period (the fiscal
// filter chooses the items before they are summed).
report::Printable TRptProdutosMaisVendidos(data::Connection &connection, const Periodo &p, const QString &filtro, const QString &nomeLoja);

// The quantity sold of each product month by month: of the products bought
// from one supplier, of one group, of every product or of a chosen list.
enum class TipoMovimentacao { Fornecedor, Grupo, Geral, Produtos };
struct Movimentacao
{
    TipoMovimentacao tipo = TipoMovimentacao::Geral;
    QVariant codigo;        // the supplier or the group
    QString nome;           // its name, for the title
    QVariantList produtos;  // the chosen products' codes
    Periodo periodo;
};

// Fills the shared work tables (one row per item sold, then one per product
// and month); the caller holds them under a scratch lock until it prints.
// Returns the number of items read.
int GeraMovimentacao(data::Connection &connection, const Movimentacao &m);
// The twelve month columns and the total of each product: the work tables'
// rows summed per product into a table of this session's own, from which the
// report is read page by page (the shared tables may be emptied meanwhile).
report::Printable TRptMovimentacaoAnualColunas(data::Connection &connection, const Movimentacao &m, const QString &nomeLoja);
// Both under the work tables' scratch lock (other desktops wait only while the
// tables are filled and summed), leaving them empty.
report::Printable MovimentacaoAnual(data::Connection &connection, const Movimentacao &m, const QString &nomeLoja);

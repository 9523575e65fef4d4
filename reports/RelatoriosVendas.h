#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>
#include <QDateTime>

// Sales reports over the sale items of a period, under the store's fiscal
// filter (a condition on the items, empty for all). Items that the exchange
// or the quote left without their product's group, brand, description or
// cost take the product's own.

// A column of the item's product (alias p), read by the product's code in
// the item (alias, "i" unless told): products may share a code, the first wins.
QString DoProduto(const QString &coluna, const QString &item = QStringLiteral("i"));

struct Periodo
{
    QDate inicial;
    QDate final;
};

// Sales of one product.
report::Printable TRptProdutosVen(data::Connection &connection, const QVariant &produto, const Periodo &p, const QString &filtro,
                                 const QString &nomeLoja);
// Items sold to one client, by day.
report::Printable TRptClienteProduto01(data::Connection &connection, const QVariant &cliente, const QString &nomeCliente, const Periodo &p,
                                      const QString &filtro, const QString &nomeLoja);
// Quantity sold of each product of one brand, least sold first.
report::Printable TRptVendaGrife(data::Connection &connection, const QVariant &grife, const Periodo &p, const QString &filtro,
                                const QString &nomeLoja);
// Sales of the products of one subgroup, by product.
report::Printable TRptVendaSubGrupo(data::Connection &connection, const QVariant &subGrupo, const Periodo &p, const QString &filtro,
                                   const QString &nomeLoja, const QDateTime &agora);

// Sales by client of the products of a group, a brand and a subgroup; a
// choice left empty takes them all.
struct Composicao
{
    QVariant grupo, grife, subGrupo;
    QString nomeGrupo, nomeGrife, nomeSubGrupo;
};
report::Printable TRptVendaComposta(data::Connection &connection, const Composicao &c, const Periodo &p, const QString &filtro,
                                   const QString &nomeLoja);

// The employee's items of the period (:f, :DataI, :DataF) as the report reads them.
QString VendasDoFuncionario(bool somenteSemNota);
// One employee's items of the period (all not cancelled, or only those without
// a consumer invoice), read a page at a time in the report's order, with cost,
// sale and profit, cash sales in green and the others in red.
report::Printable TRptVendaSinteticoFunc(data::Connection &connection, const QVariant &funcionario, const QString &nomeFuncionario,
                                        const Periodo &p, bool somenteSemNota, const QString &filtro, const QString &nomeLoja);

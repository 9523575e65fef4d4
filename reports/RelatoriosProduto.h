#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QTime>

// The product and stock reports. All but the costed stock list and the
// products without a barcode list only products of type "F" or "A".

// The stock choice: with stock, products whose stock is not zero (negative
// included); without, those whose stock is zero or unknown.
report::Printable TRptRelatorioZerado(data::Connection &connection, bool comEstoque, const QString &nomeLoja);
report::Printable TRptProdutoMinimo(data::Connection &connection, const QTime &hora, const QString &nomeLoja);
report::Printable TRptRelatorioZeradoCusto(data::Connection &connection, const QString &nomeLoja);
report::Printable TrptGrupoProd(data::Connection &connection, const QVariant &grupo, const QString &nomeGrupo, const QString &nomeLoja);
report::Printable TrptProdFor(data::Connection &connection, const QVariant &fornecedor, const QString &nomeLoja);
report::Printable TRptGrife(data::Connection &connection, const QVariant &subGrupo, const QString &nomeLoja);
report::Printable TrptProdutoII(data::Connection &connection, const QVariant &fornecedor, const QString &nomeFornecedor,
                               const QString &nomeLoja);
report::Printable TrptProdutoIII(data::Connection &connection, bool comEstoque, const QString &nomeLoja);
report::Printable TrptGeralProduto(data::Connection &connection, const QString &nomeLoja);
report::Printable TRptProdutoSemCodigoBarras(data::Connection &connection, const QString &nomeLoja);

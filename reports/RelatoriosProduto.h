#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QTime>

// The product and stock reports. All but the costed stock list and the
// products without a barcode list only products of type "F" or "A".

// The stock choice: with stock, products whose stock is not zero (negative
// included); without, those whose stock is zero or unknown.
report::Document TRptRelatorioZerado(data::Connection &connection, bool comEstoque, const QString &nomeLoja);
report::Document TRptProdutoMinimo(data::Connection &connection, const QTime &hora, const QString &nomeLoja);
report::Document TRptRelatorioZeradoCusto(data::Connection &connection, const QString &nomeLoja);
report::Document TrptGrupoProd(data::Connection &connection, const QVariant &grupo, const QString &nomeGrupo, const QString &nomeLoja);
report::Document TrptProdFor(data::Connection &connection, const QVariant &fornecedor, const QString &nomeLoja);
report::Document TRptGrife(data::Connection &connection, const QVariant &subGrupo, const QString &nomeLoja);
report::Document TrptProdutoII(data::Connection &connection, const QVariant &fornecedor, const QString &nomeFornecedor,
                               const QString &nomeLoja);
report::Document TrptProdutoIII(data::Connection &connection, bool comEstoque, const QString &nomeLoja);
report::Document TrptGeralProduto(data::Connection &connection, const QString &nomeLoja);
report::Document TRptProdutoSemCodigoBarras(data::Connection &connection, const QString &nomeLoja);

#pragma once
#include "platform/data/Dataset.h"
#include "platform/report/Report.h"
#include <QDialog>

class QRadioButton;
class QTableView;

// The products' tax data under review: the products whose CSOSN requires a
// CEST, or the products whose tax data are complete for fiscal documents.
QString FiltroObrigatorioCest();
QString FiltroCorretosParaEmissao();

// The review list as printed, grouped by the product's group.
report::Printable TRptEstoqueGeralPorGrupoNcm(data::Connection &connection, const QString &sqlDaLista, const QString &titulo,
                                             const QString &nomeLoja);

// "Tela com Campos Geral Padrão para Venda Fiscal": the review list under one
// of the two filters, corrected in place (saved by the product's key) and
// printed.
class TFrmFiscalErrado : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmFiscalErrado(QWidget *parent = nullptr);

    // Saves a pending correction, then reads the list of the filter chosen.
    void releLista();
    void imprime();

protected:
    bool event(QEvent *event) override;
    void done(int result) override;

private:
    data::Dataset qryProduto;
    QRadioButton *rbObrigatorioCest;
    QRadioButton *rbCorretos;
    QTableView *grdProduto;
};

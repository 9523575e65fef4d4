#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QPushButton;
class QTableView;

// "Formulario de Alteração de Preço Geral": every product's prices recomputed
// from its cost; the grid edits a product like any data grid.
class TFrmAlteracaoGeral : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlteracaoGeral(QWidget *parent = nullptr);
    void calcular();

protected:
    void done(int result) override;

private:
    data::Dataset tbProduto;
    QTableView *grdProduto;
    QPushButton *btnCalcular;
};

// "Conversão de Codigo": the legacy products appended to the product register.
class TFrmCorrigir03 : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCorrigir03(QWidget *parent = nullptr);
    void importar();

private:
    QPushButton *btnValue;
};

// "Conversão de Codigo": the feed products copied into the other product table.
class TFrmCorrigirReceber : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCorrigirReceber(QWidget *parent = nullptr);
    void executar();

protected:
    void done(int result) override;

private:
    data::Dataset qryDestino;
    data::Dataset qryOrigem;
    QPushButton *btnExecutar;
};

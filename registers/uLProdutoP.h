#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QPushButton;
class QTableView;
namespace ui {
class SearchBox;
}

// "Localizar Produtos Matriz Centro": the product consultation of the main
// window's F1. It only shows.
class TFrmL_ProdutoP : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmL_ProdutoP(QWidget *parent = nullptr);

    void porCodigo();
    void porDescricao();
    void porReferencia();

protected:
    void showEvent(QShowEvent *event) override;

private:
    data::Dataset qryProduto;
    ui::SearchBox *pesquisa;
    QTableView *grdProduto;
    QPushButton *btnFechar;
};

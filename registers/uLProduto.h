#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTableView;
namespace ui {
class SearchBox;
}

// "Localizar Dados do Produto": the product picker of the quote entry. Every
// product can be found; OK leaves the chosen product current in qryProduto.
class TfrmL_Produto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmL_Produto(QWidget *parent = nullptr);

    data::Dataset qryProduto;
    ui::SearchBox *pesquisa;
    QTableView *grdProduto;
    QPlainTextEdit *memAplicacao;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    void porCodigo();
    void porDescricao();
};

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
// product can be found; OK chooses the current product.
class TfrmL_Produto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmL_Produto(QWidget *parent = nullptr);

    // The code of the product OK chose; null when none was.
    QVariant escolhido() const;

private:
    void porCodigo();
    void porDescricao();

    data::Dataset qryProduto;
    ui::SearchBox *pesquisa;
    QTableView *grdProduto;
    QPlainTextEdit *memAplicacao;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
};

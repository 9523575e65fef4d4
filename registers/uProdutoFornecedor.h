#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
namespace ui {
class SearchBox;
}

// "Cadastro de  Fornecedor Por Produto": which suppliers sell a product, with
// the supplier's own reference and description of it.
class TFrmProdutoFornecedor : public QDialog
{
    Q_OBJECT
public:
    // codigoProduto: the product to start on (null: none).
    explicit TFrmProdutoFornecedor(const QVariant &codigoProduto = {}, QWidget *parent = nullptr);

    void porCodigo();
    void porDescricao();
    void porCodigoBarra();
    void escolheFornecedor();
    void associa();
    void excluiAssociacao();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset qryProduto;
    data::Dataset qryAssociacoes; // of the current product
    data::Dataset qryFornecedor;  // the supplier list
    data::Dataset qryTodas;       // every association
    ui::SearchBox *pesquisa;
    QTableView *grdProduto;
    QTableView *grdAssociacoes;
    QTableView *grdTodas;
    QWidget *pnlFornecedor;
    QLineEdit *edtReferencia;
    QLineEdit *edtDescricao;
    QPushButton *btnAssociar;
    // The searches find active products only; the product the window is opened on is shown whatever it is.
    void pesquisaProdutos(const QString &condicao, const QVariantMap &params, bool somenteAtivos = true);
    void carregaAssociacoes();

    QVariant m_codigoInicial;
    QVariant m_fornecedor;
    QString m_nomeFornecedor;
    QString m_cnpjFornecedor;
    QLabel *m_lblFornecedor;
};

// The supplier picker of the association window.
class TFrmL_ProdutoFornecedor : public QDialog
{
    Q_OBJECT
public:
    TFrmL_ProdutoFornecedor(data::Dataset &fornecedores, QWidget *parent = nullptr);
    void localizar();

private:
    ui::SearchBox *pesquisa;
    QTableView *grdFornecedor;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    data::Dataset &m_fornecedores;
};

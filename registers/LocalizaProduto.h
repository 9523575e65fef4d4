#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// "Localizar Produto": a product search that follows the typing. Each change
// of the box lists, in the chosen column's order, the products whose code
// begins with the text (digits only: anything else beeps and says "Caracter
// Inválido") or whose description or reference begins with it in any case;
// the first of them is current. Products are read from the server a page at
// a time, by the column's index. OK (or a double click) accepts with the
// chosen product current in qryProduto.
class LocalizaProduto : public QDialog
{
    Q_OBJECT
public:
    struct Opcao
    {
        QString caption; // item of "Localizar Por:"
        QString field;   // produto column searched and sorted by
    };
    struct Options
    {
        QString className;
        QList<Opcao> opcoes; // the first searches the product code
        QList<ui::GridColumn> columns;
        QString ordemInicial; // the order the list opens in
    };
    LocalizaProduto(const Options &options, QWidget *parent = nullptr);

    // Selects item i of "Localizar Por:": the list in that order, the box emptied and focused.
    void setOpcao(int i);
    // True when OK chose a product.
    bool escolheu() const;
    // A column of the chosen product.
    QVariant escolhido(const QString &field) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    data::Dataset qryProduto;
    QLineEdit *edtPesquisa;
    QList<QRadioButton *> rbOpcoes;
    QTableView *grdProduto;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    void pesquisa(const QString &texto);
    void lista(const QString &campo, const QString &texto);
    void limpa();

    Options m_options;
    int m_opcao = 0;
    bool m_limpando = false;
};

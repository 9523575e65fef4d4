#pragma once
#include "common/OpcaoRelatorio.h"
#include "platform/data/Dataset.h"
#include "registers/LocalizaProduto.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
namespace ui {
class RegisterToolbars;
}

// The product search of the transfer's items.
class TfrmL_Produto3 : public LocalizaProduto
{
    Q_OBJECT
public:
    explicit TfrmL_Produto3(QWidget *parent = nullptr);
};

// "Formulário de Transferência": the goods this store sends to another store
// of the chain (registered as a supplier); closing takes them out of stock.
class TFrmTransferencia01 : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTransferencia01(QWidget *parent = nullptr);

    void incluir();
    void atualizar();
    void localizaProduto();
    void fechaTransferencia();
    void imprimir();
    void relatorioDoPeriodo();
    void excluiItem();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbTransferencia;
    data::Dataset tbItens;
    ui::RegisterToolbars *barras;
    QPushButton *btnRelatorios;
    QDateEdit *dtpData;
    QLineEdit *edtCodigoLoja;
    QComboBox *cbLoja;
    QTableView *grdItens;
    QCheckBox *chkFechada;
    QLineEdit *edtTotal;
    void abreTabelas();
    void atualizaTotal();
    void mostraSituacao();
    bool fechada() const;
};

// "Por Fornecedor no Período": the items sent to one store in a period.
class TOPTransferenciaFornecedor : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPTransferenciaFornecedor(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbFornecedor;
};

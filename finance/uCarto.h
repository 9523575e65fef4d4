#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
namespace ui {
class RegisterToolbars;
}

// "Cadastro de Cartão": the card receipts, one at a time (no list); an
// existing receipt is changed by typing into it.
class TfrmCarto : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCarto(QWidget *parent = nullptr);

    void incluir();
    void excluir();
    void localizar();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbCartao;
    data::Dataset tbTipoCartao;
    ui::RegisterToolbars *barras;
    QHash<QString, QWidget *> campos;
    QComboBox *cbNomeCartao;
};

// "Localizar Dados do Caixa": finds a receipt of the card register by number,
// issue date or card name. OK keeps the receipt found; Cancel goes back.
class TfrmL_Cartao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmL_Cartao(data::Dataset &cartoes, QWidget *parent = nullptr);

    enum Campo { Numero, DataEmissao, NomeCartao };
    void escolhe(Campo campo);
    void procura();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QButtonGroup *rgLocalizar;
    QLineEdit *edtDados;
    QPushButton *btnProcura;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QTableView *grdCartao;
    data::Dataset &m_cartoes;
    Campo m_campo = Numero;
};

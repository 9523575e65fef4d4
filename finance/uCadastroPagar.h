#pragma once
#include "common/JanelaDoPrograma.h"
#include "finance/ContasPagar.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// TFrmContaPagar: a bill entered (in one payable or in instalments) or an
// open payable changed: supplier, document, dates, amount, expense type and
// management heading, remark.
class TFrmContaPagar : public QDialog
{
    Q_OBJECT
public:
    // conta: the open payable to change; none: a new bill.
    explicit TFrmContaPagar(const ContaPagar *conta, QWidget *parent = nullptr);
    NovaContaPagar dados() const { return m_dados; }

private:
    void confirma();

    bool m_alteracao;
    NovaContaPagar m_dados;
    QComboBox *cboFornecedor;
    QLineEdit *edtDocumento;
    QDateEdit *edtEmissao;
    QDateEdit *edtVencimento;
    QLineEdit *edtValor;
    QSpinBox *edtParcelas;
    QSpinBox *edtDias;
    QComboBox *cboTipo;
    QComboBox *cboGerencial;
    QPlainTextEdit *edtObs;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// TFrmPagamento: the payment of the chosen payables: the date, from the
// register or from a bank account, and for one payable the amount (less than
// owed: a part payment), interest and discount; several are paid whole.
class TFrmPagamento : public QDialog
{
    Q_OBJECT
public:
    TFrmPagamento(const QList<ContaPagar> &contas, QWidget *parent = nullptr);
    PagamentoContas pagamento() const { return m_pagamento; }

private:
    void calcula();
    void confirma();

    QList<ContaPagar> m_contas;
    PagamentoContas m_pagamento;
    QDateEdit *edtData;
    QComboBox *cboOrigem;
    QComboBox *cboConta;
    QLineEdit *edtValor;
    QLineEdit *edtJuros;
    QLineEdit *edtDesconto;
    QLabel *lblTotal;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// TFrmCadastroPagar: "Contas a Pagar", the main window of the payables
// program: the payables by situation (open, overdue in red, paid in green),
// period, supplier and heading; bills entered, changed, deleted, paid and
// payments cancelled; purchase notes brought in; the reports.
class TFrmCadastroPagar : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCadastroPagar(QWidget *parent = nullptr);
    // The program's start: this window, for a user with TSF 1.
    static InicioDoPrograma programa();

private:
    void busca();
    void mostra();
    QList<ContaPagar> escolhidas() const;
    const ContaPagar &umaEscolhida() const;
    void incluir();
    void alterar();
    void excluir();
    void pagar();
    void estornar();
    void notaDeCompra();
    void relatorioAPagar();
    void relatorioPagas(bool porFornecedor);
    QDateTime agora() const;

    QList<ContaPagar> m_contas;
    QComboBox *cboSituacao;
    QCheckBox *chkPeriodo;
    QDateEdit *edtDe;
    QDateEdit *edtAte;
    QComboBox *cboFornecedor;
    QComboBox *cboGerencial;
    QTableWidget *grdContas;
    QLabel *lblResumo;
};

#pragma once
#include "common/JanelaDoPrograma.h"
#include "finance/ContasReceber.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// TFrmRecebimento: the payment of the chosen instalments: the date (interest
// and fine worked out again when it changes), the form of payment, the amount
// paid (less than due: a part payment), the discount (with its right), what
// the client handed and the change.
class TFrmRecebimento : public QDialog
{
    Q_OBJECT
public:
    TFrmRecebimento(const QList<ParcelaReceber> &parcelas, bool podeDescontar, QWidget *parent = nullptr);

    Recebimento recebimento() const { return m_recebimento; }

private:
    void calcula();
    void confirma();

    QList<ParcelaReceber> m_parcelas;
    QList<Encargos> m_encargos;
    Recebimento m_recebimento;
    QDateEdit *edtData;
    QComboBox *cboForma;
    QLabel *lblDevido;
    QLineEdit *edtDesconto;
    QLineEdit *edtValorPago;
    QLineEdit *edtRecebido;
    QLabel *lblTroco;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// TFrmRefinanciamento: the new plan of a client's open instalments: the
// payment condition and the first due date.
class TFrmRefinanciamento : public QDialog
{
    Q_OBJECT
public:
    TFrmRefinanciamento(Centavos total, int quantidade, QWidget *parent = nullptr);
    QVariant condicao() const;
    QDate primeiroVencimento() const;

private:
    QComboBox *cboCondicao;
    QDateEdit *edtVencimento;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// TFrmCadastroReceber: "Contas a Receber", the main window of the receivables
// program: a client's instalments found by name, code, CPF or sale (open,
// overdue in red, paid in green, inactive in blue), paid, payments cancelled,
// refinanced, the payment booklet and the reports.
class TFrmCadastroReceber : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCadastroReceber(QWidget *parent = nullptr);
    // The program's start: this window, for a user with BAI 1.
    static InicioDoPrograma programa();

private:
    void busca();
    void mostra();
    QList<ParcelaReceber> escolhidas() const;
    void receber();
    void estornar();
    void refinanciar();
    void carne();
    void relatorioEmAberto();
    void relatorioRecebidos();
    void extratoDoCliente();
    QDateTime agora() const;

    QList<ParcelaReceber> m_parcelas;
    QComboBox *cboBusca;
    QLineEdit *edtBusca;
    QCheckBox *chkTodas;
    QTableWidget *grdParcelas;
    QLabel *lblResumo;
};

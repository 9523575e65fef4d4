#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// "Qox Sistemas": the sales reports menu and, below it, the quote entry with
// its items, payment condition and closing into receivables.
class TfrmSaida10ParcelaSEntrada : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSaida10ParcelaSEntrada(QWidget *parent = nullptr);

    void localizaCliente();
    void localizaProduto();
    void incluiItem();
    void finalizar();
    void excluir();
    void cancelar();
    // Starts the next quote in the same window (right ORC 2).
    void novoOrcamento();
    // The detail boxes of the chosen condition's application.
    void arrumaDetalhes();
    // Shows the detail boxes of the condition in the list, without moving the focus.
    void mostraDetalhes();
    // The header saved (its number assigned) and the items opened.
    void entraNosItens();
    // Shows the quote of the number (none: the empty header).
    void mostraOrcamento(const QVariant &codigo);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbSaida;
    data::Dataset tbItens;
    data::Dataset qryReceber;
    data::Dataset tbParcela;
    data::Dataset tbFuncionario;
    QPushButton *btnRelatorios;
    QPushButton *btnRelGerencial;
    QHash<QString, QLineEdit *> campos;
    QDateEdit *dtpData;
    QComboBox *cbFuncionario;
    QComboBox *cbParcela;
    QWidget *pnlCheque;
    QWidget *pnlCartao;
    QLineEdit *edtBanco, *edtAgencia, *edtConta, *edtCheque, *edtCpf, *edtCnpj;
    QTableView *grdItens;
    QTableView *grdParcelas;
    QCheckBox *chkFechada;
    QLabel *lblCondicao;
    QLineEdit *edtTotal;
    QPushButton *btnIncluir;
    QPushButton *btnFinalizar;
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;
    QWidget *criaCabecalho();
    QWidget *criaItens();
    void buscaProduto();
    void confereEstoque();
    void atualizaTotal();
    void mostraSituacao();
    bool fechada() const;
    QString aplicacaoEscolhida() const;

    bool m_ajustando = false;
};

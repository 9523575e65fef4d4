#pragma once
#include "platform/data/Dataset.h"
#include "registers/LocalizaProduto.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
namespace ui {
class RegisterToolbars;
}

// The product searches of the exchange's two grids.
class TFrmL_DevolucaoEntrada : public LocalizaProduto
{
    Q_OBJECT
public:
    explicit TFrmL_DevolucaoEntrada(QWidget *parent = nullptr);
};

class TFrmL_DevolucaoSaida : public LocalizaProduto
{
    Q_OBJECT
public:
    explicit TFrmL_DevolucaoSaida(QWidget *parent = nullptr);
};

// "Troca de Produtos": what the client brings back (an entry note, stock back
// in) and what the client takes instead (an exit, stock out), settled by a
// merchandise voucher or a cash entry for the difference.
class TFrmDevolucao : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDevolucao(QWidget *parent = nullptr);

    void incluir();
    void localizaCliente();
    void localizaProdutoEntrada();
    void localizaProdutoSaida();
    void fechaEntrada();
    void calcular();
    void fechaSaida();
    void excluiEntrada();
    void excluiSaida();
    void excluiItem(data::Dataset &itens, bool fechado);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbNota;
    data::Dataset tbItensNota;
    data::Dataset tbSaida;
    data::Dataset tbItensSaida;
    ui::RegisterToolbars *barrasEntrada;
    ui::RegisterToolbars *barrasSaida;
    QLineEdit *edtCliente;
    QDateEdit *dtpData;
    QCheckBox *chkFechada;
    QLabel *lblTotalEntrada;
    QLabel *lblTotalSaida;
    QLabel *lblDiferenca;
    QTableView *grdEntrada;
    QTableView *grdSaida;
    QWidget *pnlSaida;
    QComboBox *cbFuncionario;
    QComboBox *cbEspecie;
    QPushButton *btnCalcular;
    QPushButton *btnFecharTroca;
    QWidget *criaEntrada();
    QWidget *criaSaida();
    QWidget *criaAcerto();
    // The product typed into an item: description and price, and the stock warning.
    void acompanhaDigitacao(data::Dataset &itens, QTableView *grade, bool comCusto);
    void buscaProduto(data::Dataset &itens, bool comCusto);
    void confereEstoque(data::Dataset &itens, QTableView *grade);
    void atualizaTotais();
    void mostraSituacao();
    bool notaFechada() const;
    bool saidaFechada() const;
    void escondeAcerto();
};

#pragma once
#include "common/JanelaDoPrograma.h"
#include "movements/Cancelamento.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// TFrmCancelamento: "Cancelamento de Saida", the main window of the sale
// cancellation program: closed sales found by number, client or date; the
// chosen one's items, receivables and cash rows; the cancellation with its
// reason.
class TFrmCancelamento : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmCancelamento(QWidget *parent = nullptr);
    // The program's start: this window, for a user with UTI 2.
    static InicioDoPrograma programa();

private:
    void busca();
    void mostraVenda();
    int vendaAtual() const;
    void cancela();

    QLineEdit *edtNumero;
    QLineEdit *edtCliente;
    QLineEdit *edtData;
    QTableWidget *grdVendas;
    QTableWidget *grdItens;
    QTableWidget *grdParcelas;
    QTableWidget *grdCaixa;
    QLabel *lblVenda;
};

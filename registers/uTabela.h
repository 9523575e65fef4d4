#pragma once
#include "platform/ui/RegisterWindow.h"

// TFrmTabela: "Cadastro de Aliquotas", the ICMS rate table.
class TFrmTabela : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmTabela(QWidget *parent = nullptr);

    data::Dataset &tbTabela;
    QTableView *grdTabela;
    QLineEdit *edtCodigo;
    QLineEdit *edtValor;
    QLineEdit *edtDescricao;
    ui::NavigatorBar *navegador;
    QAction *actPrimeiro;
    QAction *actAnterior;
    QAction *actProximo;
    QAction *actUltimo;

    void atualizaMovimentar() { updateMoves(); }
};

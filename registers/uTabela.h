#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QAction;
class QLineEdit;
class QMenu;
class QTableView;
namespace ui {
class NavigatorBar;
}

// "Cadastro de Aliquotas": the ICMS rate table.
class TFrmTabela : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTabela(QWidget *parent = nullptr);

    data::Dataset tbTabela;
    QTableView *grdTabela;
    QLineEdit *edtCodigo;
    QLineEdit *edtValor;
    QLineEdit *edtDescricao;
    ui::NavigatorBar *navegador;
    QMenu *mnuArquivo;
    QMenu *mnuMovimentar;
    QAction *actPrimeiro;
    QAction *actAnterior;
    QAction *actProximo;
    QAction *actUltimo;

    // Enables the moves by the current row, as when "&Movimentar" opens.
    void atualizaMovimentar();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};

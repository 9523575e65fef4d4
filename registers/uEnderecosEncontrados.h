#pragma once
#include "common/uPadrao1.h"
#include "registers/BuscaCep.h"

class QPushButton;
class QTableView;

// "Endereços Encontrados": the addresses a postal-code search found, to
// choose one. OK accepts with the chosen row; Cancel rejects.
class TfrmEnderecosEncontrados : public TfrmPadrao1
{
    Q_OBJECT
public:
    explicit TfrmEnderecosEncontrados(const QList<EnderecoCep> &enderecos, QWidget *parent = nullptr);

    int escolhido() const; // the chosen row, -1 for none

private:
    QTableView *grdEnderecos;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
};

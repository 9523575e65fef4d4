#pragma once
#include "platform/ui/RegisterWindow.h"

// TfrmTipoCartao: "Tipos de Cartão", one name per brand or kind of card. An
// existing row is changed by typing into it.
class TfrmTipoCartao : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TfrmTipoCartao(QWidget *parent = nullptr);

private:
    data::Dataset &tbTipoCartao;
    QLineEdit *edtCodigo;
    QLineEdit *edtNome;
};

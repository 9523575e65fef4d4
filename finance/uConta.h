#pragma once
#include "platform/ui/RegisterWindow.h"

class QComboBox;

// "Controle de Conta": the store's bank accounts, optionally with a credit
// card and its card type.
class TFrmConta : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmConta(QWidget *parent = nullptr);

protected:
    void done(int result) override;

private:
    data::Dataset tbTipoCartao;
    QComboBox *cbTipoCartao;
};

// "Conta Corrente": credits and debits of the current account, and its
// statement by period.
class TFrmContaCorrente : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmContaCorrente(QWidget *parent = nullptr);
};

#pragma once
#include "platform/ui/RegisterWindow.h"

class QDateEdit;
class QPushButton;

// "Controle de Cheques": the cheques of table `cheque`. The client window adds
// the client's name, the clearing into the cash book and the cleared rows'
// shade; the company window types the clearing date.
class TFrmCheque : public ui::RegisterWindow
{
    Q_OBJECT
public:
    enum Tipo { Cliente, Empresa };

    void baixaNoCaixa();

protected:
    TFrmCheque(Tipo tipo, QWidget *parent);

private:
    QPushButton *btnBaixa = nullptr;
    QDateEdit *dtpDataBaixa = nullptr;
    Tipo m_tipo;
};

class TFrmChequeCliente : public TFrmCheque
{
    Q_OBJECT
public:
    explicit TFrmChequeCliente(QWidget *parent = nullptr) : TFrmCheque(Cliente, parent) {}
};

class TFrmChequeEmpresa : public TFrmCheque
{
    Q_OBJECT
public:
    explicit TFrmChequeEmpresa(QWidget *parent = nullptr) : TFrmCheque(Empresa, parent) {}
};

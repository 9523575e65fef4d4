#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "QOX Sistemas - Relatorio do Conta Corrente": the current-account statement
// of a period on the text printer.
class TFCaixa_Relatorio2_OP02 : public QDialog
{
    Q_OBJECT
public:
    explicit TFCaixa_Relatorio2_OP02(QWidget *parent = nullptr);

private:
    void imprimir();

    QLineEdit *edtDataInicial;
    QLineEdit *edtDataFinal;
    QCheckBox *chkSaldoAnterior;
    QPushButton *btnImprimir;
    QPushButton *btnVoltar;
};

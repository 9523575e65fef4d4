#pragma once
#include "platform/core/Centavos.h"
#include <QDialog>
#include <QHash>
#include <QList>

class QLineEdit;
class QPushButton;

// TFrmDigiteValores: a few labelled boxes and "&Confirmar"/"&Cancelar", the
// small form of the suite's money operations (a register's fund, a
// withdrawal's amount and reason, the cash counted). Enter moves to the next
// box; on the last one it confirms. A money box takes an amount as typed
// ("1.234,56"); a wrong one is refused with "Valor inválido" and keeps the
// window open.
class TFrmDigiteValores : public QDialog
{
    Q_OBJECT
public:
    struct Campo
    {
        QString nome;    // the box's objectName ("edtValor")
        QString rotulo;  // its caption ("&Valor R$")
        QString inicial; // the text it starts with
        bool dinheiro = false;
        bool somenteLeitura = false;
        int largura = 50; // characters a text box takes
        bool obrigatorio = false;
    };

    TFrmDigiteValores(const QString &objectName, const QString &titulo, const QList<Campo> &campos, QWidget *parent = nullptr);

    QString texto(const QString &nome) const;
    Centavos valor(const QString &nome) const; // of a money box, after confirming

    // Shows the window; false when it was cancelled.
    bool pergunta();

private:
    void confirma();

    QList<Campo> m_campos;
    QHash<QString, QLineEdit *> m_caixas;
    QHash<QString, Centavos> m_valores;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

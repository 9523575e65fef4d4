#pragma once
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

// Sales of one employee in a period ("Relatório de Venda").
report::Document TRptComissaoInd(data::Connection &connection, double codigoFuncionario, const QDate &inicial, const QDate &final,
                                 const QString &nomeLoja);

// Receivables of one employee's sales settled in a period, with the 1 %
// commission of each (rounded to cents; the totals add the printed rows) and
// the cash (condition 11) and credit totals.
report::Document TRptComissaoPro(data::Connection &connection, double codigoFuncionario, const QString &nomeFuncionario,
                                 const QDate &inicial, const QDate &final, const QString &nomeLoja);

// The option dialogs of both reports: the employee (type-ahead over the
// employees by name; none picked is the first), the period, and the button
// that previews the report and closes the dialog.
class OpcaoComissao : public QDialog
{
    Q_OBJECT
public:
    QComboBox *cbFuncionario;
    QDateEdit *dtpDataInicial;
    QDateEdit *dtpDataFinal;
    QPushButton *btnImprimir;
    QPushButton *btnCancelar;

    // The employee the report is about: the one picked, else the first by name.
    double codigoFuncionario() const;
    QString nomeFuncionario() const;

protected:
    OpcaoComissao(const QString &className, const QString &title, const QString &okCaption, QWidget *parent);
    virtual report::Document relatorio() = 0;
    void showEvent(QShowEvent *event) override;
};

class TOpComissaoInd : public OpcaoComissao
{
    Q_OBJECT
public:
    explicit TOpComissaoInd(QWidget *parent = nullptr);

protected:
    report::Document relatorio() override;
};

class TOPComissaoFuncPro : public OpcaoComissao
{
    Q_OBJECT
public:
    explicit TOPComissaoFuncPro(QWidget *parent = nullptr);

protected:
    report::Document relatorio() override;
};

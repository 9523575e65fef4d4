#pragma once
#include "common/OpcaoRelatorio.h"
#include "platform/data/Connection.h"
#include "platform/report/Report.h"
#include <QDate>


// Sales of one employee in a period ("Relatório de Venda").
report::Printable TRptComissaoInd(data::Connection &connection, double codigoFuncionario, const QDate &inicial, const QDate &final,
                                 const QString &nomeLoja);

// Receivables of one employee's sales settled in a period, with the 1 %
// commission of each (rounded to cents; the totals add the printed rows) and
// the cash (condition 11) and credit totals.
report::Printable TRptComissaoPro(data::Connection &connection, double codigoFuncionario, const QString &nomeFuncionario,
                                 const QDate &inicial, const QDate &final, const QString &nomeLoja);

// The option dialogs of both reports: the employee (none picked is the
// first by name) and the period.
class OpcaoComissao : public OpcaoRelatorio
{
    Q_OBJECT
public:

    // The employee the report is about: the one picked, else the first by name.
    double codigoFuncionario() const;
    QString nomeFuncionario() const;

protected:
    OpcaoComissao(const QString &className, const QString &title, const QString &okCaption, QWidget *parent);

private:
    QComboBox *cbFuncionario;
    QPushButton *btnImprimir; // the dialog's OK
};

class TOpComissaoInd : public OpcaoComissao
{
    Q_OBJECT
public:
    explicit TOpComissaoInd(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;
};

class TOPComissaoFuncPro : public OpcaoComissao
{
    Q_OBJECT
public:
    explicit TOPComissaoFuncPro(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;
};

#pragma once
#include "common/OpcaoRelatorio.h"

class QComboBox;
class QRadioButton;

// The option dialogs of the product register's reports.

// "Com Estoque " / "Sem Estoque", neither chosen at first (without stock).
class OpcaoEstoque : public OpcaoRelatorio
{
    Q_OBJECT
public:
    QRadioButton *rbComEstoque;
    QRadioButton *rbSemEstoque;

protected:
    OpcaoEstoque(const QString &className, QWidget *parent);
};

class TOpRelatorioZerado : public OpcaoEstoque
{
    Q_OBJECT
public:
    explicit TOpRelatorioZerado(QWidget *parent = nullptr);

protected:
    report::Document relatorio() override;
};

class TOpRelatorioZerado1 : public OpcaoEstoque
{
    Q_OBJECT
public:
    explicit TOpRelatorioZerado1(QWidget *parent = nullptr);

protected:
    report::Document relatorio() override;
};

class TOPGrupoProd : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPGrupoProd(QWidget *parent = nullptr);
    QComboBox *cbGrupo;

protected:
    report::Document relatorio() override;
};

class TOPFornecedor : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPFornecedor(QWidget *parent = nullptr);
    QComboBox *cbFornecedor;

protected:
    report::Document relatorio() override;
};

class TOPGrife : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPGrife(QWidget *parent = nullptr);
    QComboBox *cbSubGrupo;

protected:
    report::Document relatorio() override;
};

class TOpTabelaPreco : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOpTabelaPreco(QWidget *parent = nullptr);
    QComboBox *cbFornecedor;

protected:
    report::Document relatorio() override;
};

/*
 * Declares the product register's report option dialogs, each an OpcaoRelatorio that overrides
 * relatorio to build its report from its own fields. OpcaoEstoque is an intermediate base: its
 * protected constructor takes the class name from each subclass, and its two radio buttons are
 * read by TOpRelatorioZerado and TOpRelatorioZerado1.
 */
#pragma once
#include "common/OpcaoRelatorio.h"

class QComboBox;
class QRadioButton;

// The option dialogs of the product register's reports.

// "Com Estoque " / "Sem Estoque", neither chosen at first (without stock).
class OpcaoEstoque : public OpcaoRelatorio
{
    Q_OBJECT
protected:
    // Protected, so only subclasses build it; className is forwarded to OpcaoRelatorio together
    // with the fixed stock title.
    OpcaoEstoque(const QString &className, QWidget *parent);

    // Checked means with stock; both subclasses pass its state straight to their report.
    QRadioButton *rbComEstoque;
    QRadioButton *rbSemEstoque;
};

class TOpRelatorioZerado : public OpcaoEstoque
{
    Q_OBJECT
public:
    explicit TOpRelatorioZerado(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;
};

class TOpRelatorioZerado1 : public OpcaoEstoque
{
    Q_OBJECT
public:
    explicit TOpRelatorioZerado1(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;
};

class TOPGrupoProd : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPGrupoProd(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbGrupo;
};

class TOPFornecedor : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPFornecedor(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbFornecedor;
};

class TOPGrife : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPGrife(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbSubGrupo;
};

class TOpTabelaPreco : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOpTabelaPreco(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbFornecedor;
};

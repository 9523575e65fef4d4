#pragma once
#include "common/OpcaoRelatorio.h"

class QComboBox;
class BuscaRegistro;

// The option dialogs of the sales reports (the quote window's report menus).
// Under an unknown fiscal filter of the store OK prints nothing.

class TOPReltProdutoVendido : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPReltProdutoVendido(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    BuscaRegistro *edtProduto;
};

class TOpClienteProduto : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOpClienteProduto(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    BuscaRegistro *edtCliente;
};

class TOpVendaGrife01 : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOpVendaGrife01(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbGrife;
};

class TOPVendaSubGrupo : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPVendaSubGrupo(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbSubGrupo;
};

// Group, brand and subgroup; a list left empty takes them all.
class TOPVendaComposta : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPVendaComposta(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbGrupo;
    QComboBox *cbGrife;
    QComboBox *cbSubGrupo;
};

class TOPVendaSinteticoFuncNovo : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOPVendaSinteticoFuncNovo(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;

private:
    QComboBox *cbFuncionario;
};

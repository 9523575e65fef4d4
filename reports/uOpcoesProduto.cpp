/*
 * Builds the product register's report option dialogs: each constructor adds its choice widgets to
 * the OpcaoRelatorio form, and each relatorio override turns the current choices into one
 * report::Printable built on DM->relatorios() with the store's name. OpcaoEstoque supplies the two
 * stock radio buttons shared by the two zero-stock reports. The other dialogs each hold one list
 * filled from a two-column query, whose code and text are read back through codigo and descricao.
 */
#include "reports/uOpcoesProduto.h"
#include "app/uDM.h"
#include "reports/RelatoriosProduto.h"
#include <QDateEdit>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
// Code in the first column and name in the second, sorted by name; TOPFornecedor and
// TOpTabelaPreco both fill their supplier list from it.
const QString kFornecedores = QStringLiteral("SELECT CodigoFornecedor, Nome FROM fornecedor ORDER BY Nome");
} // namespace

OpcaoEstoque::OpcaoEstoque(const QString &className, QWidget *parent)
    : OpcaoRelatorio(className, QStringLiteral("Opção de Relatorio de Estoque"), parent)
{
    auto *escolha = new QWidget(this);
    auto *h = new QHBoxLayout(escolha);
    // No margins, so the two buttons line up with the form's other fields.
    h->setContentsMargins(0, 0, 0, 0);
    rbComEstoque = new QRadioButton(QStringLiteral("Com Estoque "), escolha);
    rbComEstoque->setObjectName(QStringLiteral("rbComEstoque"));
    rbSemEstoque = new QRadioButton(QStringLiteral("Sem Estoque"), escolha);
    rbSemEstoque->setObjectName(QStringLiteral("rbSemEstoque"));
    // The group, owned by the dialog, makes the two buttons exclusive; no button is checked here,
    // so both start unchecked.
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *rb : {rbComEstoque, rbSemEstoque}) {
        grupo->addButton(rb);
        h->addWidget(rb);
    }
    addLinha(QStringLiteral("Estoque"), escolha);
}

TOpRelatorioZerado::TOpRelatorioZerado(QWidget *parent) : OpcaoEstoque(QStringLiteral("TOpRelatorioZerado"), parent) {}

report::Printable TOpRelatorioZerado::relatorio()
{
    // Only rbComEstoque is read: when neither button is chosen the report is built as for "Sem
    // Estoque".
    return TRptRelatorioZerado(DM->relatorios(), rbComEstoque->isChecked(), DM->nomeLoja());
}

TOpRelatorioZerado1::TOpRelatorioZerado1(QWidget *parent) : OpcaoEstoque(QStringLiteral("TOpRelatorioZerado1"), parent) {}

report::Printable TOpRelatorioZerado1::relatorio()
{
    return TrptProdutoIII(DM->relatorios(), rbComEstoque->isChecked(), DM->nomeLoja());
}

TOPGrupoProd::TOPGrupoProd(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPGrupoProd"), QStringLiteral("Opção de Relatorio de Preço Por Grupo"), parent)
{
    // The query's first column gives the code and the second the text the user sees.
    cbGrupo = addEscolha(QStringLiteral("Descrição do Grupo"), QStringLiteral("cbGrupo"),
                         QStringLiteral("SELECT CodigoGrupo, Descricao FROM grupo ORDER BY Descricao"));
}

report::Printable TOPGrupoProd::relatorio()
{
    // This report takes both the group's code and its description, while TOPFornecedor below
    // passes the code alone.
    return TrptGrupoProd(DM->relatorios(), codigo(cbGrupo), descricao(cbGrupo), DM->nomeLoja());
}

TOPFornecedor::TOPFornecedor(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPFornecedor"), QStringLiteral("Opção de Relatorio de Estoque Por Fornecedor"), parent)
{
    cbFornecedor = addEscolha(QStringLiteral("Nome do Fornecedor"), QStringLiteral("cbFornecedor"), kFornecedores);
}

report::Printable TOPFornecedor::relatorio()
{
    return TrptProdFor(DM->relatorios(), codigo(cbFornecedor), DM->nomeLoja());
}

TOPGrife::TOPGrife(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPGrife"), QStringLiteral("Opção de Relatorio de Estoque Por SubGrupo"), parent)
{
    cbSubGrupo = addEscolha(QStringLiteral("Descrição do SubGrupo"), QStringLiteral("cbSubGrupo"),
                            QStringLiteral("SELECT CodigoSubGrupo, DescricaoSubGrupo FROM subgrupo ORDER BY DescricaoSubGrupo"));
}

report::Printable TOPGrife::relatorio()
{
    return TRptGrife(DM->relatorios(), codigo(cbSubGrupo), DM->nomeLoja());
}

TOpTabelaPreco::TOpTabelaPreco(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOpTabelaPreco"), QStringLiteral("Opção de Tabela de Preço Por Fornecedor"), parent)
{
    cbFornecedor = addEscolha(QStringLiteral("Nome do Fornecedor"), QStringLiteral("cbFornecedor"), kFornecedores);
}

report::Printable TOpTabelaPreco::relatorio()
{
    return TrptProdutoII(DM->relatorios(), codigo(cbFornecedor), descricao(cbFornecedor), DM->nomeLoja());
}

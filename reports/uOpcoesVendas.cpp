/*
 * Builds the sales report option dialogs. Each constructor adds a product or customer search, or
 * one or more lists, and then the period. Each relatorio override first resolves the store's
 * fiscal filter through filtroDaLoja. It then builds one report from the chosen code, the period
 * from dtpDataInicial to dtpDataFinal, the filter and the store name. escolhaOpcional and
 * nomeOpcional let TOPVendaComposta treat a blank list as no choice.
 */
#include "reports/uOpcoesVendas.h"
#include "app/uDM.h"
#include "common/BuscaRegistro.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/Clock.h"
#include "reports/RelatoriosVendas.h"
#include "reports/VendasDoPeriodo.h"
#include <QComboBox>
#include <QDateEdit>

namespace {

// Shared by the brand dialogs; code first and description second, as codigo and descricao read
// them.
const QString kGrifes = QStringLiteral("SELECT CodigoGrife, DescricaoGrife FROM grife ORDER BY DescricaoGrife");
const QString kSubGrupos = QStringLiteral("SELECT CodigoSubGrupo, DescricaoSubGrupo FROM subgrupo ORDER BY DescricaoSubGrupo");

// The store's fiscal filter; an unknown one prints nothing.
QString filtroDaLoja()
{
    // The configured filter text is mapped by FiltroFiscal; an empty optional means a value it
    // does not know.
    const std::optional<QString> filtro = FiltroFiscal(DM->config().local.filtroRelatorioFiscal);
    if (!filtro)
        throw SilentAbort();
    return *filtro;
}

// A list that may be left empty: nothing picked is no choice.
QVariant escolhaOpcional(const QComboBox *lista)
{
    // Blank or whitespace-only text gives a null QVariant rather than the list's code, so a list
    // left empty sends no code at all.
    return lista->currentText().trimmed().isEmpty() ? QVariant() : OpcaoRelatorio::codigo(lista);
}

QString nomeOpcional(const QComboBox *lista)
{
    // Pairs with escolhaOpcional: a blank list gives an empty name instead of a description.
    return lista->currentText().trimmed().isEmpty() ? QString() : OpcaoRelatorio::descricao(lista);
}

} // namespace

TOPReltProdutoVendido::TOPReltProdutoVendido(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPReltProdutoVendido"), QStringLiteral("Opção de Relatorio de Produtos Vendidos no Período"), parent)
{
    edtProduto = addBusca(QStringLiteral("Descrição do Produto"), QStringLiteral("edtProduto"),
                          QStringLiteral("SELECT CodigoProduto, Descricao FROM produto WHERE Descricao LIKE :texto ORDER BY Descricao LIMIT 50"));
    // Adds the start and end date fields, dtpDataInicial and dtpDataFinal, which relatorio reads.
    addPeriodo();
}

report::Printable TOPReltProdutoVendido::relatorio()
{
    // Resolved in its own statement: C++ leaves the order of argument evaluation unspecified, so
    // this makes the fiscal check come before anything in the report call below.
    const QString filtro = filtroDaLoja();
    return TRptProdutosVen(DM->relatorios(), edtProduto->codigo(), {dtpDataInicial->date(), dtpDataFinal->date()}, filtro, DM->nomeLoja());
}

TOpClienteProduto::TOpClienteProduto(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOpClienteProduto"), QStringLiteral("Opção de Relatorio de Produtos Vendidos Por Cliente"), parent)
{
    edtCliente = addBusca(QStringLiteral("Nome do Cliente"), QStringLiteral("edtCliente"),
                          QStringLiteral("SELECT Codigocliente, Nome FROM cliente WHERE Nome LIKE :texto ORDER BY Nome LIMIT 50"));
    addPeriodo();
}

report::Printable TOpClienteProduto::relatorio()
{
    const QString filtro = filtroDaLoja();
    // Passes both the customer's code and the name shown in the search.
    return TRptClienteProduto01(DM->relatorios(), edtCliente->codigo(), edtCliente->descricao(), {dtpDataInicial->date(), dtpDataFinal->date()},
                                filtro, DM->nomeLoja());
}

TOpVendaGrife01::TOpVendaGrife01(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOpVendaGrife01"), QStringLiteral("Opção de Relatorio de Produtos Vendidos Por Grife"), parent)
{
    cbGrife = addEscolha(QStringLiteral("Descrição da Grife"), QStringLiteral("cbGrife"), kGrifes);
    addPeriodo();
    ficaAbertaAposImprimir();
}

report::Printable TOpVendaGrife01::relatorio()
{
    const QString filtro = filtroDaLoja();
    return TRptVendaGrife(DM->relatorios(), codigo(cbGrife), {dtpDataInicial->date(), dtpDataFinal->date()}, filtro, DM->nomeLoja());
}

TOPVendaSubGrupo::TOPVendaSubGrupo(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPVendaSubGrupo"), QStringLiteral("Opção de Relatorio de Venda Por SubGrupo"), parent)
{
    cbSubGrupo = addEscolha(QStringLiteral("Descrição do SubGrupo"), QStringLiteral("cbSubGrupo"), kSubGrupos);
    addPeriodo();
    ficaAbertaAposImprimir();
}

report::Printable TOPVendaSubGrupo::relatorio()
{
    const QString filtro = filtroDaLoja();
    // The only report here that also receives the current time from sys::now.
    return TRptVendaSubGrupo(DM->relatorios(), codigo(cbSubGrupo), {dtpDataInicial->date(), dtpDataFinal->date()}, filtro, DM->nomeLoja(),
                             sys::now());
}

TOPVendaComposta::TOPVendaComposta(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPVendaComposta"), QStringLiteral("Opção de Relatorio de Venda Composta"), parent)
{
    cbGrupo = addEscolha(QStringLiteral("Grupo"), QStringLiteral("cbGrupo"), QStringLiteral("SELECT CodigoGrupo, Descricao FROM grupo ORDER BY Descricao"));
    cbGrife = addEscolha(QStringLiteral("Grife"), QStringLiteral("cbGrife"), kGrifes);
    cbSubGrupo = addEscolha(QStringLiteral("SubGrupo"), QStringLiteral("cbSubGrupo"), kSubGrupos);
    addPeriodo();
    ficaAbertaAposImprimir();
}

report::Printable TOPVendaComposta::relatorio()
{
    const QString filtro = filtroDaLoja();
    // Three codes then three names, each in the order group, brand, subgroup; for example,
    // choosing only a brand gives null codes for group and subgroup, the brand's code, and empty
    // names for group and subgroup.
    const Composicao c{escolhaOpcional(cbGrupo),  escolhaOpcional(cbGrife),  escolhaOpcional(cbSubGrupo),
                       nomeOpcional(cbGrupo), nomeOpcional(cbGrife), nomeOpcional(cbSubGrupo)};
    return TRptVendaComposta(DM->relatorios(), c, {dtpDataInicial->date(), dtpDataFinal->date()}, filtro, DM->nomeLoja());
}

TOPVendaSinteticoFuncNovo::TOPVendaSinteticoFuncNovo(QWidget *parent)
    : OpcaoRelatorio(QStringLiteral("TOPVendaSinteticoFuncNovo"), QStringLiteral("Opção de Relatorio de Rentabilidade por Funcionário"), parent)
{
    cbFuncionario = addEscolha(QStringLiteral("Nome do Funcionário"), QStringLiteral("cbFuncionario"),
                               QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario ORDER BY NomeFuncionario"));
    addPeriodo();
    ficaAbertaAposImprimir();
}

report::Printable TOPVendaSinteticoFuncNovo::relatorio()
{
    const QString filtro = filtroDaLoja();
    // Held until the return, so it covers the building of the report.
    const Trabalhando trabalhando(*this); // while the first page is read
    return TRptVendaSinteticoFunc(DM->relatorios(), codigo(cbFuncionario), descricao(cbFuncionario),
                                  {dtpDataInicial->date(), dtpDataFinal->date()},
                                  DM->config().local.relatoriosComVendasFiscais == QLatin1String("N"), filtro, DM->nomeLoja());
}

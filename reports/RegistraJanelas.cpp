/*
 * Registers a launcher for each report window under its class name, and each launcher starts its
 * report in one of three ways. Sales reports of a period first read the store's fiscal filter,
 * then open the shared period window and build the report with the dates chosen. Reports without
 * options are built at once, shown in the preview, and followed by LiberaMemoria. The rest open
 * their own option dialogs, parented to the active window. Connection and store name come from DM
 * each time a report is built.
 */
#include "reports/RegistraJanelas.h"
#include "common/Janelas.h"
#include "reports/Comissoes.h"
#include "reports/RelatoriosProduto.h"
#include "reports/uOpcoesProduto.h"
#include "reports/uOpcoesVendas.h"
#include "reports/uMaisVendidos.h"
#include "reports/uRentabilidade.h"
#include "reports/VendasDoPeriodo.h"
#include "app/uDM.h"
#include "common/RelatorioPeriodo.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include <QApplication>

namespace {

// A sales report of the period chosen in the shared period window, under the
// store's fiscal filter; with an unknown filter nothing is printed.
using RelatorioDeVendas = report::Printable (*)(data::Connection &, const QDate &, const QDate &, const QString &, const QString &);
void vendasDoPeriodo(RelatorioDeVendas relatorio)
{
    // FiltroFiscal gives no value for a setting it does not know. The launcher then returns
    // without opening any window or printing anything.
    const std::optional<QString> filtro = FiltroFiscal(DM->config().local.filtroRelatorioFiscal);
    if (!filtro)
        return;
    // The filter is worked out once, before the period window opens, and captured by value. The
    // connection and store name are read from DM only when the dates are confirmed.
    RelatorioDoPeriodo([relatorio, filtro](const QDate &inicial, const QDate &final) {
        return relatorio(DM->relatorios(), inicial, final, *filtro, DM->nomeLoja());
    });
}

// A report that needs no option: straight to the preview.
void semOpcoes(const std::function<report::Printable()> &monta)
{
    // Builds the report and shows it; LiberaMemoria runs after report::preview returns.
    report::preview(monta());
    LiberaMemoria();
}

} // namespace

void RegistraJanelasRelatorios()
{
    janelas::registerWindow(QStringLiteral("TRptProdutoVendidos01"), [] { vendasDoPeriodo(TRptProdutoVendidos01); });
    janelas::registerWindow(QStringLiteral("TRptLucro"), [] { vendasDoPeriodo(TRptLucro); });
    janelas::registerWindow(QStringLiteral("TRptProdutoCheio"), [] { vendasDoPeriodo(TRptProdutoCheio); });
    // The time of day is read when the report is built and printed in its page header as "Hora".
    janelas::registerWindow(QStringLiteral("TRptProdutoMinimo"),
                            [] { semOpcoes([] { return TRptProdutoMinimo(DM->relatorios(), sys::timeOfDay(), DM->nomeLoja()); }); });
    janelas::registerWindow(QStringLiteral("TRptRelatorioZeradoCusto"),
                            [] { semOpcoes([] { return TRptRelatorioZeradoCusto(DM->relatorios(), DM->nomeLoja()); }); });
    janelas::registerWindow(QStringLiteral("TrptGeralProduto"), [] { semOpcoes([] { return TrptGeralProduto(DM->relatorios(), DM->nomeLoja()); }); });
    janelas::registerWindow(QStringLiteral("TRptProdutoSemCodigoBarras"),
                            [] { semOpcoes([] { return TRptProdutoSemCodigoBarras(DM->relatorios(), DM->nomeLoja()); }); });
    // Each dialog gets whichever window is active at the time as its parent;
    // QApplication::activeWindow() is null when none is.
    janelas::registerWindow(QStringLiteral("TOpRelatorioZerado"), [] { AbreModal<TOpRelatorioZerado>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpRelatorioZerado1"), [] { AbreModal<TOpRelatorioZerado1>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPGrupoProd"), [] { AbreModal<TOPGrupoProd>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPFornecedor"), [] { AbreModal<TOPFornecedor>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPGrife"), [] { AbreModal<TOPGrife>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpTabelaPreco"), [] { AbreModal<TOpTabelaPreco>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPReltProdutoVendido"), [] { AbreModal<TOPReltProdutoVendido>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpClienteProduto"), [] { AbreModal<TOpClienteProduto>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpVendaGrife01"), [] { AbreModal<TOpVendaGrife01>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPVendaSubGrupo"), [] { AbreModal<TOPVendaSubGrupo>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPVendaComposta"), [] { AbreModal<TOPVendaComposta>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPVendaSinteticoFuncNovo"),
                            [] { AbreModal<TOPVendaSinteticoFuncNovo>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpProdutosMaisVendidos"), [] { AbreModal<TOpProdutosMaisVendidos>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmMovimentacaoProdutosMaisVendidos"),
                            [] { AbreModal<TFrmMovimentacaoProdutosMaisVendidos>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPVendaRentabilidadeGeral"),
                            [] { AbreModal<TOPVendaRentabilidadeGeral>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpComissaoInd"), [] { AbreModal<TOpComissaoInd>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPComissaoFuncPro"), [] { AbreModal<TOPComissaoFuncPro>(QApplication::activeWindow()); });
}

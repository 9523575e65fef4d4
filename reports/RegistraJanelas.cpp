#include "reports/RegistraJanelas.h"
#include "common/Janelas.h"
#include "reports/Comissoes.h"
#include "reports/VendasDoPeriodo.h"
#include "app/uDM.h"
#include "common/RelatorioPeriodo.h"
#include <QApplication>

namespace {

// A sales report of the period chosen in the shared period window, under the
// store's fiscal filter; with an unknown filter nothing is printed.
using RelatorioDeVendas = report::Document (*)(data::Connection &, const QDate &, const QDate &, const QString &, const QString &);
void vendasDoPeriodo(RelatorioDeVendas relatorio)
{
    const std::optional<QString> filtro = FiltroFiscal(DM->config().local.filtroRelatorioFiscal);
    if (!filtro)
        return;
    RelatorioDoPeriodo([relatorio, filtro](const QDate &inicial, const QDate &final) {
        return relatorio(DM->MyConnection1, inicial, final, *filtro, DM->nomeLoja());
    });
}

} // namespace

void RegistraJanelasRelatorios()
{
    janelas::registerWindow(QStringLiteral("TRptProdutoVendidos01"), [] { vendasDoPeriodo(TRptProdutoVendidos01); });
    janelas::registerWindow(QStringLiteral("TRptLucro"), [] { vendasDoPeriodo(TRptLucro); });
    janelas::registerWindow(QStringLiteral("TRptProdutoCheio"), [] { vendasDoPeriodo(TRptProdutoCheio); });
    janelas::registerWindow(QStringLiteral("TOpComissaoInd"), [] { AbreModal<TOpComissaoInd>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPComissaoFuncPro"), [] { AbreModal<TOPComissaoFuncPro>(QApplication::activeWindow()); });
}

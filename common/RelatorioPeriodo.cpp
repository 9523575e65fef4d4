/*
 * Runs period reports through the shared period window and formats a period for report titles.
 */
#include "common/RelatorioPeriodo.h"
#include "common/Funcoes.h"
#include "common/uGeral.h"
#include "platform/report/Preview.h"
#include "platform/ui/Format.h"

void RelatorioDoPeriodo(const std::function<report::Printable(const QDate &, const QDate &)> &monta)
{
    QDate inicial, final;
    if (!frmGeral->choosePeriod(inicial, final))
        return;
    // monta is called only after a period is chosen, and its report goes to the preview.
    report::preview(monta(inicial, final));
    LiberaMemoria();
}

QString TextoDoPeriodo(const QDate &inicial, const QDate &final)
{
    return ui::formatDate(inicial) + QStringLiteral(" à ") + ui::formatDate(final);
}


#include "finance/RegistraJanelas.h"
#include "common/Janelas.h"
#include "finance/UCaixaRelatorio2OP02.h"
#include "finance/URptCaixaNovo.h"
#include "platform/ui/MessageService.h"
#include <QApplication>

void RegistraJanelasFinanceiro()
{
    janelas::registerWindow(QStringLiteral("TRptCaixaNovo"), [] { TRptCaixaNovo::imprime(); });
    janelas::registerWindow(QStringLiteral("TFCaixa_Relatorio2_OP02"), [] {
        TFCaixa_Relatorio2_OP02 dialog(QApplication::activeWindow());
        ui::messages().execModal(dialog);
    });
}

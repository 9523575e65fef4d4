/*
 * Registers the finance windows under their class names, so they open by name on demand. Each
 * lambda builds its window only when it is invoked. The cash report goes straight to its preview.
 * The statement dialog runs modally through the message service, and every other window opens
 * modally through `AbreModal`, parented to the active window.
 */
#include "finance/RegistraJanelas.h"
#include "common/Janelas.h"
#include "finance/UCaixaRelatorio2OP02.h"
#include "finance/uCarto.h"
#include "finance/uFechamentoCaixa.h"
#include "finance/uCheque.h"
#include "finance/uConta.h"
#include "finance/uParcelas.h"
#include "finance/uTipoCartao.h"
#include "finance/URptCaixaNovo.h"
#include "platform/ui/MessageService.h"
#include <QApplication>

void RegistraJanelasFinanceiro()
{
    janelas::registerWindow(QStringLiteral("TRptCaixaNovo"), [] { TRptCaixaNovo::imprime(); });
    janelas::registerWindow(QStringLiteral("TFCaixa_Relatorio2_OP02"), [] {
        // The dialog lives on the stack. That is enough only because `execModal` blocks until the
        // dialog is closed.
        TFCaixa_Relatorio2_OP02 dialog(QApplication::activeWindow());
        ui::messages().execModal(dialog);
    });
    // With no active window, `QApplication::activeWindow()` returns null and the window opens
    // without a parent.
    janelas::registerWindow(QStringLiteral("TfrmParcelas"), [] { AbreModal<TfrmParcelas>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmTipoCartao"), [] { AbreModal<TfrmTipoCartao>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TfrmCarto"), [] { AbreModal<TfrmCarto>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmChequeCliente"), [] { AbreModal<TFrmChequeCliente>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmChequeEmpresa"), [] { AbreModal<TFrmChequeEmpresa>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmConta"), [] { AbreModal<TFrmConta>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmContaCorrente"), [] { AbreModal<TFrmContaCorrente>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFechamentoCaixa"), [] { AbreModal<TFechamentoCaixa>(QApplication::activeWindow()); });
}

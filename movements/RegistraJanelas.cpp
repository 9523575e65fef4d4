/*
 * Binds each movement window's class name to a lambda that opens that window modally, so other
 * code can open these windows knowing only the name. The window object is created inside the
 * lambda each time it runs, not when it is registered.
 */
#include "movements/RegistraJanelas.h"
#include "common/Janelas.h"
#include "movements/uAtualizacaoPrecos.h"
#include "movements/uDevolucao.h"
#include "movements/uEntradaComNotas.h"
#include "movements/uReimprimir.h"
#include "movements/uSaida10.h"
#include "movements/uTransferencia.h"
#include <QApplication>

// The names are plain strings that must match what callers ask for, so renaming a class does not
// update them. Each lambda reads QApplication::activeWindow() when it runs and uses it as the
// parent. That is null when no application window is active.
void RegistraJanelasMovimentos()
{
    janelas::registerWindow(QStringLiteral("TfrmSaida10ParcelaSEntrada"),
                            [] { AbreModal<TfrmSaida10ParcelaSEntrada>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmEntradaComNotas"), [] { AbreModal<TFrmEntradaComNotas>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmAlteracaoGeral"), [] { AbreModal<TFrmAlteracaoGeral>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmCorrigir03"), [] { AbreModal<TFrmCorrigir03>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmCorrigirReceber"), [] { AbreModal<TFrmCorrigirReceber>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmReimprimir"), [] { AbreModal<TFrmReimprimir>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmDevolucao"), [] { AbreModal<TFrmDevolucao>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmTransferencia01"), [] { AbreModal<TFrmTransferencia01>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPTransferenciaFornecedor"),
                            [] { AbreModal<TOPTransferenciaFornecedor>(QApplication::activeWindow()); });
}

#include "fiscal/RegistraJanelas.h"
#include "common/Janelas.h"
#include "fiscal/uNfce.h"
#include <QApplication>

// Both names open the same dialog and differ only in the model number, 65 or 55, each shown modal
// over the active window.
void RegistraJanelasFiscais()
{
    janelas::registerWindow(QStringLiteral("TFrmNfce"), [] { AbreModal<TFrmNfce>(65, QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmNfe"), [] { AbreModal<TFrmNfce>(55, QApplication::activeWindow()); });
}

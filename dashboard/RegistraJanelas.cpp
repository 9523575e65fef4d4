/*
 * Registers the dashboard window under the class name "TFrmDascbord", which opens it modally.
 */
#include "dashboard/RegistraJanelas.h"
#include "common/Janelas.h"
#include "dashboard/uDascbord.h"
#include <QApplication>

void RegistraJanelasPainel()
{
    janelas::registerWindow(QStringLiteral("TFrmDascbord"), [] { AbreModal<TFrmDascbord>(QApplication::activeWindow()); });
}

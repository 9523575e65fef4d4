/*
 * Registers the three time clock windows under their class names; each one opens as a modal over
 * the currently active window.
 */
#include "timeclock/RegistraJanelas.h"
#include "common/Janelas.h"
#include "timeclock/uPonto.h"
#include <QApplication>

void RegistraJanelasPonto()
{
    janelas::registerWindow(QStringLiteral("TFrmPontootica"), [] { AbreModal<TFrmPontootica>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TFrmAlteracaoPonto"), [] { AbreModal<TFrmAlteracaoPonto>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOpPontoFunc"), [] { AbreModal<TOpPontoFunc>(QApplication::activeWindow()); });
}

#include "reports/RegistraJanelas.h"
#include "common/Janelas.h"
#include "reports/Comissoes.h"
#include <QApplication>

void RegistraJanelasRelatorios()
{
    janelas::registerWindow(QStringLiteral("TOpComissaoInd"), [] { AbreModal<TOpComissaoInd>(QApplication::activeWindow()); });
    janelas::registerWindow(QStringLiteral("TOPComissaoFuncPro"), [] { AbreModal<TOPComissaoFuncPro>(QApplication::activeWindow()); });
}

// Program entry: application, data module, title, the run-long windows, the loop.
#include "app/uDM.h"
#include "common/uGeral.h"
#include "platform/system/IdleTime.h"
#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    sys::installInputWatcher();

    TDM dm;
    DM = &dm;
    dm.create();
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));
    QApplication::setApplicationDisplayName(QStringLiteral("Qox Sistemas"));

    TfrmGeral geral;
    frmGeral = &geral;
    return 0;
}

// Program entry: application, locale and translations, the hub, the loop.
#include "hub/Hub.h"
#include "platform/system/IdleTime.h"
#include "platform/ui/Translations.h"
#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)); // standard dialogs in Portuguese
    sys::installInputWatcher();

    Hub hub;
    if (!hub.start())
        return 0;
    return app.exec();
}

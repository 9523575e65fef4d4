#include "platform/ui/StorableText.h"
#include "platform/ui/Translations.h"
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication (offscreen under ctest).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // as the program runs
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::installStorableTextGuard(); // as the hub installs it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

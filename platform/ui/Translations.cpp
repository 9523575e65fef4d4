/*
 * Finds Qt's qtbase catalogue for the locale in Qt's translations folder and installs it for the
 * whole application.
 */
#include "platform/ui/Translations.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool loadQtTranslations(const QLocale &locale)
{
    // Parented to the application object; deleted at once when the catalogue cannot be loaded.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace ui

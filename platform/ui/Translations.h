#pragma once
#include <QLocale>

namespace ui {

// Loads Qt's own translations for the locale (standard dialogs, context menus,
// buttons of message boxes); returns false when they are not installed.
bool loadQtTranslations(const QLocale &locale);

} // namespace ui

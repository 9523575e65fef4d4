/*
 * Loads Qt's Brazilian Portuguese translations and checks that a file dialog label and a theme
 * button come back translated. It also checks that a request for Arial resolves to Liberation Sans
 * on this system.
 */
#include "platform/ui/Translations.h"
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(TranslationsTest, StandardDialogsSpeakPortugueseAndArialHasItsMetrics)
{
    EXPECT_TRUE(ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").contains(QStringLiteral("nome"), Qt::CaseInsensitive), true)
        << QCoreApplication::translate("QFileDialog", "File &name:").toStdString();
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Save"));
    // Reports ask for Arial: a metric-compatible face answers.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

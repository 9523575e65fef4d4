/*
 * Tests number and date formatting with a comma as the decimal separator and a point between
 * thousands. It also tests reading and rewriting INI text, and choosing the folder a configuration
 * file comes from. The formatting and INI tests feed literal inputs and compare exact strings. The
 * folder test builds three temporary folders and adds the file to them one by one, checking which
 * path wins at each step.
 */
#include "platform/system/IniFile.h"
#include "platform/system/ProgramFolder.h"
#include <QFile>
#include <QTemporaryDir>
#include "platform/ui/Format.h"
#include <gtest/gtest.h>

namespace {

TEST(FormatTest, DelphiMasksWithBrazilianSeparators)
{
    struct Case
    {
        const char *mask;
        double value;
        const char *expected;
    };
    // Cases worth tracing: 999.995 rounds up to 1000,00 and the carry gains a thousands group;
    // 2.675 gives 2,68 though the nearest double lies just below it; -0.001 rounds to zero and
    // loses its sign; "0000" pads 7 to four digits but keeps all of 123456; "#,#0.00" still groups
    // by three.
    const Case cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"#######0.00", 2.345, "2,35"},   // halves away from zero
        {"#######0.00", 2.675, "2,68"},   // on the decimal form, not the binary one
        {"#######0.00", -0.125, "-0,13"},
        {"#######0.00", -0.001, "0,00"},
        {"#######0.00", 168.7424, "168,74"},
        {"0000", 7, "0007"},
        {"0000", 123456, "123456"},
        {"####0", 12.5, "13"},
        {"#,#0.00", 1500, "1.500,00"},
        {"#,###,##0.00", 1234.567, "1.234,57"},
        {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {",##0.00", 649.7, "649,70"},      // a leading comma asks for separators, it is not printed
        {",##0.00", 1234.5, "1.234,50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::formatFloat(QLatin1String(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

TEST(FormatTest, DatesAndFieldValues)
{
    EXPECT_EQ(ui::formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(ui::formatDate(QDate()), QString());
    EXPECT_EQ(ui::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), QDateTime(QDate(2024, 3, 5), QTime(7, 9))),
              QStringLiteral("05/03/2024 07:09"));
    EXPECT_EQ(ui::formatValue(QVariant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(ui::formatValue(QVariant(QDate(2024, 12, 31)), {}), QStringLiteral("31/12/2024"));
    // A null double formats as an empty string, not as 0,00.
    EXPECT_EQ(ui::formatValue(QVariant(QMetaType::fromType<double>()), QStringLiteral("#,##0.00")), QString());
}

TEST(IniFileTest, ReadsLikeTheDesktopPlatform)
{
    // Section and key names match regardless of case ("[local]" is read as LOCAL), and values come
    // back trimmed with their surrounding quotes dropped.
    const sys::IniFile ini = sys::IniFile::fromText(QStringLiteral("[local]\n"
                                                                   "Servidor = 10.0.0.5 \n"
                                                                   "PORTA=abc\n"
                                                                   "TROCO=12,5\n"
                                                                   "; comment=1\n"
                                                                   "[GERAL]\n"
                                                                   "PORTA=\"465\"\n"
                                                                   "EMAIL1=a@b.com,c@d.com\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("LOCAL"), QStringLiteral("SERVIDOR")), QStringLiteral("10.0.0.5"));
    // "abc" is not an integer, so the default 3306 comes back.
    EXPECT_EQ(ini.readInteger(QStringLiteral("LOCAL"), QStringLiteral("PORTA"), 3306), 3306);
    EXPECT_EQ(ini.readString(QStringLiteral("GERAL"), QStringLiteral("PORTA")), QStringLiteral("465"));
    EXPECT_EQ(ini.readString(QStringLiteral("GERAL"), QStringLiteral("EMAIL1")), QStringLiteral("a@b.com,c@d.com"));
    EXPECT_EQ(ini.readString(QStringLiteral("GERAL"), QStringLiteral("MISSING"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("LOCAL"), QStringLiteral("comment")));
}

TEST(IniFileTest, WritingKeepsTheOtherLines)
{
    sys::IniFile ini = sys::IniFile::fromText(QStringLiteral("[LOCAL]\n; the store's own server\nSERVIDOR=old\nBANCO=x\n\n"
                                                             "[GERAL]\nEMAIL1=a@b.com"));
    ini.writeString(QStringLiteral("LOCAL"), QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1"));
    ini.writeString(QStringLiteral("LOCAL"), QStringLiteral("PORTA"), QStringLiteral("33061"));
    ini.writeString(QStringLiteral("LOJA"), QStringLiteral("BANCO"), QStringLiteral("store"));
    // An existing key is replaced on its own line, a new key goes after the section's last key and
    // before its blank line, a new section is appended after a blank line, and the text ends with
    // a newline.
    EXPECT_EQ(ini.text(), QStringLiteral("[LOCAL]\n; the store's own server\nSERVIDOR=127.0.0.1\nBANCO=x\nPORTA=33061\n\n"
                                         "[GERAL]\nEMAIL1=a@b.com\n\n[LOJA]\nBANCO=store\n"));
}

// Admin.ini as every program reads it: the first folder that holds one of
// the program's, the user's and the machine's; the program's when none does.
TEST(IniFileTest, TheProgramFolderThenTheUserThenTheMachine)
{
    QTemporaryDir programa, usuario, maquina;
    const QStringList pastas{programa.path(), usuario.path(), maquina.path()};
    // Creates an empty Admin.ini in the folder; the file closes when arquivo leaves scope.
    auto poe = [](const QTemporaryDir &pasta) {
        QFile arquivo(pasta.filePath(QStringLiteral("Admin.ini")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    };
    // The list order, program then user then machine, is the priority firstHolding must honour.
    auto escolhido = [&pastas] { return sys::firstHolding(QStringLiteral("Admin.ini"), pastas); };
    EXPECT_EQ(escolhido(), programa.filePath(QStringLiteral("Admin.ini"))) << "none: the program's, as before";
    // Files are added from lowest to highest priority, so each step checks that a higher-priority
    // file takes over.
    poe(maquina);
    EXPECT_EQ(escolhido(), maquina.filePath(QStringLiteral("Admin.ini")));
    poe(usuario);
    EXPECT_EQ(escolhido(), usuario.filePath(QStringLiteral("Admin.ini")));
    poe(programa);
    EXPECT_EQ(escolhido(), programa.filePath(QStringLiteral("Admin.ini")));

    // A test's own program folder stands alone.
    sys::setProgramFolder(maquina.path());
    // All three folders now hold the file, yet the path in the folder that was set is returned.
    EXPECT_EQ(sys::configFilePath(QStringLiteral("Admin.ini")), maquina.filePath(QStringLiteral("Admin.ini")));
    // Clearing the folder keeps this override from reaching other tests.
    sys::setProgramFolder({});
}

} // namespace

/*
 * Checks ui::unstorableChars, which keeps what Windows-1252 can hold and returns the rest, and the
 * widgets a FieldBinder ties to a Dataset. Typing or pasting into those widgets drops the
 * characters the latin1 table cannot store. Each drop shows one message through the scripted
 * messages, and only the kept text is posted to the database.
 */
#include "platform/data/Dataset.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/StorableText.h"
#include "tests/support/DatabaseSuite.h"
#include "tests/support/ScriptedMessages.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class StorableTextTest : public DatabaseSuite
{
protected:
    // Typed a character at a time, as a keyboard with those letters would.
    static void typeText(QWidget *box, const QString &text)
    {
        // A character outside the basic plane is two UTF-16 units, a high and a low surrogate.
        // Both go in one key event, and the index skips the second, so an emoji is never split.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(box, &press);
            i += length - 1;
        }
    }
};

TEST(StorableText, Windows1252IsWhatTheDatabaseStores)
{
    // Curly quotes, dashes, the euro sign, the trade mark sign and similar punctuation are in
    // Windows-1252 as well as the accented letters, and tabs pass too.
    for (const char *texto : {"ZÉ ÇÃO ñ ß ÿ", "“aspas” ‘simples’ – — … € • ™ Œ œ Š ž Ÿ", "tab\tlinha"})
        EXPECT_TRUE(ui::unstorableChars(QString::fromUtf8(texto)).isEmpty()) << texto;
    // Each unstorable character is listed once, in order of first appearance: the input "中 中 😀"
    // gives "中😀".
    EXPECT_EQ(ui::unstorableChars(QString::fromUtf8("ZÉ TESTE 中 中 😀")), QString::fromUtf8("中😀"));
    // The code point U+0080 itself is refused: Windows-1252 uses that byte for another character.
    EXPECT_EQ(ui::unstorableChars(QString(QChar(0x0080))), QString(QChar(0x0080)));
    EXPECT_EQ(ui::unstorableChars(QString::fromUtf8("→ ✓")), QString::fromUtf8("→✓"));
}

TEST_F(StorableTextTest, TypedAndPastedTextKeepsOnlyWhatTheDatabaseStores)
{
    db->main().execute(QStringLiteral("CREATE TABLE fichas_texto (id INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40), obs TEXT) "
                                      "DEFAULT CHARSET=latin1"));
    data::Dataset fichas(&db->main(), QStringLiteral("fichas"));
    fichas.setTableName(QStringLiteral("fichas_texto"));
    fichas.open();
    // A new row is open for editing, so the bound widgets write into it.
    fichas.append();
    QWidget janela;
    auto *nome = new QLineEdit(&janela);
    auto *obs = new QPlainTextEdit(&janela);
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(nome);
    layout->addWidget(obs);
    auto *binder = new ui::FieldBinder(&fichas, &janela);
    binder->bind(nome, QStringLiteral("nome"));
    binder->bind(obs, QStringLiteral("obs"));
    janela.show();
    // Key events and focus go only to an active window.
    QApplication::setActiveWindow(&janela);
    ScriptedMessages messages;

    nome->setFocus();
    typeText(nome, QString::fromUtf8("ZÉ TESTE 中"));
    // Only 中 is dropped; the space typed before it stays.
    EXPECT_EQ(nome->text(), QString::fromUtf8("ZÉ TESTE "));
    // The message names the dropped character.
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("O banco de dados não guarda o caractere 中: retirado do texto.")});

    messages.shown.clear();
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("ok "));
    QApplication::clipboard()->setText(QString::fromUtf8("“bom” 😀 fim"));
    // The paste goes through the same filter as typing: the emoji is removed and the spaces around
    // it remain, giving two spaces in a row.
    QTest::keyClick(obs, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(obs->toPlainText(), QString::fromUtf8("ok “bom”  fim"));
    // One message for the whole paste.
    EXPECT_EQ(messages.shown.size(), 1);

    fichas.post();
    // The server returns both fields as they were kept on screen, so accents and curly quotes
    // survived latin1.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT CONCAT(nome, '|', obs) FROM fichas_texto")).toString(),
              QString::fromUtf8("ZÉ TESTE |ok “bom”  fim"));
}

} // namespace

/*
 * Tests scramble::apply, which the cases show working in two steps on each byte. The first step is
 * an exclusive-or with every first-key character. The second step uses the user-key byte at that
 * position, cycling through the key, and leaves a byte already equal to that key byte as it is.
 * The tests check the keys' form, the round trip, length kept and that no output byte is zero.
 */
#include "common/Scramble.h"
#include <gtest/gtest.h>
#include <QByteArray>
#include <QList>

namespace {

// Net effect of phase one: one exclusive-or with all first-key characters.
char firstKeyMask()
{
    // Exclusive-or gives the same result in any order, so folding every key character into one
    // byte equals applying them one after another.
    char mask = 0;
    for (const char k : QByteArray(scramble::kFirstKey))
        mask = char(mask ^ k);
    return mask;
}

TEST(ScrambleTest, KeysHaveTheFixedForm)
{
    const QByteArray first(scramble::kFirstKey);
    // Only the layout is checked: five characters with two digits on each side of a slash.
    ASSERT_EQ(first.size(), 5);
    EXPECT_TRUE(std::isdigit(first[0]) && std::isdigit(first[1]) && first[2] == '/' && std::isdigit(first[3])
                && std::isdigit(first[4]));
    ASSERT_EQ(scramble::kUserKey.size(), 1);
    EXPECT_GT(uchar(scramble::kUserKey[0]), 127);
}

TEST(ScrambleTest, RoundTripsAndKeepsLength)
{
    // Empty input and bytes above 127 are included; each case must keep its length and come back
    // after a second apply.
    const QList<QByteArray> texts = {"", "S", "SSNNSSNN", "1234", "GERENTE", QByteArray("\x01\xff\x7f ~", 5)};
    for (const QByteArray &text : texts) {
        const QByteArray scrambled = scramble::apply(text, scramble::kUserKey);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(scramble::apply(scrambled, scramble::kUserKey), text) << text.toHex().constData();
    }
    // An identity function would also pass the round trips, so one input must actually change.
    EXPECT_NE(scramble::apply("1234", scramble::kUserKey), QByteArray("1234"));
}

TEST(ScrambleTest, PhaseTwoLeavesACharacterEqualToTheKeyUnchanged)
{
    const char key = scramble::kUserKey[0];
    // This character becomes the key character after phase one, so phase two keeps it.
    const char equalAfterPhaseOne = char(key ^ firstKeyMask());
    const QByteArray text = QByteArray(1, equalAfterPhaseOne) + "A";
    const QByteArray out = scramble::apply(text, scramble::kUserKey);
    EXPECT_EQ(out[0], key);
    EXPECT_EQ(out[1], char('A' ^ firstKeyMask() ^ key));
    // With a longer key the positions cycle through it.
    const QByteArray twoKey("\xA1\xB2", 2);
    const QByteArray cycled = scramble::apply("AAA", twoKey);
    EXPECT_EQ(cycled[0], char('A' ^ firstKeyMask() ^ '\xA1'));
    EXPECT_EQ(cycled[1], char('A' ^ firstKeyMask() ^ '\xB2'));
    EXPECT_EQ(cycled[2], char('A' ^ firstKeyMask() ^ '\xA1'));
}

TEST(ScrambleTest, NoCharacterBecomesZero)
{
    // Every byte from 1 to 255 is scrambled alone; zero input is left out.
    for (int c = 1; c < 256; ++c) {
        const QByteArray out = scramble::apply(QByteArray(1, char(c)), scramble::kUserKey);
        EXPECT_NE(out[0], '\0') << c;
    }
}

} // namespace

/*
 * Checks that a packed row gives back each stored QVariant with its type and null state intact,
 * including typed nulls and an invalid value. It also checks that copies are independent and that
 * the cell-by-cell writer builds rows equal to ones packed from QVariants.
 */
#include "platform/data/PackedRow.h"
#include <QDateTime>
#include <gtest/gtest.h>

TEST(PackedRowTest, EveryValueComesBackWithItsType)
{
    const QVector<QVariant> values = {
        QVariant(42), QVariant(qint64(-9000000000LL)), QVariant(7u), QVariant(quint64(18000000000000000000ULL)),
        QVariant(1850.35), QVariant(0.1f), QVariant(QStringLiteral("AÇÃO ÓTICA 'X' \\ %")), QVariant(QString()),
        QVariant(QByteArray("\x01\xff\x00z", 4)), QVariant(QDate(2031, 2, 28)), QVariant(QTime(23, 59, 58, 5)),
        QVariant(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5))), QVariant(QMetaType::fromType<double>()),
        QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QDate>()), QVariant(), QVariant(true),
        QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})};
    const data::PackedRow row(values);
    ASSERT_EQ(row.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant back = row.at(i);
        // Comparing the type and isNull separately matters for typed nulls, such as the null
        // double, which must keep their type rather than come back invalid.
        EXPECT_EQ(back.metaType(), values.at(i).metaType()) << i;
        EXPECT_EQ(back.isNull(), values.at(i).isNull()) << i;
        EXPECT_EQ(back, values.at(i)) << i;
    }
    EXPECT_EQ(row.unpack(), values);
    // Reading past the end yields an invalid QVariant.
    EXPECT_FALSE(row.at(values.size()).isValid());

    data::PackedRow edited = row;
    edited.set(6, QStringLiteral("NOVO"));
    EXPECT_EQ(edited.at(6).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(edited.at(5), values.at(5));
    EXPECT_EQ(row.at(6), values.at(6)); // the copy is untouched
}

TEST(PackedRowTest, AWriterPacksTheRowsItsValuesAsQVariantsPackInto)
{
    // Texts come as UTF-8: plain ASCII is widened, anything else decoded as QString::fromUtf8 does.
    const QList<QByteArray> texts = {"ÓCULOS DE SOL", "ARMACAO 52", "", QByteArray("\xc3\x28 bad", 6), QByteArray("\xef\xbb\xbf" "BOM")};
    // One writer of five cells is reused for every text, so row() must leave it ready for the next
    // row's cells.
    data::PackedRow::Writer writer(5);
    for (const QByteArray &text : texts) {
        writer.whole(QMetaType(QMetaType::Short), -7);
        writer.utf8(text.constData(), text.size());
        writer.null(QMetaType(QMetaType::QDate));
        writer.dateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
        // the fifth cell is left unwritten
        const QVector<QVariant> values = {QVariant::fromValue(short(-7)), QString::fromUtf8(text), QVariant(QMetaType::fromType<QDate>()),
                                          QDateTime(QDate(2026, 12, 15), QTime(8, 30)), QVariant()};
        const data::PackedRow row = writer.row();
        // Rows from the writer and from QVariants must compare equal as well as unpack alike, with
        // the unwritten fifth cell reading back as an invalid QVariant.
        EXPECT_EQ(row, data::PackedRow(values)) << text.toHex().constData();
        EXPECT_EQ(row.unpack(), values) << text.toHex().constData();
    }
}

/*
 * Checks TextDocument, a character grid with fixed columns for text printing. Text, numbers in a
 * pattern, centered text and rules are placed at 1-based line and column positions. The grid is
 * read back as padded lines per page, as plain text, or as printer bytes with style and page
 * control codes.
 */
#include "platform/textprint/TextDocument.h"
#include <gtest/gtest.h>

namespace {

using textprint::Style;
using textprint::TextDocument;

TEST(TextDocumentTest, Placements)
{
    // Thirty columns by six lines.
    TextDocument doc(30, 6);
    doc.text(1, 1, QStringLiteral("RECIBO"));
    // The pattern is ten characters wide, so the number fills columns 5 to 14, aligned right.
    // "1.234,50" has eight characters, so it starts at column 7 after six spaces. The separators
    // follow Brazilian use: a point for thousands and a comma for decimals.
    doc.number(2, 5, 1234.5, QStringLiteral("###,##0.00"));       // right-aligned in 10 columns from 5
    // "12.345.678,90" has thirteen characters and still ends at column 14, so it starts at column
    // 2.
    doc.number(3, 5, 12345678.9, QStringLiteral("###,##0.00"));    // longer: extends to the left, keeps every digit
    doc.number(4, 25, -7, QStringLiteral("###,##0.00"));           // past the last column: the line grows
    doc.centered(5, 15, QStringLiteral("CENTRO"));
    // Fourteen characters centered on column 2 would start before column 1, so the text starts at
    // column 1.
    doc.centered(6, 2, QStringLiteral("PERTO DA BORDA"));          // never before column 1
    const QStringList grid = doc.pageLines(0);
    ASSERT_EQ(grid.size(), 6);
    EXPECT_EQ(grid.at(0), QStringLiteral("RECIBO                        "));
    EXPECT_EQ(grid.at(1), QStringLiteral("      1.234,50                "));
    EXPECT_EQ(grid.at(2), QStringLiteral(" 12.345.678,90                "));
    EXPECT_EQ(grid.at(3), QStringLiteral("                             -7,00"));
    EXPECT_EQ(grid.at(4), QStringLiteral("           CENTRO             ")); // columns 12 to 17
    EXPECT_EQ(grid.at(5), QStringLiteral("PERTO DA BORDA                "));
}

TEST(TextDocumentTest, StylesRulesTransliterationAndPages)
{
    // A height of 0 lines means the page has no fixed height; it grows to its last used line.
    TextDocument doc(20, 0);
    doc.setTransliterate(true);
    // In the plain grid, double width spaces the letters out from column 3.
    doc.text(1, 3, QStringLiteral("VALE"), Style::DoubleWidth);
    // With no other arguments, a rule is '=' across the full width.
    doc.rule(2);
    // Four '-' from column 5, so four spaces come first.
    doc.rule(3, QLatin1Char('-'), 5, 4);
    // Transliteration drops the accents: "Atenção Ótica" becomes "Atencao Otica".
    doc.text(4, 1, QStringLiteral("Atenção Ótica"), Style::Italic);
    EXPECT_EQ(doc.pageLines(0), (QStringList{QStringLiteral("  V A L E           "), QString(20, QLatin1Char('=')),
                                             QStringLiteral("    ----            "), QStringLiteral("Atencao Otica       ")}));
    EXPECT_EQ(doc.pageLines(0).size(), 4); // grown to the last line used
    EXPECT_FALSE(doc.pageIsEmpty());
    doc.newPage();
    EXPECT_TRUE(doc.pageIsEmpty());
    doc.text(1, 1, QStringLiteral("FIM"));
    EXPECT_EQ(doc.pageCount(), 2);
    // Plain text trims trailing spaces, ends lines with \n and puts \f between pages.
    EXPECT_EQ(doc.plainText(), QStringLiteral("  V A L E\n====================\n    ----\nAtencao Otica\n\fFIM"));
    const QByteArray raw = doc.printerData();
    EXPECT_TRUE(raw.contains("\x1bW1V\x41L\x45\x1bW0") || raw.contains("\x1bW1VALE\x1bW0"));
    EXPECT_TRUE(raw.contains("\x1b" "4Atencao Otica\x1b" "5"));
    EXPECT_TRUE(raw.contains("\x1bM")); // 12 characters per inch
    // The printer data ends each of the two pages with a form feed, unlike the plain text, which
    // has one between them.
    EXPECT_EQ(raw.count('\f'), 2);
}

} // namespace

/*
 * Checks the string helpers only by their outputs: ReplaceAll through a parameterized table of
 * rows, then token reading and splitting, Cyrillic-to-Latin transliteration and the decimal
 * separator swap, each against fixed expected strings.
 */
#include "common/Str.h"

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// One table row: the text, the part to find, its replacement and the text expected afterwards, all
// as UTF-8 literals.
struct ReplaceCase
{
    const char *text, *find, *replacement, *expected;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase>
{
};

// Each row is read from UTF-8, changed in place by ReplaceAll and compared with the expected text.
TEST_P(ReplaceAllTest, Replaces)
{
    const ReplaceCase &c = GetParam();
    QString text = QString::fromUtf8(c.text);
    ReplaceAll(text, QString::fromUtf8(c.find), QString::fromUtf8(c.replacement));
    EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

// The rows show that a lower-case search also matches its upper-case form but an upper-case search
// never matches lower case, that a replacement equal to the search text changes nothing, and that
// a replacement containing the search text is refused, leaving the text unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceAllTest,
                         ::testing::Values(ReplaceCase{"a/b/c", "/", " ", "a b c"},
                                           ReplaceCase{"12,5", ",", "!_!", "12!_!5"},
                                           ReplaceCase{"AXB", "x", "-", "A-B"}, // upper-case retry
                                           ReplaceCase{"axb", "X", "-", "axb"}, // never lower-cases
                                           ReplaceCase{"ЛР 3/4", "/", " ", "ЛР 3 4"},
                                           ReplaceCase{"abc", "b", "b", "abc"},
                                           // would never end: refused instead of hanging
                                           ReplaceCase{"a.b", ".", "..", "a.b"}));

TEST(StrTest, NextTokenSkipsLeadingDelimiters)
{
    // The dot ends the token, so "--12.5;" gives "12"; a string of delimiters only gives an empty
    // string.
    EXPECT_EQ(NextToken(QStringLiteral("--12.5;")), QStringLiteral("12"));
    EXPECT_EQ(NextToken(QStringLiteral(";;;")), QString());
}

TEST(StrTest, SplitTokensKeepsInnerBlanksOfTokens)
{
    // Commas, semicolons and parentheses split, the blank before "1" is dropped while those around
    // "20" are kept; empty and all-blank input give no tokens.
    EXPECT_EQ(SplitTokens(QStringLiteral(" 1,5; 20 (abc) ")),
              (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral(" 20 "),
                           QStringLiteral("abc")}));
    EXPECT_TRUE(SplitTokens(QString()).isEmpty());
    EXPECT_TRUE(SplitTokens(QStringLiteral("    ")).isEmpty());
}

TEST(StrTest, SplitTokensReadsAtMost255CharactersAfterEachToken)
{
    // The second token starts 300 characters after the first one: it is cut away.
    const QString line = QStringLiteral("a") + QString(300, QLatin1Char(';')) + QStringLiteral("b");
    // With 300 delimiters "b" lies beyond the reach after "a" and is lost; with 200 it is still
    // found.
    EXPECT_EQ(SplitTokens(line), QStringList{QStringLiteral("a")});
    const QString near = QStringLiteral("a") + QString(200, QLatin1Char(';')) + QStringLiteral("b");
    EXPECT_EQ(SplitTokens(near), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(StrTest, RusToLat)
{
    EXPECT_EQ(RusToLat(QStringLiteral("ЩУКА-5.bmp")), QStringLiteral("SCHUKA-5.bmp"));
    EXPECT_EQ(RusToLat(QStringLiteral("подъезд")), QStringLiteral("podezd"));
    EXPECT_EQ(RusToLat(QStringLiteral("Fan 3,15.bmp")), QStringLiteral("Fan 3,15.bmp"));
    // Ь maps to nothing, Ё to "E", Ю to "YU", Ц to "TS" and Х to "KH", the later letters of each
    // group staying lower case as in "YUla".
    EXPECT_EQ(RusToLat(QStringLiteral("ЯРМА Ёж Юла Цех Хор Ь")), QStringLiteral("YARMA Ej YUla TSekh KHor "));
}

TEST(StrTest, DotToComma)
{
    EXPECT_EQ(DotToComma(QStringLiteral("2.5")), QStringLiteral("2,5"));
    EXPECT_EQ(DotToComma(QStringLiteral("2,5")), QStringLiteral("2,5"));
    EXPECT_EQ(DotToComma(QStringLiteral("25")), QStringLiteral("25"));
    // Only the first dot is replaced, as "1.2.3" shows; text with a comma or no dot comes back
    // unchanged.
    EXPECT_EQ(DotToComma(QStringLiteral("1.2.3")), QStringLiteral("1,2.3"));
}

} // namespace

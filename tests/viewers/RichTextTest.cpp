// Reading RTF documents of the data folder into a QTextDocument.
#include "platform/RichText.h"
#include "QtPrinters.h"
#include "TestPaths.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Parses into a throwaway document and returns only its plain text, for tests that care about
// decoding and not about formatting.
QString readRtf(const QByteArray &rtf)
{
    QTextDocument doc;
    ReadRtf(rtf, &doc);
    return doc.toPlainText();
}

// The character format at the first occurrence of `text`.
QTextCharFormat formatAt(QTextDocument &doc, const QString &text)
{
    // The cursor selects the match and ends at its end, so charFormat gives the format of the
    // match's last character; a missing text is reported by name before a format is read.
    QTextCursor c = doc.find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    return c.charFormat();
}

// A document as the office's word processor saves it: cp1251 bytes as \'xx escapes, a Cyrillic
// font, a colour table, formatting groups, a table and a unicode escape with its substitute.
const QByteArray kOfficeDocument =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
    "{\\colortbl ;\\red192\\green0\\blue0;}"
    "{\\*\\generator Msftedit 5.41;}{\\info{\\title \\'c7\\'e0\\'e3\\'ee\\'eb\\'ee\\'e2\\'ee\\'ea}}"
    "\\viewkind4\\uc1\\pard\\qc\\b\\fs32 "
    "\\'c2\\'e5\\'ed\\'f2\\'e8\\'eb\\'ff\\'f2\\'ee\\'f0\\'fb\\b0\\fs24\\par\n"
    "\\pard\\fi567\\sa120 \\'d0\\'e0\\'f1\\'f5\\'ee\\'e4 {\\i \\'e2\\'ee\\'e7\\'e4\\'f3\\'f5\\'e0} "
    "{\\cf1 500} \\'ec3/\\'f7, \\u8804? 20\\'b0C\\line caf\\f1\\'e9\\f0\\par\n"
    "\\trowd\\clcbpat1\\cellx2000\\cellx4000\\pard\\intbl \\'d1\\'e5\\'f0\\'e8\\'ff\\cell \\'c4, "
    "\\'ec\\'ec\\cell\\row\n"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl \\'d2\\'cd\\cell 250\\cell\\row\n"
    "\\pard \\'ca\\'ee\\'ed\\'e5\\'f6\\par}";

} // namespace

// The plain-text checks come first because the format checks below go through formatAt and would
// fail confusingly if the words were not there at all.
TEST(RichText, OfficeDocumentKeepsCyrillicTextAndFormatting)
{
    QTextDocument doc;
    ReadRtf(kOfficeDocument, &doc);
    const QString text = doc.toPlainText();

    // The heading's \par ends the first block, so the text starts with the bold title and a
    // newline.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Вентиляторы\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Расход воздуха 500 м3/ч, ≤ 20°C")));
    EXPECT_TRUE(text.contains(QStringLiteral("café"))) << "a Western font reads its bytes in cp1252";
    EXPECT_TRUE(text.contains(QStringLiteral("Конец")));
    // The title inside \info and the generator group are not body text; both groups must be
    // skipped.
    EXPECT_FALSE(text.contains(QStringLiteral("Заголовок"))) << "document information is not text";
    EXPECT_FALSE(text.contains(QStringLiteral("Msftedit")));
    EXPECT_FALSE(text.contains(QLatin1Char('?'))) << "the substitute of \\u8804 is dropped";

    // The first block is the heading, ended by the first \par.
    const QTextBlock heading = doc.begin();
    EXPECT_EQ(heading.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(formatAt(doc, QStringLiteral("Вентиляторы")).fontWeight(), QFont::Bold);
    // \fs counts half-points, so \fs32 gives 16 points.
    EXPECT_DOUBLE_EQ(formatAt(doc, QStringLiteral("Вентиляторы")).fontPointSize(), 16.0);
    EXPECT_EQ(formatAt(doc, QStringLiteral("Расход")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(doc, QStringLiteral("воздуха")).fontItalic());
    // " 500" starts with the blank after the italic group, but formatAt reads its last '0', inside
    // the colour group that follows and outside the italic one.
    EXPECT_FALSE(formatAt(doc, QStringLiteral(" 500")).fontItalic()) << "a group's formatting ends with it";
    EXPECT_EQ(formatAt(doc, QStringLiteral("500")).foreground().color(), QColor(192, 0, 0));
    // No \f is given for the body, so \deff0 makes font 0 the default for it.
    EXPECT_EQ(formatAt(doc, QStringLiteral("Расход")).fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_TRUE(heading.next().text().contains(QChar::LineSeparator)) << "\\line breaks inside the paragraph";
    // \fi is in twips; at 1440 twips per inch and 96 pixels per inch a pixel is 15 twips, so
    // \fi567 gives 567 / 15 ≈ 37.8.
    EXPECT_NEAR(heading.next().blockFormat().textIndent(), 567 / 15.0, 0.01);
}

// Each \trowd ... \row pair is one row; the two rows share the cell boundaries 2000 and 4000 and
// must join into one 2 x 2 table.
TEST(RichText, TableRowsBecomeOneTable)
{
    QTextDocument doc;
    ReadRtf(kOfficeDocument, &doc);
    QTextTable *table = nullptr;
    // Keeps the first child frame that is a table; later frames do not replace it.
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Selects from the cell's first to its last position, so the text comes without the cell end
    // mark.
    auto cellText = [&](int r, int c) {
        QTextTableCell cell = table->cellAt(r, c);
        QTextCursor cur = cell.firstCursorPosition();
        cur.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return cur.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("Серия"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("Д, мм"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("ТН"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("250"));
    // \clcbpat1 indexes the colour table, whose entry 0 is the empty entry before the first ';',
    // so 1 is (192, 0, 0); the second cell has no shading and must have no brush.
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(192, 0, 0)) << "cell shading";
    EXPECT_EQ(table->cellAt(0, 1).format().background().style(), Qt::NoBrush);
    // The paragraph after the table is outside it.
    EXPECT_TRUE(doc.toPlainText().endsWith(QStringLiteral("Конец")));
}

TEST(RichText, ParagraphPropertiesApplyToTheParagraphTheyEnd)
{
    QTextDocument doc;
    // \qr comes after "first" but before its \par, so it still aligns that paragraph; \pard then
    // resets the second to the default left alignment.
    ReadRtf("{\\rtf1 first\\qr\\par\\pard second\\par}", &doc);
    EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(doc.begin().next().blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RichText, EscapedBracesAndUnicodeWithLongerSubstitute)
{
    EXPECT_EQ(readRtf("{\\rtf1 a\\{b\\}c\\\\d}"), QStringLiteral("a{b}c\\d"));
    EXPECT_EQ(readRtf("{\\rtf1\\uc2 x\\u1046\\'3f\\'3fy}"), QStringLiteral("xЖy"));
    EXPECT_EQ(readRtf("{\\rtf1\\uc0 x\\u-3913 y}"), QString(QStringLiteral("x")) + QChar(0xF0B7) + "y");
}

// Broken files are shown as far as they go: never a crash, never a hang.
struct GarbageCase
{
    // Names the case in test output; each value must be unique and a valid test name.
    const char *name;
    QByteArray bytes;
    // An empty string means the case only checks that reading ends without a crash or a hang.
    QString mustContain;
};

class RichTextGarbage : public testing::TestWithParam<GarbageCase>
{
};

TEST_P(RichTextGarbage, ReadsWhatItCanWithoutCrashing)
{
    const QString text = readRtf(GetParam().bytes);
    if (!GetParam().mustContain.isEmpty()) {
        EXPECT_TRUE(text.contains(GetParam().mustContain)) << text.toStdString();
    }
}

// The last argument names each case by its name field instead of its index, so a failure points to
// the kind of broken input.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextGarbage,
    testing::Values(
        GarbageCase{"UnclosedGroups", "{\\rtf1\\ansicpg1251 {\\b \\'c4\\'e0 {{{", QStringLiteral("Да")},
        GarbageCase{"ExtraClosingBraces", "}}}{\\rtf1 text}}}} more}", QStringLiteral("text")},
        GarbageCase{"TruncatedEscapeAtEnd", "{\\rtf1 abc\\'", QStringLiteral("abc")},
        GarbageCase{"EscapeWithOneDigit", "{\\rtf1 abc\\'4", QStringLiteral("abc")},
        GarbageCase{"EscapeWithBadDigits", "{\\rtf1 abc\\'zz def}", QStringLiteral("def")},
        GarbageCase{"LoneBackslash", "{\\rtf1 abc\\", QStringLiteral("abc")},
        GarbageCase{"UnicodeWithoutNumber", "{\\rtf1 a\\u b\\u-}", QString()},
        GarbageCase{"HugeParameter", "{\\rtf1 \\fs99999999999999999999 \\u99999999999 x\\uc99999999 y}",
                    QString()},
        GarbageCase{"BinaryRunsPastEnd", "{\\rtf1 a\\bin999999 b}", QStringLiteral("a")},
        GarbageCase{"DeepNesting", QByteArray(100000, '{') + "deep" + QByteArray(100000, '}'),
                    QStringLiteral("deep")},
        GarbageCase{"CellsWithoutRow", "{\\rtf1 \\intbl a\\cell b\\cell", QStringLiteral("b")},
        GarbageCase{"RowWithoutCells", "{\\rtf1 \\trowd\\row\\row text\\par}", QStringLiteral("text")},
        GarbageCase{"ColourIndexOutOfTable", "{\\rtf1{\\colortbl;}\\cf77\\cb-3 coloured}",
                    QStringLiteral("coloured")},
        GarbageCase{"FontTableWithoutSemicolon", "{\\rtf1{\\fonttbl{\\f0 Arial}}\\f0\\f-5 x}",
                    QStringLiteral("x")},
        GarbageCase{"VeryLongControlWord", "{\\rtf1 \\" + QByteArray(5000, 'a') + "1 text}",
                    QStringLiteral("text")},
        GarbageCase{"NulAndHighBytes", QByteArray("{\\rtf1 a\0b\xff\xfe}", 12), QString()}),
    [](const testing::TestParamInfo<GarbageCase> &info) { return std::string(info.param.name); });

TEST(RichText, LoadingFilesOfEitherKind)
{
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("previous"));
    // A missing file returns false and must leave the document as it was.
    EXPECT_FALSE(LoadRichTextFile(dir.filePath(QStringLiteral("missing.rtf")), &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("previous")) << "a failed load keeps the content";

    // A plain Windows-1251 text (the help file) is shown as text.
    QFile plain(dir.filePath(QStringLiteral("help.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The help file is written as cp1251 bytes with a CR LF line end; the load below must show it
    // as one newline.
    plain.write(toCp1251(QStringLiteral("Подбор вентиляторов\r\nОкно подбора")));
    plain.close();
    ASSERT_TRUE(LoadRichTextFile(plain.fileName(), &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Подбор вентиляторов\nОкно подбора"));

    QFile rtf(dir.filePath(QStringLiteral("doc.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write(kOfficeDocument);
    rtf.close();
    // The same document object is reused, so this load replaces the help text loaded before it.
    ASSERT_TRUE(LoadRichTextFile(rtf.fileName(), &doc));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Вентиляторы")));
}

// The documents shipped with the program read completely: Cyrillic text, no leftover RTF syntax.
TEST(RichText, ShippedDocumentsReadClean)
{
    // The shipped documents sit in the data folder, reached from the fixture folder of the test
    // build.
    const QDir docs(QStringLiteral(ZARNIK_FIXTURES_DIR "/../../data/docs"));
    const QStringList files = docs.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    // A wrong path finds no files; the message prints the folder that was searched.
    ASSERT_GE(files.size(), 9) << docs.absolutePath().toStdString();
    for (const QString &name : files) {
        QTextDocument doc;
        ASSERT_TRUE(LoadRichTextFile(docs.filePath(name), &doc)) << name.toStdString();
        const QString text = doc.toPlainText();
        // A series description is a page; the program's manuals are longer.
        EXPECT_GT(text.size(), 500) << name.toStdString();
        // A backslash or a brace in the shown text means some RTF syntax was taken for text.
        EXPECT_FALSE(text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('{')) ||
                     text.contains(QLatin1Char('}')))
            << name.toStdString();
        // Every shipped document is about fans or air curtains, so one of these two word stems
        // shows that the Cyrillic text was decoded.
        EXPECT_TRUE(text.contains(QStringLiteral("вентил")) || text.contains(QStringLiteral("завес")))
            << name.toStdString();
        // Mis-decoded cp1251 shows up as Latin-1 letters such as Ð, Ñ, Ç.
        EXPECT_FALSE(text.contains(QChar(0x00D0)) || text.contains(QChar(0x00D1))) << name.toStdString();
    }
}

/*
 * Tests cover the fixed-size binary record codec. A RecordLayout lists slots by offset
 * (length-prefixed text, 32-bit integer, saved number, one-byte flag, padding) that must tile the
 * record exactly. RecordLayoutProblem checks the table, and EncodeRecord and DecodeRecord convert
 * between a key-to-value map and bytes. With a faulty table the encoder returns nothing and the
 * decoder reports BadLayout. WriteRecordFile and ReadRecordFile store one record per file. A
 * failed save leaves the previous file as it was.
 */
#include "common/RecordCodec.h"
#include "RecordFileSupport.h"
#include "common/NumberEntry.h"
#include "common/Str.h"
#include "platform/DecimalSeparator.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <climits>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// One slot of every kind, with pads between them as the real file tables have.
//   0 name  string[10]   11 pad   12 index int32   16 width  saved number[8]
//  25 yes   boolean      26 no boolean   27 pad    28 count int32   32 note string[15]
RecordLayout smallLayout()
{
    // A text slot takes capacity plus one length byte, and a saved number does the same. So name
    // covers 0–10, width 16–24 and note 32–47, and the table ends exactly at byte 48.
    return {48,
            {RecordSlot::text(0, 10, QStringLiteral("name")), RecordSlot::padding(11, 1),
             RecordSlot::integer(12, QStringLiteral("index")),
             RecordSlot::number(16, 8, QStringLiteral("width")), RecordSlot::flag(25, QStringLiteral("yes")),
             RecordSlot::flag(26, QStringLiteral("no")), RecordSlot::padding(27, 1),
             RecordSlot::integer(28, QStringLiteral("count")),
             RecordSlot::text(32, 15, QStringLiteral("note"))}};
}

// Width is typed with a comma, so tests that compare it round-trip under a comma separator. Note
// holds cells in the grid style used later.
RecordValues sampleValues()
{
    return {{QStringLiteral("name"), QStringLiteral("Щука №5")},
            {QStringLiteral("index"), 7},
            {QStringLiteral("width"), QStringLiteral("2,5")},
            {QStringLiteral("yes"), true},
            {QStringLiteral("no"), false},
            {QStringLiteral("count"), -123456},
            {QStringLiteral("note"), QStringLiteral("0;2;")}};
}

QByteArray slotBytes(const QByteArray &record, int offset, int size)
{
    return record.mid(offset, size);
}

} // namespace

// An empty text means the table has no problem.
TEST(RecordLayoutTest, SmallLayoutIsSound)
{
    EXPECT_EQ(RecordLayoutProblem(smallLayout()), QString());
}

// A fault is a label plus a change applied to a fresh copy of the sound table.
struct LayoutFault
{
    const char *what;
    std::function<void(RecordLayout &)> spoil;
};

TEST(RecordLayoutTest, FaultsInATableAreFound)
{
    // Each change breaks one rule. Size 47 cuts note short, and 49 leaves a byte no slot owns.
    // Offset 11 makes index overlap the pad before it, and erasing that pad leaves byte 11
    // uncovered. Capacity 256 cannot be held in a length byte. Entries 4 and 5 are the two flags,
    // used for the missing-key and duplicate-key cases.
    const std::vector<LayoutFault> faults = {
        {"slot past the end", [](RecordLayout &l) { l.size = 47; }},
        {"gap at the end", [](RecordLayout &l) { l.size = 49; }},
        {"overlap", [](RecordLayout &l) { l.entries[2].offset = 11; }},
        {"gap inside (pad forgotten)", [](RecordLayout &l) { l.entries.erase(l.entries.begin() + 1); }},
        {"negative offset", [](RecordLayout &l) { l.entries[0].offset = -1; }},
        {"string capacity 0", [](RecordLayout &l) { l.entries[8].capacity = 0; }},
        {"string capacity beyond a length byte", [](RecordLayout &l) { l.entries[8].capacity = 256; }},
        {"empty padding", [](RecordLayout &l) { l.entries[1].capacity = 0; }},
        {"value slot without key", [](RecordLayout &l) { l.entries[4].field.clear(); }},
        {"key used twice", [](RecordLayout &l) { l.entries[5].field = QStringLiteral("yes"); }},
        {"empty record", [](RecordLayout &l) { l = RecordLayout{}; }},
    };
    for (const LayoutFault &fault : faults) {
        RecordLayout layout = smallLayout();
        fault.spoil(layout);
        EXPECT_NE(RecordLayoutProblem(layout), QString()) << fault.what;
        // A table with a fault is never used to touch bytes.
        EXPECT_TRUE(EncodeRecord(layout, sampleValues()).isEmpty()) << fault.what;
        // The buffer has the right size, so BadLayout must come from the table check and not from
        // a size mismatch.
        EXPECT_EQ(DecodeRecord(layout, QByteArray(48, '\0')).error, RecordReadError::BadLayout) << fault.what;
    }
}

TEST(RecordCodecTest, EncodesEveryKindAtItsOffset)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Bytes not set below (pads and the tails of text slots) must stay zero.
    QByteArray expected(48, '\0');
    // "Щука №5" in Windows-1251, after its length byte.
    expected.replace(0, 8, QByteArray::fromHex("07d9f3eae020b935"));
    // Index 7 as a little-endian 32-bit integer.
    expected.replace(12, 4, QByteArray::fromHex("07000000"));
    // Width "2,5" is stored as the five characters "2!_!5" after a length byte of 5.
    expected.replace(16, 6,
                     QByteArray("\x05"
                                "2!_!5"));
    expected[25] = 1;
    expected[26] = 0;
    expected.replace(28, 4, QByteArray::fromHex("c01dfeff")); // -123456
    expected.replace(32, 5,
                     QByteArray("\x04"
                                "0;2;"));

    // Hex with spaces makes a mismatch show the differing bytes.
    EXPECT_EQ(EncodeRecord(smallLayout(), sampleValues()).toHex(' '), expected.toHex(' '));
}

TEST(RecordCodecTest, RoundTripsEveryKind)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const RecordReadResult read = DecodeRecord(smallLayout(), EncodeRecord(smallLayout(), sampleValues()));
    ASSERT_TRUE(read.ok());
    // Decoding under the same comma restores "2,5" exactly, so the whole map compares equal.
    EXPECT_EQ(read.values, sampleValues());
}

TEST(RecordCodecTest, MissingValuesAreWrittenEmpty)
{
    // An empty map writes all zeros, and those zeros decode to an empty string, false and 0.
    const QByteArray record = EncodeRecord(smallLayout(), {});
    EXPECT_EQ(record, QByteArray(48, '\0'));
    const RecordReadResult read = DecodeRecord(smallLayout(), record);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values.value(QStringLiteral("name")), QString());
    EXPECT_EQ(read.values.value(QStringLiteral("yes")), false);
    EXPECT_EQ(read.values.value(QStringLiteral("count")), 0);
}

struct StringCase
{
    const char *field;
    const char *typed; // UTF-8
    // The stored bytes are compared as a prefix of the slot, and the rest of the slot must be
    // zero.
    QByteArray stored; // length byte and characters as they lie in the file
    const char *readBack;
};

TEST(RecordCodecTest, StringsAreCutToTheirCapacity)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Fourteen letters are cut to the capacity of 10 with a length byte of 10. For width,
    // "1234,5678" becomes the 11 characters "1234!_!5678", the cut to 8 leaves "1234!_!5", and it
    // reads back as "1234,5".
    const std::vector<StringCase> cases = {
        {"name", "ABCDEFGHIJKLMN",
         QByteArray("\x0a"
                    "ABCDEFGHIJ"),
         "ABCDEFGHIJ"},
        {"name", "ABCDEFGHIJ",
         QByteArray("\x0a"
                    "ABCDEFGHIJ"),
         "ABCDEFGHIJ"},
        // Cyrillic is one byte per letter in the file: ten letters fit, the eleventh is cut.
        {"name", "ПодъездЩЁЯЮж", QByteArray::fromHex("0acfeee4fae5e7e4d9a8df"), "ПодъездЩЁЯ"},
        {"name", "", QByteArray("\x00", 1), ""},
        // The marker makes the number longer; the cut applies to what is stored.
        {"width", "1234,5678",
         QByteArray("\x08"
                    "1234!_!5"),
         "1234,5"},
        {"width", "12,5",
         QByteArray("\x06"
                    "12!_!5"),
         "12,5"},
    };
    const RecordLayout layout = smallLayout();
    for (const StringCase &c : cases) {
        // The slot is found by key, so offset and size come from the table, not from literals.
        const auto slot =
            std::find_if(layout.entries.begin(), layout.entries.end(),
                         [&](const RecordSlot &s) { return s.field == QLatin1String(c.field); });
        ASSERT_NE(slot, layout.entries.end());
        const QByteArray record =
            EncodeRecord(layout, {{QString::fromLatin1(c.field), QString::fromUtf8(c.typed)}});
        const QByteArray inSlot = slotBytes(record, slot->offset, slot->size());
        EXPECT_EQ(inSlot.left(c.stored.size()).toHex(' '), c.stored.toHex(' ')) << c.typed;
        EXPECT_EQ(inSlot.mid(c.stored.size()), QByteArray(slot->size() - c.stored.size(), '\0'))
            << "bytes after the text are zero: " << c.typed;
        EXPECT_EQ(DecodeRecord(layout, record).values.value(QString::fromLatin1(c.field)).toString(),
                  QString::fromUtf8(c.readBack))
            << c.typed;
    }
}

struct SavedNumberCase
{
    char writingSeparator;
    const char *typed;
    const char *stored;
    char readingSeparator;
    const char *readBack;
};

TEST(RecordCodecTest, SavedNumbersCarryTheMarkerAndReadWithTheReadersSeparator)
{
    // Marking happens when writing and the separator is chosen when reading. A plain integer and
    // an empty text pass through unchanged.
    const std::vector<SavedNumberCase> cases = {
        {',', "2,5", "2!_!5", '.', "2.5"},
        {',', "2,5", "2!_!5", ',', "2,5"},
        {'.', "2.5", "2!_!5", ',', "2,5"},
        // Whatever separator the text holds is marked, so a text typed wrongly still travels.
        {',', "2.5", "2!_!5", ',', "2,5"},
        {',', "12", "12", '.', "12"},
        {',', "", "", '.', ""},
        {'.', "-0.75", "-0!_!75", '.', "-0.75"},
    };
    const RecordLayout layout = smallLayout();
    for (const SavedNumberCase &c : cases) {
        QByteArray record;
        {
            ScopedDecimalSeparator writer{QLatin1Char(c.writingSeparator)};
            record = EncodeRecord(layout, {{QStringLiteral("width"), QString::fromLatin1(c.typed)}});
        }
        const QByteArray stored(c.stored);
        // Byte 16 is the width length byte, and its characters start at 17.
        EXPECT_EQ(quint8(record[16]), stored.size()) << c.typed;
        EXPECT_EQ(record.mid(17, stored.size()), stored) << c.typed;

        // The reader's separator is set only after the writer's scope has closed, so the two never
        // overlap.
        ScopedDecimalSeparator reader{QLatin1Char(c.readingSeparator)};
        EXPECT_EQ(DecodeRecord(layout, record).values.value(QStringLiteral("width")).toString(),
                  QString::fromLatin1(c.readBack))
            << c.typed << " read with " << c.readingSeparator;
    }
}

TEST(RecordCodecTest, IntegersAreLittleEndianSigned)
{
    // The extremes show the full signed range stored in two's complement, least significant byte
    // first.
    const std::vector<std::pair<int, const char *>> cases = {
        {0, "00000000"},          {1, "01000000"},       {-1, "ffffffff"},
        {0x01020304, "04030201"}, {INT_MAX, "ffffff7f"}, {INT_MIN, "00000080"},
    };
    for (const auto &[value, hex] : cases) {
        const QByteArray record = EncodeRecord(smallLayout(), {{QStringLiteral("count"), value}});
        EXPECT_EQ(record.mid(28, 4).toHex(), QByteArray(hex)) << value;
        EXPECT_EQ(DecodeRecord(smallLayout(), record).values.value(QStringLiteral("count")).toInt(), value);
    }
}

TEST(RecordCodecTest, LengthBytesBeyondTheSlotAreClamped)
{
    // A foreign file: every byte set, length bytes as large as they go.
    QByteArray record(48, 'X');
    // The decoder clamps each length byte to its slot's capacity, so name reads 10 X's instead of
    // running 200 bytes into the slots after it.
    record[0] = char(200);  // name, capacity 10
    record[16] = char(255); // width, capacity 8
    record[32] = char(255); // note, capacity 15, the last slot: no bytes after it to run into
    const RecordReadResult read = DecodeRecord(smallLayout(), record);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values.value(QStringLiteral("name")).toString(), QString(10, QLatin1Char('X')));
    EXPECT_EQ(read.values.value(QStringLiteral("width")).toString(), QString(8, QLatin1Char('X')));
    EXPECT_EQ(read.values.value(QStringLiteral("note")).toString(), QString(15, QLatin1Char('X')));
    // Any nonzero flag byte, here 'X', reads as true.
    EXPECT_EQ(read.values.value(QStringLiteral("yes")), true);
}

TEST(RecordCodecTest, OnlyExactlyOneRecordIsAccepted)
{
    const QByteArray good = EncodeRecord(smallLayout(), sampleValues());
    // Only exactly 48 bytes are accepted. An empty, short, one-byte-long or doubled buffer gives
    // WrongSize with actualSize set to the given length.
    for (const QByteArray &bytes : {QByteArray(), good.left(1), good.left(47), good + '\0', good + good}) {
        const RecordReadResult read = DecodeRecord(smallLayout(), bytes);
        EXPECT_EQ(read.error, RecordReadError::WrongSize) << bytes.size();
        EXPECT_EQ(read.actualSize, bytes.size());
        EXPECT_TRUE(read.values.isEmpty()) << "nothing is taken from a refused record";
    }
}

TEST(RecordCodecTest, ArbitraryBytesNeverCrash)
{
    // A fixed seed makes any failing input repeat on every run.
    QRandomGenerator random(20240611);
    const RecordLayout layout = smallLayout();
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes(48, '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        const RecordReadResult read = DecodeRecord(layout, bytes);
        ASSERT_TRUE(read.ok());
        // Seven keyed slots give seven values, and pads give none.
        ASSERT_EQ(read.values.size(), 7);
        EXPECT_LE(read.values.value(QStringLiteral("name")).toString().size(), 10);
        EXPECT_LE(read.values.value(QStringLiteral("note")).toString().size(), 15);
    }
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 199, so the one length of 48 decodes and every other length is
        // refused.
        QByteArray bytes(int(random.bounded(200)), '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        EXPECT_EQ(DecodeRecord(layout, bytes).ok(), bytes.size() == 48);
    }
}

// The smoke-exhaust record's section grid: a 2820-byte record with the Li column at 771 and Fi
// at 1027. Grid columns hold the cells with their own markers, each followed by ";", and are
// stored as plain short strings: the load splits them with the tokenizer (which splits at "," and
// "." too) before each cell gets its separator back, so the codec must hand them over marked.
TEST(RecordCodecTest, SmokeExhaustGridColumnsLieAtTheirOffsets)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Name covers 0–100 and the pad 101–770. Li covers 771–1026 and Fi 1027–1282. The last pad
    // covers 1283–2819, which ends at 2820.
    const RecordLayout layout{
        2820,
        {RecordSlot::text(0, 100, QStringLiteral("Input_ProjectName")), RecordSlot::padding(101, 670),
         RecordSlot::text(771, 255, QStringLiteral("Li")), RecordSlot::text(1027, 255, QStringLiteral("Fi")),
         RecordSlot::padding(1283, 1537)}};
    ASSERT_EQ(RecordLayoutProblem(layout), QString());

    // A 13-character word and a space plus 107 letters give 120, which overflows the 100-character
    // slot.
    const QString longName = QStringLiteral("Дымоудаление ") + QString(107, QLatin1Char('z'));
    ASSERT_EQ(longName.size(), 120);
    const QString fi =
        ToSavedNumber(QStringLiteral("2,5")) + u';' + ToSavedNumber(QStringLiteral("1,2")) + u';';
    const QByteArray record = EncodeRecord(layout, {{QStringLiteral("Input_ProjectName"), longName},
                                                    {QStringLiteral("Li"), QStringLiteral("3;10;")},
                                                    {QStringLiteral("Fi"), fi}});
    ASSERT_EQ(record.size(), 2820);
    EXPECT_EQ(quint8(record[0]), 100);
    EXPECT_EQ(record.mid(771, 6), QByteArray("\x05"
                                             "3;10;"));
    // Two marked cells with their ";" make 5+1+5+1 = 12 characters.
    EXPECT_EQ(record.mid(1027, 13), QByteArray("\x0c"
                                               "2!_!5;1!_!2;"));

    const RecordReadResult read = DecodeRecord(layout, record);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values.value(QStringLiteral("Input_ProjectName")).toString(), longName.left(100));
    // After the decode, the tokenizer yields the cells still marked, ready to get the reader's
    // separator back.
    EXPECT_EQ(SplitTokens(read.values.value(QStringLiteral("Fi")).toString()),
              (QStringList{QStringLiteral("2!_!5"), QStringLiteral("1!_!2")}));
}

using RecordFileTest = zarnik::test::TempFolderTest;

// The file holds exactly the encoded bytes. A second save leaves it at 48 bytes.
TEST_F(RecordFileTest, WritesOneRecordAndReadsItBack)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const QString file = path(QStringLiteral("Проект.smkprj"));
    QString error;
    ASSERT_TRUE(WriteRecordFile(file, smallLayout(), sampleValues(), &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(file), EncodeRecord(smallLayout(), sampleValues()));

    // Saving again replaces the record, never appends.
    RecordValues changed = sampleValues();
    changed[QStringLiteral("index")] = 3;
    ASSERT_TRUE(WriteRecordFile(file, smallLayout(), changed, &error));
    EXPECT_EQ(QFileInfo(file).size(), 48);

    const RecordReadResult read = ReadRecordFile(file, smallLayout());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values, changed);
}

// Unlike DecodeRecord, the file reader takes the first 48 bytes and ignores whatever follows.
TEST_F(RecordFileTest, ALongerFileGivesItsFirstRecord)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const QByteArray good = EncodeRecord(smallLayout(), sampleValues());
    WriteFileBytes(path(QStringLiteral("longer")), good + QByteArray(100, '\xff'));
    const RecordReadResult read = ReadRecordFile(path(QStringLiteral("longer")), smallLayout());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values, sampleValues());
}

// A missing file gives Missing with size -1. A short or empty file gives WrongSize with its real
// size. A directory gives Unreadable with the system's error text. None of them return values.
TEST_F(RecordFileTest, FilesShorterThanOneRecordAreRefused)
{
    const QByteArray good = EncodeRecord(smallLayout(), sampleValues());
    WriteFileBytes(path(QStringLiteral("truncated")), good.left(47));
    WriteFileBytes(path(QStringLiteral("empty")), QByteArray());
    QDir(folderPath()).mkdir(QStringLiteral("folder.smkprj"));

    struct Case
    {
        const char *name;
        RecordReadError error;
        qint64 size;
    };
    for (const Case &c :
         {Case{"absent", RecordReadError::Missing, -1}, Case{"truncated", RecordReadError::WrongSize, 47},
          Case{"empty", RecordReadError::WrongSize, 0},
          Case{"folder.smkprj", RecordReadError::Unreadable, -1}}) {
        const RecordReadResult read = ReadRecordFile(path(QString::fromLatin1(c.name)), smallLayout());
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_EQ(read.actualSize, c.size) << c.name;
        EXPECT_TRUE(read.values.isEmpty()) << c.name;
        if (c.error == RecordReadError::Unreadable) {
            EXPECT_FALSE(read.systemError.isEmpty()) << c.name;
        }
    }
}

// Both a target that is a directory and a target inside a missing directory fail with an error
// text. The directory and its contents stay intact, and nothing is created.
TEST_F(RecordFileTest, FailedSaveToAFolderOrMissingFolderReportsTheSystemError)
{
    const QString folder = path(QStringLiteral("taken.smkprj"));
    ASSERT_TRUE(QDir().mkdir(folder));
    WriteFileBytes(folder + QStringLiteral("/inside"), QByteArray("keep"));
    const QString nowhere = path(QStringLiteral("no such folder/p.smkprj"));

    for (const QString &target : {folder, nowhere}) {
        QString error;
        EXPECT_FALSE(WriteRecordFile(target, smallLayout(), sampleValues(), &error)) << target.toStdString();
        EXPECT_FALSE(error.isEmpty()) << target.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(ReadFileBytes(folder + QStringLiteral("/inside")), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // No temporary file is left behind beside the target.
    EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files), QStringList());
}

// A save that fails while writing (disk full, quota) must leave the previous project as it was.
// The file size limit makes the write fail part-way for any user, root included.
TEST_F(RecordFileTest, SaveFailingMidWriteKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("old.smkprj"));
    const QByteArray old = EncodeRecord(smallLayout(), sampleValues());
    WriteFileBytes(file, old);

    // The current limit is kept so it can be restored after the save.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 20; // less than one 48-byte record
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    QString error;
    const bool written =
        WriteRecordFile(file, smallLayout(), {{QStringLiteral("name"), QStringLiteral("новый")}}, &error);

    // Limit and handler are restored before the checks, so later writes in this process are not
    // cut at 20 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(file), old) << "the old project is byte-identical";
    // Only the old file remains, so the failed save left no temporary file behind.
    EXPECT_EQ(QDir(folderPath()).entryList(QDir::Files), QStringList{QStringLiteral("old.smkprj")});
}

TEST(RecordMessagesTest, ReadFailureTexts)
{
    // These are the two texts shown when a project cannot be read, in order.
    EXPECT_EQ(RecordReadFailureMessages(),
              (QStringList{QStringLiteral("Произошла ошибка чтения файла!"),
                           QStringLiteral("Проверьте расширение открываемого файла")}));
    EXPECT_EQ(MissingProjectFileMessage(QStringLiteral("podporprj")),
              QStringLiteral("Выберите существующий файл с расширением *.podporprj"));
}

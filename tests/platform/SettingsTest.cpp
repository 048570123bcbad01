/*
 * Checks that settings groups round-trip through SettingsWriter and SettingsReader, and that a
 * reader fails for good at the first missing or mistyped value. It also checks that text survives
 * a round trip through the cp1251 codec. Every writer lives in its own block that closes before a
 * reader opens the same group. Every reader call passes a target that keeps its value when the
 * read fails. The pass or fail of each read is also gathered in ok().
 */
#include "platform/Settings.h"
#include "platform/TextCodec.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

TEST(SettingsTest, ValuesComeBackAsWrittenAndAMissingGroupReadsNothing)
{
    {
        // The writer exists only inside this block, so the reader below opens the group after the
        // writer is gone.
        SettingsWriter w(QStringLiteral("ChildwinTest"));
        w.writeInt(QStringLiteral("A"), -7);
        // Commas, semicolons, equals signs and quotes must come back exactly as written, not be
        // split or unquoted.
        w.writeString(QStringLiteral("B"), QStringLiteral("2!_!5, ;=\"x\""));
        w.writeBool(QStringLiteral("C"), true);
    }
    SettingsReader r(QStringLiteral("ChildwinTest"));
    ASSERT_TRUE(r.exists());
    int a = 0;
    QString b;
    bool c = false;
    EXPECT_TRUE(r.readInt(QStringLiteral("A"), a));
    EXPECT_TRUE(r.readString(QStringLiteral("B"), b));
    EXPECT_TRUE(r.readBool(QStringLiteral("C"), c));
    // ok() stays true only while every read so far has found its value with the expected kind.
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, QStringLiteral("2!_!5, ;=\"x\""));
    EXPECT_TRUE(c);

    // This group is never written, so exists() and ok() are both false before any read is made.
    SettingsReader missing(QStringLiteral("NoSuchWindow"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.ok());
    // The target is preset to 3 so the check below can prove that a failed read leaves it
    // untouched.
    a = 3;
    EXPECT_FALSE(missing.readInt(QStringLiteral("A"), a));
    EXPECT_EQ(a, 3);
}

// A window reads its values in a fixed order and keeps its own defaults for everything from the
// first value that is not there or not of the expected kind: a half-written or foreign group
// must not hand it a mix of stored and default values further on.
struct BrokenValueCase
{
    // The label of the case; PrintTo prints it and every assertion message repeats it.
    const char *what;
    std::function<void(SettingsWriter &)> writeBroken; // writes "Broken" (or leaves it out)
    std::function<bool(SettingsReader &)> readBroken;  // reads "Broken"; must leave its target alone
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const BrokenValueCase &c, std::ostream *os)
{
    *os << c.what;
}

class BrokenValueTest : public ::testing::TestWithParam<BrokenValueCase>
{
};

// Reads Before, then Broken, then three later keys of each kind. Only Before may be applied, and
// nothing after Broken may be.
TEST_P(BrokenValueTest, NothingFromItOnIsApplied)
{
    const BrokenValueCase &c = GetParam();
    const QString group = QStringLiteral("BrokenValueTest");
    {
        // Removing the group and syncing first keeps values from an earlier run from answering the
        // reads below.
        auto settings = Settings::open();
        settings->remove(group);
        settings->sync();
    }
    {
        SettingsWriter w(group);
        w.writeInt(QStringLiteral("Before"), 7);
        c.writeBroken(w);
        // These keys are present and of the right kind, so a refusal to read them below can only
        // come from the failure left by Broken.
        w.writeInt(QStringLiteral("AfterInt"), 11);
        w.writeString(QStringLiteral("AfterString"), QStringLiteral("stored"));
        w.writeBool(QStringLiteral("AfterBool"), true);
    }
    SettingsReader r(group);
    ASSERT_TRUE(r.exists()) << c.what;
    int before = 0;
    EXPECT_TRUE(r.readInt(QStringLiteral("Before"), before)) << c.what;
    EXPECT_EQ(before, 7) << c.what;
    // ok() still holds here, so the failure checked next is caused by Broken alone.
    EXPECT_TRUE(r.ok()) << c.what;

    EXPECT_FALSE(c.readBroken(r)) << c.what;
    // After one failed read ok() is false, and the later reads show that it stays false.
    EXPECT_FALSE(r.ok()) << c.what;

    // Sentinels that differ from the stored values, so any value leaking through would show.
    int afterInt = -1;
    QString afterString = QStringLiteral("default");
    bool afterBool = false;
    EXPECT_FALSE(r.readInt(QStringLiteral("AfterInt"), afterInt)) << c.what;
    EXPECT_FALSE(r.readString(QStringLiteral("AfterString"), afterString)) << c.what;
    EXPECT_FALSE(r.readBool(QStringLiteral("AfterBool"), afterBool)) << c.what;
    EXPECT_EQ(afterInt, -1) << c.what;
    EXPECT_EQ(afterString, QStringLiteral("default")) << c.what;
    EXPECT_FALSE(afterBool) << c.what;
}

// The one key that every broken-value writer and reader helper uses.
const QString kBroken = QStringLiteral("Broken");

// Each helper checks inside itself that its target kept its preset value. It returns the read's
// answer for the test body to assert false.
bool readIntUntouched(SettingsReader &r)
{
    int v = -5;
    const bool read = r.readInt(kBroken, v);
    EXPECT_EQ(v, -5);
    return read;
}

bool readStringUntouched(SettingsReader &r)
{
    QString v = QStringLiteral("default");
    const bool read = r.readString(kBroken, v);
    EXPECT_EQ(v, QStringLiteral("default"));
    return read;
}

bool readBoolUntouched(SettingsReader &r)
{
    bool v = false;
    const bool read = r.readBool(kBroken, v);
    EXPECT_FALSE(v);
    return read;
}

// Writes nothing, so Broken is missing from the group altogether.
void leaveOut(SettingsWriter &) {}

// Nine cases: three where Broken is missing and six where it was stored as another kind. The text
// "12" and the text "b:1" are refused as an integer and a boolean, so the stored kind decides, not
// the text.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenValueTest,
    ::testing::Values(
        BrokenValueCase{"missing integer", leaveOut, readIntUntouched},
        BrokenValueCase{"missing string", leaveOut, readStringUntouched},
        BrokenValueCase{"missing boolean", leaveOut, readBoolUntouched},
        BrokenValueCase{"string that looks like a number read as an integer",
                        [](SettingsWriter &w) { w.writeString(kBroken, QStringLiteral("12")); },
                        readIntUntouched},
        BrokenValueCase{"boolean read as an integer", [](SettingsWriter &w) { w.writeBool(kBroken, true); },
                        readIntUntouched},
        BrokenValueCase{"integer read as a string", [](SettingsWriter &w) { w.writeInt(kBroken, 12); },
                        readStringUntouched},
        BrokenValueCase{"boolean read as a string", [](SettingsWriter &w) { w.writeBool(kBroken, true); },
                        readStringUntouched},
        BrokenValueCase{"integer 1 read as a boolean", [](SettingsWriter &w) { w.writeInt(kBroken, 1); },
                        readBoolUntouched},
        BrokenValueCase{"string that looks like a boolean read as a boolean",
                        [](SettingsWriter &w) { w.writeString(kBroken, QStringLiteral("b:1")); },
                        readBoolUntouched}));

// Besides the round trip, this checks that every character of the text, the number sign included,
// takes exactly one byte.
TEST(TextCodecTest, Cp1251RoundTrip)
{
    const QString text = QStringLiteral("Вентилятор ЯРМА №5");
    const QByteArray bytes = toCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC2); // В
    EXPECT_EQ(fromCp1251(bytes), text);
}

} // namespace

#include "platform/Settings.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

TEST(SettingsTest, ReadStopsAtFirstMissingOrMistypedValue)
{
    {
        SettingsWriter w(QStringLiteral("ChildwinTest"));
        w.writeInt(QStringLiteral("A"), 7);
        w.writeString(QStringLiteral("B"), QStringLiteral("2!_!5"));
        w.writeInt(QStringLiteral("C"), 3); // read below as a string: mistyped
        w.writeInt(QStringLiteral("D"), 4);
    }
    SettingsReader r(QStringLiteral("ChildwinTest"));
    ASSERT_TRUE(r.exists());
    int a = 0, d = 0;
    QString b, c2;
    EXPECT_TRUE(r.readInt(QStringLiteral("A"), a));
    EXPECT_TRUE(r.readString(QStringLiteral("B"), b));
    EXPECT_FALSE(r.readString(QStringLiteral("C"), c2));
    EXPECT_FALSE(r.readInt(QStringLiteral("D"), d)); // stopped
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, QStringLiteral("2!_!5"));
    EXPECT_EQ(d, 0);

    SettingsReader missing(QStringLiteral("NoSuchWindow"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.readInt(QStringLiteral("A"), a));
}

TEST(TextCodecTest, Cp1251RoundTrip)
{
    const QString text = QStringLiteral("Вентилятор ЯРМА №5");
    const QByteArray bytes = toCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC2); // В
    EXPECT_EQ(fromCp1251(bytes), text);
}

} // namespace

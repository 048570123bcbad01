// The whole-number counts of the wizards (floors, doors, lifts): typed as reals, rounded to the
// nearest whole number, and refused when that leaves none.
#include "common/StepReader.h"
#include "platform/DecimalSeparator.h"

#include <gtest/gtest.h>

using namespace zarnik;

TEST(StepReaderTest, CountsAreRoundedNotCut)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const struct
    {
        const char *text;
        double count; // 0: refused
    } cases[] = {{"2.4", 2}, {"2.6", 3}, {"2.5", 2}, {"0.6", 1}, {"0.4", 0}};
    for (const auto &c : cases) {
        InputEcho echo;
        StepReader reader(StepKey(1), echo,
                          [](const QString &text) { return text + QStringLiteral(" <= 0"); });
        double count = -1;
        reader.count(QString::fromLatin1(c.text), QStringLiteral("Input_N"), count, QStringLiteral("N:"));
        if (c.count == 0) {
            ASSERT_TRUE(reader.failed()) << c.text;
            EXPECT_EQ(reader.failure()->messages, QStringList{QString::fromLatin1(c.text) + " <= 0"})
                << c.text;
            EXPECT_EQ(reader.failure()->field, QStringLiteral("Input_N")) << c.text;
            EXPECT_EQ(count, -1) << c.text;
        } else {
            EXPECT_FALSE(reader.failed()) << c.text;
            EXPECT_EQ(count, c.count) << c.text;
        }
    }
}

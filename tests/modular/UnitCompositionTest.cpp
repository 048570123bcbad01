// The unit's composition table Elements.db and the summary built from it with the chosen fan.
#include "modular/UnitComposition.h"
#include "TestSupport.h"
#include "UnitFanFixture.h"
#include "modular/UnitSummary.h"
#include "platform/DecimalSeparator.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

// Writes the documented unit's five elements and reads them back: num runs from 1 to 5 in the
// order written, and each position agrees with the ElementPosition cases below, e.g.
// Теплообменник/КВБ is 8 and Клапан/Обратный is 2.
TEST(UnitComposition, DocumentedUnitIsWrittenInOrderWithPositions)
{
    ScopedWorkFolder work;
    QString error;
    ASSERT_TRUE(WriteElementsTable(DocumentedUnit(), &error)) << error.toStdString();
    const std::vector<StoredElement> rows = ReadElementsTable(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 5u);
    const QStringList names = {"Теплообменник", "Охладитель", "ККБ", "Клапан", "Глушитель"};
    const QList<int> positions = {8, 9, 12, 2, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].num, i + 1);
        EXPECT_EQ(rows[i].element.name, names[i]);
        EXPECT_EQ(rows[i].position, positions[i]) << i;
    }
    // The silencer keeps its count of 2. The ККБ row (index 2) was built with no duct and reads
    // back as an empty string, while the damper keeps "500*300".
    EXPECT_EQ(rows[4].element.count, 2);
    EXPECT_EQ(rows[4].element.price, 14300);
    EXPECT_DOUBLE_EQ(rows[0].element.resistance, 42.5);
    EXPECT_EQ(rows[2].element.duct, QString());
    EXPECT_EQ(rows[3].element.duct, QStringLiteral("500*300"));
}

// For Клапан and Фильтр the type picks the number, and it must match as a whole: "Карманный" gives
// 5, but "Карманный засор" gives 0. An unlisted type such as "Прочий", or the name Прочее, also
// gives 0.
TEST(UnitComposition, PositionNumbersOfEveryKind)
{
    const struct
    {
        const char *name, *type;
        int position;
    } cases[] = {{"Жалюзи", "", 1},          {"Клапан", "Обратный", 2},        {"Клапан", "Воздушный", 3},
                 {"Фильтр", "Панельный", 4}, {"Фильтр", "Карманный", 5},       {"Клапан", "Смесительный", 6},
                 {"Вентилятор", "ТНР", 7},   {"Теплообменник", "КВБ", 8},      {"Охладитель", "ЛАНФ", 9},
                 {"Глушитель", "ГП", 10},    {"Мягкая вставка", "ВГ", 11},     {"ККБ", "Водяной", 12},
                 {"Клапан", "Прочий", 0},    {"Фильтр", "Карманный засор", 0}, {"Прочее", "", 0}};
    // The literals are narrow UTF-8 strings, so they are converted with fromUtf8. The streamed
    // name and type identify a failing case.
    for (const auto &c : cases)
        EXPECT_EQ(ElementPosition(QString::fromUtf8(c.name), QString::fromUtf8(c.type)), c.position)
            << c.name << " " << c.type;
}

TEST(UnitComposition, NewTableReplacesTheOldAndKeepsQuotesAndFieldSizes)
{
    ScopedWorkFolder work;
    QString error;
    // The first write stores five rows; the second must replace them, so only two rows may come
    // back.
    ASSERT_TRUE(WriteElementsTable(DocumentedUnit(), &error));
    UnitComposition other = PlainUnit();
    // Texts with quotes go in as they are; longer texts are stored cut to the field.
    other.elements[0].model = QStringLiteral("Р'Н \"50\"");
    // This type is 24 characters long. It reads back as "Очень длинный т", its first 15
    // characters, so the type field holds 15.
    other.elements[0].type = QStringLiteral("Очень длинный тип жалюзи");
    ASSERT_TRUE(WriteElementsTable(other, &error)) << error.toStdString();
    const std::vector<StoredElement> rows = ReadElementsTable(&error);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].element.model, QStringLiteral("Р'Н \"50\""));
    EXPECT_EQ(rows[0].element.type, QStringLiteral("Очень длинный т"));
    // Louvre 1 and insert 11, the same as Жалюзи and Мягкая вставка/ВГ in the position cases.
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[1].position, 11);
}

TEST(UnitComposition, UnwritableFolderKeepsNothingHalfWritten)
{
    ScopedWorkFolder work;
    QString error;
    ASSERT_TRUE(WriteElementsTable(PlainUnit(), &error));
    // A folder where the table should be: the write fails, says so, and leaves no staging file.
    QFile::remove(ElementsTablePath());
    // mkpath leaves a directory named Elements.db, with a child x, where the table file was. That
    // makes the next write fail.
    ASSERT_TRUE(QDir().mkpath(ElementsTablePath() + QStringLiteral("/x")));
    EXPECT_FALSE(WriteElementsTable(DocumentedUnit(), &error));
    EXPECT_FALSE(error.isEmpty());
    // The "Elements.db.*" pattern counts only files beside the table whose name carries a further
    // suffix, so any leftover staging file fails the check.
    EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("Elements.db.*")}, QDir::Files).size(), 0);
}

TEST(UnitSummary, ElementsThenFanWithTotalsAndCondenserUnitApart)
{
    // A comma separator is used so that decimal values appear as in the fan cells, e.g. "5,895".
    ScopedDecimalSeparator comma(QLatin1Char(','));
    ScopedWorkFolder work;
    QString error;
    ASSERT_TRUE(WriteElementsTable(DocumentedUnit(), &error));
    AcceptedFan fan;
    fan.row = MakeDuctFan(QStringLiteral("ТНР 5"), 500, 500, 300, 500, 5000);
    fan.row.Money = 31500.4;
    fan.row.Dlina = 640.4;
    fan.name = QStringLiteral("ТНР 5-4-3");
    fan.cells = QStringList{fan.name,
                            "3184",
                            "304",
                            "500",
                            "1420",
                            "500*300",
                            "0,5 (на валу)",
                            "4",
                            "3",
                            "0,6 (на валу)",
                            "70",
                            "72",
                            "55",
                            "5,895",
                            "31 500,40 р.",
                            "",
                            "1,1",
                            "38"};
    // Six rows: the five stored elements in table order, then the fan.
    const UnitSummary s = MakeUnitSummary(ReadElementsTable(&error), fan);
    ASSERT_EQ(s.rows.size(), 6u);
    EXPECT_EQ(s.rows[0].cells(),
              (QStringList{"Теплообменник", "КВБ", "КВБ 50-30-2", "250", "500*300", "21400", "1"}));
    // The fan row takes Dlina 640.4 and Money 31500.4 as 640 and 31500. Its model is "5-4-3" out
    // of the full name "ТНР 5-4-3", and its duct is the fan's "500*300".
    EXPECT_EQ(s.rows[5].cells(), (QStringList{"Вентилятор", "ТНР", "5-4-3", "640", "500*300", "31500", "1"}));
    // 250 + 600 + 0 + 220 + 2*1000 + 640 fan.
    EXPECT_DOUBLE_EQ(s.totalLength, 3710);
    // ККБ (98000) left out: 21400 + 48200 + 5600 + 2*14300 + 31500.
    EXPECT_EQ(s.totalCost, 135300);
    // Resistance is multiplied by count like length: the silencer counts twice, the ККБ adds 0,
    // and the fan adds nothing.
    EXPECT_DOUBLE_EQ(s.totalResistance, 42.5 + 61.2 + 12 + 2 * 18.5);
    // The 13 name/value pairs take the fan's velocity cell "5,895" as it is at index 10, then the
    // total length with " мм", then the cost without ККБ with " руб.".
    ASSERT_EQ(s.values.size(), 13);
    EXPECT_EQ(s.values[4].second, QStringLiteral("500*300"));
    EXPECT_EQ(s.values[10].second, QStringLiteral("5,895"));
    EXPECT_EQ(s.values[11].second, QStringLiteral("3710 мм"));
    EXPECT_EQ(s.values[12].first, QStringLiteral("Общая стоимость без ККБ, включая НДС:"));
    EXPECT_EQ(s.values[12].second, QStringLiteral("135300 руб."));
    // The caption ends with the accepted fan's full name.
    EXPECT_EQ(s.groupCaption,
              QStringLiteral("Параметры подбранной модульной системы с канальным вентилятором: ТНР 5-4-3"));
}

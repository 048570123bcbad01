// The layout scheme: its table, the list built from it, reordering, and the pictures of the strip.
#include "TestSupport.h"
#include "modular/ElementOrder.h"
#include "modular/SchemeTable.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The documented unit's summary rows with an added louvre. The fan comes last, and the silencer
// count is "2".
std::vector<UnitSummaryRow> documentedRows()
{
    return {{"Теплообменник", "КВБ", "КВБ 50-30-2", "250", "500*300", "21400", "1"},
            {"Охладитель", "ЛАНФ", "50x30", "600", "500*300", "48200", "1"},
            {"ККБ", "Фреоновый", "QLA040C", "0", "", "98000", "1"},
            {"Клапан", "Обратный", "КО 50-30", "220", "500*300", "5600", "1"},
            {"Глушитель", "ГП", "ГП 50-30-1000", "1000", "500*300", "14300", "2"},
            {"Жалюзи", "РН", "РН 50-30", "120", "500*300", "3100", "1"},
            {"Вентилятор", "ТНР", "5-4-3", "640", "500*300", "31500", "1"}};
}

// Reduces each list text to its element name through SchemeItem::parse.
QStringList names(const QStringList &items)
{
    QStringList n;
    for (const QString &i : items)
        n << SchemeItem::parse(i).name;
    return n;
}

} // namespace

TEST(UnitScheme, TableOrderAndCondenserPanel)
{
    ScopedWorkFolder work;
    QString error;
    ASSERT_TRUE(WriteSchemeTable(documentedRows(), &error)) << error.toStdString();
    const std::vector<SchemeRecord> records = ReadSchemeTable(&error);
    ASSERT_EQ(records.size(), 7u);
    const auto layout = LayOutScheme(records, &error);
    ASSERT_TRUE(layout.has_value());
    // Louvres start at 0, then damper 2, fan 8, heater 9, cooler 10, silencer 11 (twice); the ККБ
    // is never listed and shows in the panel instead.
    EXPECT_EQ(names(layout->items), (QStringList{"Жалюзи", "Клапан", "Вентилятор", "Теплообменник",
                                                 "Охладитель", "Глушитель", "Глушитель"}));
    // The ККБ's model goes to the condenser panel.
    EXPECT_EQ(layout->condenserModel.value_or(QString()), QStringLiteral("QLA040C"));
    // The silencer counts twice and the ККБ adds its 0: 120 + 220 + 640 + 250 + 600 + 2000 = 3830.
    EXPECT_EQ(layout->totalLength, 120 + 220 + 640 + 250 + 600 + 2 * 1000);
    EXPECT_EQ(SchemeTotalLengthText(layout->totalLength),
              QStringLiteral("Общая длина модульной системы: 3830 мм"));

    std::vector<UnitSummaryRow> noCooler = documentedRows();
    // Without the cooler and ККБ rows, the layout has no condenser model.
    noCooler.erase(noCooler.begin() + 1, noCooler.begin() + 3);
    ASSERT_TRUE(WriteSchemeTable(noCooler, &error));
    EXPECT_FALSE(LayOutScheme(ReadSchemeTable(&error), &error)->condenserModel.has_value());
}

TEST(UnitScheme, StartPositions)
{
    // This numbering is not ElementPosition's: "Карманный засор" starts at 6 here but has position
    // 0 there, and ККБ starts at 13 rather than 12.
    EXPECT_EQ(SchemeStartPosition("Фильтр", "Карманный засор"), 6);
    EXPECT_EQ(SchemeStartPosition("Клапан", "Смесительный"), 7);
    EXPECT_EQ(SchemeStartPosition("Жалюзи", "РН"), 0);
    EXPECT_EQ(SchemeStartPosition("ККБ", "Водяной"), 13);
}

TEST(UnitScheme, MovesFollowTheSelectionAndStopAtTheEnds)
{
    // The selection starts at 0. moveDown moves the selected item and the selection follows it, so
    // "a" goes from 0 to 1 to 2.
    ElementOrder order({"a", "b", "c", "d"});
    EXPECT_EQ(order.selected(), 0);
    EXPECT_FALSE(order.canMoveUp());
    EXPECT_TRUE(order.canMoveDown());
    order.moveDown();
    order.moveDown();
    EXPECT_EQ(order.items(), (QStringList{"b", "c", "a", "d"}));
    EXPECT_EQ(order.selected(), 2);
    order.moveDown();
    EXPECT_EQ(order.selected(), 3);
    EXPECT_FALSE(order.canMoveDown());
    order.moveDown(); // at the end: nothing happens
    EXPECT_EQ(order.items(), (QStringList{"b", "c", "d", "a"}));
    // moveUp from index 3 brings "a" back above "d".
    order.moveUp();
    EXPECT_EQ(order.items(), (QStringList{"b", "c", "a", "d"}));
}

TEST(UnitScheme, DropInsertsAboveOrJustAfterTheTarget)
{
    // drop(from, onto): a target above the source takes the source's place, and a target below
    // gets it just after itself. The same index, or an out-of-range target such as 9, changes
    // nothing. After a real move the selected item is the moved one.
    const struct
    {
        int from, onto;
        QStringList after;
    } cases[] = {{3, 1, {"a", "d", "b", "c", "e"}}, // target above: at its place
                 {1, 3, {"a", "c", "d", "b", "e"}}, // target below: just after it
                 {0, 4, {"b", "c", "d", "e", "a"}}, {4, 0, {"e", "a", "b", "c", "d"}},
                 {2, 2, {"a", "b", "c", "d", "e"}}, {2, 9, {"a", "b", "c", "d", "e"}}};
    for (const auto &c : cases) {
        ElementOrder order({"a", "b", "c", "d", "e"});
        order.drop(c.from, c.onto);
        EXPECT_EQ(order.items(), c.after) << c.from << "->" << c.onto;
        // Selection is only checked when the order changed; the no-op cases make no claim about
        // it.
        if (c.after != QStringList{"a", "b", "c", "d", "e"}) {
            EXPECT_EQ(order.items()[order.selected()], QStringList({"a", "b", "c", "d", "e"})[c.from]);
        }
    }
}

TEST(UnitScheme, NoReorderEverLosesOrDoublesAnElement)
{
    // The duplicate "b" shows items are moved and not deduplicated. Seed 7 makes the 2000 steps
    // repeatable. After each step, the sorted items must equal the start and the selection must
    // stay within 0..6.
    const QStringList start = {"a", "b", "b", "c", "d", "e", "f"};
    ElementOrder order(start);
    std::mt19937 random(7);
    for (int step = 0; step < 2000; ++step) {
        const int kind = int(random() % 4), i = int(random() % 7), j = int(random() % 7);
        if (kind == 0)
            order.moveUp();
        else if (kind == 1)
            order.moveDown();
        else if (kind == 2)
            order.select(i);
        else
            order.drop(i, j);
        QStringList sorted = order.items();
        sorted.sort();
        ASSERT_EQ(sorted, start) << step;
        ASSERT_GE(order.selected(), 0);
        ASSERT_LT(order.selected(), 7);
    }
}

TEST(UnitScheme, UserOrderIsStoredAndReadBack)
{
    ScopedWorkFolder work;
    QString error;
    ASSERT_TRUE(WriteSchemeTable(documentedRows(), &error));
    ElementOrder order(LayOutScheme(ReadSchemeTable(&error), &error)->items);
    // Index 2 is the fan in the laid-out order, and two moves up put it first.
    order.select(2); // the fan
    order.moveUp();
    order.moveUp();
    ASSERT_TRUE(StoreSchemeOrder(order.items(), &error)) << error.toStdString();
    const std::vector<SchemeRecord> records = ReadSchemeTable(&error);
    // After StoreSchemeOrder, the table reads back in the user's order, fan first, and
    // LayOutScheme keeps that order.
    EXPECT_EQ(records.front().name, QStringLiteral("Вентилятор"));
    const auto again = LayOutScheme(records, &error);
    EXPECT_EQ(again->items, order.items());
}

TEST(UnitScheme, ItemTextAndPictureNames)
{
    const SchemeItem silencer{"Глушитель", "ГП", "ГП 50-30-1000", "1000"};
    // The text form is "name: type - model /lengthмм", and parse recovers all four fields.
    EXPECT_EQ(silencer.text(), QStringLiteral("Глушитель: ГП - ГП 50-30-1000 /1000мм"));
    const SchemeItem back = SchemeItem::parse(silencer.text());
    EXPECT_EQ(back.name, silencer.name);
    EXPECT_EQ(back.type, silencer.type);
    EXPECT_EQ(back.model, silencer.model);
    EXPECT_EQ(back.length, silencer.length);
    // The picture is name_model.bmp. With the second argument true it is Y_name_type.bmp, Мягкая
    // вставка uses its name alone, and the duct end turns "*" into "_".
    EXPECT_EQ(ElementPictureName(silencer), QStringLiteral("Глушитель_ГП 50-30-1000.bmp"));
    EXPECT_EQ(ElementPictureName({"Клапан", "Обратный", "КО", "1"}, true),
              QStringLiteral("Y_Клапан_Обратный.bmp"));
    EXPECT_EQ(ElementPictureName({"Мягкая вставка", "ВГ", "ВГ 1", "1"}),
              QStringLiteral("Мягкая вставка.bmp"));
    EXPECT_EQ(DuctEndPictureName("500*300"), QStringLiteral("Kanal_500_300.bmp"));

    const QStringList items = {silencer.text(), SchemeItem{"Вентилятор", "ТНР", "5-4-3", "640"}.text()};
    // Here 32 places come back: the items, the duct end after the last one, then default.bmp
    // fillers. On screen the selected index 1 shows Y_Вентилятор.bmp, and printing shows plain
    // names with w_default.bmp fillers. Only the silencer's place carries its length as text.
    const auto screen = SchemePlaces(items, 1, "500*300", false);
    ASSERT_EQ(screen.size(), 32u);
    EXPECT_EQ(screen[0].picture, QStringLiteral("Глушитель_ГП 50-30-1000.bmp"));
    EXPECT_EQ(screen[0].text, QStringLiteral("1000"));
    EXPECT_EQ(screen[1].picture, QStringLiteral("Y_Вентилятор.bmp"));
    EXPECT_EQ(screen[2].picture, QStringLiteral("Kanal_500_300.bmp"));
    EXPECT_EQ(screen[2].text, QString());
    EXPECT_EQ(screen[3].picture, QStringLiteral("default.bmp"));
    const auto print = SchemePlaces(items, 1, "500*300", true);
    EXPECT_EQ(print[1].picture, QStringLiteral("Вентилятор.bmp"));
    EXPECT_EQ(print[31].picture, QStringLiteral("w_default.bmp"));
    // More than 31 pieces: the first 32 places, no duct end.
    const auto full = SchemePlaces(QStringList(40, silencer.text()), 0, "500*300", false);
    EXPECT_EQ(full[31].picture, QStringLiteral("Глушитель_ГП 50-30-1000.bmp"));
}

TEST(UnitScheme, LengthThatIsNoNumberRefusesTheLayout)
{
    // A length that is no number refuses the whole layout, and the error quotes the bad text.
    std::vector<SchemeRecord> records(1);
    records[0].name = "Фильтр";
    records[0].length = "длинный";
    records[0].count = "1";
    QString error;
    EXPECT_FALSE(LayOutScheme(records, &error).has_value());
    EXPECT_TRUE(error.contains("длинный"));
}

/*
 * Tests cover four things: parsing typed numbers under the active decimal separator, reporting
 * refused input through messages and field focus, the separator-free saved form, and the
 * formatting and rounding helpers. ScopedDecimalSeparator fixes the separator for one block and
 * restores it afterwards, so cases can switch between comma and dot. MessageRecorder captures the
 * texts that would be shown, so message order and count can be checked.
 */
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/ui/NumberField.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// One parse case: the active separator, the typed text, whether it must parse, and the expected
// value.
struct ParseCase
{
    char separator;
    const char *text;
    bool ok;
    double value;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseNumberTest, Parses)
{
    const ParseCase &c = GetParam();
    auto v = ParseNumber(QString::fromUtf8(c.text), QLatin1Char(c.separator));
    ASSERT_EQ(v.has_value(), c.ok) << c.text;
    if (c.ok) {
        // Value is checked only for accepted rows; refused rows carry a placeholder 0.
        EXPECT_DOUBLE_EQ(*v, c.value);
    }
}

// Blanks around the text are trimmed, and only the active separator counts as decimal. A grouping
// space ("5 000"), a doubled separator and "inf" are refused. An exponent ("1e3" → 1000) and a
// bare leading separator (",5" → 0.5) are accepted.
INSTANTIATE_TEST_SUITE_P(Table, ParseNumberTest,
                         ::testing::Values(ParseCase{',', " 2,5 ", true, 2.5},
                                           ParseCase{',', "2.5", false, 0}, ParseCase{'.', "2.5", true, 2.5},
                                           ParseCase{'.', "2,5", false, 0}, ParseCase{'.', "-12", true, -12},
                                           ParseCase{'.', "1e3", true, 1000}, ParseCase{'.', "", false, 0},
                                           ParseCase{'.', "abc", false, 0}, ParseCase{'.', "5 000", false, 0},
                                           ParseCase{'.', "inf", false, 0}, ParseCase{'.', "1..2", false, 0},
                                           ParseCase{',', ",5", true, 0.5}));

// With a comma active, " 2.5" is refused. The first of three messages repeats the text as typed,
// leading blank included, and focus moves from the other field to the failing one.
TEST(NumberEntryTest, FailureShowsThreeMessagesAndFocusesTheField)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    MessageRecorder recorder;
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *field = new QLineEdit(QStringLiteral(" 2.5"), &window);
    window.show();
    // The window must be active, or Qt reports no widget as focused and the focus checks fail.
    QApplication::setActiveWindow(&window);
    other->setFocus();

    EXPECT_FALSE(ReadNumberField(field).has_value());
    ASSERT_EQ(recorder.texts.size(), 3);
    EXPECT_EQ(recorder.texts[0], QStringLiteral("Ошибочная запись числа:  2.5"));
    EXPECT_TRUE(recorder.texts[1].startsWith(QStringLiteral(" В десятичной записи числа")));
    EXPECT_TRUE(recorder.texts[2].startsWith(QStringLiteral(" Разделитель (допустим \",\")")));
    EXPECT_TRUE(field->hasFocus());

    // Clearing the recorder lets the next step prove an accepted value shows nothing.
    recorder.texts.clear();
    field->setText(QStringLiteral(" 2,5 "));
    EXPECT_DOUBLE_EQ(ReadNumberField(field).value(), 2.5);
    EXPECT_TRUE(recorder.texts.isEmpty());
}

// ShowInputFailure looks up the field by object name under the window. It brings forward the tab
// or stacked page that holds the field, then focuses it. Each container gets a plain first page so
// that switching to index 1 is observable.
TEST(NumberEntryTest, RefusedInputBringsItsFieldsPageForward)
{
    MessageRecorder recorder;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget(&window);
    auto *pages = new QStackedWidget(&window);
    layout->addWidget(tabs);
    layout->addWidget(pages);
    tabs->addTab(new QLineEdit, QStringLiteral("1"));
    auto *tab = new QWidget;
    auto *tabField = new QLineEdit(tab);
    tabField->setObjectName(QStringLiteral("Input_tv"));
    tabs->addTab(tab, QStringLiteral("2"));
    pages->addWidget(new QLineEdit);
    auto *page = new QWidget;
    auto *pageField = new QLineEdit(page);
    pageField->setObjectName(QStringLiteral("Input_Q"));
    pages->addWidget(page);
    window.show();
    QApplication::setActiveWindow(&window);

    ShowInputFailure(&window,
                     {{QStringLiteral("Первое"), QStringLiteral("Второе")}, QStringLiteral("Input_tv")});
    EXPECT_EQ(recorder.texts, QStringList({QStringLiteral("Первое"), QStringLiteral("Второе")}));
    EXPECT_EQ(tabs->currentIndex(), 1); // through the tab widget, so its tab bar follows
    EXPECT_TRUE(tabField->hasFocus());

    ShowInputFailure(&window, {{QStringLiteral("Третье")}, QStringLiteral("Input_Q")});
    EXPECT_EQ(pages->currentWidget(), page);
    EXPECT_TRUE(pageField->hasFocus());

    // No field named, or none of that name: the messages alone.
    ShowInputFailure(&window, {{QStringLiteral("Четвертое")}, QString()});
    ShowInputFailure(&window, {{QStringLiteral("Пятое")}, QStringLiteral("Input_Nothing")});
    EXPECT_EQ(recorder.texts.size(), 5);
    EXPECT_TRUE(pageField->hasFocus());
}

// ToSavedNumber swaps the active separator for the "!_!" marker, and FromSavedNumber puts back the
// reader's separator. A value saved under a comma therefore reads as "2.5" under a dot.
TEST(SavedNumberTest, RoundTripAcrossSeparators)
{
    QString saved;
    {
        ScopedDecimalSeparator comma(QLatin1Char(','));
        saved = ToSavedNumber(QStringLiteral("2,5"));
    }
    EXPECT_EQ(saved, QStringLiteral("2!_!5"));
    {
        ScopedDecimalSeparator dot(QLatin1Char('.'));
        EXPECT_EQ(FromSavedNumber(saved), QStringLiteral("2.5"));
        EXPECT_EQ(ToSavedNumber(QStringLiteral("2.5")), QStringLiteral("2!_!5"));
    }
    ScopedDecimalSeparator comma(QLatin1Char(','));
    EXPECT_EQ(FromSavedNumber(QStringLiteral("2!_!5")), QStringLiteral("2,5"));
}

TEST(NumberFormatTest, GeneralFormat)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Four significant digits are kept, and a large value switches to exponent form: 12345.6
    // becomes 1,235E4. Trailing zeros are dropped, so 4.0 prints as "4".
    EXPECT_EQ(FormatGeneral(12345.6, 4), QStringLiteral("1,235E4"));
    EXPECT_EQ(FormatGeneral(0.00001, 4), QStringLiteral("1E-5"));
    EXPECT_EQ(FormatGeneral(2.5, 4), QStringLiteral("2,5"));
    EXPECT_EQ(FormatGeneral(5.65884, 4), QStringLiteral("5,659"));
    EXPECT_EQ(FormatGeneral(4.0, 4), QStringLiteral("4"));
    EXPECT_EQ(FormatShortest(0.1), QStringLiteral("0,1"));
    // CutDecimals keeps at most two digits after the separator and leaves a shorter fraction
    // alone.
    EXPECT_EQ(CutDecimals(QStringLiteral("3,14159"), 2), QStringLiteral("3,14"));
    EXPECT_EQ(CutDecimals(QStringLiteral("3,1"), 2), QStringLiteral("3,1"));
}

TEST(NumberFormatTest, RoundingAndCurrency)
{
    // RoundEven sends ties to the even neighbour (2.5 → 2, 3.5 → 4), while RoundHalfUp sends 2.5
    // to 3.
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // Currency groups thousands with spaces and always shows two decimals, e.g. 999.5 → "999,50
    // р.".
    EXPECT_EQ(FormatCurrency(23280), QStringLiteral("23 280,00 р."));
    EXPECT_EQ(FormatCurrency(999.5), QStringLiteral("999,50 р."));
    EXPECT_EQ(FormatCurrency(1234567.891), QStringLiteral("1 234 567,89 р."));
}

} // namespace

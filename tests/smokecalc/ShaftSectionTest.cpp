// The shaft section's coefficient formulas and the reading rules of its dialog.
#include "QtPrinters.h"
#include "common/DuctSection.h"
#include "platform/DecimalSeparator.h"

#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Builds a section input where value is the kind's own parameter; area defaults to 2 and the angle
// to 45.
SectionInput section(SectionKind kind, const QString &value, const QString &area = QStringLiteral("2"),
                     const QString &angle = QStringLiteral("45"))
{
    SectionInput in;
    in.kind = kind;
    in.value = value;
    in.area = area;
    in.angle = angle;
    return in;
}

struct CoefficientCase
{
    const char *what;
    SectionKind kind;
    QString value, area, angle;
    double expected;
};

class SectionCoefficientTest : public ::testing::TestWithParam<CoefficientCase>
{
};

TEST_P(SectionCoefficientTest, ComputeGivesTheKindsFormula)
{
    const CoefficientCase &c = GetParam();
    // A dot separator lets the "0.785"-style strings parse.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const Validated<SectionResult> r = ComputeSection(section(c.kind, c.value, c.area, c.angle));
    ASSERT_TRUE(r.ok()) << c.what;
    // The 5e-4 tolerance allows the four-digit expected values.
    EXPECT_NEAR(r.accepted->Gi, c.expected, 5e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SectionCoefficientTest,
    ::testing::Values(
        // d = sqrt(4*0.785/pi) = 0.99975 m: 0.38*(1/d)^-0.8
        CoefficientCase{"bend R 1 on d 1", SectionKind::Bend, "1", "0.785", "45", 0.3799},
        // d = sqrt(4*0.19635/pi) = 0.5 m: 0.38*(2/0.5)^-0.8 = 0.38*0.329877
        CoefficientCase{"bend R 2 on d 0.5", SectionKind::Bend, "2", "0.19635", "45", 0.12535},
        // 0.11*45^0.45*(-1.76+4.92-3)
        CoefficientCase{"diffuser Fd 2, 45 degrees", SectionKind::Diffuser, "2", "2", "45", 0.0976},
        CoefficientCase{"diffuser Fd 1 is negative", SectionKind::Diffuser, "1", "2", "45", -0.5978},
        CoefficientCase{"confuser Fk 2", SectionKind::Confuser, "2", "2", "45",
                        0.05 * std::log(2.0) + 0.0154},
        CoefficientCase{"expansion Fp 2", SectionKind::Expansion, "2", "2", "45", 0.6},
        CoefficientCase{"expansion Fp 1 is zero", SectionKind::Expansion, "1", "2", "45", 0.0},
        CoefficientCase{"contraction Fc 0.5", SectionKind::Contraction, "0.5", "2", "45", 0.25}));

// field is the object name of the input the refusal points at; it is empty when the section is
// accepted.
struct AcceptCase
{
    const char *what;
    SectionInput in;
    QStringList messages; // empty: accepted
    QString field;
};

class SectionAcceptTest : public ::testing::TestWithParam<AcceptCase>
{
};

TEST_P(SectionAcceptTest, OkReadsTheFieldsInOrder)
{
    const AcceptCase &c = GetParam();
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const Validated<SectionResult> r = AcceptSection(c.in);
    // ok() must hold exactly when no messages are expected, and the failure's messages and field
    // must match in either case.
    EXPECT_EQ(r.ok(), c.messages.isEmpty()) << c.what;
    EXPECT_EQ(r.failure.messages, c.messages) << c.what;
    EXPECT_EQ(r.failure.field, c.field) << c.what;
}

SectionInput withCoefficient(SectionInput in, const QString &g)
{
    in.coefficient = g;
    return in;
}

SectionInput withLength(SectionInput in, const QString &li)
{
    in.length = li;
    return in;
}

// The second of the three messages given for a number that does not parse.
const QString kSecond =
    QStringLiteral(" В десятичной записи числа используйте \".\" или \",\" взависимости от "
                   "настройки вашей Операционной Системы! ");

// Fields are read in a fixed order: Fi first, then Li only for kinds that show it, then the
// coefficient, and for a diffuser the half angle after the parameter. A zero coefficient passes
// for a straight section but not for a fitting. Messages quote the raw text, spaces included, as
// in " 0 ".
INSTANTIATE_TEST_SUITE_P(
    Fields, SectionAcceptTest,
    ::testing::Values(
        AcceptCase{"straight with the coefficient left at 0", section(SectionKind::Straight, "1"), {}, {}},
        AcceptCase{"a fitting refuses a zero coefficient",
                   withCoefficient(section(SectionKind::Expansion, "1"), "0"),
                   {"0 не может быть меньше или равно нулю?!"},
                   "Input_G"},
        AcceptCase{"a computed negative diffuser coefficient is refused as not positive",
                   withCoefficient(section(SectionKind::Diffuser, "1"), "-0.597812"),
                   {"-0.597812 не может быть меньше или равно нулю?!"},
                   "Input_G"},
        AcceptCase{"a straight section's negative coefficient",
                   withCoefficient(section(SectionKind::Straight, "1"), "-0.5"),
                   {"Заданные параметры привели к отрицательному значению вычисленного коэфф. местного "
                    "сопротивления Gi:-0.5. Введите корректные значения!"},
                   "Input_G"},
        AcceptCase{"Fi is read first",
                   withLength(section(SectionKind::Straight, "x", "2,5"), "0"),
                   {"Ошибочная запись числа: 2,5", kSecond,
                    " Разделитель (допустим \",\") можно указать в Пуск/Настройка/Панель управления/Язык и "
                    "стандарты/Числа/Разделитель целой и дробной части числа! "},
                   "Input_Fi"},
        AcceptCase{"then Li when shown",
                   withLength(section(SectionKind::Straight, "1"), " 0 "),
                   {" 0  не может быть меньше или равно нулю?!"},
                   "Input_Li"},
        AcceptCase{"a bend does not read its hidden length",
                   withCoefficient(withLength(section(SectionKind::Bend, "1"), "bad"), "0.38"),
                   {},
                   {}},
        AcceptCase{"the diffuser's half angle is read after the parameter",
                   withCoefficient(section(SectionKind::Diffuser, "2", "2", "0"), "0.1"),
                   {"0 не может быть меньше или равно нулю?!"},
                   "Input_Y"}));

// A bend gets Li 0 and half angle 1 whatever was entered. A diffuser keeps its angle of 30, and
// material index 2 gives "Кирпич" with Kc 2.1.
TEST(SectionResultTest, LengthAndAngleFollowTheKind)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    SectionInput bend = section(SectionKind::Bend, "1");
    bend.coefficient = QStringLiteral("0.38");
    const SectionResult b = *AcceptSection(bend).accepted;
    EXPECT_EQ(b.Li, 0);
    EXPECT_EQ(b.halfAngle, 1);
    SectionInput diffuser = section(SectionKind::Diffuser, "2", "2", "30");
    diffuser.material = 2;
    diffuser.coefficient = QStringLiteral("0.1");
    const SectionResult d = *AcceptSection(diffuser).accepted;
    EXPECT_EQ(d.Li, 3);
    EXPECT_EQ(d.halfAngle, 30);
    EXPECT_EQ(d.material, QStringLiteral("Кирпич"));
    EXPECT_DOUBLE_EQ(d.Kc, 2.1);
}

TEST(SectionResultTest, GridCellsAreCutNotRounded)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    SectionResult s;
    s.Fi = 0.785;
    s.Li = 2.999;
    s.Gi = 0.37992293;
    s.material = QStringLiteral("Бетон");
    s.Kc = 1.7;
    s.kind = SectionKind::Bend;
    s.parameter = 1.456;
    EXPECT_EQ(SectionGridCells(s), (QStringList{"0,78", "2,99", "0,3799", "Бетон", "1,7", "1", "1,45", "1"}));
}

} // namespace

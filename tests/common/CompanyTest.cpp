/*
 * Tests cover three things: how the organisation choice is read from the first line of Org.txt in
 * a scoped data folder, how Company::Load turns that choice into the program-wide index and
 * record, and how a company record becomes a letterhead. BuildCompanyRecords gives the
 * manufacturer at index 0 and the dealer at index 1. MakeLetterhead lays out its lines differently
 * for each index. LoadLetterheadLogo swaps the given image only when the logo file in the data
 * folder decodes. Company::Load changes shared program state, so each test that calls it writes
 * its own Org.txt first.
 */
#include "common/Company.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "common/Letterhead.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// One row of the Org.txt table: the label names the test instance, content is written as the file,
// and expected is the index that must come out.
struct OrgCase
{
    const char *label;
    const char *content; // nullptr: no Org.txt at all
    int expected;
};

// gtest calls this to print a parameter in failure output, so only the label shows, not raw file
// bytes.
void PrintTo(const OrgCase &c, std::ostream *os)
{
    *os << c.label;
}

class OrgIndexTest : public ::testing::TestWithParam<OrgCase>
{
};

TEST_P(OrgIndexTest, ReadsFirstLine)
{
    const OrgCase &c = GetParam();
    test::ScopedDataFolder data;
    // A null content writes nothing, which gives the missing-file case.
    if (c.content)
        data.writeFile(QStringLiteral("Org.txt"), QByteArray(c.content));
    EXPECT_EQ(ReadOrgIndex(data.filePath(QStringLiteral("Org.txt"))), c.expected);
    // The program-wide value follows the same file.
    Company::Load();
    EXPECT_EQ(Company::OrgIndex(), c.expected);
    // Comparing against TORGS_ at the expected index ties the current record to the index that was
    // read.
    EXPECT_EQ(Company::Current().Name, Company::TORGS_().at(c.expected).Name);
}

// Only a first line that is exactly 0 or 1, after trimming blanks and a UTF-8 byte order mark,
// picks that record. Everything else falls back to 0. For example, "2" names no record, "-1" and
// "1abc" are refused, and "\n1\n" has an empty first line, so each gives 0. The name lambda reuses
// the label as the instance name.
INSTANTIATE_TEST_SUITE_P(
    Table, OrgIndexTest,
    ::testing::Values(OrgCase{"dealer", "1", 1}, OrgCase{"maker", "0", 0}, OrgCase{"empty", "", 0},
                      OrgCase{"text", "abc", 0}, OrgCase{"unknown_record", "2", 0},
                      OrgCase{"negative", "-1", 0}, OrgCase{"blanks_around", " 1 ", 1},
                      OrgCase{"windows_line_end", "1\r\nsomething else\r\n", 1},
                      OrgCase{"first_line_empty", "\n1\n", 0}, OrgCase{"trailing_garbage", "1abc", 0},
                      OrgCase{"utf8_bom",
                              "\xEF\xBB\xBF"
                              "1",
                              1},
                      OrgCase{"too_large", "99999999999", 0}, OrgCase{"binary", "\x01\xFF\x7F", 0},
                      OrgCase{"missing_file", nullptr, 0}),
    [](const auto &info) { return std::string(info.param.label); });

// A directory at the file's path cannot be read as text, so the reader falls back to 0 and no
// error comes out.
TEST(OrgIndexTest, FolderInPlaceOfFileGivesManufacturer)
{
    test::ScopedDataFolder data;
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Org.txt")));
    EXPECT_EQ(ReadOrgIndex(data.filePath(QStringLiteral("Org.txt"))), 0);
}

// The order matters, because the Org.txt index selects by position. The manufacturer has no second
// office, so its second address, contact and phone are empty.
TEST(CompanyTest, TwoRecordsManufacturerThenDealer)
{
    const QList<TORG_rec> records = BuildCompanyRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].Name, QStringLiteral("ООО \"ЗАРНИК\""));
    EXPECT_EQ(records[0].LogoFile, QStringLiteral("zarnik.bmp"));
    EXPECT_TRUE(records[0].Address2.isEmpty() && records[0].Contact2.isEmpty() &&
                records[0].Phone2.isEmpty());
    EXPECT_EQ(records[1].Name, QStringLiteral("ООО \"ТОРВАЛ\""));
    EXPECT_EQ(records[1].LogoFile, QStringLiteral("torval.bmp"));
    EXPECT_TRUE(records[1].Contact1.startsWith(QStringLiteral("e-mail: ")));
    EXPECT_TRUE(records[1].Contact2.startsWith(QStringLiteral("e-mail: ")));
    EXPECT_FALSE(records[1].Address2.isEmpty() || records[1].Phone2.isEmpty());
}

// For index 0 the address moves up to the pred line and addr1 carries the phone, which leaves
// addr2 empty.
TEST(LetterheadTest, ManufacturerPutsAddressOnPredLine)
{
    const TORG_rec maker = BuildCompanyRecords().at(0);
    const Letterhead h = MakeLetterhead(maker, 0);
    EXPECT_EQ(h.name, maker.Name);
    EXPECT_EQ(
        h.activity,
        QStringLiteral("Производство оборудования для систем дымоудаления и вентиляции общего назначения"));
    EXPECT_EQ(h.pred, maker.Address1);
    EXPECT_EQ(h.addr1, maker.Phone1);
    EXPECT_TRUE(h.addr2.isEmpty());
    EXPECT_EQ(h.email1, maker.Contact1);
    EXPECT_EQ(h.logoFile, QStringLiteral("zarnik.bmp"));
}

// For index 1 each office line joins its address and phone with ", ", and pred stays empty.
TEST(LetterheadTest, DealerJoinsAddressAndPhonePerOffice)
{
    TORG_rec dealer;
    dealer.Name = QStringLiteral("ООО \"ТОРВАЛ\"");
    dealer.Address1 = QStringLiteral("г. Москва, ул. Первая, 1");
    dealer.Address2 = QStringLiteral("г. Тула, ул. Вторая, 2");
    dealer.Phone1 = QStringLiteral("тел.: 111");
    dealer.Phone2 = QStringLiteral("тел.: 222");
    dealer.Contact1 = QStringLiteral("e-mail: a@b.ru");
    dealer.Contact2 = QStringLiteral("e-mail: c@d.ru");
    const Letterhead h = MakeLetterhead(dealer, 1);
    EXPECT_EQ(h.addr1, QStringLiteral("г. Москва, ул. Первая, 1, тел.: 111"));
    EXPECT_EQ(h.addr2, QStringLiteral("г. Тула, ул. Вторая, 2, тел.: 222"));
    EXPECT_TRUE(h.pred.isEmpty());
    EXPECT_EQ(h.email2, QStringLiteral("e-mail: c@d.ru"));

    // No second office: the line stays empty instead of showing a lone ", ".
    dealer.Address2 = QStringLiteral("  ");
    dealer.Phone2 = QString();
    EXPECT_TRUE(MakeLetterhead(dealer, 1).addr2.isEmpty());
    // Only a telephone for the second office still prints it.
    dealer.Phone2 = QStringLiteral("тел.: 222");
    // Once a phone is present, the blank address is kept untrimmed, so the line begins with the
    // two spaces.
    EXPECT_EQ(MakeLetterhead(dealer, 1).addr2, QStringLiteral("  , тел.: 222"));
}

// The letterhead follows only what Company::Load last read. Rewriting the file without calling
// Load again would leave the old record. Unreadable text falls back to the manufacturer, whose
// addr2 is empty.
TEST(LetterheadTest, CurrentFollowsOrgTxt)
{
    test::ScopedDataFolder data;
    data.writeFile(QStringLiteral("Org.txt"), "1\n");
    Company::Load();
    EXPECT_EQ(CurrentLetterhead().name, QStringLiteral("ООО \"ТОРВАЛ\""));
    data.writeFile(QStringLiteral("Org.txt"), "abc\n");
    Company::Load();
    EXPECT_EQ(CurrentLetterhead().name, QStringLiteral("ООО \"ЗАРНИК\""));
    EXPECT_TRUE(CurrentLetterhead().addr2.isEmpty());
}

// Both a missing logo and bytes that do not decode return false and leave the passed image as it
// was. Only a real BMP replaces it, with the file's own size (30×20 here).
TEST(LetterheadTest, LogoLoadsFromDataFolderOrKeepsFormPicture)
{
    test::ScopedDataFolder data;
    Letterhead h = MakeLetterhead(BuildCompanyRecords().at(1), 1);
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);

    EXPECT_FALSE(LoadLetterheadLogo(h, logo)); // torval.bmp is not there
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::red));

    data.writeFile(QStringLiteral("torval.bmp"), "not a picture");
    EXPECT_FALSE(LoadLetterheadLogo(h, logo));
    EXPECT_EQ(logo.size(), QSize(4, 4));

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(data.filePath(QStringLiteral("torval.bmp")), "BMP"));
    EXPECT_TRUE(LoadLetterheadLogo(h, logo));
    EXPECT_EQ(logo.size(), QSize(30, 20));
}

} // namespace

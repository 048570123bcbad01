/*
 * Builds the two fixed company records and keeps them, with the index read from Org.txt, in one
 * function-local static state. Company's static methods read that state. Load rebuilds the records
 * and rereads the index. Before Load the state holds freshly built records and index 0, so Current
 * gives record 0.
 */
#include "common/Company.h"

#include "platform/DataFolder.h"

#include <QFile>

namespace zarnik {

// Append order sets the indices: the first record is 0, the second 1, the only values ReadOrgIndex
// returns.
QList<TORG_rec> BuildCompanyRecords()
{
    QList<TORG_rec> records;

    TORG_rec maker;
    maker.Name = QStringLiteral("ООО \"ЗАРНИК\"");
    maker.Activity =
        QStringLiteral("Производство оборудования для систем дымоудаления и вентиляции общего назначения");
    maker.Address1 = QStringLiteral("Россия, 390011, г. Рязань, Южный промузел, д. 14, стр. 3");
    maker.Contact1 = QStringLiteral("http://www.zarnik.ru");
    maker.Phone1 = QStringLiteral("тел./факс: (4912) 24-57-30, 24-57-31");
    maker.LogoFile = QStringLiteral("zarnik.bmp");
    records.append(maker);

    TORG_rec dealer;
    dealer.Name = QStringLiteral("ООО \"ТОРВАЛ\"");
    dealer.Activity =
        QStringLiteral("Поставка оборудования для систем вентиляции, дымоудаления и кондиционирования");
    dealer.Address1 = QStringLiteral("г. Москва, ул. Складочная, д. 6, корп. 2, офис 214");
    dealer.Address2 = QStringLiteral("г. Санкт-Петербург, ул. Салова, д. 27, офис 305");
    dealer.Contact1 = QStringLiteral("e-mail: msk@torval.ru");
    dealer.Contact2 = QStringLiteral("e-mail: spb@torval.ru");
    dealer.Phone1 = QStringLiteral("тел.: (495) 730-41-18");
    dealer.Phone2 = QStringLiteral("тел.: (812) 336-52-07");
    dealer.LogoFile = QStringLiteral("torval.bmp");
    records.append(dealer);

    return records;
}

int ReadOrgIndex(const QString &orgFilePath)
{
    QFile f(orgFilePath);
    // A missing or unreadable file gives 0.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Only the first line matters; a runaway file must not be read whole.
    QByteArray line = f.readLine(4096);
    // A UTF-8 byte order mark would make the number unreadable, so it is removed first.
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    bool ok = false;
    // Latin-1 decoding is enough since only ASCII digits and blanks can form an accepted value.
    // Trimming removes the line break, so " 1\r\n" gives 1, while "2", "1x" or an empty line give
    // 0.
    const int value = QString::fromLatin1(line).trimmed().toInt(&ok, 10);
    if (!ok || (value != 0 && value != 1))
        return 0;
    return value;
}

namespace {
struct CompanyState
{
    QList<TORG_rec> records = BuildCompanyRecords();
    int orgIndex = 0;
};

CompanyState &state()
{
    // Built on the first call, so TORGS_ and Current work even when Load has not run.
    static CompanyState s;
    return s;
}
} // namespace

void Company::Load()
{
    CompanyState &s = state();
    s.records = BuildCompanyRecords();
    s.orgIndex = ReadOrgIndex(DataFolder::filePath(QStringLiteral("Org.txt")));
}

const QList<TORG_rec> &Company::TORGS_()
{
    return state().records;
}

int Company::OrgIndex()
{
    return state().orgIndex;
}

const TORG_rec &Company::Current()
{
    const CompanyState &s = state();
    // In range: orgIndex is only ever 0 or 1, and records always holds two entries.
    return s.records.at(s.orgIndex);
}

} // namespace zarnik

#pragma once
// The two company records built into the program and the choice between them read from Org.txt.
// Print forms put the chosen record on their letterhead (see Letterhead.h).
#include <QList>
#include <QString>

namespace zarnik {

struct TORG_rec
{
    QString Name;     // company name line
    QString Activity; // one line on the company's business
    QString Address1;
    QString Address2; // may be empty
    QString Contact1; // web or e-mail line
    QString Contact2; // may be empty
    QString Phone1;
    QString Phone2;   // may be empty
    QString LogoFile; // logo picture in the data folder
};

// Record 0 is the manufacturer, record 1 the regional dealer.
QList<TORG_rec> BuildCompanyRecords();

// The record index named by the first line of the file: 0 or 1. Anything else - no file, an
// unreadable or empty file, a first line that is not an integer, an integer other than 0 and 1 -
// gives 0. Blanks around the number are allowed (an editor may leave them), as is a UTF-8 BOM.
int ReadOrgIndex(const QString &orgFilePath);

// The program-wide records and index. Load() runs once at start-up, when the main window is
// created; print forms read them afterwards.
class Company
{
public:
    // Builds the records and reads Org.txt of the data folder.
    static void Load();
    // Exactly two records (built on first use if Load() has not run).
    static const QList<TORG_rec> &TORGS_();
    static int OrgIndex();
    // The record the letterhead shows.
    static const TORG_rec &Current();
};

} // namespace zarnik

#pragma once
// The company header of the fan report forms, filled from one company record.
#include "common/Company.h"

#include <QImage>
#include <QString>

namespace zarnik {

struct Letterhead
{
    QString name;     // QRLab_Name
    QString activity; // QRLabelTitle
    QString pred;     // QRLab_pred
    QString addr1;    // QRLabORG_ADDR1
    QString addr2;    // QRLabORG_ADDR2
    QString email1;   // QRLabEmail1
    QString email2;   // QRLabEmail2
    QString logoFile; // QRImage_org; a missing picture is skipped by the form
};

// The manufacturer (index 0) puts its address on the pred line and its telephone alone on the
// first address line; the dealer joins address and telephone per office, and its second line stays
// empty rather than a lone ", " when the second office has neither address nor telephone.
Letterhead MakeLetterhead(const TORG_rec &rec, int orgIndex);

// The letterhead of the record chosen by Org.txt.
Letterhead CurrentLetterhead();

// Loads the letterhead's logo from the data folder into `logo`. A missing or unreadable picture
// leaves `logo` as it was (the form keeps its own picture) and returns false; nothing is reported.
bool LoadLetterheadLogo(const Letterhead &letterhead, QImage &logo);

} // namespace zarnik

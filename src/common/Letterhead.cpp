/*
 * Builds a report letterhead from a company record and loads its logo. The manufacturer and dealer
 * layouts differ only in how address and telephone fill the pred and address lines.
 */
#include "common/Letterhead.h"

#include "platform/DataFolder.h"

namespace zarnik {

Letterhead MakeLetterhead(const TORG_rec &rec, int orgIndex)
{
    Letterhead h;
    h.name = rec.Name;
    h.activity = rec.Activity;
    h.email1 = rec.Contact1;
    h.email2 = rec.Contact2;
    h.logoFile = rec.LogoFile;
    if (orgIndex != 0) {
        h.addr1 = rec.Address1 + QStringLiteral(", ") + rec.Phone1;
        // Blanks alone in the second office's address and telephone count as nothing, so addr2
        // stays empty.
        if (!(rec.Address2 + rec.Phone2).trimmed().isEmpty())
            h.addr2 = rec.Address2 + QStringLiteral(", ") + rec.Phone2;
    } else {
        h.pred = rec.Address1;
        h.addr1 = rec.Phone1;
    }
    return h;
}

Letterhead CurrentLetterhead()
{
    return MakeLetterhead(Company::Current(), Company::OrgIndex());
}

bool LoadLetterheadLogo(const Letterhead &letterhead, QImage &logo)
{
    if (letterhead.logoFile.isEmpty())
        return false;
    // Loads into a local image so that a failed load leaves the caller's logo untouched.
    QImage picture;
    if (!picture.load(DataFolder::filePath(letterhead.logoFile)))
        return false;
    logo = picture;
    return true;
}

} // namespace zarnik

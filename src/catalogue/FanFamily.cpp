/*
 * Builds the three family profiles on the first call of Profile and hands out references to them
 * afterward. General and pressurization both start from generalLine's table, layout, windows, band
 * and poles. They differ only in series filter, caption and starting tab. The smoke profile sets
 * every field itself, including fixed poles 12 and 16 and a band of 10.
 */
#include "catalogue/FanFamily.h"

#include "catalogue/WorkingTables.h"

namespace zarnik {

namespace {

FanFamilyProfile generalLine(FanFamily family)
{
    // Value-initialised, so fields not set below are zero, false or empty; fixedPoles stays empty
    // for both general-line families.
    FanFamilyProfile p{};
    p.family = family;
    p.viewFamily = FanFamily::General;
    p.catalogueTable = QStringLiteral("razmkvm");
    p.workingLayout = WorkingLayout::General;
    p.selectionObjectName = QStringLiteral("TMDIChild");
    p.defaultBand = 15;
    p.poleBoxes = {2, 4, 6, 8};
    p.seriesIconSize = 128;
    p.chooserObjectName = QStringLiteral("TFormGrPodbor");
    p.sheetObjectName = QStringLiteral("TForm_ResImage");
    p.chartObjectName = QStringLiteral("TResult_Form");
    p.reportObjectName = QStringLiteral("TQRep_podbor_FORM");
    return p;
}

FanFamilyProfile makeGeneral()
{
    FanFamilyProfile p = generalLine(FanFamily::General);
    p.seriesFilter = SeriesFilter::GeneralPurpose;
    p.selectionCaption = QStringLiteral("Подбор вентиляторов общего назначения: Вариант-");
    p.startsOnFullPressure = false;
    return p;
}

FanFamilyProfile makePressurization()
{
    FanFamilyProfile p = generalLine(FanFamily::Pressurization);
    p.seriesFilter = SeriesFilter::Pressurization;
    p.selectionCaption = QStringLiteral("Подбор вентиляторов подпора: Вариант-");
    p.startsOnFullPressure = true;
    return p;
}

FanFamilyProfile makeSmoke()
{
    FanFamilyProfile p{};
    p.family = FanFamily::Smoke;
    p.viewFamily = FanFamily::Smoke;
    p.catalogueTable = QStringLiteral("razmkvmsmk");
    p.seriesFilter = SeriesFilter::All;
    p.workingLayout = WorkingLayout::Smoke;
    p.selectionObjectName = QStringLiteral("TMDIChildSMK");
    p.selectionCaption = QStringLiteral("Подбор вентиляторов дымоудаления: Вариант-");
    p.defaultBand = 10;
    p.startsOnFullPressure = false;
    p.poleBoxes = {2, 4, 6, 8};
    p.fixedPoles = {12, 16};
    p.seriesIconSize = 64;
    p.chooserObjectName = QStringLiteral("TFormGrPodborSMK");
    p.sheetObjectName = QStringLiteral("TForm_ResImageSMK");
    p.chartObjectName = QStringLiteral("TResult_FormSMK");
    p.reportObjectName = QStringLiteral("TQRep_podbor_FORMSMK");
    return p;
}

} // namespace

const FanFamilyProfile &Profile(FanFamily family)
{
    // Function-local statics are built once, with thread-safe initialisation, and live to program
    // end, so the returned references stay valid.
    static const FanFamilyProfile general = makeGeneral();
    static const FanFamilyProfile pressurization = makePressurization();
    static const FanFamilyProfile smoke = makeSmoke();
    switch (family) {
    case FanFamily::Pressurization:
        return pressurization;
    case FanFamily::Smoke:
        return smoke;
    case FanFamily::General:
        // An enum value outside the listed cases also falls through to the general profile.
        break;
    }
    return general;
}

} // namespace zarnik

#pragma once
// The inputs of a curtain window as it holds them (field texts and item indexes: what a project
// file and the per-user settings keep), and their validation into accepted numbers.
#include "common/Calculation.h"
#include "curtains/CurtainFamily.h"
#include "curtains/CurtainJet.h"

#include <QString>

namespace zarnik {

struct CurtainInput
{
    QString projectName;
    int buildingType = 0; // RadioGroupTip
    QString B = QStringLiteral("3"), H = QStringLiteral("2");
    QString tv = QStringLiteral("20"), tn = QStringLiteral("-20"), tc = QStringLiteral("14");
    QString v = QStringLiteral("4");
    QString tw1 = QStringLiteral("80"), tw2 = QStringLiteral("40");
    int placement = 0;       // RadioGroupb_v: 0 side, 1 top
    int posts = 0;           // RadioGroupb1_b2: 0 single, 1 two posts
    int heater = 0;          // RG_Tip
    int rows = 0;            // RG_2_3 (ORM, TEL): 0 two rows, 1 three rows
    int power = 0;           // RG_P1_P2 (ORM): 0 nominal, 1 reduced
    int sectionLimited = 1;  // RG (TEL): 0 "ДА", 1 "НЕТ"
    int sectionLimit = 5;    // RG_I (TEL): "450мм" .. "800мм"
    bool mayProtrude = true; // RB_YES (MAGR)

    bool operator==(const CurtainInput &) const = default;
};

// The window's defaults for a family (MAGR starts with a top curtain).
CurtainInput DefaultCurtainInput(CurtainFamily family);

// Item counts of the family's choices, for reading files and settings.
int HeaterCount(CurtainFamily family);
// Whether the family's heater choice is water / steam / electric.
bool IsWaterHeater(CurtainFamily family, int heater);
bool IsSteamHeater(CurtainFamily family, int heater);
bool IsElectricHeater(CurtainFamily family, int heater);
// Which groups the window shows for these choices.
bool ShowsPosts(const CurtainInput &in);
bool ShowsRows(CurtainFamily family, const CurtainInput &in);
bool ShowsWaterTemperatures(CurtainFamily family, const CurtainInput &in);
bool ShowsPower(CurtainFamily family, const CurtainInput &in);
bool ShowsSectionLimit(CurtainFamily family, const CurtainInput &in);

// The accepted numbers and what follows from the choices.
struct CurtainAccepted
{
    CurtainFamily family = CurtainFamily::ORM;
    CurtainInput input;                 // the texts as accepted
    JetInputs jet;                      // the model's inputs (dt included)
    double tw1 = 0, tw2 = 0;            // water temperatures as read (0 when not read)
    double mediumIn = 0, mediumOut = 0; // heating medium temperatures for the report
};

// Validation in the window's order; the first failure carries its messages and field.
Validated<CurtainAccepted> ValidateCurtainInput(CurtainFamily family, const CurtainInput &in);

} // namespace zarnik

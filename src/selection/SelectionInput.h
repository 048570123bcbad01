#pragma once
// Reading and checking the inputs of a selection run, in the fixed order the user is told about.
#include <QString>
#include <QStringList>

namespace zarnik {

struct ValidationResult
{
    bool ok = false;
    QStringList messages; // shown one after another on failure
    QString field;        // objectName of the field to focus, empty when none
    double Qd = 0, Pd = 0, T = 20;
};

struct GeneralFieldTexts
{
    QString q;                 // Input_Q
    QString p;                 // Input_P (full pressure)
    QString pstat;             // Input_Pstat (static pressure)
    bool fullPressure = false; // RB_Full checked
    bool anySizeChecked = true;
    bool anyPoleChecked = true;
};
ValidationResult ValidateGeneral(const GeneralFieldTexts &in);

struct SmokeFieldTexts
{
    QString t;      // Input_T
    QString q;      // Input_Q
    QString pst;    // Input_Pst (first tab, static)
    QString ptotal; // Input_Ptotal (second tab, full)
    bool firstTab = true;
    bool anySizeChecked = true;
    bool anyPoleChecked = true;
};
ValidationResult ValidateSmoke(const SmokeFieldTexts &in);

// Message texts shared by the selection windows.
namespace SelectionText {
extern const QString FlowNotPositive;
extern const QString PressureNotPositive;
extern const QString NoSizeChecked;
extern const QString NoPoleChecked;
extern const QString NoSeriesChecked;      // general window
extern const QString NoSeriesCheckedSmoke; // smoke window
extern const QString NoFanAccepted1;
extern const QString NoFanAccepted2;
extern const QString TooManyFans;
extern const QString SmokeStaticNotPositive;
extern const QString SmokeTotalNotPositive;
extern const QString TemperatureTooLow;
} // namespace SelectionText

} // namespace zarnik

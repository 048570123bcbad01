#pragma once
// The inputs of the modular supply unit window: the field texts as typed (what the project file
// and the per-user settings keep), the system kinds, and the validation of the two runs ("Далее"
// on the duct page and on the input page) and of the duct list refresh.
#include "common/Calculation.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik {

// System kinds: 0 no temperature change, 1 heater and cooler, 2 heater, 3 cooler.
constexpr int kSystemKinds = 4;
bool HeaterGroupShown(int kind);
bool CoolerGroupShown(int kind);
// The dialog's choices in button order, and the kind each button gives (1, 0, 2, 3).
QStringList SystemKindChoices();
int SystemKindOfChoice(int button);
// Caption of the input page ("" for kind 0) and the label above the totals ("" for kind 0).
QString InputPageCaption(int kind);
QString TotalsKindLabel(int kind);
// The cooler type choices of RG_Tip_oxl: "Водяной", "Фреоновый".
QStringList CoolerTypeChoices();

struct ModularInput
{
    QString projectName;                         // Input_ProjectName
    QString flow = QStringLiteral("3500");       // Input_Gv, mirrored by Input_Gv_without
    QString freePressure = QStringLiteral("0");  // Input_Psvob, mirrored by Input_Psvob_without
    QString vmaxDucts = QStringLiteral("4");     // InputVmax_without
    QString vmax = QStringLiteral("4");          // Input_Vmax
    QString tv1 = QStringLiteral("-26");         // Input_tv1
    QString tv2 = QStringLiteral("21");          // Input_tv2
    QString tj1 = QStringLiteral("80");          // Input_tj1
    QString tj2 = QStringLiteral("40");          // Input_tj2
    int coolerType = 1;                          // RG_Tip_oxl: 0 water, 1 freon
    QString coolerFlow = QStringLiteral("3500"); // Input_Gv_oxl
    QString coolerTv1 = QStringLiteral("35");    // Input_tv1_oxl
    QString coolerTv2 = QStringLiteral("18");    // Input_tv2_oxl
    QString humidity = QStringLiteral("80");     // Input_VL
    // Checks of the heater type lists, by position (CheckListBoxTeploob, CheckListBoxTeplElektr).
    std::vector<bool> waterChecked, electricChecked;
};

// The values the run with heat exchangers accepts.
struct ExchangerRunValues
{
    double freePressure = 0, vmax = 0;
    double G = 0, tv1 = 0, tv2 = 0, tj1 = 0, tj2 = 0;                  // heater group only
    double coolerFlow = 0, coolerTv1 = 0, coolerTv2 = 0, humidity = 0; // cooler group only
};
Validated<ExchangerRunValues> ValidateExchangerRun(const ModularInput &in, int kind);

// The values the run without heat exchangers accepts (the duct page's fields).
struct DuctRunValues
{
    double G = 0, freePressure = 0, vmax = 0;
};
Validated<DuctRunValues> ValidateDuctRun(const ModularInput &in);

// The duct list refresh reads the duct page's flow and maximum velocity: a text that is no number
// ends it silently, a value of zero or less with a message.
struct DuctListCheck
{
    std::optional<double> flow; // set as soon as the flow is accepted, even when the velocity fails
    std::optional<double> vmax; // set when both are accepted
    QString message;            // empty when the refresh ends silently or succeeds
    QString field;
};
DuctListCheck CheckDuctList(const QString &flowText, const QString &vmaxText);

namespace ModularText {
extern const QString FreePressureNegative;
extern const QString VmaxNotPositive;
extern const QString FlowNotPositive;
extern const QString HeaterAirTemperatures;
extern const QString HeaterWaterTemperatures;
extern const QString CoolerFlowNotPositive;
extern const QString CoolerAirTemperatures;
extern const QString NoHeaterType;
extern const QString DuctFlowNotPositive;
extern const QString DuctFreePressureNegative;
extern const QString NoHeaterFound;
} // namespace ModularText

} // namespace zarnik

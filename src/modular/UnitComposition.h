#pragma once
// What "Подбор вентилятора>>" of the modular unit window hands on: the unit's elements (the rows
// of the working table Elements.db), the texts its printout shows, and the duty its fan is
// selected for. The unit window fills a UnitComposition from its selection state; the fan window,
// the summary, the scheme, the printout and the command line read only this.
#include <QString>
#include <QStringList>

#include <vector>

namespace zarnik {

// Element kinds as Elements.db names them in NAME.
namespace ElementName {
inline const QString Heater = QStringLiteral("Теплообменник");
inline const QString Cooler = QStringLiteral("Охладитель");
inline const QString CondenserUnit = QStringLiteral("ККБ");
inline const QString Damper = QStringLiteral("Клапан");
inline const QString Filter = QStringLiteral("Фильтр");
inline const QString Silencer = QStringLiteral("Глушитель");
inline const QString Louvre = QStringLiteral("Жалюзи");
inline const QString Insert = QStringLiteral("Мягкая вставка");
inline const QString Fan = QStringLiteral("Вентилятор");
} // namespace ElementName

// One row of Elements.db: one element of the unit, `count` identical pieces of it.
struct UnitElement
{
    QString name; // NAME: one of ElementName (stored cut to 25 characters)
    QString type; // Tip: heater/filter/damper type, "ЛАНВ"/"ЛАНФ" for the cooler, "Водяной" or
                  // "Фреоновый" for the ККБ (stored cut to 15 characters)
    QString model;         // Model: the catalogue model; the cooler's size label; the ККБ model (25)
    double resistance = 0; // Soprotivl: air resistance of ONE piece, Pa (ККБ and inserts: 0)
    double length = 0;     // Dlina: length of ONE piece, mm (ККБ: 0)
    QString duct;          // Sechenie: duct size text of the unit's duct class, e.g. "500*300"
                           // (ККБ: empty; stored cut to 10 characters)
    long long price = 0;   // Stoimost: price of ONE piece, whole roubles including VAT
    int count = 1;         // Kolich: number of pieces (silencers and inserts: the item's count)
};

// An element kind's position in one of the unit's orderings: by its name, and by its type where
// the name alone does not decide (an empty type: any type of that name).
struct ElementRank
{
    QString name;
    QString type;
    int position = 0;
};

// The position of the first rank matching the element (names and types compared trimmed), 0 when
// none does.
int RankedPosition(const std::vector<ElementRank> &ranks, const QString &name, const QString &type);

// The position an element takes in the installation order written into Elements.db (PoryadokNum):
// louvre 1, check damper 2, air damper 3, panel filter 4, bag filter 5, mixing damper 6, fan 7,
// heater 8, cooler 9, silencer 10, flexible insert 11, ККБ 12, anything else 0.
int ElementPosition(const QString &name, const QString &type);

// The texts the unit's printout shows, kept as the unit window held them when the fan was asked
// for. Texts are stored as shown, units included where noted.
struct UnitPrintTexts
{
    int heaterKind = 0;       // 0 no heater, 1 water heater, 2 electric heater (HeaterKindOf)
    QString flow;             // air flow text + " м3/час"
    QString freePressure;     // free pressure text + " Па"
    QString heaterAirIn;      // heater's air inlet temperature as typed (Input_tv1)
    QString heaterAirOut;     // heater's air outlet temperature as typed (Input_tv2)
    QString coolerAirIn;      // cooler's air inlet temperature as typed (Input_tv1_oxl)
    QString coolerAirOut;     // cooler's air outlet temperature as typed (Input_tv2_oxl)
    QString maxVelocity;      // maximum velocity text + " м/сек"
    QString waterIn;          // hot water inlet temperature text + " град. Ц."
    QString waterOut;         // hot water outlet temperature text + " град. Ц."
    QStringList heaterColumn; // the applied heater candidate's grid cells, rows 2 to 7: water
                              // flow, air outlet temperature, water outlet temperature, air
                              // resistance, water resistance, power (6 texts as shown)
    QString projectName;      // Input_ProjectName
    QString coolerPower;      // the cooler grid's row 2 (cooling power); empty without a cooler
};

// Heater kind of the printout: 1 when a heater row was written and its water flow is above 0,
// 2 when it was written without water flow, else 0.
int HeaterKindOf(bool heaterWritten, double waterFlow);

struct UnitComposition
{
    // The Elements.db rows in the order they are written: heater, cooler, ККБ, then the checked
    // dampers, filters, silencers, louvres and inserts, each kind in list order.
    std::vector<UnitElement> elements;
    UnitPrintTexts texts;
    double flow = 0;          // the unit's air flow G, m3/h (the fan's duty flow is round(G))
    double totalPressure = 0; // the running total of resistances plus the free pressure, Pa
    double totalLength = 0;   // the running total of lengths (without the fan), mm
    long long totalCost = 0;  // the running total of costs (without the fan), roubles
    QString ductSize;         // Sechenie of the unit's duct class, "A*B" (e.g. "500*300"): the
                              // duct size the fan window preselects
};
// The name the command line gives the same hand-over.
using UnitCompositionInput = UnitComposition;

// One row of Elements.db as read back.
struct StoredElement
{
    int num = 0;
    UnitElement element;
    int position = 0; // PoryadokNum
};

// Writes Elements.db afresh into the working folder: the table Elements (Num autoincrement key,
// NAME, Tip, Model, Soprotivl, Dlina, Sechenie, Stoimost, Kolich, PoryadokNum), one row per
// element in order, with its position number. Built under a temporary name and moved into place
// only when complete, so a failed write leaves the previous table as it was. False with *error
// set on failure.
bool WriteElementsTable(const UnitComposition &composition, QString *error);

// Reads Elements.db of the working folder in table order (Num); empty with *error set when it
// cannot be read.
std::vector<StoredElement> ReadElementsTable(QString *error);

// The working folder path of Elements.db.
QString ElementsTablePath();

} // namespace zarnik

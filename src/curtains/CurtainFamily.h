#pragma once
// The three curtain families and their catalogue rules: ORM (one unit per post, eleven sizes),
// TEL (identical blocks of six section sizes) and MAGR, the "Вилар" series (short and long blocks
// of equal modules along the opening, flow given per metre). One window and one run serve all
// three; what differs lives here.
#include "curtains/CurtainJet.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zarnik {

enum class CurtainFamily { ORM, TEL, MAGR };

// Texts and names that tell the families apart.
struct CurtainFamilyTexts
{
    QString windowClass;   // objectName of the calculation window
    QString formCaption;   // the window's own caption
    QString captionPrefix; // MDI caption before the window number
    QString resultClass;   // objectName of the results window
    QString reportClass;   // objectName of the print form
    QString settingsGroup; // per-user settings group
    QString extension;     // project file extension without the dot
    QString familyName;    // "ОРМ", "ТЕЛ", "ВИЛАР" as the project dialogs write it
    QString document;      // description document
    QString printHeading;  // description print heading
    QString printPicture;  // description print picture
    QString photo;         // photograph
    QString photoCaption;
    QString catalogueTable;
};
const CurtainFamilyTexts &FamilyTexts(CurtainFamily family);
// "orm", "tel", "magr" and back; the project file extension picks the family.
std::optional<CurtainFamily> FamilyForExtension(const QString &extension);

// Slot indexes "01".."10" and their widths (m).
QStringList SlotIndexTexts();
// The width of an index text; an empty text is taken as "04"; a text outside the list gives 100.
double SlotWidth(const QString &index);
// The index a required slot width (mm) asks for.
QString SlotIndexForWidth(double brMillimetres);
// The index limited to a size whose indexes end at `lastIndex` (5, 6, 8 or 10).
QString LimitSlotIndex(const QString &index, int lastIndex);

// ORM sizes by the required flow per unit.
struct OrmSize
{
    QString name;   // "0.2" .. "5.2"
    double upTo;    // inclusive upper bound of Gr (infinite for the last)
    double nominal; // nominal flow, m3/h
    int lastIndex;  // offered slot indexes 01..lastIndex
};
const QVector<OrmSize> &OrmSizes();
const OrmSize &OrmSizeFor(double Gr);

// TEL block sizes by the flow per block.
struct TelSize
{
    QString name;    // "1" .. "6"
    double nominal;  // nominal flow per block, m3/h
    double upTo;     // inclusive upper bound of the flow per block
    double lengthMm; // block length
    int lastIndex;
};
const QVector<TelSize> &TelSizes();
const TelSize &TelSizeFor(double flowPerBlock);
// The section limit choices "450мм" .. "800мм"; item i stands for block size i + 1.
QStringList TelSectionLimitTexts();

// The TEL blocks for the required flow Gr: without a section limit the smallest count whose
// thousands of m3/h per block stay within 17 (the flow per block is Gr itself); with a limit,
// whole blocks of the limited size, moving to smaller sizes while not even one is needed.
struct TelBlocks
{
    int count = 1;
    int limitItem = -1;      // the limit item after the moves (-1: no limit applied)
    double flowPerBlock = 0; // picks the size
    QString failure;         // the blocks do not fit along the opening
};
TelBlocks ChooseTelBlocks(double Gr, const JetInputs &jet, bool limited, int limitItem);

// MAGR heaters (item indexes of its heater choice).
enum class MagrHeater { None = 0, Water = 1, Electric = 2 };
struct MagrSize
{
    QString name;   // "1" .. "5"
    double moduleM; // module length, m
    int modulesA, modulesB;
    double lengthA, lengthB; // block lengths, m
    double soundA, soundB;   // sound power exponents
    double slotPlain, slotHeated;
};
const QVector<MagrSize> &MagrSizes();
const MagrSize &MagrSizeNamed(const QString &name);
// The size and its flow per metre F for the required flow per metre E.
struct MagrChoice
{
    QString size;
    double flowPerMetre = 0;
};
MagrChoice MagrSizeFor(MagrHeater heater, double E);
// The short ("А") and long ("Б") blocks along an opening of length L (m); at most two passes,
// the second with the module count rounded towards the side the curtain may take.
struct MagrComposition
{
    int countA = 0, countB = 0;
    double length = 0; // Lc, m
    QString failure;
};
MagrComposition ComposeMagr(const MagrSize &size, double L, bool mayProtrude);
// "В" (Cyrillic) for water, "Э" for electric, empty without heater.
QString MagrHeaterLetter(MagrHeater heater);

// The building coefficient and the building type text of the three building choices.
double BuildingCoefficient(int buildingType);
QString BuildingTypeText(int buildingType);

// The placement texts of the results grid.
QString CurtainTypeText(int placement, int posts);

} // namespace zarnik

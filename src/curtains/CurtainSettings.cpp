/*
 * Saves a curtain window's inputs to the platform settings under the family's group and reads them
 * back. Text fields are the same for all families and go through the member pointers in kTexts.
 * Item indexes come from indexFields, whose list and valid counts depend on the family. MAGR adds
 * its protrusion flag and heater under their own keys. Reading starts from a given input and stops
 * at the first missing or invalid value, keeping what it has already set.
 */
#include "curtains/CurtainSettings.h"

#include "platform/Settings.h"

namespace zarnik {

namespace {

struct TextField
{
    const char *name;
    QString CurtainInput::*field;
};

const TextField kTexts[] = {
    {"Input_B", &CurtainInput::B},     {"Input_H", &CurtainInput::H},     {"Input_tv", &CurtainInput::tv},
    {"Input_tn", &CurtainInput::tn},   {"Input_tc", &CurtainInput::tc},   {"Input_v", &CurtainInput::v},
    {"Input_tw1", &CurtainInput::tw1}, {"Input_tw2", &CurtainInput::tw2},
};

struct IndexField
{
    const char *name;
    int CurtainInput::*field;
    int count;
};

// MAGR lists only the building type here; its heater is written under RGTip_ItemIndex instead. The
// count is the number of valid items, so index count-1 is the highest one accepted.
QVector<IndexField> indexFields(CurtainFamily family)
{
    const int heaters = HeaterCount(family);
    switch (family) {
    case CurtainFamily::ORM:
        return {{"RadioGroupTip_ItemIndex", &CurtainInput::buildingType, 3},
                {"RG_Tip_ItemIndex", &CurtainInput::heater, heaters},
                {"RG_2_3_ItemIndex", &CurtainInput::rows, 2},
                {"RG_P1_P2_ItemIndex", &CurtainInput::power, 2}};
    case CurtainFamily::TEL:
        return {{"RadioGroupTip_ItemIndex", &CurtainInput::buildingType, 3},
                {"RG_Tip_ItemIndex", &CurtainInput::heater, heaters},
                {"RG_2_3_ItemIndex", &CurtainInput::rows, 2},
                {"RG_ItemIndex", &CurtainInput::sectionLimited, 2},
                {"RG_I_ItemIndex", &CurtainInput::sectionLimit, int(TelSectionLimitTexts().size())}};
    case CurtainFamily::MAGR:
        return {{"RadioGroupTip_ItemIndex", &CurtainInput::buildingType, 3}};
    }
    return {};
}

} // namespace

void WriteCurtainSettings(CurtainFamily family, const CurtainInput &in)
{
    SettingsWriter w(FamilyTexts(family).settingsGroup);
    for (const TextField &t : kTexts)
        w.writeString(QLatin1String(t.name), in.*(t.field));
    for (const IndexField &f : indexFields(family))
        w.writeInt(QLatin1String(f.name), in.*(f.field));
    if (family == CurtainFamily::MAGR) {
        w.writeBool(QStringLiteral("LargeProem"), in.mayProtrude);
        w.writeInt(QStringLiteral("RGTip_ItemIndex"), in.heater);
    }
}

CurtainInput ReadCurtainSettings(CurtainFamily family, const CurtainInput &start)
{
    CurtainInput in = start;
    SettingsReader r(FamilyTexts(family).settingsGroup);
    if (!r.exists())
        return in;
    // A missing key stops reading with the fields read so far kept. An empty text keeps the start
    // value rather than clearing it.
    for (const TextField &t : kTexts) {
        QString value;
        if (!r.readString(QLatin1String(t.name), value))
            return in;
        if (!value.isEmpty())
            in.*(t.field) = value;
    }
    // Out-of-range values leave the target untouched. Example: a stored sectionLimit equal to the
    // item count fails and reading stops there.
    auto readIndex = [&r](const QString &name, int count, int &target) {
        int value = 0;
        if (!r.readInt(name, value) || value < 0 || value >= count)
            return false;
        target = value;
        return true;
    };
    for (const IndexField &f : indexFields(family)) {
        if (!readIndex(QLatin1String(f.name), f.count, in.*(f.field)))
            return in;
    }
    if (family == CurtainFamily::MAGR) {
        bool protrude = true;
        if (!r.readBool(QStringLiteral("LargeProem"), protrude))
            return in;
        in.mayProtrude = protrude;
        // The result is ignored, so a bad heater index keeps the start value without refusing what
        // came before.
        readIndex(QStringLiteral("RGTip_ItemIndex"), HeaterCount(family), in.heater);
    }
    return in;
}

} // namespace zarnik

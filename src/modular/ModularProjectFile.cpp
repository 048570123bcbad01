/*
 * Maps the modular window's inputs and its unit's choices to the fixed-offset project record and
 * back. ProjectOf gathers a ModularProject, ModularProjectValues turns it into keyed values that
 * WriteRecordFile lays out by ModularProjectLayout, and loading runs the other way through
 * LoadProjectRecord and ModularProjectFromValues. ApplyModularProject then puts a loaded project
 * into the window in a fixed order: texts and heater checks, the duct list, the run, the column,
 * the component checks, the totals.
 */
#include "modular/ModularProjectFile.h"

namespace zarnik {

namespace {

// The key order follows the ComponentKind numbering, so index k is both ComponentKind(k) and the
// record field at 736 + 255 * k.
const char *const kComponentKeys[kComponentKinds] = {"CheckListBox_Klapana", "CheckListBox_Filter_s",
                                                     "CheckListBox_Glush", "CheckListBox_Reshetki",
                                                     "CheckListBox_Vstavki"};

QString text(const RecordValues &v, const char *key)
{
    return v.value(QLatin1String(key)).toString();
}

} // namespace

const RecordLayout &ModularProjectLayout()
{
    // Built once on first use. Each field starts one byte past the previous field's declared
    // width: 101 + 16 gives 117, and the next field sits at 118. The component texts sit at 736,
    // 991, 1246, 1501 and 1756, and the last of them ends at 2010, so the cooler flow starts at
    // 2011. The integer at 3032 closes the 3036-byte record.
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.size = kModularProjectSize;
        l.text(0, 100, "Input_ProjectName");
        l.number(101, 16, "Input_Gv");
        l.number(118, 16, "Input_Psvob");
        l.number(135, 16, "Input_tv1");
        l.number(152, 16, "Input_tv2");
        l.number(169, 16, "Input_Vmax");
        l.number(186, 16, "Input_tj1");
        l.number(203, 16, "Input_tj2");
        l.text(220, 254, "CheckListBoxTeploob");
        l.text(475, 254, "CheckListBoxTeplElektr");
        l.padding(730, 2);
        l.integer(732, "Column");
        for (int k = 0; k < kComponentKinds; ++k)
            l.text(736 + 255 * k, 254, kComponentKeys[k]);
        l.number(2011, 254, "Input_Gv_oxl");
        l.number(2266, 254, "Input_tv1_oxl");
        l.number(2521, 254, "Input_tv2_oxl");
        l.number(2776, 254, "Input_VL");
        l.padding(3031, 1);
        l.integer(3032, "RG_Tip_oxl");
        return l;
    }();
    return layout;
}

ModularProject ProjectOf(const ModularInput &in, const ModularUnit &unit)
{
    ModularProject p;
    p.projectName = in.projectName;
    p.texts = in;
    p.waterPositions = PositionsText(in.waterChecked);
    p.electricPositions = PositionsText(in.electricChecked);
    // Only a run from the input page is re-run on loading; otherwise the project keeps the inputs.
    p.column = unit.state().backPage == 1 ? unit.state().currentColumn : 0;
    // The unit's component checks are saved as position texts, one per kind.
    for (int k = 0; k < kComponentKinds; ++k)
        p.componentPositions[size_t(k)] = unit.checkedPositions(ComponentKind(k));
    return p;
}

RecordValues ModularProjectValues(const ModularProject &p)
{
    RecordValues v;
    auto put = [&v](const char *key, const QVariant &value) { v.insert(QLatin1String(key), value); };
    const ModularInput &t = p.texts;
    put("Input_ProjectName", p.projectName);
    put("Input_Gv", t.flow);
    put("Input_Psvob", t.freePressure);
    put("Input_tv1", t.tv1);
    put("Input_tv2", t.tv2);
    put("Input_Vmax", t.vmax);
    put("Input_tj1", t.tj1);
    put("Input_tj2", t.tj2);
    put("CheckListBoxTeploob", p.waterPositions);
    put("CheckListBoxTeplElektr", p.electricPositions);
    put("Column", p.column);
    for (int k = 0; k < kComponentKinds; ++k)
        put(kComponentKeys[k], p.componentPositions[size_t(k)]);
    put("Input_Gv_oxl", t.coolerFlow);
    put("Input_tv1_oxl", t.coolerTv1);
    put("Input_tv2_oxl", t.coolerTv2);
    put("Input_VL", t.humidity);
    put("RG_Tip_oxl", t.coolerType);
    return v;
}

ModularProject ModularProjectFromValues(const RecordValues &v)
{
    ModularProject p;
    // The name is kept both in the project and in its texts, because ApplyModularProject copies it
    // from the project.
    p.projectName = text(v, "Input_ProjectName");
    ModularInput &t = p.texts;
    t.projectName = p.projectName;
    t.flow = text(v, "Input_Gv");
    t.freePressure = text(v, "Input_Psvob");
    t.tv1 = text(v, "Input_tv1");
    t.tv2 = text(v, "Input_tv2");
    t.vmax = text(v, "Input_Vmax");
    t.tj1 = text(v, "Input_tj1");
    t.tj2 = text(v, "Input_tj2");
    t.coolerFlow = text(v, "Input_Gv_oxl");
    t.coolerTv1 = text(v, "Input_tv1_oxl");
    t.coolerTv2 = text(v, "Input_tv2_oxl");
    t.humidity = text(v, "Input_VL");
    // An index outside the two choices (a damaged file) falls back to the default freon cooler.
    const int type = v.value(QStringLiteral("RG_Tip_oxl")).toInt();
    t.coolerType = type == 0 ? 0 : 1;
    p.waterPositions = text(v, "CheckListBoxTeploob");
    p.electricPositions = text(v, "CheckListBoxTeplElektr");
    // Any value of 0 or less, including a negative one from a damaged file, means no re-run on
    // loading.
    p.column = v.value(QStringLiteral("Column")).toInt();
    for (int k = 0; k < kComponentKinds; ++k)
        p.componentPositions[size_t(k)] = text(v, kComponentKeys[k]);
    return p;
}

bool SaveModularProject(const QString &path, const ModularProject &project, QString *error)
{
    return WriteRecordFile(path, ModularProjectLayout(), ModularProjectValues(project), error);
}

ModularProjectLoad LoadModularProject(const QString &path)
{
    return LoadProjectRecord<ModularProject>(path, ModularProjectLayout(), QStringLiteral("pritochprj"),
                                             ModularProjectFromValues);
}

// The texts are copied one by one; vmaxDucts is not among them, so the duct page's velocity keeps
// its current text.
ModularRunOutcome ApplyModularProject(const ModularProject &p, ModularInput &in, ModularUnit &unit)
{
    const ModularInput &t = p.texts;
    in.projectName = p.projectName;
    in.flow = t.flow;
    in.freePressure = t.freePressure;
    in.tv1 = t.tv1;
    in.tv2 = t.tv2;
    in.vmax = t.vmax;
    in.tj1 = t.tj1;
    in.tj2 = t.tj2;
    in.coolerFlow = t.coolerFlow;
    in.coolerTv1 = t.coolerTv1;
    in.coolerTv2 = t.coolerTv2;
    in.humidity = t.humidity;
    in.coolerType = t.coolerType;
    // The stored checks replace the list's: a project re-run with other heater types would put a
    // different model in the stored column.
    in.waterChecked = ChecksFromPositions(p.waterPositions, unit.catalogue().waterTypes().size());
    in.electricChecked = ChecksFromPositions(p.electricPositions, unit.catalogue().electricTypes().size());
    // The flow field feeds the duct list as typing does; its messages belong to typing, not loading,
    // except a flow whose velocities are no numbers: that list is emptied, and the load stops there.
    if (const auto failure = unit.refreshDucts(in.flow, in.vmaxDucts);
        failure && unit.state().ductList.empty())
        return {CalcStatus::Refused, *failure};
    // Without a stored run, the load ends with the texts, checks and duct list in place.
    if (p.column <= 0)
        return {};
    // The run reads the loaded texts and the stored heater checks. A refused run is returned as
    // is, and the texts stay loaded.
    const ModularRunOutcome run = unit.runWithExchangers(in);
    if (run.status != CalcStatus::Done)
        return run;
    // The column is applied, then the component checks are set, and only then are the totals
    // recomputed, so the totals reflect both.
    unit.applyCandidate(p.column);
    for (int k = 0; k < kComponentKinds; ++k)
        unit.setCheckedPositions(ComponentKind(k), p.componentPositions[size_t(k)]);
    unit.recomputeTotals();
    // Totals that are not finite refuse the load even though the run itself succeeded.
    if (const auto failure = unit.nonFiniteTotals())
        return {CalcStatus::Refused, *failure};
    return {};
}

} // namespace zarnik

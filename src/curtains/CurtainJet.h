#pragma once
// The engineering model every curtain family shares: the jet temperature check, the required
// flow and slot of a doorway, the path of the flat jet across the opening under the incoming air,
// and the curtain's efficiency. Temperatures in degrees C, lengths in m (chart coordinates in mm),
// flows in m3/h, velocities in m/s, heat in kW.
#include <QPointF>
#include <QString>
#include <QVector>

#include <optional>

namespace zarnik {

enum class CurtainPlacement { SideSinglePost, SideTwoPost, Top };

inline bool IsSide(CurtainPlacement p)
{
    return p != CurtainPlacement::Top;
}

struct JetInputs
{
    double B = 0, H = 0;   // doorway width and height, m
    double tv = 0, tn = 0; // inside and outside air, C
    double tc = 0;         // required mean jet temperature, C
    double v = 0;          // wind, m/s
    double k = 0.2;        // building coefficient
    double dt = 0;         // heating of the curtain air, K
    CurtainPlacement placement = CurtainPlacement::SideSinglePost;

    // Jet path length: the whole width for one post, half of it for each of two posts, the
    // height for a top curtain.
    double pathLength() const;
    // Slot length: along the height for side curtains, along the width for a top curtain.
    double slotLength() const;
};

// The jet angle of every family, degrees.
constexpr double kJetAngleDegrees = 15.0;

// The jet temperature check of the ORM and TEL families; empty when accepted, else the message.
std::optional<QString> JetTemperatureProblem(double tv, double tn, double tc, double dt);
// The first message of the check (tv = tn), shared with the MAGR family.
QString EqualTemperaturesMessage();
// "0,25": a number rounded to two decimals as the messages write it.
QString TwoDecimals(double x);

struct JetDesign
{
    double q = 0; // relative jet temperature (at least 0.16)
    double rhoN = 0, rhoV = 0;
    double Pw = 0, Ps = 0;
    double w = 0; // velocity of the air through the open doorway
    double Qrel = 0;
    double br = 0; // required slot width, m
    double Gr = 0; // required flow per curtain unit (per post), m3/h
};

// The design step; the message when the method gives no result (no air enters the doorway, or a
// value that is not a number).
struct JetDesignOutcome
{
    JetDesign design;
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};
JetDesignOutcome DesignCurtain(const JetInputs &in);

// One point of the jet path (chart coordinates, mm) with the values the chart marks.
struct JetMark
{
    enum Series { Axis, Outer, Inner } series = Axis;
    int step = 0;
    QString text;
};

struct JetPath
{
    QVector<QPointF> axis, outer, inner;
    QVector<double> temperature; // mean jet temperature per step
    QVector<JetMark> marks;
    double U = 0;    // slot velocity
    double tend = 0; // mean temperature at the end of the path
    double K1 = 1;   // decay factor of the last step
    double Vend = 0; // mean velocity at the end of the path
};

struct JetPathOutcome
{
    JetPath path;
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};

// The path is walked in steps of a fortieth of its length; it normally ends after about forty.
// Inputs that would keep the outer boundary from reaching the far side stop at this bound.
constexpr int kMaxJetSteps = 4000;

// The jet path with the chosen nominal flow G (per unit), slot width b and slot length.
JetPathOutcome WalkJetPath(const JetInputs &in, double w, double G, double b, double slotLength);

struct Efficiency
{
    double Q0 = 0; // loss through the open doorway, kW
    double theta = 0;
    double A = 0, K = 0, T = 0, g = 0;
    double Qjet = 0, Qair = 0, Qheat = 0;
    bool profileCorrection = false;
    double M = 0; // the profile correction (0 when not applied)
    double Qc = 0;
    double eta = 0; // %
};
struct EfficiencyOutcome
{
    Efficiency value;
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};
EfficiencyOutcome CurtainEfficiency(const JetInputs &in, double w, double tend, double G, double b, double U);

// Axis titles of the jet chart.
QString JetChartBottomTitle(CurtainPlacement placement);
QString JetChartLeftTitle();

} // namespace zarnik

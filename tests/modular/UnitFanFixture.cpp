/*
 * Builds the shared test data for the modular unit tests. It makes synthetic fan records with a
 * falling nine-point curve, a five-record catalogue of them, and a writer that stores that
 * catalogue with a one-row KKB table. It also builds two unit compositions, one with heater,
 * cooler and ККБ and one without. Every builder returns by value, so a test can change its copy,
 * as UnitCompositionTest does with Money and Dlina. UnitFanTest writes UnitFanCatalogue through
 * WriteUnitCatalogue into its data folder and passes DocumentedUnit or PlainUnit to the code under
 * test.
 */
#include "UnitFanFixture.h"
#include "CatalogueWriter.h"

namespace zarnik::test {

FanRecord MakeDuctFan(const QString &name, int D, int A, int B, double p0, double qEnd)
{
    FanRecord r;
    r.Name = name;
    r.AutoName = true;
    r.D = D;
    r.N = 1420;
    r.A = QString::number(A);
    r.B = QString::number(B);
    r.Money = 31500;
    r.Lpa_Input = 70;
    r.Lpa_Output = 72;
    r.Lpa_Arround = 55;
    r.Ny = QStringLiteral("1,1");
    r.Massa = 38;
    r.Dlina = 640;
    r.Polus = 4;
    r.Fazkol = true;
    // The curve fills cells in blocks of twenty: 1..9 flow, 21..29 pressure, 41..49 the derived
    // value below, and 61..69 a constant 60. With p0 500 and qEnd 5000, the first point is
    // q≈555.6, p≈495.1 and the last is q=5000, p=500*(1-0.8)=100.
    for (int i = 1; i <= 9; ++i) {
        const double q = qEnd * i / 9;
        const double p = p0 * (1.0 - 0.8 * (q / qEnd) * (q / qEnd));
        r.cells[i] = q;
        r.cells[20 + i] = p;
        // At that last point: 0.2 + 5000*100/3600/1000/0.6 ≈ 0.2 + 0.2315 = 0.4315.
        r.cells[40 + i] = 0.2 + q * p / 3600.0 / 1000.0 / 0.6;
        r.cells[60 + i] = 60.0;
    }
    return r;
}

std::vector<FanRecord> UnitFanCatalogue()
{
    // The round fan clears B and sets Krugl. The roof fan is built with the same arguments as ТНР
    // 5, so only Krysh tells the two apart.
    FanRecord round = MakeDuctFan(QStringLiteral("ВКР 5"), 500, 500, 0, 500, 5000);
    round.Krugl = true;
    round.B.clear();
    FanRecord roof = MakeDuctFan(QStringLiteral("КРОВ 5"), 500, 500, 300, 500, 5000);
    roof.Krysh = true;
    return {MakeDuctFan(QStringLiteral("ТНР 5"), 500, 500, 300, 500, 5000),
            MakeDuctFan(QStringLiteral("ТНР 5,6"), 560, 600, 350, 600, 6000),
            MakeDuctFan(QStringLiteral("ТНЛ 500"), 450, 500, 500, 450, 5000), round, roof};
}

bool WriteUnitCatalogue(const QString &path, const std::vector<FanRecord> &rows)
{
    // The cooler's compressor-condenser unit is chosen from KKB, beside the fans.
    return WriteCatalogue(
        path, rows, {},
        {QStringLiteral("CREATE TABLE KKB (NAME TEXT, Price INTEGER, A_B_H TEXT, Moschnost REAL, "
                        "Moschnost_oxl REAL, LdBA REAL, MASSA REAL)"),
         QStringLiteral("INSERT INTO KKB VALUES ('QLA040C', 98000, '1100x400x850', 4.2, 11.5, 68, 92)")});
}

UnitComposition DocumentedUnit()
{
    UnitComposition u;
    const QString duct = QStringLiteral("500*300");
    // Fields in order: name, type, model, resistance, length, duct, price, count.
    // UnitCompositionTest reads 42.5 as resistance, 14300 as price and 2 as count. The ККБ has no
    // duct and zero resistance and length.
    u.elements = {
        {ElementName::Heater, QStringLiteral("КВБ"), QStringLiteral("КВБ 50-30-2"), 42.5, 250, duct, 21400,
         1},
        {ElementName::Cooler, QStringLiteral("ЛАНФ"), QStringLiteral("50x30"), 61.2, 600, duct, 48200, 1},
        {ElementName::CondenserUnit, QStringLiteral("Фреоновый"), QStringLiteral("QLA040C"), 0, 0, QString(),
         98000, 1},
        {ElementName::Damper, QStringLiteral("Обратный"), QStringLiteral("КО 50-30"), 12, 220, duct, 5600, 1},
        {ElementName::Silencer, QStringLiteral("ГП"), QStringLiteral("ГП 50-30-1000"), 18.5, 1000, duct,
         14300, 2},
    };
    // flow and totalPressure reach the fan window as the texts "3000" and "300", and the duct size
    // becomes its only checked duct.
    u.flow = 3000;
    u.totalPressure = 300;
    u.ductSize = duct;
    u.texts.heaterKind = 1;
    u.texts.flow = QStringLiteral("3000 м3/час");
    u.texts.freePressure = QStringLiteral("100 Па");
    u.texts.heaterAirIn = QStringLiteral("-26");
    u.texts.heaterAirOut = QStringLiteral("21");
    u.texts.coolerAirIn = QStringLiteral("35");
    u.texts.coolerAirOut = QStringLiteral("18");
    u.texts.maxVelocity = QStringLiteral("3 м/сек");
    u.texts.waterIn = QStringLiteral("80 град. Ц.");
    u.texts.waterOut = QStringLiteral("40 град. Ц.");
    u.texts.heaterColumn = {QStringLiteral("1024 кг/час"), QStringLiteral("21,3"),
                            QStringLiteral("41,2"),        QStringLiteral("42,5 Па"),
                            QStringLiteral("3,1 кПа"),     QStringLiteral("47,6 кВт")};
    u.texts.projectName = QStringLiteral("Корпус 2");
    u.texts.coolerPower = QStringLiteral("11,2 кВт");
    return u;
}

UnitComposition PlainUnit()
{
    UnitComposition u;
    const QString duct = QStringLiteral("500*300");
    // There is no heater or cooler, so heaterKind and the heater and cooler texts stay at their
    // defaults.
    u.elements = {
        {ElementName::Louvre, QStringLiteral("РН"), QStringLiteral("РН 50-30"), 9, 120, duct, 3100, 1},
        {ElementName::Insert, QStringLiteral("ВГ"), QStringLiteral("ВГ 50-30"), 0, 150, duct, 1900, 1}};
    u.flow = 3000;
    u.totalPressure = 300;
    u.ductSize = duct;
    u.texts.flow = QStringLiteral("3000 м3/час");
    u.texts.freePressure = QStringLiteral("291 Па");
    u.texts.maxVelocity = QStringLiteral("4 м/сек");
    u.texts.projectName = QStringLiteral("Склад");
    return u;
}

} // namespace zarnik::test

/*
 * Turns a FanReportRequest into the data of the one-page fan report: titles, letterhead, chart
 * content, label rows and the dimension drawing. Selection fans get a densified pressure curve, a
 * parabolic system curve and their operating and duty points; browser fans get only their curves,
 * plus the power curve for general fans. The row builders read sheet values by position through
 * cell, so a short list prints empty values. The drawing is looked up on disk, first under the
 * fan's name, then under its transliterated name.
 */
#include "fanviews/FanReport.h"

#include "fanviews/ChartCurves.h"

#include "common/Company.h"
#include "common/NumberFormat.h"
#include "common/Str.h"
#include "platform/DataFolder.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace zarnik {

namespace {

QString cell(const QStringList &values, int index)
{
    // An index past the end gives an empty value instead of failing.
    return index < values.size() ? values[index] : QString();
}

bool readablePicture(const QString &path)
{
    // The path must be an existing file that the Qt image reader can decode.
    return QFileInfo(path).isFile() && QImageReader(path).canRead();
}

} // namespace

QVector<QPointF> SystemCurve(double q, double p, FanFamily kind)
{
    QVector<QPointF> points;
    // Without a positive flow there is no parabola through the operating point.
    if (!(q > 0) || !std::isfinite(q) || !std::isfinite(p))
        return points;
    const int divisions = kind == FanFamily::Smoke ? 30 : 20;
    const int last = divisions + 1;
    // P = k*Q^2 runs through the origin and (q, p); e.g. q = 1000, p = 400 give k = 0.0004, and
    // the last general point (i = 21) is flow 1050 at 441 Pa.
    const double k = p / (q * q);
    for (int i = 0; i <= last; ++i) {
        // The loop runs one division past q, so the curve ends at 21/20*q (general) or 31/30*q
        // (smoke).
        const double flow = double(i) / divisions * q;
        points << QPointF(flow, k * flow * flow);
    }
    return points;
}

FanReportChart MakeFanReportChart(const FanCurve &curve, double q, double p, double qInput, double pInput,
                                  FanFamily kind)
{
    FanReportChart chart;
    chart.curve = DensifyCurve(curve, CurveArray::P);
    chart.system = SystemCurve(q, p, kind);
    // The duty point is taken as given, unchecked against the curve.
    chart.requested = QPointF(qInput, pInput);
    // A non-finite pressure is marked 0 rather than rounded.
    const long long rounded = std::isfinite(p) ? RoundEven(p) : 0;
    chart.operating = QPointF(q, double(rounded));
    chart.operatingMark = QString::number(rounded);
    return chart;
}

FanReportTitles MakeFanReportTitles(const QString &fanName, FanFamily kind)
{
    FanReportTitles t;
    if (kind == FanFamily::Smoke) {
        t.reportTitle = QStringLiteral("Зарник: Печать характеристик вентилятора дымоудаления:  ") + fanName;
        t.heading = QStringLiteral("Характеристики вентилятора дымоудаления");
        t.drawingHeading = QStringLiteral("Основные размеры вентилятора дымоудаления:");
    } else if (fanName.contains(QStringLiteral("ПЛОН"))) {
        t.reportTitle = QStringLiteral("Зарник: Печать характеристик крышного вентилятора:  ") + fanName;
        t.heading = QStringLiteral("Характеристики крышного вентилятора с пониж. уровнем шума");
        t.drawingHeading = QStringLiteral("Основные размеры крышного вентилятора:");
    } else {
        t.reportTitle = QStringLiteral("Зарник: Печать характеристик вентилятора:  ") + fanName;
        t.heading = QStringLiteral("Характеристики вентилятора");
        t.drawingHeading = QStringLiteral("Основные размеры вентилятора:");
    }
    return t;
}

QString FanDrawingFile(const QString &fanName)
{
    QString file = fanName;
    // A "/" would split the file name into folders; e.g. "A 80/2" looks for "A 80 2.bmp".
    ReplaceAll(file, QStringLiteral("/"), QStringLiteral(" "));
    file += QStringLiteral(".bmp");
    const QString direct = DataFolder::filePath(file);
    if (readablePicture(direct))
        return direct;
    // The transliterated name is tried only when the name as written gives no readable picture.
    const QString latin = DataFolder::filePath(RusToLat(file));
    if (readablePicture(latin))
        return latin;
    return {};
}

QVector<FanReportRow> FanReportRows(long long dutyQ, long long dutyP, const QString &pressureLabel,
                                    const QStringList &v, const QString &systemNumber)
{
    // Fourteen rows: the two duty values, the sheet values 0..10, then the system number.
    return {
        {QStringLiteral("Исходные данные: Расход - Q, м3/час"), QString::number(dutyQ)},
        {QStringLiteral("Исходные данные: Давление - P, Па"), QString::number(dutyP)},
        {QStringLiteral("Расход воздуха - Qв, м3/час"), cell(v, 0)},
        {pressureLabel, cell(v, 1)},
        {QStringLiteral("Диаметр рабочего колеса вент-ра - D, мм"), cell(v, 2)},
        {QStringLiteral("Частота вращения колеса вент-ра - n, об/мин"), cell(v, 3)},
        {QStringLiteral("Размеры сечения канала [А*В]/(диам), мм*мм"), cell(v, 4)},
        {QStringLiteral("Полюсность электродвигателя"), cell(v, 5)},
        {QStringLiteral("Количество фаз электродвигателя"), cell(v, 6)},
        {QStringLiteral("Шум к выходу - Lw, dB(A)"), cell(v, 7)},
        {QStringLiteral("Скорость воздуха в канале, м/сек"), cell(v, 8)},
        {QStringLiteral("Мощность установочная, кВт"), cell(v, 9)},
        {QStringLiteral("Масса, кг"), cell(v, 10)},
        {QStringLiteral("Номер системы"), systemNumber},
    };
}

QVector<FanReportRow> SmokeFanReportRows(long long dutyQ, long long dutyP, bool fullPressure,
                                         const QStringList &v, const QString &systemNumber)
{
    // Twelve rows; fullPressure only changes the label of the pressure row, not its value.
    return {
        {QStringLiteral("Заданная производительность, куб.м/час"), QString::number(dutyQ)},
        {QStringLiteral("Заданное давление, Па"), QString::number(dutyP)},
        {QStringLiteral("Объем удаляемого дыма, м3/час"), cell(v, 0)},
        {fullPressure ? QStringLiteral("Полное давление при зад-й т-ре, Па")
                      : QStringLiteral("Статическое давление при зад-й т-ре, Па"),
         cell(v, 1)},
        {QStringLiteral("Диаметр рабочего колеса вент-ра, мм"), cell(v, 2)},
        {QStringLiteral("Частота вращения колеса вент-ра, об/мин"), cell(v, 3)},
        {QStringLiteral("Полюсность электро-двигателя:"), cell(v, 4)},
        {QStringLiteral("Кол-во фаз электро-двигателя:"), cell(v, 5)},
        {QStringLiteral("Огнестойкость:"), cell(v, 6)},
        {QStringLiteral("Мощность установочная, кВт:"), cell(v, 7)},
        {QStringLiteral("Масса, кг:"), cell(v, 8)},
        {QStringLiteral("Номер системы"), systemNumber},
    };
}

QVector<FanReportRow> BrowserFanReportRows(FanFamily kind, const QStringList &v)
{
    // The smoke browser rows start with the diameter, the general ones with the speed and include
    // the maximum power; both read values 0..6.
    if (kind == FanFamily::Smoke)
        return {{QStringLiteral("Диаметр рабочего колеса вент-ра, D:"), cell(v, 0)},
                {QStringLiteral("Частота вращения колеса вент-ра, n:"), cell(v, 1)},
                {QStringLiteral("Полюсность электро-двигателя:"), cell(v, 2)},
                {QStringLiteral("Количество фаз электро-двигателя:"), cell(v, 3)},
                {QStringLiteral("Огнестойкость:"), cell(v, 4)},
                {QStringLiteral("Мощность установочная, Nу:"), cell(v, 5)},
                {QStringLiteral("Масса:"), cell(v, 6)}};
    return {{QStringLiteral("Частота вращения колеса вент-ра, n:"), cell(v, 0)},
            {QStringLiteral("Полюсность электродвигателя:"), cell(v, 1)},
            {QStringLiteral("Количество фаз электродвигателя:"), cell(v, 2)},
            {QStringLiteral("Mощность максимальная, Nмакс.:"), cell(v, 3)},
            {QStringLiteral("Шум к выходу, Lw:"), cell(v, 4)},
            {QStringLiteral("Мощность установочная, Nу:"), cell(v, 5)},
            {QStringLiteral("Масса, кг:"), cell(v, 6)}};
}

Letterhead BrowserLetterhead()
{
    // Browser reports always take the first maker record, whatever record the selection letterhead
    // uses.
    const TORG_rec &maker = Company::TORGS_().first();
    Letterhead h;
    h.addr1 = maker.Address1;
    h.addr2 = maker.Contact1;
    h.email1 = maker.Phone1;
    h.logoFile = maker.LogoFile;
    return h;
}

FanReportData MakeFanReportData(const FanReportRequest &r)
{
    FanReportData d;
    d.kind = r.kind;
    d.source = r.source;
    // Browser reports use the fixed maker letterhead, selection reports the current one.
    d.letterhead = r.source == FanSource::Browser ? BrowserLetterhead() : CurrentLetterhead();
    const FanReportTitles titles = MakeFanReportTitles(r.fanName, r.kind);
    d.reportTitle = titles.reportTitle;
    d.heading = titles.heading;
    d.drawingHeading = titles.drawingHeading;
    d.fanName = r.fanName;
    d.bottomAxisTitle = r.kind == FanFamily::Smoke ? QStringLiteral("Расход, м3/час")
                                                   : QStringLiteral("Расход воздуха, м3/час");
    d.leftAxisTitle = r.leftAxisTitle;
    d.rightAxisTitle = QStringLiteral("Мощность, кВт");
    if (r.source == FanSource::Browser) {
        // Seen from the browser the fan has no duty point: its curves alone.
        d.chart.curve = DensifyCurve(r.curve, CurveArray::P);
        if (r.kind != FanFamily::Smoke) {
            d.power = DensifyCurve(r.curve, CurveArray::Nw);
            // The axis maximum is set only for a flat power curve; otherwise the right axis scales
            // itself.
            d.powerAxisMaximum = FlatPowerAxisMaximum(d.power);
        }
    } else {
        // Selection reports carry no power curve, so power and powerAxisMaximum stay empty.
        d.chart = MakeFanReportChart(r.curve, r.Q, r.P, r.QInput, r.PInput, r.kind);
    }
    d.rows = r.rows;
    d.systemNumber = r.systemNumber;
    d.drawingFile = FanDrawingFile(r.fanName);
    d.bottomPictureFile = QStringLiteral("podval.bmp");
    return d;
}

} // namespace zarnik

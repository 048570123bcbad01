// Generates the pictures of the product data into the program's folder at build time:
//   zarnik.bmp, torval.bmp        company logos of the print forms' letterhead
//   fon.bmp                       the main window's background
//   podval.bmp                    the fixed picture at the bottom of the fan reports
//   Manual.jpg, Manualsmk.bmp, ТЕРСw.bmp, ОРМw.bmp, ТЕЛw.bmp, МАГРw.bmp, Manual.bmp
//                                 pictures of the descriptions' print forms
//   ТЕРС.bmp, ОРМ.bmp, ТЕЛ.bmp, МАГР.bmp
//                                 photographs of the calculators' products
//   <series>.bmp (+ ЯРМАb.bmp)    series photographs
//   <series>_128.png              series pictures of the selection window's lists
//   <series>w.bmp, <series>smkw.bmp
//                                 pictures of the series descriptions' print forms
//   <displayed fan name>.bmp      dimension drawing of every catalogue fan, 1 bit per pixel
//
// The series and fans come from the catalogue database (tables razmkvm and razmkvmsmk) when it
// exists, otherwise from a fixed list of the manufacturer's series. Nothing is redone while the
// generator and the database are unchanged; files of an earlier run that are no longer produced
// (a fan that left the catalogue) are removed.
//
// Usage: zarnik-picturegen --out DIR [--db FILE] [--force]
#include "Artwork.h"
#include "FanGeometry.h"
#include "catalogue/FanRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <cstdio>

using namespace zarnik;

using namespace picturegen;

namespace {

struct Series
{
    QString name;
    FanKind kind;
    bool smoke;
};

struct Fan
{
    QString name; // displayed name
    FanKind kind;
    FanSizes sizes;
};

struct Catalogue
{
    QList<Series> series;
    QList<Fan> fans;
    bool fromDatabase = false;
};

void readTable(QSqlDatabase &db, const QString &table, bool smoke, Catalogue &out, QSet<QString> &seenSeries,
               QSet<QString> &seenFans)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY Name").arg(table))) {
        std::fprintf(stderr, "zarnik-picturegen: %s: %s\n", qPrintable(table),
                     qPrintable(q.lastError().text()));
        return;
    }
    // Rows are read and named by the program's own catalogue code, so every drawing carries exactly
    // the name the characteristics sheet looks up.
    while (q.next()) {
        const FanRecord row = ReadFanRecord(q.record());
        const QString series = SeriesOf(row.Name);
        if (series.isEmpty())
            continue;
        const FanKind kind = KindOfSeries(series, row.Krugl, row.Krysh);
        if (!seenSeries.contains(series)) {
            seenSeries.insert(series);
            out.series.append({series, kind, smoke});
        }
        Fan fan;
        fan.kind = kind;
        fan.sizes.D = row.D;
        fan.sizes.A = row.A.toDouble();
        fan.sizes.B = row.B.toDouble();
        fan.sizes.L = row.Dlina.value_or(0.0);
        fan.sizes.round = row.Krugl;
        if (fan.sizes.D <= 0)
            fan.sizes.D = fan.sizes.A > 0 ? fan.sizes.A * 0.8 : 400;
        if (fan.sizes.A <= 0)
            fan.sizes.A = fan.sizes.D * 1.05;
        fan.name = smoke ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
        if (!seenFans.contains(fan.name)) {
            seenFans.insert(fan.name);
            out.fans.append(fan);
        }
    }
}

Catalogue readCatalogue(const QString &path)
{
    Catalogue c;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("picturegen"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            const QStringList tables = db.tables();
            QSet<QString> seenSeries, seenFans;
            if (tables.contains(QStringLiteral("razmkvm")))
                readTable(db, QStringLiteral("razmkvm"), false, c, seenSeries, seenFans);
            if (tables.contains(QStringLiteral("razmkvmsmk")))
                readTable(db, QStringLiteral("razmkvmsmk"), true, c, seenSeries, seenFans);
            c.fromDatabase = !c.series.isEmpty();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("picturegen"));
    if (c.fromDatabase)
        return c;

    // No catalogue yet: the manufacturer's series and a few sample sizes of each.
    const struct
    {
        const char *name;
        bool smoke;
    } fixed[] = {{"ЛР-40-15", false}, {"ТН", false},   {"ТНР", false},  {"ТНЛ", false},
                 {"ГОМС", false},     {"ЯРМА", false}, {"ПЛОН", false}, {"ВРП", false},
                 {"ОСП", false},      {"КРОП", false}, {"ДУ-К", true},  {"ДУ-В", true}};
    for (const auto &f : fixed) {
        const QString series = QString::fromUtf8(f.name);
        const FanKind kind = KindOfSeries(series, false, false);
        c.series.append({series, kind, f.smoke});
        for (int d : {315, 500}) {
            Fan fan;
            fan.kind = kind;
            fan.sizes.D = d;
            fan.sizes.A = kind == FanKind::DuctRect ? d * 1.3 : d * 1.05;
            fan.sizes.B = kind == FanKind::DuctRect ? d * 0.8 : 0;
            FanRecord row;
            row.Name = series + QStringLiteral(" 1");
            row.AutoName = true;
            row.D = d;
            row.Polus = 4;
            row.Fazkol = true;
            fan.name = f.smoke ? DisplayedSmokeFanName(row) : DisplayedFanName(row);
            c.fans.append(fan);
        }
    }
    return c;
}

QString fileKey(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("none");
    return QString::number(fi.size()) + QLatin1Char('@') +
           QString::number(fi.lastModified().toMSecsSinceEpoch());
}

class Writer
{
public:
    explicit Writer(const QDir &out) : m_out(out) {}
    void save(const QImage &image, const QString &name, const char *format = nullptr)
    {
        const QString path = m_out.filePath(name);
        if (!image.save(path, format))
            fail(name);
        m_written << name;
    }
    void saveIndexed(const QImage &image, const QString &name)
    {
        if (!SaveIndexedBmp(image, m_out.filePath(name)))
            fail(name);
        m_written << name;
    }
    void saveMono(const QImage &image, const QString &name)
    {
        const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
        if (!mono.save(m_out.filePath(name), "BMP"))
            fail(name);
        m_written << name;
    }
    const QStringList &written() const { return m_written; }
    int failures() const { return m_failures; }

private:
    void fail(const QString &name)
    {
        std::fprintf(stderr, "zarnik-picturegen: cannot write %s\n", qPrintable(m_out.filePath(name)));
        ++m_failures;
    }
    QDir m_out;
    QStringList m_written;
    int m_failures = 0;
};

QImage drawing(const Fan &fan)
{
    QImage image(600, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintDimensionDrawing(p, QRectF(0, 0, 600, 420), fan.name, fan.kind, fan.sizes);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir;
    QString dbPath;
    bool force = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            dbPath = args[++i];
        else if (args[i] == QLatin1String("--force"))
            force = true;
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: zarnik-picturegen --out DIR [--db FILE] [--force]\n");
        return 2;
    }
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zarnik-picturegen: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    const QString stampPath = out.filePath(QStringLiteral(".pictures.stamp"));
    const QString manifestPath = out.filePath(QStringLiteral(".pictures.list"));
    const QString stamp = QStringLiteral("generator=") + fileKey(QCoreApplication::applicationFilePath()) +
                          QStringLiteral(";db=") + fileKey(dbPath);
    QFile stampFile(stampPath);
    if (!force && stampFile.open(QIODevice::ReadOnly)) {
        const bool same = QString::fromUtf8(stampFile.readAll()) == stamp;
        stampFile.close();
        if (same && QFileInfo::exists(out.filePath(QStringLiteral("fon.bmp"))))
            return 0;
    }

    const Catalogue catalogue = readCatalogue(dbPath);
    Writer w(out);

    w.save(CompanyLogo(QStringLiteral("ЗАРНИК"), QColor(20, 70, 140),
                       QStringLiteral("вентиляторы и системы дымоудаления")),
           QStringLiteral("zarnik.bmp"), "BMP");
    w.save(CompanyLogo(QStringLiteral("ТОРВАЛ"), QColor(0, 120, 90),
                       QStringLiteral("вентиляция и кондиционирование")),
           QStringLiteral("torval.bmp"), "BMP");
    w.saveIndexed(Background(1600, 1000), QStringLiteral("fon.bmp"));
    w.saveIndexed(ReportFooter(), QStringLiteral("podval.bmp"));

    w.save(ProductRange(), QStringLiteral("Manual.jpg"), "JPG");
    w.saveIndexed(SmokeFans(), QStringLiteral("Manualsmk.bmp"));
    w.saveIndexed(Pressurization(), QStringLiteral("Manual.bmp"));
    const QImage modular = ModularUnit(), gate = GateCurtain(), door = DoorCurtain(),
                 large = LargeGateCurtain();
    w.saveIndexed(modular, QStringLiteral("ТЕРСw.bmp"));
    w.saveIndexed(modular, QStringLiteral("ТЕРС.bmp"));
    w.saveIndexed(gate, QStringLiteral("ОРМw.bmp"));
    w.saveIndexed(gate, QStringLiteral("ОРМ.bmp"));
    w.saveIndexed(door, QStringLiteral("ТЕЛw.bmp"));
    w.saveIndexed(door, QStringLiteral("ТЕЛ.bmp"));
    w.saveIndexed(large, QStringLiteral("МАГРw.bmp"));
    w.saveIndexed(large, QStringLiteral("МАГР.bmp"));

    for (const Series &s : catalogue.series) {
        w.saveIndexed(SeriesPhoto(s.name, s.kind, s.smoke), s.name + QStringLiteral(".bmp"));
        if (s.name == QStringLiteral("ЯРМА"))
            w.saveIndexed(SeriesPhoto(s.name, s.kind, s.smoke, true), s.name + QStringLiteral("b.bmp"));
        w.save(SeriesIcon(s.name, s.kind, s.smoke), s.name + QStringLiteral("_128.png"), "PNG");
        w.saveIndexed(SeriesDescriptionPicture(s.name, s.kind, s.smoke),
                      s.name + (s.smoke ? QStringLiteral("smkw.bmp") : QStringLiteral("w.bmp")));
    }

    for (const Fan &fan : catalogue.fans) {
        // "/" cannot stand in a file name: the program looks the drawing up with a blank there.
        QString file = fan.name;
        file.replace(QLatin1Char('/'), QLatin1Char(' '));
        const QImage image = drawing(fan);
        w.saveMono(image, file + QStringLiteral(".bmp"));
        // The drawing window gets at most 25 characters of the name.
        if (fan.name.size() > 25) {
            QString shortFile = fan.name.left(25);
            shortFile.replace(QLatin1Char('/'), QLatin1Char(' '));
            w.saveMono(image, shortFile + QStringLiteral(".bmp"));
        }
    }

    // Remove what an earlier run made and this one did not (fans that left the catalogue).
    QFile manifest(manifestPath);
    if (manifest.open(QIODevice::ReadOnly)) {
        const QSet<QString> now(w.written().begin(), w.written().end());
        for (const QString &old :
             QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!now.contains(old) && !old.contains(QLatin1Char('/')) && !old.startsWith(QLatin1Char('.')))
                out.remove(old);
        }
        manifest.close();
    }
    if (manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        manifest.write(w.written().join(QLatin1Char('\n')).toUtf8());
    manifest.close();

    if (w.failures() > 0)
        return 1;
    if (stampFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        stampFile.write(stamp.toUtf8());
    std::printf("zarnik-picturegen: %lld pictures (%lld series, %lld fans, %s)\n",
                qlonglong(w.written().size()), qlonglong(catalogue.series.size()),
                qlonglong(catalogue.fans.size()),
                catalogue.fromDatabase ? "from the catalogue" : "fixed series list");
    return 0;
}

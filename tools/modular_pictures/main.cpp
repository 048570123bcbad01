// Draws the pictures of the modular unit's layout scheme into the program's folder:
//   <element>.bmp              heater, cooler, louvre, flexible insert, fan
//   Клапан_<type>.bmp          dampers, one per type
//   Фильтр_<type>.bmp          filters, one per type
//   Глушитель_<model>.bmp      silencers, one per model
//   Y_<any of the above>       the same on a highlighted ground (the selected piece on screen)
//   default.bmp, w_default.bmp an empty place on screen and in print
//   Kanal_<A>_<B>.bmp          the duct end, one per duct size
//   ККБ.bmp                    the compressor-condenser unit of the printout
// Types, models and sizes come from the CSV sources of the catalogue when they are there (Klapana,
// Filter_s, Glush, PryamotKanal, razmkvm), together with the documented ones, so every name the
// scheme builds has its picture.
//
// Usage: zarnik-modular-picturegen --out DIR [--csv DIR]
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWidth = 64, kHeight = 96;
const QColor kDuct(70, 70, 80);
const QColor kHighlight(255, 244, 150);

// One CSV row split into fields (quotes and doubled quotes as the catalogue writes them).
QStringList splitCsv(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// The values of some columns of a CSV file, row by row; nothing when the file is not there.
QList<QStringList> readColumns(const QString &path, const QStringList &columns)
{
    QList<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = splitCsv(in.readLine());
    QList<int> positions;
    for (const QString &c : columns)
        positions << int(header.indexOf(c));
    while (!in.atEnd()) {
        const QStringList fields = splitCsv(in.readLine());
        QStringList row;
        for (int p : positions)
            row << (p >= 0 && p < fields.size() ? fields[p].trimmed() : QString());
        rows << row;
    }
    return rows;
}

class Writer
{
public:
    explicit Writer(const QDir &out) : m_out(out) {}
    bool failed = false;
    int count = 0;

    void save(const QString &name, const QImage &image)
    {
        if (!image.convertToFormat(QImage::Format_RGB888).save(m_out.filePath(name), "BMP")) {
            std::fprintf(stderr, "zarnik-modular-picturegen: cannot write %s\n", qPrintable(name));
            failed = true;
        }
        ++count;
        written << name;
    }

    // The list of what this run drew, beside the pictures: the install step ships exactly these.
    void writeManifest(const QString &name) const
    {
        QFile manifest(m_out.filePath(name));
        if (manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
            manifest.write(written.join(QLatin1Char('\n')).toUtf8());
    }

private:
    QDir m_out;
    QStringList written;
};

// A duct section with flanges on a ground; `glyph` draws the element inside.
QImage section(const QColor &ground, const std::function<void(QPainter &, const QRectF &)> &glyph)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, 14, kWidth - 8, kHeight - 40);
    p.setPen(QPen(kDuct, 2));
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.setPen(QPen(kDuct, 3));
    p.drawLine(QPointF(body.left(), body.top() - 5), QPointF(body.left(), body.bottom() + 5));
    p.drawLine(QPointF(body.right(), body.top() - 5), QPointF(body.right(), body.bottom() + 5));
    // The air flows left to right.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(10, 8), QPointF(kWidth - 12, 8));
    p.drawLine(QPointF(kWidth - 12, 8), QPointF(kWidth - 16, 5));
    p.drawLine(QPointF(kWidth - 12, 8), QPointF(kWidth - 16, 11));
    p.save();
    glyph(p, body.adjusted(6, 6, -6, -6));
    p.restore();
    return image;
}

void coil(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(QPen(colour, 2));
    QPainterPath path(QPointF(r.left(), r.top()));
    const int turns = 6;
    for (int i = 1; i <= turns; ++i)
        path.lineTo(QPointF(i % 2 ? r.right() : r.left(), r.top() + r.height() * i / turns));
    p.drawPath(path);
}

void fan(QPainter &p, const QRectF &r)
{
    const double d = std::min(r.width(), r.height());
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(QColor(30, 60, 140), 2));
    p.setBrush(QColor(210, 225, 250));
    p.drawEllipse(circle);
    p.setBrush(QColor(30, 60, 140));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(circle.center());
        p.rotate(90 * i + 20);
        p.drawEllipse(QRectF(2, -3, d / 2 - 4, 6));
        p.restore();
    }
}

void louvre(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kDuct, 2));
    for (int i = 0; i < 5; ++i) {
        const double y = r.top() + r.height() * (i + 0.5) / 5;
        p.drawLine(QPointF(r.left(), y - 4), QPointF(r.right(), y + 4));
    }
}

void insert(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    for (int k = 0; k < 3; ++k) {
        QPainterPath wave(QPointF(r.left() + k * r.width() / 3 + 4, r.top()));
        for (int i = 1; i <= 8; ++i)
            wave.lineTo(
                QPointF(r.left() + k * r.width() / 3 + (i % 2 ? 9 : 4), r.top() + r.height() * i / 8));
        p.drawPath(wave);
    }
}

void damper(QPainter &p, const QRectF &r, const QString &type)
{
    p.setPen(QPen(QColor(20, 20, 20), 2.5));
    const QPointF c = r.center();
    if (type.contains(QStringLiteral("Обрат"))) {
        // A check damper: a flap hinged at the top.
        p.drawLine(QPointF(c.x() - 4, r.top()), QPointF(c.x() + 8, r.bottom()));
        p.drawEllipse(QPointF(c.x() - 4, r.top()), 2, 2);
    } else if (type.contains(QStringLiteral("Смесит"))) {
        // A mixing damper: a side inlet and two blades.
        p.drawLine(QPointF(c.x() - 8, c.y() - 14), QPointF(c.x() + 8, c.y() - 2));
        p.drawLine(QPointF(c.x() - 8, c.y() + 2), QPointF(c.x() + 8, c.y() + 14));
        p.drawLine(QPointF(c.x(), r.bottom()), QPointF(c.x(), r.bottom() + 14));
    } else {
        p.drawLine(QPointF(c.x() - 8, r.top() + 4), QPointF(c.x() + 8, r.bottom() - 4));
        p.setBrush(Qt::black);
        p.drawEllipse(c, 2.5, 2.5);
    }
}

void filter(QPainter &p, const QRectF &r, const QString &type)
{
    p.setPen(QPen(QColor(40, 110, 40), 1.5));
    if (type.contains(QStringLiteral("Карман"))) {
        // Bags: a row of pockets, hatched when clogged.
        QPainterPath bags(QPointF(r.left(), r.top()));
        for (int i = 1; i <= 6; ++i)
            bags.lineTo(QPointF(i % 2 ? r.right() : r.left() + 4, r.top() + r.height() * i / 6));
        p.drawPath(bags);
        if (type.contains(QStringLiteral("засор"))) {
            p.setPen(QPen(QColor(120, 90, 40), 1));
            for (double y = r.top(); y < r.bottom(); y += 4)
                p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y + 3));
        }
    } else {
        p.setBrush(QColor(200, 235, 200));
        p.drawRect(QRectF(r.center().x() - 5, r.top(), 10, r.height()));
        for (double y = r.top() + 3; y < r.bottom(); y += 5)
            p.drawLine(QPointF(r.center().x() - 5, y), QPointF(r.center().x() + 5, y));
    }
}

void silencer(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(100, 70, 40), 1));
    p.setBrush(QColor(230, 210, 170));
    const double w = r.width() / 5;
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(r.left() + w * 2 * i, r.top(), w, r.height()));
}

void text(QPainter &p, const QRectF &r, const QString &t, int size)
{
    QFont font;
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, t);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString outDir, csvDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--out"))
            outDir = args[++i];
        else if (args[i] == QLatin1String("--csv"))
            csvDir = args[++i];
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: zarnik-modular-picturegen --out DIR [--csv DIR]\n");
        return 2;
    }
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zarnik-modular-picturegen: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QDir csv(csvDir);
    Writer w(out);

    // Every element picture once on the white ground and once highlighted.
    auto element = [&w](const QString &name, const std::function<void(QPainter &, const QRectF &)> &glyph) {
        w.save(name, section(Qt::white, glyph));
        w.save(QStringLiteral("Y_") + name, section(kHighlight, glyph));
    };
    element(QStringLiteral("Теплообменник.bmp"),
            [](QPainter &p, const QRectF &r) { coil(p, r, QColor(200, 40, 30)); });
    element(QStringLiteral("Охладитель.bmp"),
            [](QPainter &p, const QRectF &r) { coil(p, r, QColor(30, 90, 200)); });
    element(QStringLiteral("Жалюзи.bmp"), louvre);
    element(QStringLiteral("Мягкая вставка.bmp"), insert);
    element(QStringLiteral("Вентилятор.bmp"), fan);

    QStringList damperTypes = {QStringLiteral("Обратный"), QStringLiteral("Воздушный"),
                               QStringLiteral("Смесительный")};
    QStringList filterTypes = {QStringLiteral("Панельный"), QStringLiteral("Карманный"),
                               QStringLiteral("Карманный засор")};
    QStringList silencerModels;
    for (const QStringList &row :
         readColumns(csv.filePath(QStringLiteral("Klapana.csv")), {QStringLiteral("Tip")}))
        damperTypes << row[0];
    for (const QStringList &row :
         readColumns(csv.filePath(QStringLiteral("Filter_s.csv")), {QStringLiteral("Tip")}))
        filterTypes << row[0];
    for (const QStringList &row :
         readColumns(csv.filePath(QStringLiteral("Glush.csv")), {QStringLiteral("Model")}))
        silencerModels << row[0];
    QSet<QString> done;
    auto once = [&done](const QString &name) {
        // A type or model with a path separator cannot be a file name: its piece shows the empty
        // place, as any piece without a picture does.
        if (name.trimmed().isEmpty() || done.contains(name) || name.contains(QLatin1Char('/')) ||
            name.contains(QLatin1Char('\\')))
            return false;
        done.insert(name);
        return true;
    };
    for (const QString &t : damperTypes) {
        if (once(QStringLiteral("Клапан_") + t))
            element(QStringLiteral("Клапан_") + t + QStringLiteral(".bmp"),
                    [t](QPainter &p, const QRectF &r) { damper(p, r, t); });
    }
    for (const QString &t : filterTypes) {
        if (once(QStringLiteral("Фильтр_") + t))
            element(QStringLiteral("Фильтр_") + t + QStringLiteral(".bmp"),
                    [t](QPainter &p, const QRectF &r) { filter(p, r, t); });
    }
    for (const QString &m : silencerModels) {
        if (once(QStringLiteral("Глушитель_") + m))
            element(QStringLiteral("Глушитель_") + m + QStringLiteral(".bmp"), silencer);
    }

    // Empty places: the window's grey ground on screen, white paper in print.
    QImage empty(kWidth, kHeight, QImage::Format_RGB32);
    empty.fill(QColor(236, 236, 236));
    w.save(QStringLiteral("default.bmp"), empty);
    empty.fill(Qt::white);
    w.save(QStringLiteral("w_default.bmp"), empty);

    // Duct ends: the documented duct classes, the rectangular fans' sizes and the duct table's.
    QStringList sizes = {QStringLiteral("400*200"), QStringLiteral("400*250"), QStringLiteral("500*250"),
                         QStringLiteral("500*300"), QStringLiteral("600*300"), QStringLiteral("600*350"),
                         QStringLiteral("600*500"), QStringLiteral("700*400"), QStringLiteral("800*500"),
                         QStringLiteral("900*500"), QStringLiteral("1000*500")};
    for (const QStringList &row :
         readColumns(csv.filePath(QStringLiteral("razmkvm.csv")),
                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Krugl")})) {
        // Round fans and fans without a second side have no rectangular duct.
        if (row[2] != QLatin1String("1") && !row[0].isEmpty() && !row[1].isEmpty() &&
            row[1] != QLatin1String("0"))
            sizes << row[0] + QLatin1Char('*') + row[1];
    }
    for (const QStringList &row :
         readColumns(csv.filePath(QStringLiteral("PryamotKanal.csv")),
                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Sechenie")})) {
        if (!row[0].isEmpty() && !row[1].isEmpty())
            sizes << row[0] + QLatin1Char('*') + row[1];
        if (!row[2].isEmpty())
            sizes << row[2];
    }
    for (const QString &size : sizes) {
        QString file = size;
        const int star = int(file.indexOf(QLatin1Char('*')));
        if (star >= 0)
            file[star] = QLatin1Char('_');
        if (!once(QStringLiteral("Kanal_") + file))
            continue;
        QImage duct(kWidth, kHeight, QImage::Format_RGB32);
        duct.fill(Qt::white);
        QPainter p(&duct);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kDuct, 2));
        p.drawLine(QPointF(0, 14), QPointF(kWidth - 18, 14));
        p.drawLine(QPointF(0, kHeight - 26), QPointF(kWidth - 18, kHeight - 26));
        p.setPen(QPen(kDuct, 1, Qt::DashLine));
        p.drawLine(QPointF(kWidth - 18, 14), QPointF(kWidth - 8, 4));
        p.drawLine(QPointF(kWidth - 18, kHeight - 26), QPointF(kWidth - 8, kHeight - 16));
        text(p, QRectF(2, kHeight - 24, kWidth - 4, 22), size, 9);
        p.end();
        w.save(QStringLiteral("Kanal_") + file + QStringLiteral(".bmp"), duct);
    }

    // The compressor-condenser unit: a box with its condenser fan.
    QImage unit(96, 96, QImage::Format_RGB32);
    unit.fill(Qt::white);
    {
        QPainter p(&unit);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kDuct, 2));
        p.setBrush(QColor(225, 230, 240));
        p.drawRect(QRectF(8, 12, 80, 72));
        fan(p, QRectF(22, 22, 52, 52));
    }
    w.save(QStringLiteral("ККБ.bmp"), unit);
    w.writeManifest(QStringLiteral(".modular_pictures.list"));
    return w.failed ? 1 : 0;
}

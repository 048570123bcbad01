#include "heaters/ui/HeatingUnitReportForm.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"

namespace zarnik {

namespace {

// The design page (A4 portrait, 794 x 1123) with a margin of about 10 mm at the sides.
constexpr double kLeft = 36.0;
constexpr double kRight = 758.0;
constexpr double kWidth = kRight - kLeft;
const QString kPictureFile = QStringLiteral("TORNw.bmp");
const QColor kRuleColour(40, 40, 40);

} // namespace

HeatingUnitReportForm::HeatingUnitReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TQRep_VozdAgregatTORN"));
    setWindowTitle(QStringLiteral("Расчет воздушных тепловых агрегатов ТОРН"));
    hide();
    m_letterhead = CurrentLetterhead();
    LoadLetterheadLogo(m_letterhead, m_logo);
}

HeatingUnitReportForm *HeatingUnitReportForm::instance()
{
    return SharedWindow<HeatingUnitReportForm>(QStringLiteral("TQRep_VozdAgregatTORN"));
}

void HeatingUnitReportForm::setData(const TornReportData &data)
{
    m_data = data;
    QImage picture;
    if (picture.load(DataFolder::filePath(kPictureFile)))
        m_picture = picture;
    else
        Messages::show(QStringLiteral("Не удается найти файл:") + kPictureFile + QStringLiteral(" ?!"),
                       MessageKind::Warning);
}

Report HeatingUnitReportForm::report() const
{
    Report report(QPageSize::A4);
    report.setTitle(QStringLiteral("Расчет воздушных тепловых агрегатов ") + m_data.modelHeading);
    report.setSuggestedFileName(m_data.projectName.isEmpty() ? report.title() : m_data.projectName);
    ReportPage &page = report.addPage();
    const Letterhead &h = m_letterhead;

    // Letterhead: the logo at the left, the company at the right, the addresses below, a rule.
    page.picture(QRectF(kLeft, 18, 200, 76), m_logo, PictureFit::Stretch);
    page.text(QRectF(kLeft + 210, 20, kWidth - 210, 42), h.name, ReportFont(20, true),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(kLeft + 210, 64, kWidth - 210, 24), h.activity, ReportFont(9.5),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(kLeft, 104, kWidth, 22), h.pred, ReportFont(9.5));
    page.text(QRectF(kLeft, 128, kWidth * 0.62, 20), h.addr1, ReportFont(9));
    page.text(QRectF(kLeft, 148, kWidth * 0.62, 20), h.addr2, ReportFont(9));
    page.text(QRectF(kLeft + kWidth * 0.62, 128, kWidth * 0.38, 20), h.email1, ReportFont(9),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(kLeft + kWidth * 0.62, 148, kWidth * 0.38, 20), h.email2, ReportFont(9),
              Qt::AlignRight | Qt::AlignVCenter);
    page.rule(QPointF(kLeft, 176), QPointF(kRight, 176), 2.0, kRuleColour);

    page.text(QRectF(kLeft, 184, kWidth, 28), QStringLiteral("Расчет воздушных тепловых агрегатов"),
              ReportFont(14, true), Qt::AlignCenter);
    page.text(QRectF(kLeft, 212, kWidth, 28), m_data.modelHeading, ReportFont(14, true), Qt::AlignCenter);
    page.text(QRectF(kLeft, 242, kWidth, 22), QStringLiteral("Наименование проекта: ") + m_data.projectName,
              ReportFont(10), Qt::AlignLeft | Qt::AlignVCenter);

    page.picture(QRectF(kLeft, 270, kWidth, 236), m_picture, PictureFit::Centre);

    QVector<ReportRow> rows;
    const QStringList captions = TornReportCaptions();
    for (int i = 0; i < captions.size(); ++i)
        rows.append({captions[i], m_data.values.value(i)});
    page.rows(QRectF(kLeft, 514, kWidth, 24 * 22), rows, ReportFont(9), ReportFont(9.5, true), 230);
    page.text(QRectF(kLeft, 1050, kWidth, 28), m_data.total, ReportFont(12, true),
              Qt::AlignRight | Qt::AlignVCenter);
    page.pageNumber(QRectF(kLeft, 1086, kWidth, 20), ReportFont(8));
    return report;
}

void HeatingUnitReportForm::preview(QWidget *parent)
{
    const Report page = report();
    PreviewReport(page, parent);
}

bool HeatingUnitReportForm::writePdf(const QString &path, QString *error) const
{
    return WriteReportPdf(report(), path, error);
}

} // namespace zarnik

/*
 * Builds the printed one-page A4 report for a TORN model from the data passed to setData, on the
 * letterhead captured when the form is made. report() lays the whole page out again in fixed page
 * coordinates on every call. preview and writePdf both render from it, so setData has to come
 * first for the page to show the current run.
 */
#include "heaters/ui/HeatingUnitReportForm.h"

#include "common/ui/LetterheadPage.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"

namespace zarnik {

namespace {

// The design page (A4 portrait, 794 x 1123) with a margin of about 10 mm at the sides.
constexpr double kLeft = 36.0;
constexpr double kRight = 758.0;
// 758 - 36 = 722 units for every block on the page.
constexpr double kWidth = kRight - kLeft;
const QString kPictureFile = QStringLiteral("TORNw.bmp");

} // namespace

HeatingUnitReportForm::HeatingUnitReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TQRep_VozdAgregatTORN"));
    setWindowTitle(QStringLiteral("Расчет воздушных тепловых агрегатов ТОРН"));
    hide();
    // The letterhead and logo are read once here, so a later change of company record is not
    // picked up by this form.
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
    // m_picture is only replaced on success, so a failed load keeps the picture from an earlier
    // call, or the null image on the first one.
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
    // An empty project name falls back to the report title for the suggested file name.
    report.setSuggestedFileName(m_data.projectName.isEmpty() ? report.title() : m_data.projectName);
    ReportPage &page = report.addPage();

    PaintLetterhead(page, m_letterhead, m_logo, kLeft, kRight);

    // Blocks stack down the 1123-high page: headings at 184 and 212, project name at 242, picture
    // from 270 to 506, rows from 514 to 1042 (24 rows of 22), total at 1050, page number from 1086
    // to 1106.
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

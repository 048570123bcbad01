// The printed page: letterhead, PDF output, the preview and the viewer of saved forms.
#include "ReportSample.h"
#include "TestSupport.h"
#include "app/ui/DocumentMenu.h"
#include "common/Company.h"
#include "common/Letterhead.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/FanReportForm.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FileDialogs.h"
#include "viewers/ui/SavedReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace zarnik;

namespace {

const QString kFanName = QStringLiteral("ВКП 60-30-4Д");

// The data folder of the program with its pictures and the letterhead choice of Org.txt.
class ReportFolder : public ::testing::Test
{
protected:
    void SetUp() override { test::WriteSamplePictures(data.path(), kFanName + QStringLiteral(".bmp")); }
    void TearDown() override
    {
        // Later tests get the manufacturer again.
        QFile::remove(data.filePath(QStringLiteral("Org.txt")));
        Company::Load();
    }
    void chooseOrg(const char *index)
    {
        data.writeFile(QStringLiteral("Org.txt"), QByteArray(index));
        Company::Load();
    }
    QString pdfText(const QString &path, int *pages)
    {
        QPdfDocument doc;
        if (doc.load(path) != QPdfDocument::Error::None)
            return {};
        *pages = doc.pageCount();
        return doc.getAllText(0).text();
    }

    test::ScopedDataFolder data;
    QTemporaryDir out;
};

class LetterheadOnReport : public ReportFolder, public ::testing::WithParamInterface<int>
{
};

TEST_P(LetterheadOnReport, FormCarriesTheChosenCompany)
{
    const int index = GetParam();
    chooseOrg(index == 1 ? "1" : "0");
    FanReportForm form;
    const TORG_rec &rec = Company::TORGS_().at(index);
    const Letterhead &h = form.data().letterhead;
    EXPECT_EQ(h.name, rec.Name);
    EXPECT_EQ(h.activity, rec.Activity);
    EXPECT_EQ(h.email1, rec.Contact1);
    EXPECT_EQ(h.email2, rec.Contact2);
    if (index == 1) {
        EXPECT_TRUE(h.pred.isEmpty());
        EXPECT_EQ(h.addr1, rec.Address1 + QStringLiteral(", ") + rec.Phone1);
        EXPECT_EQ(h.addr2, rec.Address2 + QStringLiteral(", ") + rec.Phone2);
    } else {
        EXPECT_EQ(h.pred, rec.Address1);
        EXPECT_EQ(h.addr1, rec.Phone1);
        EXPECT_TRUE(h.addr2.isEmpty());
    }
    EXPECT_FALSE(form.logo().isNull());

    // The filled report keeps the letterhead and prints every line of it.
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    const QStringList texts = form.report().page(0).texts();
    for (const QString &line : {h.name, h.activity, h.pred, h.addr1, h.addr2, h.email1, h.email2}) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(texts.contains(line)) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OrgIndex, LetterheadOnReport, ::testing::Values(0, 1));

TEST_F(ReportFolder, MissingLogoKeepsTheFormsPicture)
{
    QFile::remove(data.filePath(QStringLiteral("zarnik.bmp")));
    FanReportForm form;
    EXPECT_TRUE(form.logo().isNull());
    EXPECT_FALSE(form.data().letterhead.name.isEmpty());
}

TEST_F(ReportFolder, FilledFormShowsRowsChartAndDrawing)
{
    FanReportForm form;
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    const FanReportData &d = form.data();
    EXPECT_EQ(d.heading, QStringLiteral("Характеристики вентилятора"));
    EXPECT_EQ(d.bottomAxisTitle, QStringLiteral("Расход воздуха, м3/час"));
    EXPECT_EQ(d.drawingFile, data.filePath(kFanName + QStringLiteral(".bmp")));
    EXPECT_FALSE(form.drawing().isNull());

    // Series1 curve, Series2 system curve, Series3 operating point, then Series4, the duty point,
    // drawn over it.
    Chart *chart = form.QRChart1();
    ASSERT_EQ(chart->seriesCount(), 4);
    EXPECT_EQ(chart->seriesData(0).size(), 20 * 7);
    EXPECT_EQ(chart->seriesData(1).size(), 22);
    EXPECT_EQ(chart->seriesData(2), QVector<QPointF>{QPointF(5480, 596)});
    EXPECT_EQ(chart->seriesData(3), QVector<QPointF>{QPointF(5000, 500)});
    // The duty point lies left of and below the operating point: the value mark stands up and to
    // the right, clear of it.
    EXPECT_EQ(form.operatingMarkText(), QStringLiteral("596"));
    EXPECT_EQ(form.operatingMarkAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_EQ(chart->leftAxisTitle(), QStringLiteral("Полное давление, Па"));
    // Every point stays inside the axes, the operating point's mark included.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(chart->visiblePoints(s), chart->seriesData(s).size()) << "series " << s;

    // A second fill replaces the chart content instead of adding to it.
    FanReportRequest other = test::SampleRequest(QStringLiteral("ВКП 50-25-4Д"));
    other.Q = 4000;
    other.P = 700;
    form.setData(MakeFanReportData(other));
    EXPECT_EQ(chart->seriesData(2), QVector<QPointF>{QPointF(4000, 700)});
    // Now the duty point lies to the right: the mark moves to the left of the operating point.
    EXPECT_EQ(form.operatingMarkText(), QStringLiteral("700"));
    EXPECT_EQ(form.operatingMarkAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(form.QRChart1()->plot()->itemCount(), 2); // one mark and its anchor, not two of each
    EXPECT_EQ(chart->seriesData(1).size(), 22);
    EXPECT_TRUE(form.drawing().isNull()); // no drawing for that fan: the place stays empty
}

TEST_F(ReportFolder, WritePdfGivesOneA4PageWithTheFanAndItsData)
{
    FanReportForm form;
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    const QString path = out.filePath(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(form.writePdf(path, &error)) << error.toStdString();

    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
    const QSizeF size = doc.pagePointSize(0);
    EXPECT_NEAR(size.width(), 595, 2);
    EXPECT_NEAR(size.height(), 842, 2);
    const QString text = doc.getAllText(0).text();
    for (const QString &expected :
         {kFanName, QStringLiteral("Характеристики вентилятора"), QStringLiteral("Номер системы"),
          QStringLiteral("600*300"), QStringLiteral("Основные размеры вентилятора:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

TEST_F(ReportFolder, SmokeFormPrintsItsOwnRowsAndTitles)
{
    FanReportForm form(FanFamily::Smoke);
    FanReportRequest r = test::SampleRequest(QStringLiteral("ДУВ 6,3-4"));
    r.kind = FanFamily::Smoke;
    r.leftAxisTitle = QStringLiteral("Полное давление при заданной т-ре, Па");
    r.rows = SmokeFanReportRows(5000, 500, true,
                                {QStringLiteral("5480"), QStringLiteral("596"), QStringLiteral("630"),
                                 QStringLiteral("1450"), QStringLiteral("4"), QStringLiteral("3"),
                                 QStringLiteral("400^"), QStringLiteral("5,5"), QStringLiteral("120")},
                                QStringLiteral("ДУ-1"));
    form.setData(MakeFanReportData(r));
    EXPECT_EQ(form.kind(), FanFamily::Smoke);
    EXPECT_EQ(form.QRChart1()->seriesData(1).size(), 32);
    const QString path = out.filePath(QStringLiteral("smoke.pdf"));
    ASSERT_TRUE(form.writePdf(path));
    int pages = 0;
    const QString text = pdfText(path, &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Характеристики вентилятора дымоудаления")));
    EXPECT_TRUE(text.contains(QStringLiteral("Огнестойкость:")));
}

TEST_F(ReportFolder, FailedWriteSaysWhy)
{
    FanReportForm form;
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    QString error;
    EXPECT_FALSE(form.writePdf(out.filePath(QStringLiteral("no-such-folder/report.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ReportFolder, PreviewOpensAndSavesThePageAsPdf)
{
    FanReportForm form;
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    const QString path = out.filePath(QStringLiteral("from-preview"));
    bool seen = false;
    QString title;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        seen = true;
        title = preview->windowTitle();
        if (auto *save = preview->findChild<QAction *>(QStringLiteral("actionSavePdf"))) {
            FileDialogs::setNextAnswer(path);
            save->trigger();
        }
        preview->reject();
    });
    form.preview();
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Зарник: Печать характеристик вентилятора:  ") + kFanName);
    // The answer had no extension: the file gets ".pdf".
    int pages = 0;
    EXPECT_TRUE(pdfText(path + QStringLiteral(".pdf"), &pages).contains(kFanName));
    EXPECT_EQ(pages, 1);
}

TEST_F(ReportFolder, SavedFormsViewerOpensPdfAndRefusesGarbage)
{
    FanReportForm form;
    form.setData(MakeFanReportData(test::SampleRequest(kFanName)));
    const QString pdf = out.filePath(QStringLiteral("saved.pdf"));
    ASSERT_TRUE(form.writePdf(pdf));

    SavedReportViewer viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Предварительный просмотр:"));
    EXPECT_EQ(viewer.document(), nullptr);
    auto *stack = viewer.findChild<QStackedWidget *>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("LabelPrompt"));

    FileDialogs::setNextAnswer(pdf);
    ASSERT_TRUE(viewer.openWithDialog());
    ASSERT_NE(viewer.document(), nullptr);
    EXPECT_EQ(viewer.document()->pageCount(), 1);
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("PdfView"));

    // "Печать..." sends the saved page to the printer: here a PDF printer, read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    ASSERT_TRUE(viewer.printTo(printer));
    QPdfDocument copy;
    ASSERT_EQ(copy.load(printed), QPdfDocument::Error::None);
    EXPECT_EQ(copy.pageCount(), 1);
    EXPECT_TRUE(viewer.findChild<QPushButton *>(QStringLiteral("bPrint"))->isEnabled());

    // An old QuickReport file or anything else that is no PDF: a message, and the open form stays.
    const QString garbage = out.filePath(QStringLiteral("old.QRP"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const char bytes[] = "QRP\x01\x02 not a pdf at all";
        f.write(bytes, sizeof bytes - 1);
    }
    MessageRecorder messages;
    EXPECT_FALSE(viewer.openFile(garbage));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(
        messages.texts[0].startsWith(QStringLiteral("Не удается открыть файл печатной формы: old.QRP")));
    EXPECT_EQ(viewer.fileName(), pdf);
    EXPECT_EQ(viewer.document()->pageCount(), 1);

    // A cancelled dialog changes nothing and says nothing.
    FileDialogs::setNextAnswer(QString());
    EXPECT_FALSE(viewer.openWithDialog());
    EXPECT_EQ(messages.texts.size(), 1);

    // Closing leaves the current folder alone: the program never moves it, so a relative path a
    // user gives means the folder it was given in (and the data files are opened by full path).
    const QString before = QDir::currentPath();
    QDir::setCurrent(out.path());
    viewer.reject();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(out.path()).canonicalPath());
    QDir::setCurrent(before);
}

TEST_F(ReportFolder, MenuCommandShowsTheSavedFormsViewer)
{
    QString caption;
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<SavedReportViewer *>(QApplication::activeModalWidget())) {
            caption = w->windowTitle();
            w->reject();
        }
    });
    ShowSavedReports();
    EXPECT_EQ(caption, QStringLiteral("Предварительный просмотр:"));
}

} // namespace

// The printed sheet draws each curve in the colour the chart on screen gives it (pressure red,
// power blue): the browser's sheet, whose report carries both curves, and the selection's sheet.
TEST_F(ReportFolder, PrintedCurvesKeepTheirScreenColours)
{
    FanChartWindow screen(FanFamily::General, FanSource::Browser);
    FanReportForm paper(FanFamily::General, FanSource::Browser);
    const auto colourOf = [](Chart *chart, const QString &title) {
        for (int s = 0; s < chart->seriesCount(); ++s) {
            if (chart->seriesTitle(s) == title)
                return chart->seriesPenColor(s);
        }
        return QColor();
    };
    const QColor pressure = colourOf(screen.chart(), QStringLiteral("H"));
    const QColor power = colourOf(screen.chart(), QStringLiteral("кпд"));
    ASSERT_TRUE(pressure.isValid() && power.isValid());
    EXPECT_NE(pressure, power);
    EXPECT_EQ(paper.QRChart1()->seriesPenColor(0), pressure);    // Series1, the pressure curve
    const int powerSeries = paper.QRChart1()->seriesCount() - 1; // made last, on the right axis
    EXPECT_EQ(paper.QRChart1()->seriesPenColor(powerSeries), power);
    FanReportForm selection;
    EXPECT_EQ(selection.QRChart1()->seriesPenColor(0), pressure);
}

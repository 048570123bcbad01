// Pictures of the viewers as a user sees them, with the shipped documents and pictures, for a look
// by eye: run under a display with ZARNIK_SCREENSHOT_DIR set, e.g. (one command line)
//   ZARNIK_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24"
//   build/tests/test_viewers --gtest_filter='Screenshots.*'
// Without the variable the test is skipped.
#include "TestPaths.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "viewers/DimensionPicture.h"
#include "viewers/PhotoName.h"
#include "viewers/ui/DocumentReportForm.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/DrawingWindow.h"
#include "viewers/ui/HelpWindow.h"
#include "viewers/ui/LabelShiftDialog.h"
#include "viewers/ui/PhotoWindow.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {
void shoot(QWidget *w, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    QTest::qWait(300);
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name)));
}
} // namespace

TEST(Screenshots, Viewers)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    MessageRecorder messages;

    ShowDocument(QStringLiteral("N3"));
    shoot(DocumentWindow::instance(), dir, QStringLiteral("manual_N3.png"));
    ShowDocument(QStringLiteral("N10"));
    shoot(DocumentWindow::instance(), dir, QStringLiteral("manual_N10.png"));
    // Every document of the menu as its print form would put it on paper.
    for (const DocumentRow &row : DocumentTable()) {
        ShowDocument(row.item);
        DocumentReportForm::instance()->setContent(*DocumentWindow::instance()->view()->document(),
                                                   DocumentWindow::instance()->printTitle(),
                                                   DocumentWindow::instance()->printPicture());
        WriteReportPdf(DocumentReportForm::instance()->report(),
                       QDir(dir).filePath(QStringLiteral("print_%1.pdf").arg(row.item)));
    }
    // "Печать" as the user presses it: the preview of the last document.
    ShowDocument(QStringLiteral("N3"));
    QTimer::singleShot(0, [&] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            shoot(preview, dir, QStringLiteral("manual_print_preview.png"));
            preview->reject();
        }
    });
    DocumentWindow::instance()->findChild<QPushButton *>(QStringLiteral("Button_Print"))->click();
    DocumentWindow::instance()->close();

    HelpWindow::instance()->show();
    shoot(HelpWindow::instance(), dir, QStringLiteral("help.png"));
    HelpWindow::instance()->close();

    const QString fan = qEnvironmentVariable("ZARNIK_SCREENSHOT_FAN", QStringLiteral("ЛР-40-15 5-4-3"));
    SetDimensionPictureName(fan);
    DrawingWindow::instance()->setWindowTitle(QStringLiteral("Зарник: Основные размеры вентилятора:  ") +
                                              fan);
    DrawingWindow::instance()->show();
    shoot(DrawingWindow::instance(), dir, QStringLiteral("drawing.png"));
    DrawingWindow::instance()->close();

    PhotoWindow::instance()->showPhoto(QStringLiteral("Зарник: Фотография серии: ") + PhotoSeries(fan),
                                       PhotoFileName(fan, false));
    shoot(PhotoWindow::instance(), dir, QStringLiteral("photo.png"));
    PhotoWindow::instance()->close();

    LabelShiftDialog dialog;
    dialog.show();
    shoot(&dialog, dir, QStringLiteral("label_shift.png"));

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    DataFolder::setPath(QString());
}

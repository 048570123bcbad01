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
#include "viewers/ui/TForm_Foto.h"
#include "viewers/ui/TForm_Manual.h"
#include "viewers/ui/TForm_Razmer.h"
#include "viewers/ui/TForm_YarlykChange.h"
#include "viewers/ui/TForm_help.h"
#include "viewers/ui/TQRep_Manual.h"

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
    shoot(TForm_Manual::instance(), dir, QStringLiteral("manual_N3.png"));
    ShowDocument(QStringLiteral("N10"));
    shoot(TForm_Manual::instance(), dir, QStringLiteral("manual_N10.png"));
    // Every document of the menu as its print form would put it on paper.
    for (const DocumentRow &row : DocumentTable()) {
        ShowDocument(row.item);
        TQRep_Manual::instance()->setContent(*TForm_Manual::instance()->view()->document(),
                                             TForm_Manual::instance()->printTitle(),
                                             TForm_Manual::instance()->printPicture());
        WriteReportPdf(TQRep_Manual::instance()->report(),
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
    TForm_Manual::instance()->findChild<QPushButton *>(QStringLiteral("Button_Print"))->click();
    TForm_Manual::instance()->close();

    TForm_help::instance()->show();
    shoot(TForm_help::instance(), dir, QStringLiteral("help.png"));
    TForm_help::instance()->close();

    const QString fan = qEnvironmentVariable("ZARNIK_SCREENSHOT_FAN", QStringLiteral("ЛР-40-15 5-4-3"));
    SetDimensionPictureName(fan);
    TForm_Razmer::instance()->setWindowTitle(QStringLiteral("Зарник: Основные размеры вентилятора:  ") + fan);
    TForm_Razmer::instance()->show();
    shoot(TForm_Razmer::instance(), dir, QStringLiteral("drawing.png"));
    TForm_Razmer::instance()->close();

    TForm_Foto::instance()->showPhoto(QStringLiteral("Зарник: Фотография серии: ") + PhotoSeries(fan),
                                      PhotoFileName(fan, false));
    shoot(TForm_Foto::instance(), dir, QStringLiteral("photo.png"));
    TForm_Foto::instance()->close();

    TForm_YarlykChange dialog;
    dialog.show();
    shoot(&dialog, dir, QStringLiteral("label_shift.png"));

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    DataFolder::setPath(QString());
}

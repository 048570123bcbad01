// The document, help, photo and drawing viewers and the label-shift dialog.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/TextCodec.h"
#include "viewers/DimensionPicture.h"
#include "viewers/LabelShift.h"
#include "viewers/PhotoName.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/DrawingWindow.h"
#include "viewers/ui/HelpWindow.h"
#include "viewers/ui/LabelShiftDialog.h"
#include "viewers/ui/PhotoWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::ScopedDataFolder;

namespace {

// Writes text as cp1251 and escapes each byte of 0x80 and above as \'xx, leaving ASCII as it is;
// such bytes always give two hex digits, so no padding is needed, e.g. a byte 0xC0 becomes \'c0.
QByteArray rtfWith(const QString &text)
{
    QByteArray escaped;
    for (char c : toCp1251(text)) {
        if (static_cast<unsigned char>(c) < 0x80)
            escaped += c;
        else
            escaped += "\\'" + QByteArray::number(static_cast<unsigned char>(c), 16);
    }
    // The header declares cp1251 and a Cyrillic font so that the escapes are read back as the
    // original text.
    return "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 " + escaped + "\\par}";
}

// A solid-colour image saved as BMP in memory; tests tell pictures apart by their size alone.
QByteArray bmp(int width, int height, QColor colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Lets the window system deliver show and activation events.
void settle(QWidget *w)
{
    // Makes the window active and runs pending events, so handlers that react to showing or
    // activation have run before the checks.
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

} // namespace

// --- document viewer -------------------------------------------------------------------------

class DocumentViewer : public testing::Test
{
protected:
    // Each document gets distinct text and the picture a distinct size, so the checks can tell
    // which file was shown.
    void SetUp() override
    {
        data.writeFile(QStringLiteral("Manual.rtf"), rtfWith(QStringLiteral("О компании ЗАРНИК")));
        data.writeFile(QStringLiteral("VozdZavesa.rtf"), rtfWith(QStringLiteral("Воздушные завесы")));
        data.writeFile(QStringLiteral("ОРМw.bmp"), bmp(40, 20));
        viewer = DocumentWindow::instance();
    }
    // The window comes from instance() and outlives each test, so it is closed for the next one.
    void TearDown() override { viewer->close(); }

    QString shownText() const { return viewer->view()->toPlainText(); }

    ScopedDataFolder data;
    MessageRecorder messages;
    DocumentWindow *viewer = nullptr;
};

// The N25 document changes the text and the print title, but the window caption must stay that of
// the document shown before it.
TEST_F(DocumentViewer, CurtainDocumentKeepsTheCaptionOfThePreviousOne)
{
    ShowDocument(QStringLiteral("N3"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("О компании:"));
    EXPECT_EQ(shownText(), QStringLiteral("О компании ЗАРНИК"));

    ShowDocument(QStringLiteral("N25"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("О компании:"));
    EXPECT_EQ(shownText(), QStringLiteral("Воздушные завесы"));
    EXPECT_EQ(viewer->printTitle(), QStringLiteral("Воздушные завесы:"));
    // 40 x 20 is the picture written in SetUp, so it shows that this picture was found.
    EXPECT_EQ(viewer->printPicture().size(), QSize(40, 20));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(DocumentViewer, MissingDocumentIsReportedAndTheViewKeepsItsContent)
{
    // N18 has no document but does have a picture, which makes the 40 x 20 picture the print
    // picture before N10 is shown.
    ShowDocument(QStringLiteral("N18")); // ORM: the document is missing, its picture is there
    ShowDocument(QStringLiteral("N3"));
    // Drops the message of the N18 document, so only the messages of N10 are checked.
    messages.texts.clear();

    ShowDocument(QStringLiteral("N10"));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Не удается найти файл Manualsmk.rtf?!")});
    EXPECT_EQ(viewer->windowTitle(),
              QStringLiteral("Описание вентиляторов систем противодымной вентиляции:"));
    // The failed load leaves the text of the N3 document in the view.
    EXPECT_EQ(shownText(), QStringLiteral("О компании ЗАРНИК"));
    // The print form is prepared all the same; its missing picture is silent and the previous
    // picture stays.
    EXPECT_EQ(viewer->printTitle(), QStringLiteral("Описание вентиляторов систем противодымной вентиляции:"));
    EXPECT_EQ(viewer->printPicture().size(), QSize(40, 20));

    messages.texts.clear();
    ShowDocument(QStringLiteral("N21"));
    // The N21 message is worded differently from the N10 one; both are compared character for
    // character.
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Не удается найти файл:VozdZavesaMAGR.rtf  ?!")});
}

TEST_F(DocumentViewer, TransliteratedCopiesAreFound)
{
    data.writeFile(QStringLiteral("TERSw.bmp"), bmp(30, 30));
    data.writeFile(QStringLiteral("LR-40.rtf"), rtfWith(QStringLiteral("Серия ЛР")));
    // Only Latin copies of the Cyrillic file names are written, so both the document and the
    // picture can only be found through those copies.
    viewer->showDocument({std::nullopt, QStringLiteral("ЛР-40.rtf"), QStringLiteral("нет"),
                          QStringLiteral("Описание"), QStringLiteral("ТЕРСw.bmp")});
    EXPECT_EQ(shownText(), QStringLiteral("Серия ЛР"));
    // 30 x 30 is the picture written in this test, not the 40 x 20 one from SetUp.
    EXPECT_EQ(viewer->printPicture().size(), QSize(30, 30));
    EXPECT_TRUE(messages.texts.isEmpty());
}

// --- help --------------------------------------------------------------------------------------

TEST(HelpWindow, ReloadsTheGuideOnEveryActivation)
{
    ScopedDataFolder data;
    MessageRecorder messages;
    // The guide is cp1251 plain text, like the help file of the data folder.
    data.writeFile(QStringLiteral("help.txt"), toCp1251(QStringLiteral("Главное меню программы")));
    HelpWindow *help = HelpWindow::instance();
    help->show();
    settle(help);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Зарник: Помощь по программе"));
    EXPECT_EQ(help->view()->toPlainText(), QStringLiteral("Главное меню программы"));

    // Overwrites the guide while the window is open; only the activation event below may bring in
    // the new text.
    data.writeFile(QStringLiteral("help.txt"), toCp1251(QStringLiteral("Окно подбора вентиляторов")));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(help, &activate);
    EXPECT_EQ(help->view()->toPlainText(), QStringLiteral("Окно подбора вентиляторов"));
    EXPECT_TRUE(messages.texts.isEmpty());
    help->close();
}

// Without help.txt each showing reports the file once, even though the message box takes the
// activation and gives it back.
TEST(HelpWindow, MissingGuideIsReportedOncePerShowing)
{
    ScopedDataFolder data;
    MessageRecorder messages;
    HelpWindow *help = HelpWindow::instance();
    help->show();
    settle(help);
    // The message box takes the activation and gives it back: no second message.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(help, &activate);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Не удается найти файл help.txt?!")});
    EXPECT_TRUE(help->isVisible());
    help->close();

    help->show();
    settle(help);
    // Closing and showing again must report the missing guide a second time.
    EXPECT_EQ(messages.texts.size(), 2);
    help->close();
}

// --- dimension drawing -------------------------------------------------------------------------

class DrawingWindowTest : public testing::Test
{
protected:
    void TearDown() override { DrawingWindow::instance()->close(); }
    // A missing drawing leaves a null pixmap, reported as an empty QSize so it compares with
    // QSize().
    QSize shownSize() const
    {
        const QPixmap p = DrawingWindow::instance()->picture()->pixmap();
        return p.isNull() ? QSize() : p.size();
    }
    // The name is set before showing, so the window uses it when it is shown.
    void showFor(const QString &name)
    {
        SetDimensionPictureName(name);
        DrawingWindow *w = DrawingWindow::instance();
        w->show();
        settle(w);
    }
    ScopedDataFolder data;
    MessageRecorder messages;
};

TEST_F(DrawingWindowTest, SlashInTheNameReadsAsABlank)
{
    // The file name has a blank where the fan name has a slash.
    data.writeFile(QStringLiteral("ЛР-40-15 3 4-2-3.bmp"), bmp(60, 40));
    showFor(QStringLiteral("ЛР-40-15 3/4-2-3"));
    EXPECT_EQ(shownSize(), QSize(60, 40));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(DrawingWindowTest, OnlyTheLatinCopyPresent)
{
    // Only the Latin copy of the Cyrillic name exists and must still be shown without any message.
    data.writeFile(QStringLiteral("TNR 4-4-3.bmp"), bmp(70, 50));
    showFor(QStringLiteral("ТНР 4-4-3"));
    EXPECT_EQ(shownSize(), QSize(70, 50));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(DrawingWindowTest, MissingDrawingIsReportedUnderItsOwnName)
{
    data.writeFile(QStringLiteral("ТН 2,5-2-3.bmp"), bmp(50, 50));
    showFor(QStringLiteral("ТН 2,5-2-3"));
    ASSERT_EQ(shownSize(), QSize(50, 50));

    // The GOMS drawing does not exist; the message names the file with the slash already replaced
    // by a blank.
    showFor(QStringLiteral("ГОМС 1/2-4-3"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(DrawingWindow::instance(), &activate);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Не найден файл:  ГОМС 1 2-4-3.bmp   в каталоге из которого запущена программа")});
    // The drawing of the fan shown before must not stay in the window.
    EXPECT_EQ(shownSize(), QSize()) << "the previous fan's drawing is not left standing";
}

TEST(DimensionPictureName, KeepsAtMost25Characters)
{
    // The input has 30 characters; only the first 25 are kept: "ДУ-8 " and 20 digits.
    SetDimensionPictureName(QStringLiteral("ДУ-8 1234567890123456789012345"));
    EXPECT_EQ(DimensionPictureName(), QStringLiteral("ДУ-8 12345678901234567890"));
}

// --- photograph --------------------------------------------------------------------------------

struct PhotoCase
{
    const char *fanName;
    bool smoke;
    const char *file;
};

class PhotoNames : public testing::TestWithParam<PhotoCase>
{
};

TEST_P(PhotoNames, SeriesWordAndSuffix)
{
    EXPECT_EQ(PhotoFileName(QString::fromUtf8(GetParam().fanName), GetParam().smoke),
              QString::fromUtf8(GetParam().file));
}

// Per these cases, the "b" suffix comes only for ЯРМА sizes 4,5, 3,15 and 3,55 without smoke, and
// the 20-character ДУ name is cut to 15 characters.
INSTANTIATE_TEST_SUITE_P(Cases, PhotoNames,
                         testing::Values(PhotoCase{"ЯРМА 4,5-8-3", false, "ЯРМАb.bmp"},
                                         PhotoCase{"ЯРМА 3,15-4-3", false, "ЯРМАb.bmp"},
                                         PhotoCase{"ЯРМА 3,55-4-1", false, "ЯРМАb.bmp"},
                                         PhotoCase{"ЯРМА 5-8-3", false, "ЯРМА.bmp"},
                                         PhotoCase{"ЯРМА 3,1-4-3", false, "ЯРМА.bmp"},
                                         PhotoCase{"ЯРМА 4,5-8-3", true, "ЯРМА.bmp"},
                                         PhotoCase{"ЛР-40-15 3,15-2-3", false, "ЛР-40-15.bmp"},
                                         PhotoCase{"ДУ-12345678901234567", true, "ДУ-123456789012.bmp"},
                                         PhotoCase{"ПЛОН", false, "ПЛОН.bmp"}));

TEST(PhotoWindow, ShowsThePictureOrSaysWhichFileIsMissing)
{
    ScopedDataFolder data;
    MessageRecorder messages;
    // The file is written under a Latin name; asking for the Cyrillic name must find it.
    data.writeFile(QStringLiteral("YARMAb.bmp"), bmp(120, 80));
    PhotoWindow *foto = PhotoWindow::instance();
    EXPECT_TRUE(
        foto->showPhoto(QStringLiteral("Зарник: Фотография серии: ЯРМА"), QStringLiteral("ЯРМАb.bmp")));
    EXPECT_EQ(foto->windowTitle(), QStringLiteral("Зарник: Фотография серии: ЯРМА"));
    EXPECT_EQ(foto->picture()->pixmap().size(), QSize(120, 80));
    EXPECT_TRUE(messages.texts.isEmpty());

    // A missing photo returns false and reports the name it was asked for, while the window stays
    // open with an empty picture.
    EXPECT_FALSE(foto->showPhoto(QStringLiteral("Зарник: Фотография серии: ОСП"), QStringLiteral("ОСП.bmp")));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral(
                                  "Не найден файл:  ОСП.bmp   в каталоге из которого запущена программа")});
    EXPECT_TRUE(foto->isVisible());
    EXPECT_TRUE(foto->picture()->pixmap().isNull());
    foto->close();
}

// --- label shift -------------------------------------------------------------------------------

class LabelShiftDialogTest : public testing::Test
{
protected:
    // Stores 7 as the shift first, so a test can see whether a button changed it.
    void SetUp() override
    {
        dialog = new LabelShiftDialog;
        dialog->show();
        input = dialog->findChild<QWidget *>(QStringLiteral("Input_Increment"));
        ASSERT_NE(input, nullptr);
        SetLabelShift(7);
    }
    void TearDown() override { delete dialog; }
    // Selects the whole text before typing, so the typed text replaces the default instead of
    // adding to it.
    void type(const QString &text)
    {
        QLineEdit *edit = input->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void press(const char *objectName)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(objectName)), Qt::LeftButton);
    }
    // Sets the comma as the decimal separator for the whole test, so "62,5" is a number and "1.5"
    // is not.
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    LabelShiftDialog *dialog = nullptr;
    QWidget *input = nullptr;
};

TEST_F(LabelShiftDialogTest, DefaultsToOneHundred)
{
    EXPECT_EQ(input->findChild<QLineEdit *>()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Перемещение ярлычка"));
}

TEST_F(LabelShiftDialogTest, LeftStoresTheNegativeRoundedStep)
{
    // Blanks around the number are ignored and Left stores the step as a negative number.
    type(QStringLiteral(" 55 "));
    press("Button_Left");
    EXPECT_EQ(LabelShift(), -55);
    EXPECT_EQ(dialog->shiftResult(), LabelShiftResult::Left);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LabelShiftDialogTest, RightStoresThePositiveRoundedStep)
{
    // 62,5 lies halfway between 62 and 63 and goes to the even neighbour, 62.
    type(QStringLiteral("62,5"));
    press("Button_Right");
    EXPECT_EQ(LabelShift(), 62) << "ties round to even";
    EXPECT_EQ(dialog->shiftResult(), LabelShiftResult::Right);
}

TEST_F(LabelShiftDialogTest, OkKeepsTheStoredShift)
{
    // OK does not read the input at all: a text that is not a number gives no message and the
    // stored 7 stays.
    type(QStringLiteral("abc"));
    press("Button_OK");
    EXPECT_EQ(LabelShift(), 7);
    EXPECT_EQ(dialog->shiftResult(), LabelShiftResult::Ok);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(LabelShiftDialogTest, NotANumberGivesTwoMessagesAndTheDialogStaysOpen)
{
    type(QStringLiteral("abc"));
    press("Button_Left");
    EXPECT_EQ(messages.texts,
              (QStringList{QStringLiteral("Ошибочная запись числа: abc"),
                           QStringLiteral("Задайте необходимое число едениц смещения (целое число).")}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(LabelShift(), 7);

    messages.texts.clear();
    // With the comma set as the separator, a dot is an error too, with the same two messages.
    type(QStringLiteral("1.5")); // the other separator is not accepted either
    press("Button_Right");
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(dialog->isVisible());
}

TEST(LabelShiftDialogFrameTest, NoSystemButtonsAndTheSamePlaceEachTime)
{
    MessageRecorder messages;
    QWidget owner;
    owner.setGeometry(100, 100, 900, 600);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    LabelShiftDialog dialog(&owner);
    // The dialog has no frame and none of the system buttons; its own caption label stands in for
    // the title bar.
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
    auto *caption = dialog.findChild<QLabel *>(QStringLiteral("Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Перемещение ярлычка"));

    // Three showings, as a label is moved step by step: the dialog stays where it first came up,
    // in the middle of the window that asked.
    QList<QPoint> places;
    const QStringList presses{QStringLiteral("Button_Right"), QStringLiteral("Button_Left"),
                              QStringLiteral("Button_OK")};
    // Each zero-time timer fires once ask() has shown the dialog and is waiting, records the
    // dialog's place and presses a button to end the wait.
    for (const QString &button : presses) {
        QTimer::singleShot(0, &dialog, [&dialog, &places, button] {
            places << dialog.pos();
            dialog.findChild<QPushButton *>(button)->click();
        });
        dialog.ask();
    }
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
    // The first place puts the dialog's centre on the centre of the owner's frame.
    EXPECT_EQ(QRect(places[0], dialog.size()).center(), owner.frameGeometry().center());
    EXPECT_EQ(dialog.shiftResult(), LabelShiftResult::Ok);

    // Where the user drags it by its caption, it comes back the next time.
    dialog.move(places[0] + QPoint(40, 30));
    QTimer::singleShot(0, &dialog, [&dialog, &places] {
        places << dialog.pos();
        dialog.findChild<QPushButton *>(QStringLiteral("Button_OK"))->click();
    });
    dialog.ask();
    EXPECT_EQ(places.last(), places[0] + QPoint(40, 30));
}

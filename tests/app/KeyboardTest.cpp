#include "TestPaths.h"
#include "TestSupport.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/MainWindow.h"
#include "common/ui/SectionDialog.h"
#include "modular/ui/PieceCountDialog.h"
#include "modular/ui/SystemKindDialog.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"
#include "selection/ui/SelectionWindow.h"
#include "viewers/ui/LabelShiftDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace zarnik;

namespace {

// How a test names a tab stop: the documented object name, or a button's caption; the line edit
// inside a spin field is the field.
QString stopName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    if (qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
        w = w->parentWidget();
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString::fromLatin1(w->metaObject()->className());
}

class KeyboardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form->MdiArea()->closeAllSubWindows();
        form.reset();
        DeleteSharedWindows();
        DataFolder::setPath(QString());
    }

    QWidget *open(const char *action)
    {
        auto *item = form->findChild<QAction *>(QString::fromLatin1(action));
        EXPECT_NE(item, nullptr) << action;
        item->trigger();
        QApplication::processEvents();
        QMdiSubWindow *sub = form->MdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // The focus now and after each Tab, until it comes back to where it started (at most 60).
    QStringList tabWalk(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QStringList stops;
        QList<QWidget *> seen{QApplication::focusWidget()};
        stops << stopName(seen.front());
        for (int i = 0; i < 60; ++i) {
            QWidget *now = QApplication::focusWidget();
            QTest::keyClick(now ? now : form.get(), Qt::Key_Tab, modifiers);
            now = QApplication::focusWidget();
            if (seen.contains(now)) {
                if (now != seen.front())
                    stops << QStringLiteral("(back to %1)").arg(stopName(now));
                break;
            }
            seen << now;
            stops << stopName(now);
        }
        return stops;
    }

    test::ScopedWorkFolder work;
    MessageRecorder messages;
    std::unique_ptr<MainWindow> form;
};

// Each calculation window opens with the focus in its first field, and Tab follows the fields as
// they are drawn, round to the first one again, with no stop the user cannot see.
TEST_F(KeyboardFixture, FirstFocusAndTabOrderOfEachWindow)
{
    const QString project = QStringLiteral("Input_ProjectName > Button_LoadProject > Button_SaveProject > ");
    const QString curtainProject =
        QStringLiteral("Input_ProjectName > Загрузить проект из файла > Сохранить проект в файле > "
                       "qt_tabwidget_tabbar > Input_B > Input_H > Input_tv > Input_tn > Input_tc > Input_v > "
                       "Боковая > ");
    const QString selectionFilters = QStringLiteral(
        "TrackBar1 > RadioButton3 > CheckBox1 > CheckBox2 > CheckBox3 > CheckBox4 > PageControl > ");
    // A new browser has no name loaded yet, so its description, photograph and details buttons are
    // disabled and out of the chain until a name is picked.
    const QString browser = QStringLiteral("tb_filter > Open_ListView > StringGrid_vent > Button2 > Button1");
    const std::vector<std::pair<const char *, QString>> cases = {
        {"N26",
         "Input_Q > Input_Pstat > " + selectionFilters + "sListView_PSV > Button_Podbor > Button_Close"},
        {"FileNewItem",
         "Input_Q > Input_P > " + selectionFilters + "sListView_PV > Button_Podbor > Button_Close"},
        {"N5",
         "Input_Q > Input_Pst > Input_T > TrackBar1 > 300 градусов > RadioButton3 > CheckBox1 > CheckBox2 > "
         "CheckBox3 > CheckBox4 > PageControl > sListView_PSV > Button_Podbor > Button_Close"},
        {"FileNewItem_XAR", browser},
        {"N6", browser},
        {"N9", QStringLiteral(
                   "Input_ProjectName > Button_LoadProject > Button_SaveProject > Button_Description > "
                   "Button_Photo > qt_tabwidget_tabbar > Input_Psvob > Input_Vmax > CheckListBoxTeploob > "
                   "CheckListBoxTeplElektr > Input_Gv > Input_tv1 > Input_tv2 > Input_tj1 > Input_tj2 > "
                   "Input_Gv_oxl > Input_tv1_oxl > Input_tv2_oxl > Input_VL > Button_Next")},
        {"N13",
         project + QStringLiteral("RB_G > RB_SNIP > Input_H > Input_B > Button_Next > Button_Description > "
                                  "qt_tabwidget_tabbar > RichEdit_Input")},
        {"N12",
         project + QStringLiteral("Input_tn > Input_V > Input_N > Input_h > Input_nn > Input_b > Input_m > "
                                  "Input_A > Input_G >  - Прямой > Button_Next > Button_Description > "
                                  "qt_tabwidget_tabbar > RichEdit_Input")},
        {"N14",
         curtainProject + QStringLiteral("Одностоечная > Без аэрационных проемов (1) > - без нагревателя > "
                                         "Расчет > Описание > Фото")},
        {"N22",
         curtainProject + QStringLiteral("Одностоечная > Без аэрационных проемов (1) > - без нагрева > ДА > "
                                         "Расчет > Описание > Фото")},
        {"N11",
         curtainProject +
             QStringLiteral(
                 "Без аэрационных проемов (1) > - без нагревателя > RB_YES > Расчет > Описание > Фото")},
        {"N24",
         project + QStringLiteral("Input_tv > Input_tn > Input_tw1 > Input_tw2 > Расчитать > "
                                  "С большой поверхностью остекления (тип 1) > Input_V > Input_Qp > 0 > "
                                  "Button_Calc > Button_Description")},
        {"ScheduleItem",
         QStringLiteral("ScheduleGrid > OpenButton > SaveButton > AddRowButton > RemoveRowButton > "
                        "RunButton > SheetsButton")},
    };
    for (const auto &[action, stops] : cases) {
        ASSERT_NE(open(action), nullptr) << action;
        EXPECT_EQ(tabWalk().join(QStringLiteral(" > ")).toStdString(), stops.toStdString()) << action;
        form->MdiArea()->closeAllSubWindows();
    }
}

// A wizard from the keyboard: Enter in a field accepts the step ("Далее >>") and the next step
// starts in its first field; the buttons press themselves when they have the focus.
TEST_F(KeyboardFixture, WizardStepsFollowEnter)
{
    QWidget *window = open("N13");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(stopName(QApplication::focusWidget()).toStdString(), "Input_ProjectName");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(stopName(QApplication::focusWidget()).toStdString(), "Input_dH");
    QWidget *back = window->findChild<QWidget *>(QStringLiteral("Button_Back"));
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return); // back to step 1, not on to step 3
    EXPECT_EQ(stopName(QApplication::focusWidget()).toStdString(), "Input_ProjectName");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// What a screen reader reads for a field.
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The entry fields of a window: spin fields, line edits (not the one inside a spin field) and
// combo boxes.
QList<QWidget *> entryFields(QWidget *window)
{
    QList<QWidget *> fields;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            fields << w;
        else if (auto *edit = qobject_cast<QLineEdit *>(w);
                 edit && !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
                 !qobject_cast<QComboBox *>(w->parentWidget()))
            fields << w;
    }
    return fields;
}

// Every entry field of every calculation window is named by its caption: no field without a
// name, and no two fields of one group under one name (the group's caption read for all of them).
TEST_F(KeyboardFixture, FieldsAreNamedByTheirCaptions)
{
    for (const char *action : {"N26", "FileNewItem", "N5", "N9", "N13", "N12", "N14", "N22", "N11", "N24"}) {
        QWidget *window = open(action);
        ASSERT_NE(window, nullptr) << action;
        QMap<QPair<QGroupBox *, QString>, QString> owner; // (group, name) -> field
        for (QWidget *field : entryFields(window)) {
            QGroupBox *group = nullptr;
            for (QWidget *p = field->parentWidget(); p && !group; p = p->parentWidget())
                group = qobject_cast<QGroupBox *>(p);
            const QString name = accessibleName(field).simplified();
            EXPECT_FALSE(name.isEmpty()) << action << " " << stopName(field).toStdString();
            if (name.isEmpty())
                continue;
            const auto key = qMakePair(group, name);
            EXPECT_FALSE(owner.contains(key)) << action << " " << stopName(field).toStdString() << " and "
                                              << owner.value(key).toStdString() << ": " << name.toStdString();
            owner.insert(key, stopName(field));
        }
    }
    QWidget *general = open("N26");
    EXPECT_EQ(accessibleName(general->findChild<QWidget *>(QStringLiteral("Input_Q"))),
              QStringLiteral("Требуемый расход воздуха:"));
    EXPECT_EQ(accessibleName(general->findChild<QWidget *>(QStringLiteral("Input_Pstat"))),
              QStringLiteral("Статическое давление:"));
}

// Tab and Shift+Tab never take the focus out of the active calculation window, also from its last
// field and with other windows open (what is typed next would go into another project).
TEST_F(KeyboardFixture, TabStaysInActiveWindow)
{
    open("N26");
    for (const char *action : {"N13", "N26", "N12"}) {
        SCOPED_TRACE(action);
        QWidget *window = open(action);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isAncestorOf(QApplication::focusWidget()))
            << stopName(QApplication::focusWidget()).toStdString();
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int i = 0; i < 50; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                ASSERT_TRUE(window->isAncestorOf(QApplication::focusWidget()))
                    << i << " " << stopName(QApplication::focusWidget()).toStdString();
            }
        }
    }
}

// The chooser from the keyboard: the focus on the list after a run, Tab leaves the list and the
// table (never a trap), Enter on a fan does what "Подробно" does, Escape what "<< Назад" does.
TEST_F(KeyboardFixture, ChooserTakesTabEnterAndEscape)
{
    auto *selection = qobject_cast<SelectionWindow *>(open("N26"));
    ASSERT_NE(selection, nullptr);
    selection->presetDuty(1, QStringLiteral("5000"), QStringLiteral("500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter runs the selection
    FanChooserWindow *chooser = FanChooserWindow::of(FanFamily::General);
    ASSERT_TRUE(chooser->isVisible()) << messages.texts.join('\n').toStdString();
    ASSERT_GE(chooser->fanCount(), 2);
    chooser->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(QApplication::focusWidget(), chooser->nameList());

    QStringList stops;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << stopName(QApplication::focusWidget());
    }
    EXPECT_EQ(stops, QStringList({QStringLiteral("StringPODBOR"), QStringLiteral("<< Назад"),
                                  QStringLiteral("Button_Podrobno"), QStringLiteral("ListBoxPODBOR")}));

    QList<FanHandoff> shown;
    FanChooserWindow::setSheetHandler(FanFamily::General, [&](const FanHandoff &h) { shown << h; });
    QTest::keyClick(chooser->nameList(), Qt::Key_Down);
    QTest::keyClick(chooser->nameList(), Qt::Key_Down);
    const int listRow = chooser->nameList()->currentRow();
    QTest::keyClick(chooser->nameList(), Qt::Key_Return);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].name, chooser->nameList()->item(listRow)->text().trimmed());
    chooser->table()->setFocus();
    QTest::keyClick(chooser->table(), Qt::Key_Down);
    const int tableRow = chooser->table()->currentRow();
    EXPECT_EQ(tableRow, listRow + 1);
    QTest::keyClick(chooser->table(), Qt::Key_Enter);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].name, chooser->nameList()->item(tableRow)->text().trimmed());
    FanChooserWindow::setSheetHandler(FanFamily::General, nullptr);

    QTest::keyClick(chooser->table(), Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
}

// Every dialog: Enter in the field that has the focus when it opens presses its accepting button,
// Escape cancels it.
struct DialogCase
{
    const char *name;
    std::function<QDialog *()> make;
    int enterResult; // what exec() returns after Enter
};

int pressInDialog(QDialog *dialog, Qt::Key key)
{
    QTimer::singleShot(0, dialog, [dialog, key] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != dialog) {
            ADD_FAILURE() << dialog->objectName().toStdString() << ": no focus inside the dialog, but in "
                          << stopName(focus).toStdString() << " active "
                          << (QApplication::activeWindow()
                                  ? QApplication::activeWindow()->objectName().toStdString()
                                  : std::string("none"));
            dialog->done(-1);
            return;
        }
        QTest::keyClick(focus, key);
        if (dialog->isVisible()) {
            ADD_FAILURE() << dialog->objectName().toStdString() << ": still open after the key";
            dialog->done(-1);
        }
    });
    return dialog->exec();
}

TEST_F(KeyboardFixture, DialogsTakeEnterAndEscape)
{
    const std::vector<DialogCase> cases = {
        {"shaft section, straight", [] { return SectionDialog::instance(SectionFamily::Shaft); },
         QDialog::Accepted},
        {"duct section, straight", [] { return SectionDialog::instance(SectionFamily::Duct); },
         QDialog::Accepted},
        {"system kind", [] { return SystemKindDialog::instance(); }, QDialog::Accepted},
        {"piece count", [] { return PieceCountDialog::instance(); }, QDialog::Accepted},
        {"label shift", [] { return LabelShiftDialog::instance(); }, QDialog::Accepted},
        {"about", [] { return AboutDialog::instance(); }, QDialog::Accepted},
    };
    // A kind with a coefficient to compute keeps "> Расчет <" the default: Enter computes it and
    // the dialog stays open for the designer to check the value.
    SectionDialog *shaft = SectionDialog::instance(SectionFamily::Shaft);
    QTimer::singleShot(0, shaft, [shaft] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(shaft));
        shaft->findChild<QGroupBox *>(QStringLiteral("RG_Vid"))
            ->findChildren<QRadioButton *>()
            .at(1)
            ->click();
        auto *coefficient = shaft->findChild<QAbstractSpinBox *>(QStringLiteral("Input_G"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(shaft->isVisible());
        EXPECT_NE(coefficient->text(), QStringLiteral("0"));
        shaft->reject();
    });
    EXPECT_EQ(shaft->exec(), QDialog::Rejected);
    shaft->setInput(SectionInput()); // a straight section of the defaults again

    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog *dialog = c.make();
        EXPECT_EQ(pressInDialog(dialog, Qt::Key_Return), c.enterResult);
        EXPECT_EQ(pressInDialog(dialog, Qt::Key_Escape), QDialog::Rejected);
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

} // namespace

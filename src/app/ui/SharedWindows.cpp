#include "app/ui/SharedWindows.h"

#include "app/ui/AboutBox.h"
#include "fanviews/ui/TForm_ResImage.h"
#include "fanviews/ui/TQRep_podbor_FORM.h"
#include "fanviews/ui/TResult_Form.h"
#include "selection/ui/FanChooser.h"
#include "selection/ui/TForm_Animate.h"
#include "viewers/ui/SharedWindow.h"
#include "viewers/ui/TQRep_Manual.h"

#include <QWidget>

namespace zarnik {

namespace {
// A shared window is a top-level window of its own even though the main window owns it.
template<class Window> void create(QPointer<Window> &slot, QWidget *owner)
{
    if (slot)
        return;
    slot = new Window(owner);
    if (!slot->isWindow())
        slot->setWindowFlags(slot->windowFlags() | Qt::Window);
    slot->hide();
}
} // namespace

SharedWindows &SharedWindows::get()
{
    static SharedWindows registry;
    return registry;
}

void SharedWindows::CreateAll(QWidget *owner)
{
    SharedWindows &w = get();
    create(w.AboutBox, owner);
    create(w.FormGrPodbor, owner);
    TFormGrPodbor::setInstance(w.FormGrPodbor);
    create(w.FormAnimate, owner);
    TForm_Animate::setInstance(w.FormAnimate);
    create(w.FormGrPodborSMK, owner);
    TFormGrPodborSMK::setInstance(w.FormGrPodborSMK);
    create(w.Form_ResImage, owner);
    TForm_ResImage::setInstance(w.Form_ResImage);
    create(w.Result_Form, owner);
    TResult_Form::setInstance(w.Result_Form);
    create(w.Form_ResImageSMK, owner);
    TForm_ResImageSMK::setInstance(w.Form_ResImageSMK);
    create(w.Result_FormSMK, owner);
    TResult_FormSMK::setInstance(w.Result_FormSMK);
    // The report forms fill their letterhead when created, so they are made here, after the
    // company records are loaded.
    SharedInstance<TQRep_podbor_FORM>();
    SharedInstance<TQRep_podbor_FORMSMK>();
    SharedInstance<TQRep_Manual>();

    // "Подробно" in a chooser fills and shows the sheet of its kind with the fan just chosen.
    FanChooser::setSheetHandler(SelectionKind::General, [](const SheetHandoff &handoff) {
        TForm_ResImage::instance()->showFan(handoff, GeneralChosenFan(), GeneralRunRecord().fullPressure);
    });
    FanChooser::setSheetHandler(SelectionKind::Smoke, [](const SheetHandoff &handoff) {
        const ChosenSmokeFan &fan = SmokeChosenFan();
        TForm_ResImageSMK::instance()->showFan(handoff, fan, fan.fullPressure);
    });
}

} // namespace zarnik

#include "app/ui/SharedWindows.h"

#include "app/ui/AboutBox.h"
#include "selection/ui/FanChooser.h"
#include "selection/ui/TForm_Animate.h"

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
}

} // namespace zarnik

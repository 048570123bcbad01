#pragma once
// The windows that exist once for the whole run: result choosers, sheets, charts, print forms,
// dialogs and viewers. They are created hidden at start-up, after the main window (a report form
// fills its letterhead when created, so the company records must already be loaded), and any
// calculation window refills and shows them. They belong to the main window and go with it.
//
// Adding a window: one member below and one line in SharedWindows::CreateAll() at the window's
// place in the start-up order.
#include <QPointer>

class QWidget;

namespace zarnik {

class TAboutBox;
class TFormGrPodbor;
class TForm_Animate;
class TFormGrPodborSMK;
class TForm_ResImage;
class TResult_Form;
class TForm_ResImageSMK;
class TResult_FormSMK;

class SharedWindows
{
public:
    // The program's registry.
    static SharedWindows &get();

    // Creates every window that does not exist yet, in start-up order, owned by `owner`.
    static void CreateAll(QWidget *owner);

    QPointer<TAboutBox> AboutBox;
    QPointer<TFormGrPodbor> FormGrPodbor;
    QPointer<TForm_Animate> FormAnimate;
    QPointer<TFormGrPodborSMK> FormGrPodborSMK;
    QPointer<TForm_ResImage> Form_ResImage;
    QPointer<TResult_Form> Result_Form;
    QPointer<TForm_ResImageSMK> Form_ResImageSMK;
    QPointer<TResult_FormSMK> Result_FormSMK;

private:
    SharedWindows() = default;
};

} // namespace zarnik

/*
 * Each function constructs one calculation window and picks its fan or curtain family by a fixed
 * argument. Only the modular unit delegates, to createAfterAskingKind; OpenCalcWindow opens
 * nothing when it gets nullptr.
 */
#include "app/ui/CalcWindowFactory.h"

#include "browser/ui/SeriesBrowserWindow.h"
#include "curtains/ui/CurtainWindow.h"
#include "heaters/ui/HeatingUnitWindow.h"
#include "modular/ui/ModularUnitWindow.h"
#include "pressurization/ui/PressurizationWindow.h"
#include "schedule/ui/ScheduleWindow.h"
#include "selection/ui/SelectionWindow.h"
#include "smokecalc/ui/SmokeCalcWindow.h"

namespace zarnik {

QWidget *CreateSelectionWindow(FanFamily family)
{
    // The family passes straight through, so pressurization and general-purpose selection share
    // this window class.
    return new SelectionWindow(family);
}

QWidget *CreateSeriesBrowser()
{
    // Both series browsers are one class; the family argument, General here and Smoke below,
    // selects the fans.
    return new SeriesBrowserWindow(FanFamily::General);
}

QWidget *CreateSmokeSeriesBrowser()
{
    return new SeriesBrowserWindow(FanFamily::Smoke);
}

QWidget *CreateModularUnitWindow()
{
    return ModularUnitWindow::createAfterAskingKind();
}

QWidget *CreateSmokeCalcWindow()
{
    return new SmokeCalcWindow;
}

QWidget *CreatePressurizationWindow()
{
    return new PressurizationWindow;
}

QWidget *CreateCurtainWindowORM()
{
    return new CurtainWindow(CurtainFamily::ORM);
}

QWidget *CreateCurtainWindowTEL()
{
    return new CurtainWindow(CurtainFamily::TEL);
}

QWidget *CreateCurtainWindowMAGR()
{
    return new CurtainWindow(CurtainFamily::MAGR);
}

QWidget *CreateHeatingUnitWindow()
{
    return new HeatingUnitWindow;
}

QWidget *CreateScheduleWindow()
{
    return new ScheduleWindow;
}

} // namespace zarnik

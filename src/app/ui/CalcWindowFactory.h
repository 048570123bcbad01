#pragma once
// One creation function per kind of calculation window. The main window calls them from its menu
// and gives the result its numbered caption; the calculators call them too when they hand a duty
// point to a new selection window. Each returns a new window without a parent, or nullptr when
// the user cancelled a question asked before creation.
class QWidget;

namespace zarnik {
enum class FanFamily;
}

namespace zarnik {

// Fan selection TMDIChild (general-purpose or pressurization fans) or TMDIChildSMK (smoke-exhaust
// fans); the series lists are filled before it returns.
QWidget *CreateSelectionWindow(FanFamily family);
// Series browsers TFormChildUtility and TFormChildUtilitySMK.
QWidget *CreateSeriesBrowser();
QWidget *CreateSmokeSeriesBrowser();
// Modular unit TMDIChildPritoch (asks for the system kind first).
QWidget *CreateModularUnitWindow();
// Smoke-exhaust system calculation TMDIChildSmkCalk.
QWidget *CreateSmokeCalcWindow();
// Pressurization calculation TMDIChildPodpor.
QWidget *CreatePressurizationWindow();
// Air curtains TMDIChildVozdZavesaORM, ...TEL, ...MAGR.
QWidget *CreateCurtainWindowORM();
QWidget *CreateCurtainWindowTEL();
QWidget *CreateCurtainWindowMAGR();
// Air heating units TMDIChildVozdAgregatTORN.
QWidget *CreateHeatingUnitWindow();
// The duty schedule: one fan per system of a building.
QWidget *CreateScheduleWindow();

} // namespace zarnik

#include "app/ui/CalcWindowFactory.h"

#include "app/ui/PendingCalcWindow.h"
#include "curtains/ui/CurtainWindow.h"
#include "heaters/ui/HeatingUnitWindow.h"
#include "modular/ui/ModularUnitWindow.h"
#include "pressurization/ui/PressurizationWindow.h"
#include "selection/ui/SelectionWindow.h"
#include "smokecalc/ui/SmokeCalcWindow.h"

namespace zarnik {

namespace {
QWidget *pending(const char *className, const QString &formCaption, const QString &contents)
{
    return new PendingCalcWindow(QString::fromLatin1(className), formCaption, contents);
}
} // namespace

QWidget *CreateSelectionWindow(FanFamily family)
{
    return new SelectionWindow(family);
}

QWidget *CreateSeriesBrowser()
{
    return pending("TFormChildUtility", QStringLiteral("Групповые характеристики общеобменных вентиляторов"),
                   QStringLiteral("Здесь будут групповые характеристики вентиляторов общего назначения и "
                                  "подпора по сериям: кривые всех типоразмеров серии на одном графике, "
                                  "характеристики выбранного вентилятора и отчет по серии."));
}

QWidget *CreateSmokeSeriesBrowser()
{
    return pending("TFormChildUtilitySMK",
                   QStringLiteral("Групповые характеристики вентиляторов дымоудаления"),
                   QStringLiteral("Здесь будут групповые характеристики вентиляторов дымоудаления по сериям: "
                                  "кривые всех типоразмеров серии при заданной температуре, характеристики "
                                  "выбранного вентилятора и отчет по серии."));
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

} // namespace zarnik

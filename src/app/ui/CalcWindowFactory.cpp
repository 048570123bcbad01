#include "app/ui/CalcWindowFactory.h"

#include "app/ui/PendingCalcWindow.h"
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
    return pending("TMDIChildVozdZavesaORM", QStringLiteral("Расчет воздушных завес ОРМ:"),
                   QStringLiteral("Здесь будет расчет воздушных завес ОРМ: параметры проема и струи, "
                                  "эффективность, выбор завесы, отчет и файл проекта."));
}

QWidget *CreateCurtainWindowTEL()
{
    return pending("TMDIChildVozdZavesaTEL", QStringLiteral("Расчет воздушных завес ТЕЛ:"),
                   QStringLiteral("Здесь будет расчет воздушных завес ТЕЛ: параметры проема и струи, "
                                  "эффективность, выбор завесы, отчет и файл проекта."));
}

QWidget *CreateCurtainWindowMAGR()
{
    return pending("TMDIChildVozdZavesaMAGR", QStringLiteral("Расчет воздушных завес серии \"Вилар\":"),
                   QStringLiteral("Здесь будет расчет воздушных завес серии \"Вилар\": параметры проема и "
                                  "струи, блоки завесы, эффективность, отчет и файл проекта."));
}

QWidget *CreateHeatingUnitWindow()
{
    return new HeatingUnitWindow;
}

} // namespace zarnik

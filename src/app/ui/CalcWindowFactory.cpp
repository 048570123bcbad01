#include "app/ui/CalcWindowFactory.h"

#include "app/ui/PendingCalcWindow.h"
#include "selection/ui/SelectionWindow.h"

namespace zarnik {

namespace {
QWidget *pending(const char *className, const QString &formCaption)
{
    return new PendingCalcWindow(QString::fromLatin1(className), formCaption);
}
} // namespace

QWidget *CreateSelectionWindow(FanFamily family)
{
    return new SelectionWindow(family);
}

QWidget *CreateSeriesBrowser()
{
    return pending("TFormChildUtility", QStringLiteral("Групповые характеристики общеобменных вентиляторов"));
}

QWidget *CreateSmokeSeriesBrowser()
{
    return pending("TFormChildUtilitySMK",
                   QStringLiteral("Групповые характеристики вентиляторов дымоудаления"));
}

QWidget *CreateModularUnitWindow()
{
    return pending("TMDIChildPritoch", QStringLiteral("Подбор агрегатов вентиляционных сборных"));
}

QWidget *CreateSmokeCalcWindow()
{
    return pending("TMDIChildSmkCalk", QStringLiteral("Расчет системы дымоудаления:"));
}

QWidget *CreatePressurizationWindow()
{
    return pending("TMDIChildPodpor", QStringLiteral("Расчет системы противодымной защиты:"));
}

QWidget *CreateCurtainWindowORM()
{
    return pending("TMDIChildVozdZavesaORM", QStringLiteral("Расчет воздушных завес ОРМ:"));
}

QWidget *CreateCurtainWindowTEL()
{
    return pending("TMDIChildVozdZavesaTEL", QStringLiteral("Расчет воздушных завес ТЕЛ:"));
}

QWidget *CreateCurtainWindowMAGR()
{
    return pending("TMDIChildVozdZavesaMAGR", QStringLiteral("Расчет воздушных завес серии \"Вилар\":"));
}

QWidget *CreateHeatingUnitWindow()
{
    return pending("TMDIChildVozdAgregatTORN", QStringLiteral("Расчет воздушных тепловых агрегатов ТОРН:"));
}

} // namespace zarnik

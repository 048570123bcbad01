#include "app/ui/CalcWindowFactory.h"

#include "app/ui/PendingCalcWindow.h"
#include "schedule/ui/ScheduleWindow.h"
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
    return pending(
        "TMDIChildPritoch", QStringLiteral("Подбор агрегатов вентиляционных сборных"),
        QStringLiteral(
            "Здесь будет подбор агрегатов вентиляционных сборных: нагреватель и охладитель, размер канала и "
            "компоненты, вентилятор агрегата, состав, схема компоновки и стоимость."));
}

QWidget *CreateSmokeCalcWindow()
{
    return new SmokeCalcWindow;
}

QWidget *CreatePressurizationWindow()
{
    return pending(
        "TMDIChildPodpor", QStringLiteral("Расчет системы противодымной защиты:"),
        QStringLiteral(
            "Здесь будет расчет системы противодымной защиты (подпора воздуха): схемы, участки воздуховодов, "
            "пошаговый расчет расхода и давления, переход к подбору вентилятора, файл проекта и отчет."));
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
    return pending("TMDIChildVozdAgregatTORN", QStringLiteral("Расчет воздушных тепловых агрегатов ТОРН:"),
                   QStringLiteral("Здесь будет расчет воздушных тепловых агрегатов ТОРН: теплопотребность, "
                                  "выбор агрегата, результаты, отчет и файл проекта."));
}

QWidget *CreateScheduleWindow()
{
    return new ScheduleWindow;
}

} // namespace zarnik

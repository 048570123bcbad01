#pragma once
// The TORN air heating unit window: the room and water temperatures, the building and its heat
// loss (or the power given), the jet angle, the project file, "Расчет" and "Описание". Every rule
// lives in the model (heaters/); the window reads its controls, calls it and hands the result to
// the results window. The inputs are kept per user between sessions.
#include "common/ui/ProjectWindow.h"
#include "heaters/TornCalc.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zarnik {

class SpinEdit;

class HeatingUnitWindow : public QWidget, public ProjectWindow
{
    Q_OBJECT
public:
    // Opens with the inputs the user left in the last window.
    explicit HeatingUnitWindow(QWidget *parent = nullptr);

    TornInput input() const;
    void setInput(const TornInput &in);

    // "Расчет": validates, calculates and shows the results window; false when refused.
    bool calculate();
    // "Описание": the description in the document viewer.
    void showDescription();
    void saveProject() override;
    void loadProject();

protected:
    RecordValues currentProject() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    // "Задать" shows the power field and hides the building type and volume; "Расчитать" the
    // opposite.
    void refreshPowerChoice();

    QLineEdit *m_projectName = nullptr;
    SpinEdit *m_tv = nullptr, *m_tn = nullptr, *m_tw1 = nullptr, *m_tw2 = nullptr;
    SpinEdit *m_power = nullptr, *m_volume = nullptr, *m_gains = nullptr;
    QButtonGroup *m_buildingType = nullptr, *m_angle = nullptr, *m_powerChoice = nullptr;
    QGroupBox *m_buildingTypeGroup = nullptr, *m_volumeGroup = nullptr, *m_powerGroup = nullptr;
    QLabel *m_picture = nullptr;
};

} // namespace zarnik

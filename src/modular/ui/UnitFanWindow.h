#pragma once
// TFormPritochPodbor: the fan of a modular unit. "Подбор вентилятора>>" of the unit window writes
// the unit's composition and hands the unit over; the window opens preset from it, runs the unit
// fan selection and fills the general chooser, whose "Модульная система" then opens the unit's
// summary. The window exists once; its lists are filled at its first showing only.
#include "modular/UnitComposition.h"
#include "modular/UnitFan.h"

#include <QPair>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zarnik {

class BandSlider;
class SpinEdit;

class UnitFanWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UnitFanWindow(QWidget *parent = nullptr);

    static UnitFanWindow *instance();

    // "Подбор вентилятора>>": writes Elements.db, keeps the unit and shows the window preset from
    // it. False (after the message) when the composition cannot be written.
    static bool handOver(const UnitComposition &unit);

    // Presets the inputs from the unit (filling the lists first if need be).
    void presetFrom(const UnitComposition &unit);
    // "Подбор": validates, runs and shows the chooser; false when stopped with a message.
    bool runSelection();
    UnitFanInput input() const;

    // The unit handed over last and the last run's fans (what the summary reads).
    const UnitComposition &unit() const { return m_unit; }
    const SelectionOutcome &outcome() const { return m_outcome; }

    QListWidget *seriesList() const { return m_series; }
    QListWidget *diameterList() const { return m_diameters; }
    QListWidget *ductList() const { return m_ducts; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillLists();
    void setDiametersForAll(bool all);
    void setDuctsForAll(bool all);
    void toggleAllSeries();
    void keepOnePhase(QCheckBox *changed);
    void showUnitSummary(int fan);

    bool m_listsFilled = false;
    UnitComposition m_unit;
    SelectionOutcome m_outcome;

    SpinEdit *m_flow;
    SpinEdit *m_pressure;
    BandSlider *m_band;
    QListWidget *m_series;
    QPushButton *m_allSeries;
    QListWidget *m_diameters;
    QRadioButton *m_diametersAll;
    QRadioButton *m_diametersChecked;
    QListWidget *m_ducts;
    QRadioButton *m_ductsAll;
    QRadioButton *m_ductsChecked;
    QList<QPair<int, QCheckBox *>> m_poles;
    QCheckBox *m_phase1;
    QCheckBox *m_phase3;
};

} // namespace zarnik

#pragma once
// The fan selection window: duty point, search band, series tabs, size and motor filters, and the
// run that fills the result chooser. The general-purpose, pressurization and smoke-exhaust windows
// are this window with the fields, filters and defaults of their fan family.
#include "selection/SelectionInput.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;
class QButtonGroup;

namespace zarnik {

class BandSlider;
class SpinEdit;
class FanChooserWindow;

class SelectionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionWindow(FanFamily family, QWidget *parent = nullptr);

    FanFamily family() const { return m_family; }
    // "Подбор": validates, runs and shows the chooser; false when the run stopped with a message.
    bool runSelection();
    // The inputs as the controls hold them.
    SelectionInput input() const;
    // The chooser this window fills.
    FanChooserWindow *chooser() const;

    QTabWidget *tabs() const { return m_tabs; }
    QListWidget *seriesList(int tab) const;
    QListWidget *sizeList() const { return m_sizes; }
    bool fullPressureTabActive() const;
    // A duty handed over by a calculator: makes tab `tab` active (its pressure kind follows), ticks
    // every series of it and fills the flow and the pressure field of that kind.
    void presetDuty(int tab, const QString &flow, const QString &pressure);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter in any field starts the run, as "Подбор" is the window's default button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildDutyGroup();
    void buildFilterGroup();
    void fillLists();
    void applyPressureKind();
    void setSizeListEnabled(bool enabled);
    void onTemperatureEdited();

    FanFamily m_family;
    const FanFamilyProfile &m_profile;
    bool m_listsFilled = false;

    // Duty point and band.
    QGroupBox *m_dutyGroup = nullptr;
    SpinEdit *m_inputQ = nullptr;
    SpinEdit *m_inputFull = nullptr;   // Input_P / Input_Ptotal
    SpinEdit *m_inputStatic = nullptr; // Input_Pstat / Input_Pst
    QRadioButton *m_rbFull = nullptr;
    QRadioButton *m_rbStat = nullptr;
    QLabel *m_unitFull = nullptr;
    QLabel *m_unitStatic = nullptr;
    QLabel *m_labelFull = nullptr;
    QLabel *m_labelStatic = nullptr;
    SpinEdit *m_inputT = nullptr;
    BandSlider *m_trackBar = nullptr;
    QButtonGroup *m_fireClass = nullptr;

    // Series tabs: index of the tab that holds the full-pressure series.
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_listPV = nullptr;
    QListWidget *m_listPSV = nullptr;
    int m_fullTab = 0;

    // Filters.
    QListWidget *m_sizes = nullptr;
    QRadioButton *m_sizesAll = nullptr;
    QRadioButton *m_sizesChecked = nullptr;
    QToolButton *m_tipAll = nullptr;
    QToolButton *m_tipClear = nullptr;
    QList<QPair<int, QCheckBox *>> m_poles;
    QCheckBox *m_phase1 = nullptr;
    QCheckBox *m_phase3 = nullptr;
    QListWidget *m_diameters = nullptr;
    QPushButton *m_run = nullptr;
};

} // namespace zarnik

#pragma once
// The modular supply unit window (TMDIChildPritoch): the duct page (duct choice by velocity), the
// input page (heater and cooler duty) and the selection page (heater candidates, cooler, component
// lists, totals). Every rule lives in the model (modular/); the window reads its controls, calls
// the unit and shows its state.
#include "common/ui/ProjectWindow.h"
#include "modular/ModularInput.h"
#include "modular/ModularUnit.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace zarnik {

class SpinEdit;

class ModularUnitWindow : public QWidget, public ProjectWindow
{
    Q_OBJECT
public:
    ModularUnitWindow(ModularCatalogue catalogue, int kind, QWidget *parent = nullptr);
    // The menu command: asks for the system kind, reads the product tables and makes the window;
    // null when the dialog was closed without a choice. Tables that cannot be read are named in a
    // message and the window opens empty.
    static QWidget *createAfterAskingKind();

    int kind() const { return m_unit.kind(); }
    const ModularUnit &unit() const { return m_unit; }
    const UnitState &unitState() const { return m_unit.state(); }

    // The field texts and checks as the controls hold them, and back (the mirrored fields follow).
    ModularInput input() const;
    void setInput(const ModularInput &in);

    QTabWidget *pages() const { return m_pages; }

    // "Далее>>" on the duct page, "Далее >>" on the input page, "<< Назад".
    void runWithoutExchangers();
    void runWithExchangers();
    void goBack();
    // A click on a column of the candidate grid.
    void applyCandidate(int column);
    // A click on a silencer or insert item: the count dialog for a checked item.
    void editCount(ComponentKind kind, int index);
    // Project file, description and photograph.
    void saveProject() override;
    void loadProject();
    void showDescription();
    void showPhoto();

    // "Подбор вентилятора>>": checks that a duct (and a heater, after a run with heat exchangers)
    // has been chosen and builds what the fan selection and the unit's printout need. Empty, after
    // showing why, when nothing can be handed over.
    std::optional<ModularHandOver> handOverToFanSelection();
    const std::optional<ModularHandOver> &lastHandOver() const { return m_handOver; }

protected:
    RecordValues currentProject() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildDuctPage();
    QWidget *buildInputPage();
    QWidget *buildSelectionPage();

    void refreshDuctList();
    void showUnit();
    void showCandidates();
    void showCooler();
    void showComponents();
    void showTotals();
    void loadTree(const QString &fileName);
    void showFailure(const InputFailure &failure);
    void showWarnings();
    void afterRun();
    void connectMirror(SpinEdit *from);

    ModularUnit m_unit;
    bool m_filling = false;
    std::optional<ModularHandOver> m_handOver;

    QLineEdit *m_projectName;
    QTabWidget *m_pages;
    // Duct page
    SpinEdit *m_flowDucts, *m_pressureDucts, *m_vmaxDucts;
    QTableWidget *m_ductGrid;
    // Input page
    SpinEdit *m_pressure, *m_vmax;
    QGroupBox *m_heaterGroup, *m_coolerGroup;
    QListWidget *m_waterTypes, *m_electricTypes;
    SpinEdit *m_flow, *m_tv1, *m_tv2, *m_tj1, *m_tj2;
    QGroupBox *m_coolerTypeGroup;
    QButtonGroup *m_coolerType;
    SpinEdit *m_coolerFlow, *m_coolerTv1, *m_coolerTv2, *m_humidity;
    // Selection page
    QTableWidget *m_candidateGrid, *m_coolerGrid;
    QTreeWidget *m_tree;
    QStackedWidget *m_componentPages;
    std::array<QListWidget *, kComponentKinds> m_componentLists{};
    QListWidget *m_composition;
    QLabel *m_kindLabel, *m_lengthTotal, *m_pressureTotal, *m_costTotal;
    QPushButton *m_fanButton;
};

} // namespace zarnik

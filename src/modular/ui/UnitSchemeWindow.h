#pragma once
// TFormSxema: the layout scheme of a modular unit. The pieces are listed in installation order and
// shown as a strip of pictures; the user reorders them with the two buttons or by drag and drop,
// and every order is stored in the scheme table, from which the printout is made.
#include "modular/ElementOrder.h"
#include "modular/UnitComposition.h"
#include "modular/UnitSummary.h"

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QTableWidget;
class QToolButton;
class QPushButton;

namespace zarnik {

class UnitSchemeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UnitSchemeWindow(QWidget *parent = nullptr);

    static UnitSchemeWindow *instance();

    // Takes the summary and the unit's print texts and shows the window maximised.
    void showScheme(const UnitSummary &summary, const UnitPrintTexts &texts);
    // Activation: the list, the panel, the total and the strip from the scheme table.
    bool activate();

    // The two buttons and drag and drop; each ends with the click step.
    void moveUp();
    void moveDown();
    void dropItem(int from, int onto);
    void selectItem(int index);

    // "Печать модульной системы" (false when refused) and "Печать характеристик вентилятора".
    bool printUnit();
    void printFanSheet();

    const ElementOrder &order() const { return m_order; }
    QListWidget *elementList() const { return m_list; }
    QFrame *condenserPanel() const { return m_panel; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *condenserLabel() const { return m_panelSize; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    // The picture file each of the 32 places shows.
    QStringList placePictures() const { return m_placeNames; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clickStep();
    void fillList();

    UnitSummary m_summary;
    UnitPrintTexts m_texts;
    ElementOrder m_order;
    std::optional<QString> m_condenserModel;
    long long m_totalLength = 0;
    bool m_updating = false;
    QStringList m_placeNames;

    QListWidget *m_list;
    QToolButton *m_up;
    QToolButton *m_down;
    QTableWidget *m_values;
    QLabel *m_total;
    QFrame *m_panel;
    QLabel *m_panelSize;
    QList<QLabel *> m_places;
};

} // namespace zarnik

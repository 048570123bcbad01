#pragma once
// The results window of a curtain family (TFormVozdZavesaResORM / TEL / MAGR), one for the whole
// program per family: the results grid, the jet chart, the slot index box (ORM, TEL) that re-runs
// the jet path for another slot, "<< Назад" and "Печать".
#include "curtains/CurtainRun.h"
#include "platform/ui/Report.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zarnik {

class Chart;

class CurtainResultWindow : public QWidget
{
    Q_OBJECT
public:
    CurtainResultWindow(CurtainFamily family, QWidget *owner = nullptr);
    static CurtainResultWindow *instance(CurtainFamily family);

    // Fills the grid, the chart and the index box from a run and shows the window centred on
    // `owner`.
    void showResult(const CurtainResult &result, QWidget *owner = nullptr);
    // The slot index box: the same curtain with another slot; a refusal is shown as a message.
    void chooseSlotIndex(const QString &index);
    // "Печать": closes the window and opens the report in the print preview.
    void print();

    const CurtainResult &result() const { return m_result; }
    Report report() const;
    QTableWidget *grid() const { return m_grid; }
    Chart *chart() const { return m_chart; }
    QComboBox *slotIndexBox() const { return m_indexBox; }

private:
    void fill();

    CurtainFamily m_family;
    CurtainResult m_result;
    QTableWidget *m_grid = nullptr;
    Chart *m_chart = nullptr;
    QLabel *m_indexLabel = nullptr;
    QComboBox *m_indexBox = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_printButton = nullptr;
    bool m_filling = false;
};

} // namespace zarnik

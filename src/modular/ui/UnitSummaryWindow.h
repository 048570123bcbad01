#pragma once
// TFormResultPritoch: the modular unit with the fan chosen in the chooser: the composition table,
// the fan's data and the totals. "Схема" writes the scheme table and opens the layout scheme.
#include "modular/UnitComposition.h"
#include "modular/UnitSummary.h"

#include <QWidget>

class QGroupBox;
class QTableWidget;

namespace zarnik {

class UnitSummaryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UnitSummaryWindow(QWidget *parent = nullptr);

    static UnitSummaryWindow *instance();

    // Fills the window with the unit's stored elements and the chosen fan and shows it.
    void showUnit(const UnitComposition &unit, const std::vector<StoredElement> &elements,
                  const AcceptedFan &fan);
    // "Схема": RepRrSst.db afresh from the composition table, then the scheme window.
    bool openScheme();

    const UnitSummary &summary() const { return m_summary; }
    QTableWidget *compositionTable() const { return m_composition; }
    QTableWidget *valueTable() const { return m_values; }
    QGroupBox *group() const { return m_group; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *m_group;
    QTableWidget *m_composition;
    QTableWidget *m_values;
    UnitSummary m_summary;
    UnitComposition m_unit;
};

} // namespace zarnik

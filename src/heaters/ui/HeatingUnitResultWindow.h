#pragma once
// The results of a TORN run: the grid of the six models side by side (25 rows, 7 columns), one
// model chosen by a click on its column and drawn bold on yellow, "<< Назад" and "Печать". The
// window exists once and shows the last run.
#include "heaters/TornCalc.h"

#include <QWidget>

class QTableWidget;

namespace zarnik {

class HeatingUnitResultWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HeatingUnitResultWindow(QWidget *parent = nullptr);

    static HeatingUnitResultWindow *instance();

    // Fills the grid with a run; the chosen model stays chosen.
    void setResult(const TornResult &result, const QString &projectName);
    QTableWidget *grid() const { return m_grid; }

    // The chosen grid column (1..6).
    int chosenColumn() const { return m_chosen; }
    // A click on a cell chooses its column; the title column chooses nothing.
    void chooseColumn(int column);
    // "Печать": fills the print form with the chosen column, closes this window and opens the
    // preview.
    void print();

private:
    void paintChoice();

    QTableWidget *m_grid = nullptr;
    TornResult m_result;
    QString m_projectName;
    int m_chosen = 1;
};

} // namespace zarnik

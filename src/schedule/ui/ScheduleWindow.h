#pragma once
// The duty schedule window: the building's systems as an editable table, one run that picks a fan
// for every system, the chosen fans with their figures, and their data sheets written at once.
#include "schedule/ScheduleRun.h"

#include <QWidget>
#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zarnik {

class ScheduleWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleWindow(QWidget *parent = nullptr);
    ~ScheduleWindow() override;

    // The table's rows as a schedule, in the systems' order whatever the sorting (a row's line is
    // its system's number, 1 for the first, as the row numbers show it).
    Schedule schedule() const;
    void setSchedule(const Schedule &schedule);
    // Sorts the grid as a click on the column's header does; each row keeps its system's number.
    void sortByColumn(int column, Qt::SortOrder order);
    // The system (0 for the first) shown in a grid row.
    int systemOf(int row) const;
    // Where the open and save dialogs start (`sheets`: the folder for the data sheets).

    // The buttons.
    bool openFile();   // "Открыть..."
    bool saveFile();   // "Сохранить..."
    void addRow();     // "Добавить строку"
    void removeRow();  // "Удалить строку"
    void run();        // "Подобрать": starts the run in the background
    void cancel();     // "Прервать"
    bool saveSheets(); // "Сохранить листы..."
    bool isRunning() const { return m_worker.joinable(); }
    // Waits for a run started by run() to finish (tests).
    void waitForRun();

    // Opens the characteristics sheet of the fan chosen for a grid row.
    void openSheet(int row);

    // The results in the systems' order.
    const std::vector<ScheduleResult> &results() const { return m_results; }
    QTableWidget *table() const { return m_table; }

signals:
    void runFinished();

private:
    void finishRun(std::vector<ScheduleResult> results);
    void showResults();
    void showTotals();
    void clearResult(int row);
    void setRunning(bool running);
    void fitColumns();
    void renumber();

    QTableWidget *m_table;
    QPushButton *m_openButton, *m_saveButton, *m_addButton, *m_removeButton, *m_runButton, *m_cancelButton,
        *m_sheetsButton;
    QProgressBar *m_progress;
    QLabel *m_status;
    QLabel *m_totals;

    ScheduleCatalogue m_catalogue;
    std::vector<ScheduleResult> m_results;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    bool m_filling = false;
    QString m_lastFile;
};

} // namespace zarnik

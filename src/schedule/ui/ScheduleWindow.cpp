/*
 * Edits a schedule of building systems in a grid, picks a fan for every system on a background
 * thread and shows each choice, its figures and totals beside its row. The grid has the schedule's
 * input columns followed by the summary's columns from the chosen fan on; each row's first cell
 * carries its system's index, so `systemOf` maps any grid row, sorted or not, back to its place in
 * `schedule()` and in `m_results`. `setSchedule` rebuilds the whole grid in system order and drops
 * the results, and editing, opening, adding and removing rows all go through it. `run` loads the
 * catalogue on the window's thread, then a worker thread reads that catalogue and a copy of the
 * schedule and posts progress and its results back to the window's thread through queued calls
 * guarded by a `QPointer`. `finishRun` joins the worker and shows the results; `m_filling` is set
 * around every programmatic cell change so that only a user's edit clears a row's result.
 */
#include "schedule/ui/ScheduleWindow.h"

#include "fanviews/ui/FanSheetWindow.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/SaveFile.h"
#include "platform/Settings.h"
#include "platform/ui/FileDialogs.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleDocuments.h"
#include "selection/FanHandoff.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace zarnik {

namespace {

// The result columns: the summary's from the chosen fan on.
constexpr int kFirstResult = int(SummaryColumn::Fan);
// Grid column `kScheduleColumns + c` shows summary cell `kFirstResult + c`, for each `c` below
// this count.
const int kResultColumns = int(SummaryColumn::Count) - kFirstResult;

const QString kCsvFilter = QStringLiteral("Таблица систем (*.csv);;Все файлы (*)");
// The kind of file under which the open and save dialogs remember their folder.
const QString kScheduleKind = QStringLiteral("schedule");

// The system a grid row shows, kept on its first cell so that it follows the row when sorted.
constexpr int kSystemRole = Qt::UserRole + 1;

// A number as a cell shows it ("1 234,5", "23 280,00 р."), or nothing when the text is none.
std::optional<double> cellNumber(QString text)
{
    // Ordinary, no-break and narrow no-break spaces can serve as thousands separators: "1 234,5"
    // becomes "1234,5".
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    // The currency suffix goes too: "23 280,00 р." becomes "23280,00", then "23280.00" below, read
    // as 23280.
    if (text.endsWith(QStringLiteral("р.")))
        text.chop(2);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Empty text fails to parse and gives nothing; values that parse as infinite or NaN are also
    // treated as text, not numbers.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Cells sort numbers by value, before any text, and texts with their digits as numbers ("П2"
// before "П10"); empty cells (a system without a fan) come last in either order.
class GridItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Needed because the table copies its item prototype for new items; without it those copies
    // would be plain items and lose this ordering.
    QTableWidgetItem *clone() const override { return new GridItem(*this); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        const bool empty = text().isEmpty(), otherEmpty = other.text().isEmpty();
        if (empty || otherEmpty) {
            // A descending sort asks other < this; the order is set on the header before sorting.
            const bool descending =
                tableWidget() &&
                tableWidget()->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
            // Ascending, with A empty and B "5": A<B is false and B<A is true, so B comes first.
            // Descending puts A before B only when B<A, which here is false, and A<B is true, so B
            // still comes first; two empty cells compare equal.
            return empty != otherEmpty && (descending ? empty : otherEmpty);
        }
        const auto a = cellNumber(text()), b = cellNumber(other.text());
        // Two numbers compare by value, so "9" comes before "10" rather than after it as text.
        if (a && b)
            return *a < *b;
        // Exactly one is a number: that cell is the smaller, so in ascending order numbers come
        // before words.
        if (a || b)
            return bool(a);
        // Built once per thread and reused across comparisons; numeric mode compares runs of
        // digits by value, and case is ignored.
        static thread_local const QCollator collator = [] {
            QCollator c(QLocale(QLocale::Russian));
            c.setNumericMode(true);
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator.compare(text(), other.text()) < 0;
    }
};

// A cell of a choice column is edited with a drop-down of the column's words.
class ChoiceDelegate : public QStyledItemDelegate
{
public:
    // `items` are the words offered in the drop-down, in the order shown.
    ChoiceDelegate(const QStringList &items, QObject *parent) : QStyledItemDelegate(parent), m_items(items) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ChoiceEditor"));
        box->addItems(m_items);
        // A choice made is a choice meant: it goes into the cell at once.
        connect(box, &QComboBox::activated, this, [this, box] {
            emit const_cast<ChoiceDelegate *>(this)->commitData(box);
            emit const_cast<ChoiceDelegate *>(this)->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // A cell whose text is not in the list (`findText` gives -1) opens on the first word
        // instead.
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The cell stores the word shown in the drop-down.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList m_items;
};

} // namespace

ScheduleWindow::ScheduleWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleWindow"));
    setWindowTitle(QStringLiteral("Пакетный подбор вентиляторов"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Input columns come first, then the result columns, so any column at or after
    // `kScheduleColumns` is a result.
    m_table = new QTableWidget(0, kScheduleColumns + kResultColumns, this);
    m_table->setObjectName(QStringLiteral("ScheduleGrid"));
    // The table clones this prototype for the items it makes itself, so they sort the same way as
    // the cells made in `setSchedule`.
    m_table->setItemPrototype(new GridItem);
    QStringList heads = ScheduleColumnCaptions();
    for (int c = kFirstResult; c < int(SummaryColumn::Count); ++c)
        heads << SummaryCaptions()[c];
    m_table->setHorizontalHeaderLabels(heads);
    for (int c = 0; c < kScheduleColumns; ++c)
        m_table->horizontalHeaderItem(c)->setToolTip(ScheduleColumnNames()[c]);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The same trigger set that `setRunning(false)` restores after a run.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->setWordWrap(true);
    // The choice columns hold the window's words, picked from a list.
    for (ScheduleColumn c : {ScheduleColumn::Kind, ScheduleColumn::Tab, ScheduleColumn::Choose}) {
        QStringList items = ScheduleWords(c);
        if (c == ScheduleColumn::Tab)
            items.prepend(QString()); // the selection window's own start tab
        // The delegates are parented to the table and are deleted with it.
        m_table->setItemDelegateForColumn(int(c), new ChoiceDelegate(items, m_table));
    }

    // Each button gets an object name so it can be found by name with `findChild`.
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_openButton = button("OpenButton", QStringLiteral("Открыть..."));
    m_saveButton = button("SaveButton", QStringLiteral("Сохранить..."));
    m_addButton = button("AddRowButton", QStringLiteral("Добавить строку"));
    m_removeButton = button("RemoveRowButton", QStringLiteral("Удалить строку"));
    m_runButton = button("RunButton", QStringLiteral("Подобрать"));
    m_cancelButton = button("CancelButton", QStringLiteral("Прервать"));
    m_sheetsButton = button("SheetsButton", QStringLiteral("Сохранить листы..."));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("RunProgress"));
    m_progress->setTextVisible(true);
    m_status =
        new QLabel(QStringLiteral("Щелчок по подобранному вентилятору открывает его характеристики."), this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setWordWrap(true);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("TotalsLabel"));
    QFont bold = m_totals->font();
    bold.setBold(true);
    m_totals->setFont(bold);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_openButton, m_saveButton, m_addButton, m_removeButton})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(m_runButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_sheetsButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_totals);
    layout->addWidget(m_status);

    connect(m_openButton, &QPushButton::clicked, this, [this] { openFile(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveFile(); });
    connect(m_addButton, &QPushButton::clicked, this, &ScheduleWindow::addRow);
    connect(m_removeButton, &QPushButton::clicked, this, &ScheduleWindow::removeRow);
    connect(m_runButton, &QPushButton::clicked, this, &ScheduleWindow::run);
    connect(m_cancelButton, &QPushButton::clicked, this, &ScheduleWindow::cancel);
    connect(m_sheetsButton, &QPushButton::clicked, this, [this] { saveSheets(); });
    // A click on any row shows its result's reason, if it has one; the size check covers the time
    // before any run, when `m_results` is empty. A click on a result cell also opens the fan's
    // sheet.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const int system = systemOf(row);
        if (system < int(m_results.size()) && !m_results[system].reason.isEmpty())
            m_status->setText(m_results[system].reason);
        if (column >= kScheduleColumns)
            openSheet(row);
    });
    // A second click on the column currently sorted ascending sorts it descending; any other click
    // sorts ascending. Going through `sortByColumn` keeps the row numbers right.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QHeaderView *header = m_table->horizontalHeader();
        const bool again = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        sortByColumn(column, again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                 ? Qt::DescendingOrder
                                 : Qt::AscendingOrder);
    });
    // An edited row no longer has the result shown beside it.
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // Only a user's edit of an input cell clears the result; fills by `setSchedule`,
        // `showResults` and `clearResult` set `m_filling` first.
        if (!m_filling && column < kScheduleColumns)
            clearResult(row);
    });

    // A new schedule starts with one row of the usual kind to show what is asked for.
    Schedule start;
    // The row leaves the other cells empty.
    ScheduleRow row;
    row[ScheduleColumn::Tag] = QStringLiteral("П1");
    row[ScheduleColumn::Kind] = ScheduleWords(ScheduleColumn::Kind).first();
    row[ScheduleColumn::Flow] = QStringLiteral("5000");
    row[ScheduleColumn::Pressure] = QStringLiteral("500");
    start.rows.push_back(row);
    setSchedule(start);
    // Puts the buttons in their idle state, with only "Прервать" disabled.
    setRunning(false);
    resize(1280, 560);
}

ScheduleWindow::~ScheduleWindow()
{
    // The run reads this window's catalogue: it stops at its next row and is waited for. Its
    // queued hand-over finds the window gone (a guarded pointer) and does nothing.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

int ScheduleWindow::systemOf(int row) const
{
    // A row without a first cell is taken as its own system.
    const QTableWidgetItem *item = m_table->item(row, 0);
    return item ? item->data(kSystemRole).toInt() : row;
}

Schedule ScheduleWindow::schedule() const
{
    Schedule s;
    // Each grid row is written into the slot of its system, not its position: grid rows showing
    // systems 2, 0, 1 fill slots 2, 0, 1. This relies on the indices from `setSchedule` covering 0
    // to n-1 once each.
    s.rows.resize(size_t(m_table->rowCount()));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const int system = systemOf(r);
        ScheduleRow &row = s.rows[size_t(system)];
        // The 1-based number that the row header shows.
        row.line = system + 1;
        row.gridRow = true;
        for (int c = 0; c < kScheduleColumns; ++c) {
            const QTableWidgetItem *item = m_table->item(r, c);
            row.cells[c] = item ? item->text().trimmed() : QString();
        }
    }
    return s;
}

void ScheduleWindow::setSchedule(const Schedule &schedule)
{
    // Old results are dropped because the new rows need not match them.
    m_filling = true;
    m_results.clear();
    // Emptying the table first makes every cell below a new item rather than a reused one.
    m_table->setRowCount(0);
    m_table->setRowCount(int(schedule.rows.size()));
    // The rebuilt rows are in system order, so no column is shown as sorted.
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    for (int r = 0; r < int(schedule.rows.size()); ++r) {
        for (int c = 0; c < kScheduleColumns; ++c) {
            // A file may hold the keys; the grid shows the words its lists offer.
            auto *item = new GridItem(ScheduleWord(ScheduleColumn(c), schedule.rows[r].cells[c]));
            if (c == 0)
                item->setData(kSystemRole, r);
            m_table->setItem(r, c, item);
        }
        for (int c = 0; c < kResultColumns; ++c) {
            auto *item = new GridItem;
            // Result cells can be selected and clicked but not edited.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(palette().window());
            m_table->setItem(r, kScheduleColumns + c, item);
        }
    }
    m_filling = false;
    renumber();
    showTotals();
    fitColumns();
}

void ScheduleWindow::sortByColumn(int column, Qt::SortOrder order)
{
    // The indicator is set before sorting because `GridItem::operator<` reads its order to keep
    // empty cells last.
    m_table->horizontalHeader()->setSortIndicator(column, order);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    // Whole rows move, the first cell with its system index among them.
    m_table->sortItems(column, order);
    renumber();
}

void ScheduleWindow::renumber()
{
    // The row numbers are the systems' numbers, so a sorted table still says which system a row is
    // and a reason's "Строка N" is found.
    QStringList numbers;
    for (int r = 0; r < m_table->rowCount(); ++r)
        numbers << QString::number(systemOf(r) + 1);
    m_table->setVerticalHeaderLabels(numbers);
}

void ScheduleWindow::fitColumns()
{
    // A long reason would push every other column out of sight: the note column takes the room
    // that is left and wraps its text, the others as much as their texts need.
    m_table->resizeColumnsToContents();
    // Every column but the last is held to at most 220 px.
    for (int c = 0; c < m_table->columnCount() - 1; ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 220));
    m_table->setColumnWidth(m_table->columnCount() - 1, 320);
    // Row heights follow the wrapped text of the note column.
    m_table->resizeRowsToContents();
}

bool ScheduleWindow::openFile()
{
    const QString path = FileDialogs::openFileOfKind(this, QStringLiteral("Открыть таблицу систем"),
                                                     kScheduleKind, kCsvFilter);
    if (path.isEmpty())
        return false;
    const ScheduleFileRead read = ReadScheduleFile(path);
    // A file that cannot be opened shows only the open error; a parse error below is prefixed with
    // the path.
    if (!read.opened) {
        Messages::show(read.openError, MessageKind::Warning);
        return false;
    }
    const ScheduleParse &parse = read.parse;
    if (!parse.ok) {
        Messages::show(path + QStringLiteral("\n") + parse.error, MessageKind::Warning);
        return false;
    }
    setSchedule(parse.schedule);
    // Remembered as the name the save dialog suggests next.
    m_lastFile = path;
    m_status->setText(QStringLiteral("Таблица %1: систем %2.")
                          .arg(QFileInfo(path).fileName())
                          .arg(parse.schedule.rows.size()));
    return true;
}

bool ScheduleWindow::saveFile()
{
    QString path = FileDialogs::saveFileOfKind(
        this, QStringLiteral("Сохранить таблицу систем"), kScheduleKind,
        m_lastFile.isEmpty() ? QStringLiteral("schedule.csv") : QFileInfo(m_lastFile).fileName(), kCsvFilter);
    if (path.isEmpty())
        return false;
    // "systems" is saved as "systems.csv"; a name with any suffix, such as "a.txt", is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    if (!SaveBytes(path, ScheduleCsv(schedule()), &error)) {
        Messages::show(QStringLiteral("Не удается сохранить таблицу систем в файл %1\n%2").arg(path, error),
                       MessageKind::Warning);
        return false;
    }
    m_lastFile = path;
    return true;
}

void ScheduleWindow::addRow()
{
    // The new row goes after the current row's system, not its grid position: with system 3
    // selected, `at` is 3 and the new row becomes system 4. With nothing selected it goes at the
    // end.
    const int at = m_table->currentRow() >= 0 ? systemOf(m_table->currentRow()) + 1 : m_table->rowCount();
    Schedule s = schedule();
    ScheduleRow row;
    row[ScheduleColumn::Kind] = ScheduleWords(ScheduleColumn::Kind).first();
    s.rows.insert(s.rows.begin() + at, row);
    // The rebuild drops sorting and results; since rows then follow system order, grid row `at` is
    // the new system.
    setSchedule(s);
    m_table->setCurrentCell(at, 0);
}

void ScheduleWindow::removeRow()
{
    if (m_table->currentRow() < 0)
        return;
    // The system shown in the current row is removed, whatever its place in a sorted grid.
    const int at = systemOf(m_table->currentRow());
    Schedule s = schedule();
    s.rows.erase(s.rows.begin() + at);
    setSchedule(s);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(std::min(at, m_table->rowCount() - 1), 0);
}

void ScheduleWindow::setRunning(bool running)
{
    // While running, every button but "Прервать" is disabled and cells cannot be edited.
    for (QPushButton *b :
         {m_openButton, m_saveButton, m_addButton, m_removeButton, m_runButton, m_sheetsButton})
        b->setEnabled(!running);
    m_cancelButton->setEnabled(running);
    m_table->setEditTriggers(running ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);
}

void ScheduleWindow::run()
{
    // Running means the worker thread is still joinable; `finishRun` joins it.
    if (isRunning())
        return;
    const Schedule s = schedule();
    if (s.rows.empty()) {
        Messages::show(QStringLiteral("В таблице нет ни одной системы."), MessageKind::Information);
        return;
    }
    // The catalogue is read here, in the window's thread; the runs then only read the rows.
    m_catalogue = ScheduleCatalogue();
    QString error;
    if (!LoadScheduleCatalogue(s, &m_catalogue, &error)) {
        Messages::show(error, MessageKind::Warning);
        return;
    }
    m_cancel = false;
    // Clears every result cell before the new run.
    for (int r = 0; r < m_table->rowCount(); ++r)
        clearResult(r);
    m_results.clear();
    showTotals();
    // The worker reports each finished row as a count up to this maximum.
    m_progress->setRange(0, int(s.rows.size()));
    m_progress->setValue(0);
    setRunning(true);
    m_status->setText(QStringLiteral("Подбор..."));
    QPointer<ScheduleWindow> self(this);
    // The worker gets its own copy of the schedule and never touches the grid.
    m_worker = std::thread([this, self, s] {
        ScheduleRunOptions options;
        options.cancel = &m_cancel;
        // Progress is posted to `qApp`, so the queued call runs on the window's thread even after
        // the window is gone; the `QPointer` check then skips it.
        options.progress = [self](int done, const ScheduleResult &) {
            QMetaObject::invokeMethod(
                qApp,
                [self, done] {
                    if (self)
                        self->m_progress->setValue(done);
                },
                Qt::QueuedConnection);
        };
        // Reads `m_cancel` through the options pointer; "Прервать" and the destructor set it.
        std::vector<ScheduleResult> results = RunSchedule(s, m_catalogue, options);
        QMetaObject::invokeMethod(
            qApp,
            [self, results = std::move(results)]() mutable {
                if (self)
                    self->finishRun(std::move(results));
            },
            Qt::QueuedConnection);
    });
}

void ScheduleWindow::cancel()
{
    // Only sets the flag; the run ends in the worker, and `finishRun` resets the buttons.
    m_cancel = true;
}

void ScheduleWindow::waitForRun()
{
    if (m_worker.joinable())
        m_worker.join();
    // Let the run's queued hand-over arrive.
    QCoreApplication::processEvents();
}

void ScheduleWindow::finishRun(std::vector<ScheduleResult> results)
{
    // The worker posts this call as its last step, so the join waits only for the thread to exit;
    // afterwards `isRunning` is false.
    if (m_worker.joinable())
        m_worker.join();
    // Indexed by system, as `schedule()` orders the rows.
    m_results = std::move(results);
    setRunning(false);
    showResults();
    int chosen = 0;
    for (const ScheduleResult &r : m_results)
        chosen += r.chosen() ? 1 : 0;
    m_status->setText(QStringLiteral("Подобрано: %1 из %2. Щелчок по подобранному вентилятору открывает его "
                                     "характеристики.")
                          .arg(chosen)
                          .arg(m_results.size()));
    emit runFinished();
}

void ScheduleWindow::showResults()
{
    m_filling = true;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const int system = systemOf(row);
        // Rows whose system lies beyond the results are left blank.
        if (system >= int(m_results.size()))
            continue;
        const ScheduleResult &result = m_results[system];
        const QStringList cells = SummaryCells(result, DecimalSeparator::get(), true);
        for (int c = 0; c < kResultColumns; ++c) {
            QTableWidgetItem *item = m_table->item(row, kScheduleColumns + c);
            item->setText(cells[kFirstResult + c]);
            // Systems without a chosen fan are shown in dark red.
            item->setForeground(result.chosen() ? palette().text() : QBrush(Qt::darkRed));
            // The fan and note columns hold words and are left-aligned; the other columns are
            // right-aligned.
            const bool words =
                kFirstResult + c == int(SummaryColumn::Fan) || kFirstResult + c == int(SummaryColumn::Note);
            item->setTextAlignment((words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // Column widths are capped, so the tooltip holds the full text.
            item->setToolTip(cells[kFirstResult + c]);
        }
    }
    m_filling = false;
    showTotals();
    fitColumns();
}

void ScheduleWindow::showTotals()
{
    m_totals->setText(
        m_results.empty() ? QString() : SummaryTotalsText(SummaryTotals(m_results), DecimalSeparator::get()));
    // The totals line shows only when there are results.
    m_totals->setVisible(!m_results.empty());
}

void ScheduleWindow::clearResult(int row)
{
    // Without the flag these changes would fire `cellChanged` and call back into this method.
    m_filling = true;
    for (int c = 0; c < kResultColumns; ++c) {
        if (QTableWidgetItem *item = m_table->item(row, kScheduleColumns + c)) {
            item->setText(QString());
            item->setToolTip(QString());
        }
    }
    m_filling = false;
    const int system = systemOf(row);
    if (system < int(m_results.size())) {
        // The result is emptied but keeps the row as it now reads in the grid, so this system no
        // longer counts as chosen, its sheet will not open and the totals are recomputed.
        m_results[system] = ScheduleResult();
        m_results[system].row = schedule().rows[size_t(system)];
    }
    showTotals();
}

void ScheduleWindow::openSheet(int row)
{
    // The catalogue is in use while a run lasts.
    if (isRunning() || row < 0 || row >= m_table->rowCount())
        return;
    const int system = systemOf(row);
    if (system >= int(m_results.size()) || !m_results[system].chosen())
        return;
    const ScheduleResult &r = m_results[system];
    // The sheet and its chart read the accepted fan back from the working tables, which the
    // schedule's runs never write: this one run is made again the way the selection window makes it.
    SelectionRequest request = r.item->request;
    request.writeWorkingTables = true;
    // The selection is run again against the catalogue loaded for the last run.
    const SelectionOutcome outcome = RunSelection(request, m_catalogue.rows.at(r.item->family));
    if (outcome.status != CalcStatus::Done) {
        Messages::show(outcome.messages.join(QLatin1Char('\n')), MessageKind::Warning);
        return;
    }
    // Opens the accepted fan with the same name as the run's choice; if no fan matches, nothing
    // opens and no message is shown.
    for (const AcceptedFan &f : outcome.fans) {
        if (f.name == r.fan->name) {
            FanSheetWindow *sheet = FanSheetWindow::of(r.item->family);
            sheet->showFan(MakeFanHandoff(f, request));
            // The system's tag is filled in as the sheet's system number.
            sheet->systemNumber()->setText(r.item->tag);
            return;
        }
    }
}

bool ScheduleWindow::saveSheets()
{
    if (m_results.empty()) {
        Messages::show(QStringLiteral("Сначала выполните подбор (\"Подобрать\")."), MessageKind::Information);
        return false;
    }
    const QString folder = FileDialogs::directoryOfKind(this, QStringLiteral("Папка для листов и сводки"),
                                                        QStringLiteral("sheets"));
    if (folder.isEmpty())
        return false;
    // The documents are written on the window's thread, which stays busy until writing ends; the
    // wait cursor is shown meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ScheduleDocumentsOutcome out = WriteScheduleDocuments(m_results, folder);
    QApplication::restoreOverrideCursor();
    // Any failure shows every failed file and returns false, even when the other files were
    // written.
    if (!out.failures.isEmpty()) {
        Messages::show(out.failures.join(QLatin1Char('\n')), MessageKind::Warning);
        return false;
    }
    Messages::show(QStringLiteral("Записано листов: %1, сводка summary.csv и summary.pdf в папке %2")
                       .arg(out.sheets)
                       .arg(QDir::toNativeSeparators(folder)),
                   MessageKind::Information);
    return true;
}

} // namespace zarnik

#include "schedule/ui/ScheduleWindow.h"

#include "fanviews/ui/FanSheetWindow.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/SaveFile.h"
#include "platform/ui/FileDialogs.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleDocuments.h"
#include "selection/FanHandoff.h"

#include <QApplication>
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
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// The schedule's columns as the table heads them; the file's column name is the tooltip, so the
// designer knows what to call a column in a spreadsheet.
const QStringList &inputCaptions()
{
    static const QStringList captions = {QStringLiteral("Система"), QStringLiteral("Вид"),
                                         QStringLiteral("Q, м3/ч"), QStringLiteral("P, Па"),
                                         QStringLiteral("Давл."),   QStringLiteral("T, °C"),
                                         QStringLiteral("Класс"),   QStringLiteral("Диап., %"),
                                         QStringLiteral("Серии"),   QStringLiteral("Выбор")};
    return captions;
}

// The result columns: the summary's from the chosen fan on.
constexpr int kFirstResult = int(SummaryColumn::Fan);
const int kResultColumns = int(SummaryColumn::Count) - kFirstResult;

const QString kCsvFilter = QStringLiteral("Таблица систем (*.csv);;Все файлы (*)");

} // namespace

ScheduleWindow::ScheduleWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleWindow"));
    setWindowTitle(QStringLiteral("Пакетный подбор вентиляторов"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_table = new QTableWidget(0, kScheduleColumns + kResultColumns, this);
    m_table->setObjectName(QStringLiteral("ScheduleGrid"));
    QStringList heads = inputCaptions();
    for (int c = kFirstResult; c < int(SummaryColumn::Count); ++c)
        heads << SummaryCaptions()[c];
    m_table->setHorizontalHeaderLabels(heads);
    for (int c = 0; c < kScheduleColumns; ++c)
        m_table->horizontalHeaderItem(c)->setToolTip(ScheduleColumnNames()[c]);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setDefaultSectionSize(22);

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
    layout->addWidget(m_status);

    connect(m_openButton, &QPushButton::clicked, this, [this] { openFile(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveFile(); });
    connect(m_addButton, &QPushButton::clicked, this, &ScheduleWindow::addRow);
    connect(m_removeButton, &QPushButton::clicked, this, &ScheduleWindow::removeRow);
    connect(m_runButton, &QPushButton::clicked, this, &ScheduleWindow::run);
    connect(m_cancelButton, &QPushButton::clicked, this, &ScheduleWindow::cancel);
    connect(m_sheetsButton, &QPushButton::clicked, this, [this] { saveSheets(); });
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row < int(m_results.size()) && !m_results[row].reason.isEmpty())
            m_status->setText(m_results[row].reason);
        if (column >= kScheduleColumns)
            openSheet(row);
    });
    // An edited row no longer has the result shown beside it.
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling && column < kScheduleColumns)
            clearResult(row);
    });

    // A new schedule starts with one row of the usual kind to show what is asked for.
    Schedule start;
    ScheduleRow row;
    row[ScheduleColumn::Tag] = QStringLiteral("П1");
    row[ScheduleColumn::Kind] = QStringLiteral("general");
    row[ScheduleColumn::Flow] = QStringLiteral("5000");
    row[ScheduleColumn::Pressure] = QStringLiteral("500");
    start.rows.push_back(row);
    setSchedule(start);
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

Schedule ScheduleWindow::schedule() const
{
    Schedule s;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        ScheduleRow row;
        row.line = r + 2;
        for (int c = 0; c < kScheduleColumns; ++c) {
            const QTableWidgetItem *item = m_table->item(r, c);
            row.cells[c] = item ? item->text().trimmed() : QString();
        }
        s.rows.push_back(row);
    }
    return s;
}

void ScheduleWindow::setSchedule(const Schedule &schedule)
{
    m_filling = true;
    m_results.clear();
    m_table->setRowCount(0);
    m_table->setRowCount(int(schedule.rows.size()));
    for (int r = 0; r < int(schedule.rows.size()); ++r) {
        for (int c = 0; c < kScheduleColumns; ++c)
            m_table->setItem(r, c, new QTableWidgetItem(schedule.rows[r].cells[c]));
        for (int c = 0; c < kResultColumns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(palette().window());
            m_table->setItem(r, kScheduleColumns + c, item);
        }
    }
    m_filling = false;
    fitColumns();
}

void ScheduleWindow::fitColumns()
{
    // A long reason would push every other column out of sight: the note column takes the room
    // that is left (its whole text is in the tooltip), the others as much as their texts need.
    m_table->resizeColumnsToContents();
    for (int c = 0; c < m_table->columnCount() - 1; ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 220));
    m_table->setColumnWidth(m_table->columnCount() - 1, 200);
}

bool ScheduleWindow::openFile()
{
    const QString path =
        FileDialogs::openFileName(this, QStringLiteral("Открыть таблицу систем"), m_lastFile, kCsvFilter);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::show(QStringLiteral("Не удается открыть файл %1: %2").arg(path, file.errorString()),
                       MessageKind::Warning);
        return false;
    }
    const ScheduleParse parse = ParseSchedule(file.readAll());
    if (!parse.ok) {
        Messages::show(path + QStringLiteral("\n") + parse.error, MessageKind::Warning);
        return false;
    }
    setSchedule(parse.schedule);
    m_lastFile = path;
    m_status->setText(QStringLiteral("Таблица %1: систем %2.")
                          .arg(QFileInfo(path).fileName())
                          .arg(parse.schedule.rows.size()));
    return true;
}

bool ScheduleWindow::saveFile()
{
    QString path = FileDialogs::saveFileName(
        this, QStringLiteral("Сохранить таблицу систем"),
        m_lastFile.isEmpty() ? QStringLiteral("schedule.csv") : m_lastFile, kCsvFilter);
    if (path.isEmpty())
        return false;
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
    const int at = m_table->currentRow() >= 0 ? m_table->currentRow() + 1 : m_table->rowCount();
    Schedule s = schedule();
    ScheduleRow row;
    row[ScheduleColumn::Kind] = QStringLiteral("general");
    s.rows.insert(s.rows.begin() + at, row);
    setSchedule(s);
    m_table->setCurrentCell(at, 0);
}

void ScheduleWindow::removeRow()
{
    const int at = m_table->currentRow();
    if (at < 0)
        return;
    Schedule s = schedule();
    s.rows.erase(s.rows.begin() + at);
    setSchedule(s);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(std::min(at, m_table->rowCount() - 1), 0);
}

void ScheduleWindow::setRunning(bool running)
{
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
    for (int r = 0; r < m_table->rowCount(); ++r)
        clearResult(r);
    m_results.clear();
    m_progress->setRange(0, int(s.rows.size()));
    m_progress->setValue(0);
    setRunning(true);
    m_status->setText(QStringLiteral("Подбор..."));
    QPointer<ScheduleWindow> self(this);
    m_worker = std::thread([this, self, s] {
        ScheduleRunOptions options;
        options.cancel = &m_cancel;
        options.progress = [self](int done, const ScheduleResult &) {
            QMetaObject::invokeMethod(
                qApp,
                [self, done] {
                    if (self)
                        self->m_progress->setValue(done);
                },
                Qt::QueuedConnection);
        };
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
    if (m_worker.joinable())
        m_worker.join();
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
    for (int r = 0; r < int(m_results.size()) && r < m_table->rowCount(); ++r) {
        const QStringList cells = SummaryCells(m_results[r], DecimalSeparator::get(), true);
        for (int c = 0; c < kResultColumns; ++c) {
            QTableWidgetItem *item = m_table->item(r, kScheduleColumns + c);
            item->setText(cells[kFirstResult + c]);
            item->setForeground(m_results[r].chosen() ? palette().text() : QBrush(Qt::darkRed));
            item->setToolTip(cells[kFirstResult + c]);
        }
    }
    m_filling = false;
    fitColumns();
}

void ScheduleWindow::clearResult(int row)
{
    m_filling = true;
    for (int c = 0; c < kResultColumns; ++c) {
        if (QTableWidgetItem *item = m_table->item(row, kScheduleColumns + c))
            item->setText(QString());
    }
    m_filling = false;
    if (row < int(m_results.size()))
        m_results[row] = ScheduleResult();
}

void ScheduleWindow::openSheet(int row)
{
    if (isRunning() || row < 0 || row >= int(m_results.size()) || !m_results[row].chosen())
        return;
    const ScheduleResult &r = m_results[row];
    // The sheet and its chart read the accepted fan back from the working tables, which the
    // schedule's runs never write: this one run is made again the way the selection window makes it.
    SelectionRequest request = r.item->request;
    request.writeWorkingTables = true;
    const SelectionOutcome outcome = RunSelection(request, m_catalogue.rows.at(r.item->family));
    if (outcome.status != CalcStatus::Done) {
        Messages::show(outcome.messages.join(QLatin1Char('\n')), MessageKind::Warning);
        return;
    }
    for (const AcceptedFan &f : outcome.fans) {
        if (f.name == r.fan->name) {
            FanSheetWindow *sheet = FanSheetWindow::of(r.item->family);
            sheet->showFan(MakeFanHandoff(f, request));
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ScheduleDocumentsOutcome out = WriteScheduleDocuments(m_results, folder);
    QApplication::restoreOverrideCursor();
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

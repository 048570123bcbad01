#pragma once
// The series browser: the catalogue names in series tabs, the fans of the selected name in a grid
// and their pressure curves on one group chart, each with a label the designer can move along its
// curve. One class serves the general browser and the smoke-exhaust one; they differ by their
// profile (catalogue, grid columns, texts).
#include "browser/SeriesBrowser.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTableWidget;
class QTimer;

namespace zarnik {

class Chart;

class SeriesBrowserWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SeriesBrowserWindow(FanFamily family, QWidget *parent = nullptr);

    FanFamily family() const { return m_family; }

    // The window's operations (also reached through its controls).
    void listNames(const QString &filterWord); // empty: every name
    bool selectName(const QString &name);      // false when the catalogue could not be read
    void selectFan(int index);                 // 0-based grid row
    void openDetails();                        // "Подробно"
    void openDescription();                    // "Описание серии"
    void openPhoto();                          // "Фото"
    void print();                              // "Печать"
    // A click on the label of the fan drawn in label slot `slot`: the label-move dialog until "ОК",
    // then the position is stored in the catalogue.
    void moveLabel(int slot);
    // The blinking of the selected fan: highlighted on even seconds, plain on odd ones.
    void blink(bool highlighted);

    const SeriesListing &listing() const { return m_listing; }
    int selectedFan() const { return m_selected; }
    // The fan drawn in curve and label slot `slot` (the selected fan is swapped into the last one).
    int fanInSlot(int slot) const { return slot >= 0 && slot < kSeriesSlots ? m_slotFan[size_t(slot)] : -1; }
    int curveSeries(int slot) const { return m_curveSeries[size_t(slot)]; }
    int labelSeries(int slot) const { return m_labelSeries[size_t(slot)]; }
    int labelItem(int slot) const { return m_labelItems[size_t(slot)]; }
    int drawnCount() const;

    Chart *chart() const { return m_chart; }
    QTableWidget *grid() const { return m_grid; }
    QListWidget *nameList() const { return m_names; }
    QTabBar *tabs() const { return m_tabs; }
    QStatusBar *statusBar() const { return m_status; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shares the height between the series list, the chart and the grid, until the user moves
    // the dividers.
    void fitSplitter();

    // The family's catalogue rows, or nothing after the failure was shown.
    std::optional<std::vector<FanRecord>> readCatalogue() const;
    bool buildTabs();
    void fillGrid();
    void drawSlots();
    void styleSlot(int slot, bool highlighted);
    void onSeriesClicked(int series, int visiblePoints);
    int labelSlotAt(const QPointF &pixel) const;
    bool isActive() const;

    FanFamily m_family;
    const BrowserProfile &m_profile;
    QGroupBox *m_group;
    QTabBar *m_tabs;
    QListWidget *m_names;
    QSplitter *m_splitter;
    bool m_splitByUser = false; // the user has dragged a splitter: the window keeps the split
    Chart *m_chart;
    QTableWidget *m_grid;
    QPushButton *m_descriptionButton;
    QPushButton *m_photoButton;
    QPushButton *m_detailsButton;
    QPushButton *m_printButton;
    QPushButton *m_closeButton;
    QStatusBar *m_status;
    QTimer *m_blinkTimer;

    SeriesListing m_listing;
    LabelOverrides m_overrides;
    int m_selected = -1;
    std::array<int, kSeriesSlots> m_curveSeries{};
    std::array<int, kSeriesSlots> m_labelSeries{};
    std::array<int, kSeriesSlots> m_labelItems{};
    std::array<int, kSeriesSlots> m_slotFan{};
    bool m_highlighted = true;
    QPoint m_pressPos;
    int m_pendingLabelSlot = -1; // a click on a label's text, handled after the chart's own click
};

} // namespace zarnik

#pragma once
// The vertical search-band scale of the selection windows: 0 % at the top, growing downward like its
// marks, a highlighted stretch of the scale (the useful band) and the mark labels drawn beside the
// ticks at their own values, so "5%" stands at 5 and not at the top of the scale.
#include <QList>
#include <QSlider>

class QGroupBox;

namespace zarnik {

class BandSlider : public QSlider
{
    Q_OBJECT
public:
    explicit BandSlider(QWidget *parent = nullptr);

    // Labelled values (drawn as "N%").
    void setMarks(const QList<int> &marks);
    // The highlighted stretch of the scale (the useful band, marked beside the groove).
    void setHighlight(int from, int to);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where a value stands along the scale, in widget coordinates (tests and the label layout).
    int positionOf(int value) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelWidth() const;

    QList<int> m_marks;
    int m_highlightFrom = 0, m_highlightTo = 0;
};

// The scale as a selection window lays it out: a group box with the scale ("TrackBar1") and the
// read-only display of its value ("Input_DIAP") followed by "%".
struct BandScale
{
    int from = 0, to = 30;
    QList<int> marks;
    int highlightFrom = 5, highlightTo = 30;
    int step = 1; // the handle snaps to multiples of this
    int value = 0;
};

struct BandBox
{
    QGroupBox *box = nullptr;
    BandSlider *slider = nullptr;
};

BandBox MakeBandBox(const QString &caption, const BandScale &scale, QWidget *parent);

} // namespace zarnik

/*
 * A vertical percentage scale. BandSlider lets the style draw the groove, ticks and handle in a
 * strip kGrooveWidth pixels wide, and paints the mark labels and a highlighted band itself beside
 * it. positionOf maps a value to a y coordinate from the style's own groove and handle rectangles,
 * so the labels and the band line up with the handle. MakeBandBox puts the slider in a group box
 * next to a read-only field that mirrors its value, and snaps every value to the scale's step.
 */
#include "common/ui/BandSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace zarnik {

namespace {
constexpr int kGrooveWidth = 28; // the scale itself; the labels stand to its right
}

BandSlider::BandSlider(QWidget *parent) : QSlider(Qt::Vertical, parent)
{
    // Small values at the top, as the marks read; the arrow keys then move the handle toward the
    // marks that grow (down adds), and the wheel follows the keys.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::TicksRight);
}

// The label width comes from the marks, so the size hint changes and the layout must be told.
void BandSlider::setMarks(const QList<int> &marks)
{
    m_marks = marks;
    updateGeometry();
    update();
}

void BandSlider::setHighlight(int from, int to)
{
    m_highlightFrom = from;
    m_highlightTo = to;
    update();
}

int BandSlider::labelWidth() const
{
    int width = 0;
    for (int m : m_marks)
        width = std::max(width, fontMetrics().horizontalAdvance(QString::number(m) + QLatin1Char('%')));
    // The widest "N%" label plus a 6-pixel gap sets the width to the right of the groove.
    return width + 6;
}

QSize BandSlider::sizeHint() const
{
    return {kGrooveWidth + labelWidth(), std::max(110, QSlider::sizeHint().height())};
}

QSize BandSlider::minimumSizeHint() const
{
    return {kGrooveWidth + labelWidth(), 90};
}

int BandSlider::positionOf(int value) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.rect.setWidth(kGrooveWidth);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove height less one handle height, and half a handle is
    // added back so the result is that centre. Example: a 100-pixel groove with a 20-pixel handle
    // gives 80 pixels of travel, starting 10 pixels below the groove's top.
    const int span = groove.height() - handle.height();
    const int offset = QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, opt.upsideDown);
    return groove.top() + handle.height() / 2 + offset;
}

void BandSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.rect.setWidth(kGrooveWidth);

    // The groove is drawn first, then the band, then the ticks and handle, so the handle lies over
    // the band.
    opt.subControls = QStyle::SC_SliderGroove;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    // An empty or reversed band, where from >= to, draws nothing.
    if (m_highlightTo > m_highlightFrom) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int top = positionOf(m_highlightFrom), bottom = positionOf(m_highlightTo);
        // A bar beside the groove: the groove's own fill shows the chosen band.
        const QRect band(groove.center().x() - 9, std::min(top, bottom), 3, std::abs(bottom - top));
        painter.fillRect(band, palette().highlight());
    }
    opt.subControls = QStyle::SC_SliderTickmarks | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);

    painter.setPen(palette().windowText().color());
    const int h = fontMetrics().height();
    for (int m : m_marks) {
        const QRect text(kGrooveWidth + 2, positionOf(m) - h / 2, labelWidth(), h);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::number(m) + QLatin1Char('%'));
    }
}

BandBox MakeBandBox(const QString &caption, const BandScale &scale, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QHBoxLayout(box);
    auto *slider = new BandSlider(box);
    slider->setObjectName(QStringLiteral("TrackBar1"));
    slider->setRange(scale.from, scale.to);
    slider->setSingleStep(scale.step);
    slider->setPageStep(5);
    slider->setTickInterval(5);
    slider->setMarks(scale.marks);
    slider->setHighlight(scale.highlightFrom, scale.highlightTo);
    slider->setMinimumHeight(110);
    auto *display = new QLineEdit(box);
    display->setObjectName(QStringLiteral("Input_DIAP"));
    display->setReadOnly(true);
    // It repeats the scale's value: no stop of its own for Tab.
    display->setFocusPolicy(Qt::NoFocus);
    display->setMaximumWidth(50);
    display->setAlignment(Qt::AlignRight);
    layout->addWidget(slider);
    layout->addSpacing(12);
    layout->addWidget(display);
    layout->addWidget(new QLabel(QStringLiteral("%"), box));
    layout->addStretch(1);
    const int step = std::max(1, scale.step);
    QObject::connect(slider, &QSlider::valueChanged, display, [slider, display, step, scale](int v) {
        // Rounds to the nearest step counted from zero and clamps into the scale. With step 5 and
        // range 0..100, 7 becomes (7 + 2) / 5 * 5 = 5 and 8 becomes 10.
        const int snapped = qBound(scale.from, (v + step / 2) / step * step, scale.to);
        if (snapped != v) {
            slider->setValue(snapped); // comes back here with the snapped value
            return;
        }
        display->setText(QString::number(v));
    });
    slider->setValue(scale.value);
    // setValue emits nothing when the value is unchanged, so the display is filled here instead of
    // by the handler.
    display->setText(QString::number(slider->value()));
    return {box, slider};
}

} // namespace zarnik

#pragma once
// A spin edit whose text is free: the user may type anything, and the number-entry rule judges it
// when the window reads the field. The arrows step the number by a fixed increment.
#include <QAbstractSpinBox>

namespace zarnik {

class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }
    // Optional limits of the arrows (typed text is never clamped).
    void setRange(double minimum, double maximum);
    void setText(const QString &text);
    QString text() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    double m_step = 1.0;
    double m_min;
    double m_max;
};

} // namespace zarnik

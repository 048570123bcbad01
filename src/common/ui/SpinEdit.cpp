/*
 * A free-text spin box: validate accepts any text and both arrows stay enabled. stepBy parses the
 * text, adds steps times m_step, clamps the result to the range and writes it back.
 */
#include "common/ui/SpinEdit.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"

#include <QLineEdit>
#include <limits>

namespace zarnik {

SpinEdit::SpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent), m_min(-std::numeric_limits<double>::max()),
      m_max(std::numeric_limits<double>::max())
{}

void SpinEdit::setRange(double minimum, double maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void SpinEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

QString SpinEdit::text() const
{
    return lineEdit()->text();
}

void SpinEdit::stepBy(int steps)
{
    // A field holding no number does not step: the text stays for the user to mend.
    auto value = ParseNumber(text());
    if (!value)
        return;
    double v = *value + steps * m_step;
    // Clamping happens only here. E.g. with step 0.5, range 0..10 and text 9.8, one step up gives
    // 10.3, clamped to 10.
    v = std::min(std::max(v, m_min), m_max);
    setText(FormatShortest(v));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

} // namespace zarnik

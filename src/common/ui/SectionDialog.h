#pragma once
// The section dialog: material, kind of local resistance, flow area (or a straight duct's
// diameter), length and the coefficient, computed from a fitting's geometry or typed. One dialog
// per family (the smoke-exhaust shaft, the pressurization duct) serves every window of its
// calculator and keeps what was last entered, so a designer adding similar sections retypes little.
#include "common/DuctSection.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace zarnik {

class SpinEdit;

class SectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SectionDialog(SectionFamily family, QWidget *parent = nullptr);

    // The one dialog of the family.
    static SectionDialog *instance(SectionFamily family);
    SectionFamily family() const { return m_family; }

    // The fields as they stand.
    SectionInput input() const;
    // Fills the dialog for editing a section. The kind is set first: choosing a kind clears the
    // coefficient, which must not wipe the coefficient of the section being edited.
    void setInput(const SectionInput &in);
    // The section accepted by the last "ОК".
    const SectionResult &result() const { return m_result; }

    // "> Расчет <" and "ОК".
    void compute();
    void acceptSection();

private:
    // A click on a kind: clears the coefficient and shows the fields of that kind.
    void onKindChosen(int kind);
    void applyKindLayout(SectionKind kind);
    void showFailure(const InputFailure &failure);

    QButtonGroup *m_material = nullptr;
    QButtonGroup *m_kind = nullptr;
    SpinEdit *m_value = nullptr;
    QLabel *m_valueLabel = nullptr;
    SpinEdit *m_angle = nullptr;
    QLabel *m_angleLabel = nullptr;
    SpinEdit *m_area = nullptr;
    QLabel *m_areaLabel = nullptr;
    QLabel *m_areaUnit = nullptr;
    SpinEdit *m_length = nullptr;
    QLabel *m_lengthLabel = nullptr;
    QLabel *m_lengthUnit = nullptr;
    QPushButton *m_compute = nullptr;
    QPushButton *m_ok = nullptr;
    SpinEdit *m_coefficient = nullptr;
    QLabel *m_coefficientLabel = nullptr;
    SectionResult m_result;
    SectionFamily m_family;
};

} // namespace zarnik

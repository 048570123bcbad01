/*
 * Builds the modal section dialog and turns its fields into a SectionInput, then into a
 * SectionResult through ComputeSection or AcceptSection. A kind click runs applyKindLayout, which
 * shows only the fields of that kind and picks the default button. "> Расчет <" writes the
 * computed coefficient into its field. "ОК" keeps the accepted result and closes with Accepted,
 * after which the caller reads result().
 */
#include "common/ui/SectionDialog.h"

#include "common/NumberFormat.h"
#include "common/ui/NumberField.h"
#include "common/ui/SpinEdit.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/SharedWindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// Button ids are the item indices, so checkedId() indexes the list; the first button is checked so
// a group starts with a choice.
QButtonGroup *radioGroup(QGroupBox *box, const QStringList &items)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

// The object name is what an InputFailure names, so ShowInputFailure can find this field and focus
// it.
SpinEdit *numberField(const QString &name, const QString &text, QWidget *parent)
{
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setText(text);
    field->setMinimumWidth(110);
    return field;
}

} // namespace

SectionDialog::SectionDialog(SectionFamily family, QWidget *parent) : QDialog(parent), m_family(family)
{
    const SectionDialogTexts texts = SectionTexts(family);
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
    setModal(true);
    // A default SectionInput supplies the fields' starting texts and the starting kind.
    const SectionInput defaults;

    auto *materialBox = new QGroupBox(QStringLiteral("Материал участка шахты: "), this);
    materialBox->setObjectName(QStringLiteral("RG_Material"));
    m_material = radioGroup(materialBox, SectionMaterials());
    auto *kindBox = new QGroupBox(QStringLiteral("Вид местного сопротивления: "), this);
    kindBox->setObjectName(QStringLiteral("RG_Vid"));
    m_kind = radioGroup(kindBox, SectionKindNames(family));
    // idClicked comes only from a user's click, not from setChecked, which is why setInput calls
    // onKindChosen itself.
    connect(m_kind, &QButtonGroup::idClicked, this, &SectionDialog::onKindChosen);

    auto *fields = new QGridLayout;
    int row = 0;
    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("Label_Value"));
    m_value = numberField(QStringLiteral("Input_Value"), defaults.value, this);
    fields->addWidget(m_valueLabel, row, 0);
    fields->addWidget(m_value, row++, 1);
    m_angleLabel = new QLabel(QStringLiteral("Половина угла раскрытия - y, градусов:"), this);
    m_angleLabel->setObjectName(QStringLiteral("Label_Y"));
    m_angle = numberField(QStringLiteral("Input_Y"), defaults.angle, this);
    fields->addWidget(m_angleLabel, row, 0);
    fields->addWidget(m_angle, row++, 1);
    m_area = numberField(QStringLiteral("Input_Fi"), defaults.area, this);
    m_area->setStep(0.1);
    m_areaLabel = new QLabel(this);
    m_areaLabel->setObjectName(QStringLiteral("Label_Fi"));
    m_areaUnit = new QLabel(this);
    m_areaUnit->setObjectName(QStringLiteral("Label_FiUnit"));
    fields->addWidget(m_areaLabel, row, 0);
    fields->addWidget(m_area, row, 1);
    fields->addWidget(m_areaUnit, row++, 2);
    m_lengthLabel = new QLabel(texts.lengthLabel, this);
    m_length = numberField(QStringLiteral("Input_Li"), defaults.length, this);
    m_lengthUnit = new QLabel(QStringLiteral("м"), this);
    fields->addWidget(m_lengthLabel, row, 0);
    fields->addWidget(m_length, row, 1);
    fields->addWidget(m_lengthUnit, row++, 2);
    m_compute = new QPushButton(QStringLiteral("> Расчет <"), this);
    m_compute->setObjectName(texts.computeButton);
    m_compute->setDefault(true);
    fields->addWidget(m_compute, row++, 1);
    m_coefficientLabel = new QLabel(QStringLiteral("Коэффициент местного сопротивления: Gi"), this);
    m_coefficient = numberField(QStringLiteral("Input_G"), defaults.coefficient, this);
    fields->addWidget(m_coefficientLabel, row, 0);
    fields->addWidget(m_coefficient, row++, 1);
    fields->setColumnStretch(0, 1);

    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(m_compute, &QPushButton::clicked, this, &SectionDialog::compute);
    connect(m_ok, &QPushButton::clicked, this, &SectionDialog::acceptSection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *choices = new QHBoxLayout;
    choices->addWidget(materialBox);
    choices->addWidget(kindBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Sets visibility, labels and the default button for the starting kind; for a kind without a
    // parameter this undoes the compute button's setDefault(true) above.
    applyKindLayout(defaults.kind);
    // The dialog opens on the material, the first thing drawn; Tab then reads the two groups and
    // the fields below them before the buttons.
    SetFirstField(this, materialBox);
}

SectionDialog *SectionDialog::instance(SectionFamily family)
{
    // SharedWindow is given the same object name the constructor sets, along with the family.
    return SharedWindow<SectionDialog>(SectionTexts(family).objectName, family);
}

SectionInput SectionDialog::input() const
{
    SectionInput in;
    in.family = m_family;
    // With no material checked, checkedId() is -1, and material 0 is stored instead.
    in.material = std::max(0, m_material->checkedId());
    // SectionKindAt turns this family's button index into a kind, and setInput turns it back with
    // SectionKindIndex.
    in.kind = SectionKindAt(m_family, m_kind->checkedId());
    in.value = m_value->text();
    in.angle = m_angle->text();
    in.area = m_area->text();
    in.length = m_length->text();
    in.coefficient = m_coefficient->text();
    return in;
}

void SectionDialog::setInput(const SectionInput &in)
{
    const int kind = SectionKindIndex(m_family, in.kind);
    // The kind is changed only when it differs, so the coefficient isn't reset needlessly. The
    // texts written below then replace what the layout step wrote, including a length it set to
    // "0".
    if (kind != m_kind->checkedId()) {
        m_kind->button(kind)->setChecked(true);
        onKindChosen(kind);
    }
    // A material index with no button leaves the current choice.
    if (QAbstractButton *material = m_material->button(in.material))
        material->setChecked(true);
    m_area->setText(in.area);
    m_length->setText(in.length);
    m_coefficient->setText(in.coefficient);
    m_value->setText(in.value);
    m_angle->setText(in.angle);
}

void SectionDialog::onKindChosen(int kind)
{
    // A coefficient found for one kind means nothing for another, so it restarts at "0".
    m_coefficient->setText(QStringLiteral("0"));
    applyKindLayout(SectionKindAt(m_family, kind));
}

void SectionDialog::applyKindLayout(SectionKind kind)
{
    // Only a kind that shows a parameter has a value to compute from, so only such a kind gets the
    // compute button and coefficient field.
    const bool fitting = SectionShowsParameter(kind);
    m_compute->setVisible(fitting);
    // Enter computes the coefficient of a fitting; a section without one has nothing to compute,
    // and Enter accepts it.
    m_compute->setDefault(fitting);
    m_ok->setDefault(!fitting);
    m_coefficient->setVisible(fitting);
    m_coefficientLabel->setVisible(fitting);
    m_value->setVisible(fitting);
    m_valueLabel->setVisible(fitting);
    m_valueLabel->setText(SectionParameterLabel(kind));
    m_angle->setVisible(SectionShowsAngle(kind));
    m_angleLabel->setVisible(SectionShowsAngle(kind));
    const bool length = SectionShowsLength(kind);
    m_length->setVisible(length);
    m_lengthLabel->setVisible(length);
    m_lengthUnit->setVisible(length);
    // The size label and unit depend on the family and kind, because a straight duct is described
    // by its diameter rather than its flow area.
    m_areaLabel->setText(SectionSizeLabel(m_family, kind));
    m_areaUnit->setText(SectionSizeUnit(m_family, kind));
    // A fitting without a length: its length is nought, also when the kind is changed back.
    if (!length)
        m_length->setText(QStringLiteral("0"));
}

void SectionDialog::showFailure(const InputFailure &failure)
{
    ShowInputFailure(this, failure);
}

void SectionDialog::compute()
{
    const Validated<SectionResult> section = ComputeSection(input());
    // A refused input shows its messages and focuses the named field; the typed texts stay as they
    // are.
    if (!section.ok())
        return showFailure(section.failure);
    m_coefficient->setText(FormatGeneral(section.accepted->Gi, 6));
}

void SectionDialog::acceptSection()
{
    const Validated<SectionResult> section = AcceptSection(input());
    if (!section.ok())
        return showFailure(section.failure);
    // The result is stored before accept(), so the caller's exec() returns Accepted with result()
    // already holding this section.
    m_result = *section.accepted;
    accept();
}

} // namespace zarnik

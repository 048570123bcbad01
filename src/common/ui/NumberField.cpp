#include "common/ui/NumberField.h"

#include "common/NumberEntry.h"
#include "platform/Messages.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace zarnik {

QString FieldText(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->text();
    return {};
}

void SetFieldText(QWidget *field, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->findChild<QLineEdit *>()->setText(text);
}

std::optional<double> ReadNumberField(QWidget *field)
{
    const QString typed = FieldText(field);
    if (auto value = ParseNumber(typed))
        return value;
    Messages::showAll(NumberEntryFailureMessages(typed), MessageKind::Warning);
    field->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

} // namespace zarnik

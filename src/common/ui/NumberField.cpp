/*
 * Reads numbers from input fields and shows refused input. A failed parse or an InputFailure shows
 * its messages, then puts the focus on the field; a form finds that field by its object name.
 */
#include "common/ui/NumberField.h"

#include "common/NumberEntry.h"
#include "platform/Messages.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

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

void ShowInputFailure(QWidget *form, const InputFailure &failure)
{
    Messages::showAll(failure.messages, MessageKind::Warning);
    if (failure.field.isEmpty())
        return;
    // failure.field is an object name, such as "Input_Value" in the section dialog; a name the
    // form doesn't hold leaves only the messages.
    auto *field = form->findChild<QWidget *>(failure.field);
    if (!field)
        return;
    // A field on a page not shown cannot take the focus. A tab widget keeps its pages in a stack
    // of its own and is asked itself, so its tab bar follows.
    for (QWidget *child = field; child && child != form; child = child->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(child->parentWidget());
        if (!pages)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            pages->setCurrentWidget(child);
    }
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace zarnik

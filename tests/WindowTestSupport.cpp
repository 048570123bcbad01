/*
 * Finds widgets by object name inside calculator windows and answers the modal section dialog from
 * a zero-delay timer.
 */
#include "WindowTestSupport.h"

#include "common/ui/SectionDialog.h"
#include "common/ui/SpinEdit.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarnik::test {

SpinEdit *Field(QWidget *window, const char *name)
{
    auto *w = window->findChild<SpinEdit *>(QString::fromLatin1(name));
    // The check is non-fatal, so a missing field is still returned as null.
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QRadioButton *RadioItem(QWidget *window, const char *group, int index)
{
    // Assumes the group exists and that index is within its radio buttons.
    return window->findChild<QGroupBox *>(QString::fromLatin1(group))
        ->findChildren<QRadioButton *>()
        .at(index);
}

void AnswerSectionDialog(std::function<void(SectionDialog *)> fill)
{
    // The dialog runs its own event loop: the answer is queued before it opens.
    QTimer::singleShot(0, [fill] {
        auto *dialog = qobject_cast<SectionDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the section dialog is not shown";
            return;
        }
        fill(dialog);
        // fill may already have closed the dialog, so OK is clicked only if it is still visible.
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        // Still open after OK means the dialog refused the values; reject makes exec return so the
        // test does not hang.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the section dialog refused its fields";
            dialog->reject();
        }
    });
}

void ChooseSectionKind(SectionDialog *dialog, int kind)
{
    RadioItem(dialog, "RG_Vid", kind)->click();
}

} // namespace zarnik::test

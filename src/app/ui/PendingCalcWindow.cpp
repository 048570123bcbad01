/*
 * Builds a plain calculation window that takes the given class name as objectName and the form
 * caption as its title. It shows a bold notice that this section is still in progress, with the
 * wrapped description text below it. A final stretch keeps both labels at the top.
 */
#include "app/ui/PendingCalcWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zarnik {

PendingCalcWindow::PendingCalcWindow(const QString &className, const QString &formCaption,
                                     const QString &contents, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(formCaption);
    auto *title = new QLabel(QStringLiteral("Этот раздел программы еще в работе."), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto *text = new QLabel(contents, this);
    text->setObjectName(QStringLiteral("PendingContents"));
    text->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(text);
    layout->addStretch(1);
    resize(640, 360);
}

} // namespace zarnik

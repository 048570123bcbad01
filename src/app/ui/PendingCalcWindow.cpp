#include "app/ui/PendingCalcWindow.h"

namespace zarnik {

PendingCalcWindow::PendingCalcWindow(const QString &className, const QString &formCaption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(formCaption);
    resize(800, 600);
}

} // namespace zarnik

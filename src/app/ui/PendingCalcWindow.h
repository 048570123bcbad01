#pragma once
// Stand-in for a calculation window whose contents are not part of the program yet: it carries the
// kind's class name as objectName and its form caption, so the main window numbers, shows and
// closes it like the real one, and tells the user in a few words what the window will hold.
#include <QWidget>

namespace zarnik {

class PendingCalcWindow : public QWidget
{
    Q_OBJECT
public:
    PendingCalcWindow(const QString &className, const QString &formCaption, const QString &contents,
                      QWidget *parent = nullptr);
};

} // namespace zarnik

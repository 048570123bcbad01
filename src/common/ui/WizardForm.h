#pragma once
// The building blocks of the step-by-step calculator windows (smoke exhaust, pressurization): rows
// of number fields in groups, radio choices, the project name with its two file buttons, and the
// output tabs with the input echo and the report.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTabWidget>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace zarnik {

class SpinEdit;

namespace wizard {

SpinEdit *numberField(const QString &name, const QString &text, QWidget *parent, double step = 1);
// One row of a group's grid: label, field, unit. `parts` collects the three for enabling them
// together.
SpinEdit *numberRow(QGridLayout *grid, const QString &label, const QString &name, const QString &text,
                    const QString &unit, double step = 1, QList<QWidget *> *parts = nullptr);
// A group with a grid layout, and that layout.
QGroupBox *group(const QString &title, QWidget *parent);
QGridLayout *gridOf(QGroupBox *box);
// Two radio buttons side by side in a group of their own; the first is checked.
QGroupBox *radioPair(const QString &title, const QString &firstName, const QString &firstText,
                     const QString &secondName, const QString &secondText, QRadioButton *&first,
                     QRadioButton *&second, QWidget *parent);
// A list of choices, one under the other, in `box`; item 0 is checked.
QButtonGroup *radioList(QGroupBox *box, const QStringList &items);
void checkItem(QButtonGroup *buttons, int index);
// A wizard page with a vertical layout.
QWidget *page(QWidget *parent);
QVBoxLayout *pageLayout(QWidget *page);

// The group "Наименование проекта: " with the name field and the load and save buttons.
QGroupBox *projectNameGroup(QWidget *parent, QLineEdit *&name, QToolButton *&load, QToolButton *&save);

} // namespace wizard

// The output of a calculator: "Исходные данные" (the input echo, bold) and "Расчетные величины"
// (the report with its buttons). The result tab cannot be selected while no result is current.
class CalcOutputTabs : public QTabWidget
{
public:
    explicit CalcOutputTabs(QWidget *parent = nullptr);

    QTextEdit *echoView() const { return m_echo; }
    QTextEdit *reportView() const { return m_report; }
    // The result page's layout, under the report, and its row of buttons.
    QVBoxLayout *resultLayout() const { return m_resultLayout; }
    QHBoxLayout *resultButtons() const { return m_buttons; }

    void showEcho(const QStringList &lines);
    void showReport(const QStringList &lines);
    void setResultCurrent(bool current);
    bool resultCurrent() const { return m_current; }

private:
    QTextEdit *m_echo = nullptr;
    QTextEdit *m_report = nullptr;
    QVBoxLayout *m_resultLayout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    bool m_current = false;
};

} // namespace zarnik

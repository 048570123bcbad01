/*
 * Factory helpers build the parts of a calculator page. page and group create a widget together
 * with its layout, and pageLayout and gridOf cast that layout back, so the accessors only fit
 * widgets made by those two helpers. numberRow appends a label, a SpinEdit and a unit to the next
 * free grid row, and the radio helpers check their first button. CalcOutputTabs holds a read-only
 * input echo tab and a result tab whose enabled state follows setResultCurrent.
 */
#include "common/ui/WizardForm.h"

#include "common/ui/SpinEdit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarnik {

namespace wizard {

SpinEdit *numberField(const QString &name, const QString &text, QWidget *parent, double step)
{
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setText(text);
    field->setStep(step);
    // The field keeps between 90 and 130 pixels of width however wide the grid column grows.
    field->setMinimumWidth(90);
    field->setMaximumWidth(130);
    return field;
}

SpinEdit *numberRow(QGridLayout *grid, const QString &label, const QString &name, const QString &text,
                    const QString &unit, double step, QList<QWidget *> *parts)
{
    QWidget *parent = grid->parentWidget();
    // An empty grid still reports one row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    auto *caption = new QLabel(label, parent);
    SpinEdit *field = numberField(name, text, parent, step);
    auto *unitLabel = new QLabel(unit, parent);
    // E.g. after one row of three widgets rowCount is 1, so the next row lands at row 1. The first
    // row of an empty grid lands at row 0.
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(unitLabel, row, 2);
    // Column 0 takes the spare width, so the captions stretch while the field and unit keep their
    // size.
    grid->setColumnStretch(0, 1);
    // parts receives the caption, field and unit in that order; a null pointer skips collecting.
    if (parts)
        *parts << caption << field << unitLabel;
    return field;
}

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    // The box owns this layout, and gridOf later casts it back.
    new QGridLayout(box);
    return box;
}

QGridLayout *gridOf(QGroupBox *box)
{
    // Only boxes made by group carry a QGridLayout here, so only those may be passed.
    return static_cast<QGridLayout *>(box->layout());
}

QGroupBox *radioPair(const QString &title, const QString &firstName, const QString &firstText,
                     const QString &secondName, const QString &secondText, QRadioButton *&first,
                     QRadioButton *&second, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    first = new QRadioButton(firstText, box);
    first->setObjectName(firstName);
    second = new QRadioButton(secondText, box);
    second->setObjectName(secondName);
    // The two buttons share the box as parent, so Qt's auto-exclusion keeps exactly one checked.
    first->setChecked(true);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    return box;
}

QButtonGroup *radioList(QGroupBox *box, const QStringList &items)
{
    auto *buttons = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        // Ids equal list positions, so checkItem and checkedId work with item indices.
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    buttons->button(0)->setChecked(true);
    return buttons;
}

void checkItem(QButtonGroup *buttons, int index)
{
    // An index with no button, such as one past the list, is ignored.
    if (QAbstractButton *b = buttons->button(index))
        b->setChecked(true);
}

QWidget *page(QWidget *parent)
{
    auto *w = new QWidget(parent);
    new QVBoxLayout(w);
    return w;
}

QVBoxLayout *pageLayout(QWidget *page)
{
    return static_cast<QVBoxLayout *>(page->layout());
}

QGroupBox *projectNameGroup(QWidget *parent, QLineEdit *&name, QToolButton *&load, QToolButton *&save)
{
    auto *box = new QGroupBox(QStringLiteral("Наименование проекта: "), parent);
    auto *layout = new QHBoxLayout(box);
    name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("Input_ProjectName"));
    // Names longer than 100 characters cannot be entered.
    name->setMaxLength(100);
    load = new QToolButton(box);
    load->setObjectName(QStringLiteral("Button_LoadProject"));
    load->setIcon(box->style()->standardIcon(QStyle::SP_DialogOpenButton));
    load->setToolTip(QStringLiteral("Загрузить проект из файла"));
    save = new QToolButton(box);
    save->setObjectName(QStringLiteral("Button_SaveProject"));
    save->setIcon(box->style()->standardIcon(QStyle::SP_DialogSaveButton));
    save->setToolTip(QStringLiteral("Сохранить проект в файле"));
    layout->addWidget(name, 1);
    layout->addWidget(load);
    layout->addWidget(save);
    return box;
}

} // namespace wizard

CalcOutputTabs::CalcOutputTabs(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl_Output"));
    setTabPosition(QTabWidget::South);

    m_echo = new QTextEdit(this);
    m_echo->setObjectName(QStringLiteral("RichEdit_Input"));
    m_echo->setReadOnly(true);
    m_echo->setLineWrapMode(QTextEdit::NoWrap);
    QFont bold = m_echo->font();
    bold.setBold(true);
    m_echo->setFont(bold);
    addTab(m_echo, QStringLiteral("Исходные данные"));

    auto *resultPage = new QWidget(this);
    m_resultLayout = new QVBoxLayout(resultPage);
    m_report = new QTextEdit(resultPage);
    m_report->setObjectName(QStringLiteral("RichEdit_Result"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QTextEdit::NoWrap);
    m_resultLayout->addWidget(m_report, 1);
    m_buttons = new QHBoxLayout;
    m_resultLayout->addLayout(m_buttons);
    addTab(resultPage, QStringLiteral("Расчетные величины"));
    // The result tab starts disabled until a calculation marks the result current.
    setResultCurrent(false);
}

void CalcOutputTabs::showEcho(const QStringList &lines)
{
    m_echo->setPlainText(lines.join(QLatin1Char('\n')));
}

void CalcOutputTabs::showReport(const QStringList &lines)
{
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
}

void CalcOutputTabs::setResultCurrent(bool current)
{
    m_current = current;
    // An out-of-date result cannot be looked at; the inputs always can.
    setTabEnabled(1, current);
}

} // namespace zarnik

#include "platform/ui/KeyboardFocus.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

namespace zarnik {

namespace {

bool takesTabFocus(const QWidget *w, const QWidget *within)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(within) &&
           !w->focusProxy();
}

// Gives the focus to the first field each time its window is shown.
class FirstFieldOnShow : public QObject
{
public:
    FirstFieldOnShow(QWidget *window, QWidget *field) : QObject(window), m_field(field)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_field) {
            auto *window = static_cast<QWidget *>(watched);
            // A field hidden or disabled in this state of the window hands over to the first
            // field that is there.
            if (takesTabFocus(m_field, window))
                m_field->setFocus(Qt::OtherFocusReason);
            else if (!m_field->isVisibleTo(window) || !FocusFirstField(m_field))
                FocusFirstField(window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_field;
};

// Enter that no field or button of a window took presses the window's default button (the blue
// "Подбор", "Расчет"), as Enter in a dialog does.
class DefaultButtonOnEnter : public QObject
{
public:
    explicit DefaultButtonOnEnter(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled() &&
                button->window() == m_window->window()) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

bool isEntryField(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w);
}

void nameBy(QLayoutItem *captionItem, QLayoutItem *fieldItem)
{
    if (!captionItem || !fieldItem)
        return;
    auto *caption = qobject_cast<QLabel *>(captionItem->widget());
    QWidget *field = fieldItem->widget();
    if (caption && field && !caption->buddy() && !caption->text().trimmed().isEmpty() && isEntryField(field))
        caption->setBuddy(field);
}

void nameFieldsIn(QLayout *layout)
{
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            nameBy(grid->itemAt(i), grid->itemAtPosition(row, column + columnSpan));
        }
    } else if (qobject_cast<QBoxLayout *>(layout)) {
        for (int i = 0; i + 1 < layout->count(); ++i)
            nameBy(layout->itemAt(i), layout->itemAt(i + 1));
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout())
            nameFieldsIn(inner);
    }
}

} // namespace

void SetTabOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SetFirstField(QWidget *window, QWidget *field)
{
    new FirstFieldOnShow(window, field);
    if (field->focusPolicy() != Qt::NoFocus)
        field->setFocus(Qt::OtherFocusReason);
}

bool FocusFirstField(QWidget *container)
{
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && takesTabFocus(w, container->window())) {
            // A choice of radio buttons is entered at the one that is checked.
            if (auto *radio = qobject_cast<QRadioButton *>(w); radio && radio->autoExclusive()) {
                for (QRadioButton *sibling : radio->parentWidget()->findChildren<QRadioButton *>(
                         QString(), Qt::FindDirectChildrenOnly)) {
                    if (sibling->isChecked() && takesTabFocus(sibling, container->window()))
                        w = sibling;
                }
            }
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void LeaveWithTab(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
}

void LeaveWithTabEverywhere(QWidget *window)
{
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        LeaveWithTab(view);
}

void NameFieldsByCaptions(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (w->layout())
            nameFieldsIn(w->layout());
    }
}

void CloseWithEscape(QWidget *window, QAbstractButton *closing)
{
    const QString name = QStringLiteral("EscapeKey");
    if (window->findChild<QShortcut *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *key = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    key->setObjectName(name);
    QPointer<QAbstractButton> button = closing;
    QObject::connect(key, &QShortcut::activated, window, [window, button] {
        if (button)
            button->click();
        else
            window->close();
    });
}

void PrepareForKeyboard(QWidget *window)
{
    LeaveWithTabEverywhere(window);
    NameFieldsByCaptions(window);
    // A tab bar's scroll arrows are for the mouse; the arrow keys on the tab bar do their work.
    for (QTabBar *bar : window->findChildren<QTabBar *>()) {
        for (QToolButton *arrow : bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
            arrow->setFocusPolicy(Qt::NoFocus);
    }
    // Enter on a focused button presses it, as in a dialog, rather than reaching the window
    // (whose Enter may run something else).
    // A window's own default button keeps its plain state: an auto-default button outside a
    // dialog loses its default mark when the focus leaves it.
    if (!qobject_cast<QDialog *>(window)) {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->window() == window->window() && !button->isDefault())
                button->setAutoDefault(true);
        }
        new DefaultButtonOnEnter(window);
    }
}

} // namespace zarnik

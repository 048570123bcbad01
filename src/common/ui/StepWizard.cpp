#include "common/ui/StepWizard.h"

#include "platform/ui/KeyboardFocus.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnik {

StepWizard::StepWizard(QWidget *parent)
    : QWidget(parent), m_lastCaption(QStringLiteral("Расчет")), m_otherCaption(QStringLiteral("Далее >>"))
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("StepTabs"));
    // The steps follow one another: only the buttons change the step, never a click on a tab.
    m_tabs->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setExpanding(false);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("StepPages"));
    // A step taller than a small screen scrolls, so the buttons below always stay in view.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("StepScroll"));
    m_scroll->setWidget(m_pages);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fields of the step are the stops; the area around them is none (Tab into a field below
    // the visible part still scrolls it into view).
    m_scroll->setFocusPolicy(Qt::NoFocus);

    m_back = new QPushButton(QStringLiteral("<< Назад"), this);
    m_back->setObjectName(QStringLiteral("Button_Back"));
    m_back->setEnabled(false);
    m_forward = new QPushButton(m_otherCaption, this);
    m_forward->setObjectName(QStringLiteral("Button_Next"));
    connect(m_back, &QPushButton::clicked, this, &StepWizard::back);
    connect(m_forward, &QPushButton::clicked, this, &StepWizard::forward);

    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_back);
    m_buttons->addWidget(m_forward);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_scroll, 1);
    layout->addSpacing(6);
    layout->addLayout(m_buttons);
}

void StepWizard::addStep(QWidget *page)
{
    m_pages->addWidget(page);
    m_tabs->addTab(QString::number(m_pages->count()));
    // Tab reads a step's fields before the buttons under them, whatever was made first.
    QWidget *last = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            last = w;
    }
    if (last) {
        QWidget::setTabOrder(last, m_back);
        QWidget::setTabOrder(m_back, m_forward);
    }
    // The scroll area is as wide as the widest step, so no step needs a horizontal bar.
    m_scroll->setMinimumWidth(m_pages->sizeHint().width() + 24);
    updateButtons();
}

void StepWizard::setStepLimit(int count)
{
    m_limit = std::clamp(count, 1, m_pages->count());
    for (int i = 0; i < m_pages->count(); ++i)
        m_tabs->setTabVisible(i, i < m_limit);
    if (currentStep() > m_limit)
        setCurrentStep(m_limit);
    updateButtons();
}

int StepWizard::stepCount() const
{
    return m_limit > 0 ? std::min(m_limit, m_pages->count()) : m_pages->count();
}

int StepWizard::currentStep() const
{
    return m_pages->currentIndex() + 1;
}

void StepWizard::setCurrentStep(int step)
{
    if (step < 1 || step > stepCount())
        return;
    m_pages->setCurrentIndex(step - 1);
    m_tabs->setCurrentIndex(step - 1);
    updateButtons();
    emit stepChanged(step);
    // The work of a step starts in its first field, when the user works in this wizard.
    if (const QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        FocusFirstField(m_pages->currentWidget());
}

void StepWizard::setForwardCaptions(const QString &last, const QString &other)
{
    m_lastCaption = last;
    m_otherCaption = other;
    updateButtons();
}

void StepWizard::forward()
{
    emit navigating();
    const int step = currentStep();
    if (m_acceptor && !m_acceptor(step))
        return;
    if (step < stepCount())
        setCurrentStep(step + 1);
    else
        updateButtons();
}

void StepWizard::back()
{
    if (!m_back->isEnabled())
        return;
    emit navigating();
    setCurrentStep(currentStep() - 1);
}

void StepWizard::keyPressEvent(QKeyEvent *event)
{
    // Enter in a field of the step does what the forward button does ("Далее >>", "Расчет").
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        forward();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StepWizard::updateButtons()
{
    const int step = currentStep();
    m_back->setEnabled(step > 1);
    m_forward->setText(step == stepCount() ? m_lastCaption : m_otherCaption);
}

} // namespace zarnik

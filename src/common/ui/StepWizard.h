#pragma once
// The frame of a step-by-step calculator: numbered step tabs the user cannot click, the pages of the
// steps, and the buttons that move between them. The calculator decides whether a step is accepted;
// the frame only moves when it is. The smoke-exhaust and pressurization windows differ by their
// pages and by what accepting a step means.
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace zarnik {

class StepWizard : public QWidget
{
    Q_OBJECT
public:
    explicit StepWizard(QWidget *parent = nullptr);

    // Adds a page as the next step; its tab is captioned with its number.
    void addStep(QWidget *page);
    // The steps in use: the first `count` pages (a calculator whose choices need fewer steps hides
    // the tabs of the others). All pages are in use until this is called.
    void setStepLimit(int count);
    int stepCount() const;
    // The current step, 1-based.
    int currentStep() const;
    // Shows step `step` without accepting anything (a project load goes back to step 1).
    void setCurrentStep(int step);

    // Accepts step `step` (1-based); the wizard moves on only when it returns true. On the last
    // step the wizard stays where it is.
    void setStepAcceptor(std::function<bool(int step)> acceptor) { m_acceptor = std::move(acceptor); }
    // The forward button's caption on the last step ("Расчет") and elsewhere ("Далее >>").
    void setForwardCaptions(const QString &last, const QString &other);

    // "Далее >>": accepts the current step and moves on when it is accepted.
    void forward();
    // "<< Назад": one step back, nothing checked.
    void back();

    QPushButton *backButton() const { return m_back; }
    QPushButton *forwardButton() const { return m_forward; }
    // The row of the navigation buttons, for a calculator's own buttons beside them.
    QHBoxLayout *buttonRow() const { return m_buttons; }

signals:
    // Every press of either button, before anything else happens.
    void navigating();
    void stepChanged(int step);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateButtons();

    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QString m_lastCaption;
    QString m_otherCaption;
    std::function<bool(int)> m_acceptor;
    int m_limit = 0; // 0: every page
};

} // namespace zarnik

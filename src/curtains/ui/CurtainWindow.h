#pragma once
// The curtain calculation window of a family (TMDIChildVozdZavesaORM / TEL / MAGR). The three
// families share this window: the family decides which choices it shows and which rules the run
// applies (curtains/). The window reads its controls, calls the model and shows what it returns.
#include "common/ui/ProjectWindow.h"
#include "curtains/CurtainInput.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zarnik {

class SpinEdit;

class CurtainWindow : public QWidget, public ProjectWindow
{
    Q_OBJECT
public:
    explicit CurtainWindow(CurtainFamily family, QWidget *parent = nullptr);

    CurtainFamily family() const { return m_family; }
    // The field texts and choices as the controls hold them, and back.
    CurtainInput input() const;
    void setInput(const CurtainInput &in);

    // "Расчет": validation, the run and the results window; false when refused.
    bool calculate();
    void saveProject() override;
    void loadProject();
    void showDescription();
    void showPhoto();

protected:
    RecordValues currentProject() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *radioGroup(const QString &name, const QString &title, const QStringList &items,
                          QButtonGroup *&group, int columns = 1);
    void refreshVisibility();
    static int checked(const QButtonGroup *group);
    static void check(QButtonGroup *group, int index);

    CurtainFamily m_family;
    QLineEdit *m_projectName = nullptr;
    SpinEdit *m_width = nullptr, *m_height = nullptr, *m_inside = nullptr, *m_outside = nullptr;
    SpinEdit *m_jet = nullptr, *m_wind = nullptr, *m_waterIn = nullptr, *m_waterOut = nullptr;
    QButtonGroup *m_placement = nullptr, *m_posts = nullptr, *m_building = nullptr, *m_heater = nullptr;
    QButtonGroup *m_rows = nullptr, *m_power = nullptr, *m_limited = nullptr, *m_limit = nullptr;
    QGroupBox *m_postsGroup = nullptr, *m_rowsGroup = nullptr, *m_waterGroup = nullptr,
              *m_powerGroup = nullptr;
    QGroupBox *m_limitGroup = nullptr;
    QRadioButton *m_protrudeYes = nullptr, *m_protrudeNo = nullptr;
    QPushButton *m_calculateButton = nullptr;
};

} // namespace zarnik

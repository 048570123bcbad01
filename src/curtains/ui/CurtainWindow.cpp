/*
 * An input window for one curtain family: it edits a CurtainInput and hands it to a run, to
 * project files or to the stored settings. The constructor builds only the groups the family has:
 * rows for ORM and TEL, power for ORM, the protrusion question for MAGR, and the section limit for
 * TEL. Later code tests these members before use, and check() and checked() accept a null group.
 * input() reads the widgets over the family's defaults and setInput() writes them back and then
 * refreshes visibility. Settings are read in the constructor and written in closeEvent; calculate
 * runs the family's computation and shows the result in that family's shared results window.
 */
#include "curtains/ui/CurtainWindow.h"

#include "common/ui/CalcFiles.h"
#include "common/ui/NumberField.h"
#include "common/ui/SpinEdit.h"
#include "curtains/CurtainProjectFile.h"
#include "curtains/CurtainRun.h"
#include "curtains/CurtainSettings.h"
#include "curtains/ui/CurtainResultWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/PhotoWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// Builds a named SpinEdit with the given step and range and a minimum width of 90.
SpinEdit *numberField(const QString &name, QWidget *parent, double step, double minimum, double maximum)
{
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setStep(step);
    field->setRange(minimum, maximum);
    field->setMinimumWidth(90);
    return field;
}

// The dialog filter: the family name followed by "(*.<extension>)".
QString projectFilter(const CurtainFamilyTexts &t)
{
    return QStringLiteral("Проект расчета воздушной завесы ") + t.familyName + QStringLiteral(" (*.") +
           t.extension + QStringLiteral(")");
}

} // namespace

CurtainWindow::CurtainWindow(CurtainFamily family, QWidget *parent) : QWidget(parent), m_family(family)
{
    const CurtainFamilyTexts &texts = FamilyTexts(family);
    setObjectName(texts.windowClass);
    setWindowTitle(texts.formCaption);
    // Each close destroys the window; closeEvent stores the settings first.
    setAttribute(Qt::WA_DeleteOnClose);
    const bool orm = family == CurtainFamily::ORM;
    const bool tel = family == CurtainFamily::TEL;
    const bool magr = family == CurtainFamily::MAGR;
    // A bound wide enough that temperature fields are in effect unlimited.
    constexpr double kUnlimited = 1e9;

    // Header: project name and the project file buttons.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Наименование проекта: "), this));
    m_projectName = new QLineEdit(this);
    m_projectName->setObjectName(QStringLiteral("Input_ProjectName"));
    m_projectName->setMaxLength(100);
    header->addWidget(m_projectName, 1);
    auto *loadButton = new QPushButton(QStringLiteral("Загрузить проект из файла"), this);
    auto *saveButton = new QPushButton(QStringLiteral("Сохранить проект в файле"), this);
    header->addWidget(loadButton);
    header->addWidget(saveButton);
    connect(loadButton, &QPushButton::clicked, this, &CurtainWindow::loadProject);
    connect(saveButton, &QPushButton::clicked, this, &CurtainWindow::saveProject);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Исходные данные:"));

    // Left: the doorway, the temperatures and the wind.
    auto *fieldsBox = new QGroupBox(page);
    auto *fields = new QGridLayout(fieldsBox);
    m_width = numberField(QStringLiteral("Input_B"), fieldsBox, 0.1, 0, 50);
    m_height = numberField(QStringLiteral("Input_H"), fieldsBox, 0.1, 0, 50);
    m_inside = numberField(QStringLiteral("Input_tv"), fieldsBox, 1, -kUnlimited, kUnlimited);
    m_outside = numberField(QStringLiteral("Input_tn"), fieldsBox, 1, -kUnlimited, kUnlimited);
    m_jet = numberField(QStringLiteral("Input_tc"), fieldsBox, 1, -kUnlimited, kUnlimited);
    m_wind = numberField(QStringLiteral("Input_v"), fieldsBox, 0.5, 0, 50);
    // One grid row per field: caption in column 0, field in column 1, unit in column 2.
    const struct
    {
        const char *caption;
        SpinEdit *field;
        const char *unit;
    } rows[] = {
        {"Ширина воротного проема, B:", m_width, "м"},
        {"Высота воротного проема, H:", m_height, "м"},
        {"Температура воздуха внутри помещения, tв:", m_inside, "°C"},
        {"Температура наружного воздуха, tн:", m_outside, "°C"},
        {"Средняя температура струи, tc:", m_jet, "°C"},
        {"Скорость ветра, v:", m_wind, "м/с"},
    };
    int r = 0;
    for (const auto &row : rows) {
        // The captions are UTF-8 char literals, so they are converted explicitly.
        fields->addWidget(new QLabel(QString::fromUtf8(row.caption), fieldsBox), r, 0);
        fields->addWidget(row.field, r, 1);
        fields->addWidget(new QLabel(QString::fromUtf8(row.unit), fieldsBox), r, 2);
        ++r;
    }

    // Middle: placement and building.
    auto *middle = new QVBoxLayout;
    // radioGroup creates the button group and stores it through its reference argument, so
    // m_placement, m_posts and m_building are set by these calls.
    middle->addWidget(radioGroup(QStringLiteral("RadioGroupb_v"), QStringLiteral("Размещение:"),
                                 {QStringLiteral("Боковая"), QStringLiteral("Верхняя")}, m_placement));
    m_postsGroup = radioGroup(QStringLiteral("RadioGroupb1_b2"), QString(),
                              {QStringLiteral("Одностоечная"), QStringLiteral("Двухстоечная")}, m_posts);
    middle->addWidget(m_postsGroup);
    middle->addWidget(
        radioGroup(QStringLiteral("RadioGroupTip"), QStringLiteral("Здание:"),
                   {QStringLiteral("Без аэрационных проемов (1)"),
                    QStringLiteral("С аэрационными проемами, закрытыми в холодный период года (2)"),
                    QStringLiteral("С аэрационными проемами, открытыми в холодный период года (3)")},
                   m_building));
    middle->addStretch(1);

    // Right: the heater.
    auto *heaterBox = new QGroupBox(QStringLiteral("Воздухонагреватель:"), page);
    auto *heaterLayout = new QVBoxLayout(heaterBox);
    QStringList heaters;
    // Heater ids are list positions, so one id means different heaters by family: id 2 is steam
    // for ORM and TEL but electric for MAGR.
    if (orm)
        heaters = {QStringLiteral("- без нагревателя"), QStringLiteral("- водяной"),
                   QStringLiteral("- паровой"), QStringLiteral("- электрический")};
    else if (tel)
        heaters = {QStringLiteral("- без нагрева"), QStringLiteral("- водяной"), QStringLiteral("- паровой")};
    else
        heaters = {QStringLiteral("- без нагревателя"), QStringLiteral("- водяной"),
                   QStringLiteral("- электрический (ТЭН)")};
    heaterLayout->addWidget(radioGroup(QStringLiteral("RG_Tip"), QStringLiteral("Тип: "), heaters, m_heater));
    // MAGR builds no rows group; refreshVisibility and input() test m_rowsGroup and m_rows before
    // using them.
    if (!magr) {
        m_rowsGroup = radioGroup(QStringLiteral("RG_2_3"), QString(),
                                 {QStringLiteral("- 2х рядный"), QStringLiteral("- 3х рядный")}, m_rows);
        heaterLayout->addWidget(m_rowsGroup);
    }
    m_waterGroup = new QGroupBox(QStringLiteral("Температура воды: "), heaterBox);
    auto *water = new QGridLayout(m_waterGroup);
    m_waterIn = numberField(QStringLiteral("Input_tw1"), m_waterGroup, 1, -kUnlimited, kUnlimited);
    m_waterOut = numberField(QStringLiteral("Input_tw2"), m_waterGroup, 1, -kUnlimited, kUnlimited);
    water->addWidget(new QLabel(QStringLiteral("На входе:"), m_waterGroup), 0, 0);
    water->addWidget(m_waterIn, 0, 1);
    water->addWidget(new QLabel(QStringLiteral("°C"), m_waterGroup), 0, 2);
    water->addWidget(new QLabel(QStringLiteral("На выходе:"), m_waterGroup), 1, 0);
    water->addWidget(m_waterOut, 1, 1);
    water->addWidget(new QLabel(QStringLiteral("°C"), m_waterGroup), 1, 2);
    heaterLayout->addWidget(m_waterGroup);
    if (orm) {
        m_powerGroup = radioGroup(QStringLiteral("RG_P1_P2"), QStringLiteral("Мощность: "),
                                  {QStringLiteral("Номинальная"), QStringLiteral("Пониженная")}, m_power);
        heaterLayout->addWidget(m_powerGroup);
    }
    heaterLayout->addStretch(1);

    // Left, under the fields: the family's own questions.
    auto *left = new QVBoxLayout;
    left->addWidget(fieldsBox);
    if (magr) {
        // These two buttons are not in a QButtonGroup; sharing the box as parent makes them
        // exclusive, and setInput sets both explicitly.
        auto *protrude = new QGroupBox(QStringLiteral("Может ли завеса выступать за проем? "), page);
        auto *protrudeLayout = new QHBoxLayout(protrude);
        m_protrudeYes = new QRadioButton(QStringLiteral("ДА"), protrude);
        m_protrudeYes->setObjectName(QStringLiteral("RB_YES"));
        m_protrudeNo = new QRadioButton(QStringLiteral("НЕТ"), protrude);
        m_protrudeNo->setObjectName(QStringLiteral("RB_NO"));
        protrudeLayout->addWidget(m_protrudeYes);
        protrudeLayout->addWidget(m_protrudeNo);
        protrudeLayout->addStretch(1);
        left->addWidget(protrude);
    }
    if (tel) {
        // With 2 columns the two answers lie side by side: rows = (2 + 1) / 2 = 1.
        left->addWidget(radioGroup(QStringLiteral("RG"),
                                   QStringLiteral("Есть ли ограничения по размеру сечения блока завесы?"),
                                   {QStringLiteral("ДА"), QStringLiteral("НЕТ")}, m_limited, 2));
        m_limitGroup = radioGroup(QStringLiteral("RG_I"),
                                  QStringLiteral("Допустимый наименьший размер сечения блока, не более: "),
                                  TelSectionLimitTexts(), m_limit, 3);
        left->addWidget(m_limitGroup);
    }
    left->addStretch(1);

    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->addLayout(left, 0);
    pageLayout->addLayout(middle, 1);
    pageLayout->addWidget(heaterBox, 0);

    // Buttons.
    m_calculateButton = new QPushButton(QStringLiteral("Расчет"), this);
    m_calculateButton->setToolTip(QStringLiteral("Расчет завесы"));
    m_calculateButton->setStatusTip(QStringLiteral("Расчет завесы"));
    m_calculateButton->setDefault(true); // Enter in a field computes
    auto *descriptionButton = new QPushButton(QStringLiteral("Описание"), this);
    auto *photoButton = new QPushButton(QStringLiteral("Фото"), this);
    // The lambda drops calculate()'s return value, which the button does not need.
    connect(m_calculateButton, &QPushButton::clicked, this, [this] { calculate(); });
    connect(descriptionButton, &QPushButton::clicked, this, &CurtainWindow::showDescription);
    connect(photoButton, &QPushButton::clicked, this, &CurtainWindow::showPhoto);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_calculateButton);
    buttons->addStretch(1);
    buttons->addWidget(descriptionButton);
    buttons->addWidget(photoButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);

    // Only clicks in placement, heater and the section-limit question re-check visibility;
    // m_limited is null outside TEL and is skipped.
    for (QButtonGroup *g : {m_placement, m_heater, m_limited}) {
        if (g)
            connect(g, &QButtonGroup::idClicked, this, [this] { refreshVisibility(); });
    }
    // Stored settings are applied over the family's defaults; setInput ends by refreshing
    // visibility.
    setInput(ReadCurtainSettings(family, DefaultCurtainInput(family)));
    markProjectClean();
    resize(1240, 560);
}

QGroupBox *CurtainWindow::radioGroup(const QString &name, const QString &title, const QStringList &items,
                                     QButtonGroup *&group, int columns)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto *layout = new QGridLayout(box);
    group = new QButtonGroup(box);
    // Items fill columns top to bottom, with rows = ceil(items / columns): 5 items in 3 columns
    // give 2 rows, so item i lands at (i % 2, i / 2) and the columns hold 2, 2 and 1 items.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        // The button id is the item's index, which is what checked() returns and check() takes.
        group->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    // A choice is never cut: the group keeps the width of its longest item.
    box->setMinimumWidth(box->sizeHint().width());
    return box;
}

int CurtainWindow::checked(const QButtonGroup *group)
{
    // checkedId() is −1 when nothing is checked; that case and a missing group both read as index
    // 0.
    return group ? std::max(0, group->checkedId()) : 0;
}

void CurtainWindow::check(QButtonGroup *group, int index)
{
    // A missing group or an index with no button leaves the current choice unchanged.
    if (!group)
        return;
    if (QAbstractButton *button = group->button(index))
        button->setChecked(true);
}

void CurtainWindow::refreshVisibility()
{
    // Visibility is judged from the widgets' current values, read through input().
    const CurtainInput in = input();
    m_postsGroup->setVisible(ShowsPosts(in));
    if (m_rowsGroup)
        m_rowsGroup->setVisible(ShowsRows(m_family, in));
    m_waterGroup->setVisible(ShowsWaterTemperatures(m_family, in));
    if (m_powerGroup)
        m_powerGroup->setVisible(ShowsPower(m_family, in));
    if (m_limitGroup)
        m_limitGroup->setVisible(ShowsSectionLimit(m_family, in));
}

CurtainInput CurtainWindow::input() const
{
    // The defaults fill whatever the family has no widget for, such as rows for MAGR.
    CurtainInput in = DefaultCurtainInput(m_family);
    in.projectName = m_projectName->text();
    in.buildingType = checked(m_building);
    in.B = m_width->text();
    in.H = m_height->text();
    in.tv = m_inside->text();
    in.tn = m_outside->text();
    in.tc = m_jet->text();
    in.v = m_wind->text();
    in.tw1 = m_waterIn->text();
    in.tw2 = m_waterOut->text();
    in.placement = checked(m_placement);
    in.posts = checked(m_posts);
    in.heater = checked(m_heater);
    if (m_rows)
        in.rows = checked(m_rows);
    if (m_power)
        in.power = checked(m_power);
    // m_limit is built together with m_limited (TEL only), so both are read under the same test.
    if (m_limited) {
        in.sectionLimited = checked(m_limited);
        in.sectionLimit = checked(m_limit);
    }
    // If neither protrusion button is checked, this reads as false.
    if (m_protrudeYes)
        in.mayProtrude = m_protrudeYes->isChecked();
    return in;
}

void CurtainWindow::setInput(const CurtainInput &in)
{
    m_projectName->setText(in.projectName);
    check(m_building, in.buildingType);
    m_width->setText(in.B);
    m_height->setText(in.H);
    m_inside->setText(in.tv);
    m_outside->setText(in.tn);
    m_jet->setText(in.tc);
    m_wind->setText(in.v);
    check(m_placement, in.placement);
    check(m_posts, in.posts);
    check(m_heater, in.heater);
    // For groups the family lacks, check() does nothing, so the same sequence serves every family.
    check(m_rows, in.rows);
    check(m_power, in.power);
    m_waterIn->setText(in.tw1);
    m_waterOut->setText(in.tw2);
    check(m_limited, in.sectionLimited);
    check(m_limit, in.sectionLimit);
    if (m_protrudeYes) {
        m_protrudeYes->setChecked(in.mayProtrude);
        m_protrudeNo->setChecked(!in.mayProtrude);
    }
    refreshVisibility();
}

bool CurtainWindow::calculate()
{
    QString error;
    // Without the catalogue rows nothing is run; the error is shown and calculate returns false.
    const CurtainRowLookup rows = CatalogueCurtainRows(m_family, &error);
    if (!rows) {
        Messages::show(error, MessageKind::Error);
        return false;
    }
    const CurtainOutcome run = RunCurtain(m_family, input(), rows);
    // A moved section limit is shown before the failure check, so the box shows the run's limit
    // even when the run is refused.
    if (run.movedSectionLimit >= 0)
        check(m_limit, run.movedSectionLimit);
    if (!run.ok()) {
        ShowInputFailure(this, run.failure);
        return false;
    }
    // The result goes to the family's shared results window, centred on this window.
    CurtainResultWindow::instance(m_family)->showResult(run.result, this);
    return true;
}

void CurtainWindow::saveProject()
{
    const CurtainFamilyTexts &t = FamilyTexts(m_family);
    // The suggested file name is derived from the project name.
    QString path = FileDialogs::saveFileOfKind(
        this,
        QStringLiteral("Сохранение файла проекта расчета воздушной завесы ") + t.familyName +
            QStringLiteral(" *.") + t.extension,
        t.extension, FileDialogs::suggestedFileName(m_projectName->text(), t.extension), projectFilter(t));
    if (path.isEmpty())
        return;
    // The extension is added unless the path already ends in it in any letter case: "name" becomes
    // "name.<extension>", while "name.<EXTENSION>" is kept as it is.
    if (!path.endsWith(QStringLiteral(".") + t.extension, Qt::CaseInsensitive))
        path += QStringLiteral(".") + t.extension;
    QString error;
    // Only a successful save marks the project clean; after an error it stays as it was.
    if (!SaveCurtainProject(m_family, path, input(), &error))
        Messages::show(QStringLiteral("Ошибка сохранения файла ") + path + QStringLiteral(": ") + error,
                       MessageKind::Error);
    else
        markProjectClean();
}

void CurtainWindow::loadProject()
{
    const CurtainFamilyTexts &t = FamilyTexts(m_family);
    const QString path =
        FileDialogs::openFileOfKind(this,
                                    QStringLiteral("Открытие файла проекта расчета воздушной завесы ") +
                                        t.familyName + QStringLiteral(" *.") + t.extension,
                                    t.extension, projectFilter(t));
    if (path.isEmpty())
        return;
    // An empty optional leaves the window's fields unchanged.
    if (const std::optional<CurtainInput> in = LoadedProject(LoadCurtainProject(m_family, path))) {
        setInput(*in);
        markProjectClean();
    }
}

RecordValues CurtainWindow::currentProject() const
{
    // The project values are read from the widgets as they are now, not from the last saved file.
    return CurtainProjectValues(m_family, input());
}

void CurtainWindow::showDescription()
{
    const CurtainFamilyTexts &t = FamilyTexts(m_family);
    DocumentRequest request;
    request.caption = t.formCaption;
    request.document = t.document;
    // The message names the document that could not be found.
    request.failureMessage = QStringLiteral("Не удается найти файл:") + t.document + QStringLiteral("  ?!");
    request.printTitle = t.printHeading;
    request.printPicture = t.printPicture;
    DocumentWindow::instance()->showDocument(request);
}

void CurtainWindow::showPhoto()
{
    const CurtainFamilyTexts &t = FamilyTexts(m_family);
    PhotoWindow::instance()->showPhoto(t.photoCaption, t.photo);
}

void CurtainWindow::closeEvent(QCloseEvent *event)
{
    // Settings are written on every close, before the base handler accepts the event and the
    // window is deleted.
    WriteCurtainSettings(m_family, input());
    QWidget::closeEvent(event);
}

} // namespace zarnik

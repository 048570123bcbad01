/*
 * The same about box as TAboutBox, with private members and the same object names. It adds
 * instance(), which returns the window SharedWindow gives for the key "TAboutBox"; the main window
 * runs it modally with exec().
 */
#include "app/ui/AboutDialog.h"

#include "platform/ui/SharedWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarnik {

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе..."));

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel->setMinimumSize(280, 200);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    // Default button, so Enter accepts.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // Stretches on both sides keep the OK button centred.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

AboutDialog *AboutDialog::instance()
{
    return SharedWindow<AboutDialog>(QStringLiteral("TAboutBox"));
}

} // namespace zarnik

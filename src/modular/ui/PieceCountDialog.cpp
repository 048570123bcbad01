/*
 * Asks how many pieces of a silencer or insert item to take, in a modal spin box limited to 1..10.
 * askCount first presets the box. It then either shows the dialog, or, when setNextAnswer has left
 * a pending answer, takes that answer without showing anything. The pending answer lives in a
 * file-level variable shared by every instance and is used once.
 */
#include "modular/ui/PieceCountDialog.h"

#include "platform/ui/SharedWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarnik {

namespace {
// Pending answer for the next askCount; 0 means none, and askCount resets it to 0 after one use.
int g_nextAnswer = 0;
}

PieceCountDialog::PieceCountDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormDialogKolich"));
    setWindowTitle(QStringLiteral("Количество"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Укажите необходимое количество:"), this);
    auto *row = new QHBoxLayout(box);
    m_count = new QSpinBox(box);
    m_count->setObjectName(QStringLiteral("SpinEdit_Kolich"));
    // The spin box clamps both the preset and the pending answer to this range, so askCount(0)
    // yields 1 and setNextAnswer(25) yields 10.
    m_count->setRange(1, 10);
    row->addWidget(m_count);
    row->addWidget(new QLabel(QStringLiteral("данных элементов"), box));
    layout->addWidget(box);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

PieceCountDialog *PieceCountDialog::instance()
{
    return SharedWindow<PieceCountDialog>(QStringLiteral("TFormDialogKolich"));
}

void PieceCountDialog::setNextAnswer(int count)
{
    g_nextAnswer = count;
}

int PieceCountDialog::askCount(int count)
{
    m_count->setValue(count);
    if (g_nextAnswer > 0) {
        m_count->setValue(g_nextAnswer);
        g_nextAnswer = 0;
    } else {
        exec();
    }
    // The value on closing counts however the dialog was closed.
    return m_count->value();
}

} // namespace zarnik

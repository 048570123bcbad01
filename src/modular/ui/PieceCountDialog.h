#pragma once
// The piece count dialog of silencer and insert items (TFormDialogKolich).
#include <QDialog>

class QSpinBox;

namespace zarnik {

class PieceCountDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PieceCountDialog(QWidget *parent = nullptr);
    static PieceCountDialog *instance();

    // Shows the dialog modally preset to `count`; the value on closing (1..10).
    int askCount(int count);
    // The next askCount returns this without showing (tests); 0 clears it.
    static void setNextAnswer(int count);

    QSpinBox *countEdit() const { return m_count; }

private:
    QSpinBox *m_count;
};

} // namespace zarnik

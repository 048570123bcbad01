#pragma once
// The one-page print form of the chosen TORN model (A4 portrait): the company letterhead, the
// heading with the model, the project name, the picture of the unit and its warm jet, the 24 rows
// of the results grid's column with their captions, and the total price of the units. The form
// exists once, is never shown itself, and is refilled before each preview.
#include "common/Letterhead.h"
#include "heaters/TornCalc.h"
#include "platform/ui/Report.h"

#include <QImage>
#include <QWidget>

namespace zarnik {

class HeatingUnitReportForm : public QWidget
{
    Q_OBJECT
public:
    // Fills the letterhead from the company record chosen by Org.txt.
    explicit HeatingUnitReportForm(QWidget *parent = nullptr);

    // The program's form.
    static HeatingUnitReportForm *instance();

    // Replaces the content and loads the picture TORNw.bmp from the data folder; a missing picture
    // is reported and the form goes on without it.
    void setData(const TornReportData &data);
    const TornReportData &data() const { return m_data; }
    QImage picture() const { return m_picture; }

    // The page as it is printed.
    Report report() const;
    // The modal preview (printing and saving as PDF are the preview's).
    void preview(QWidget *parent = nullptr);
    bool writePdf(const QString &path, QString *error = nullptr) const;

private:
    Letterhead m_letterhead;
    QImage m_logo;
    QImage m_picture;
    TornReportData m_data;
};

} // namespace zarnik

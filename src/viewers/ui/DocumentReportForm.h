#pragma once
// The print form of the document viewer (A4 portrait). Every page carries the company logo, the
// title and the page number after "Стр." above a rule; the first page opens with the document's
// picture, centred; the document follows, flowing over as many pages as it needs. The form exists
// once, is never shown itself, and is refilled before each preview.
#include "platform/ui/Report.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QTextDocument;

namespace zarnik {

class DocumentReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentReportForm(QWidget *parent = nullptr);

    static DocumentReportForm *instance();

    // Takes a copy of the document as it is now, with the print title and the picture of the title
    // band (a null picture leaves the band out). The fixed logo of the page header is read from the
    // data folder on the first fill (a missing picture leaves its place empty).
    void setContent(const QTextDocument &document, const QString &title, const QImage &picture);

    QString title() const { return m_title; }

    // The pages as they are printed.
    Report report() const;
    // The modal preview (printing and saving as PDF are the preview's).
    void preview(QWidget *parent = nullptr);

    // Places on the design page (for the layout and its tests).
    static QRectF logoRect();
    static QRectF bodyRect();
    // The height the picture of the first page may take at most.
    static double pictureBandHeight();

private:
    QImage m_logo;
    QString m_title;
    QImage m_picture;
    std::shared_ptr<QTextDocument> m_document;
};

} // namespace zarnik

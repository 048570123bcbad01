#pragma once
// The document viewer: shows a descriptive document of the data folder and prints it with the
// title and picture its caller chose.
#include "viewers/DocumentTable.h"

#include <QImage>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace zarnik {

// What a caller asks the viewer to show. The "О системах ПДВ" menu fills it from the document
// table; the calculators and series browsers fill it themselves.
struct DocumentRequest
{
    std::optional<QString> caption; // empty: the caption stays as it is
    QString document;
    QString failureMessage;
    QString printTitle;
    QString printPicture;
};

class DocumentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    static DocumentWindow *instance();

    // Shows the viewer, sets the caption when one is given, loads the document (or its
    // transliterated copy); on failure shows the request's message and keeps the previous content.
    // Then prepares the print title and picture (a missing picture keeps the previous one,
    // silently). Returns whether the document was loaded.
    bool showDocument(const DocumentRequest &request);

    // Loads a document of the data folder into the view; false, content unchanged, on failure.
    bool loadDocument(const QString &fileName);
    void setPrintTitle(const QString &title) { m_printTitle = title; }
    // Loads the print picture; false, picture unchanged, on failure.
    bool setPrintPicture(const QString &fileName);

    QString printTitle() const { return m_printTitle; }
    QImage printPicture() const { return m_printPicture; }
    QTextEdit *view() const { return RichEdit1; }

    // "Печать": the print preview of the shown document.
    void print();

private:
    QTextEdit *RichEdit1;
    QPushButton *Button_OK;
    QPushButton *Button_Print;
    QString m_printTitle;
    QImage m_printPicture;
};

// The "О системах ПДВ" menu command of an item ("N3", "N10", ...): shows its document.
void ShowDocument(const QString &menuItemName);

} // namespace zarnik

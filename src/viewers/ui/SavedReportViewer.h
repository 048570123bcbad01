#pragma once
// The viewer of saved print forms: reports saved from a preview are PDF files, and this window
// reopens them with page navigation and zoom. It starts empty, with a line that tells the user
// what to open.
#include <QDialog>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace zarnik {

class SavedReportViewer : public QDialog
{
    Q_OBJECT
public:
    explicit SavedReportViewer(QWidget *parent = nullptr);

    // "Открыть...": asks for a file (FileDialogs) and shows it. False when cancelled or unreadable.
    bool openWithDialog();
    // Shows a saved print form. An unreadable file gives a message and leaves the window showing
    // what it showed before.
    bool openFile(const QString &path);

    // The document on show (tests read its page count); nullptr before the first file.
    QPdfDocument *document() const;
    QString fileName() const { return m_fileName; }
    int currentPage() const;

    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // "Печать": the system print dialog, then the pages it names.
    void print();
    // Prints the pages of the document within the printer's page range (all when none is set);
    // false when there is nothing to print or the printer cannot be opened.
    bool printTo(QPrinter &printer);

private:
    void updateControls();
    void setCustomZoom(double factor);

    QStackedWidget *m_stack;
    QLabel *m_prompt;
    QPdfView *m_view;
    QPdfDocument *m_document = nullptr;
    QString m_fileName;
    QPushButton *m_open;
    QPushButton *m_previous;
    QPushButton *m_next;
    QSpinBox *m_page;
    QLabel *m_pageCount;
    QPushButton *m_zoomOut;
    QPushButton *m_zoomIn;
    QPushButton *m_fitWidth;
    QPushButton *m_fitPage;
    QPushButton *m_print;
    QLabel *m_zoomText;
};

} // namespace zarnik

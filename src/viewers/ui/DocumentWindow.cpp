/*
 * Builds the document viewer window and fills it either from a request or from a menu item name.
 * ShowDocument looks up the menu row and passes it as a request to showDocument. showDocument
 * loads the text into the read-only editor and stores the print title and picture. print later
 * hands the report form the shown document together with that title and picture.
 */
#include "viewers/ui/DocumentWindow.h"

#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "viewers/DataFileLookup.h"
#include "viewers/ui/DocumentReportForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zarnik {

DocumentWindow::DocumentWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_Manual"));
    setWindowTitle(QStringLiteral("Зарник: Описание по сериям вентиляторов:"));
    resize(720, 640);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed page width, as a word processor shows it, so that the horizontal bar has work to do
    // in a narrow window and tables keep their columns.
    RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    RichEdit1->setLineWrapColumnOrWidth(660);
    RichEdit1->setStatusTip(QStringLiteral("Описание по сериям вентиляторов"));
    QPalette pal = RichEdit1->palette();
    pal.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
    pal.setColor(QPalette::Text, Qt::black);
    RichEdit1->setPalette(pal);

    Button_OK = new QPushButton(QStringLiteral("ОК"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_Print = new QPushButton(QStringLiteral("Печать"), this);
    Button_Print->setObjectName(QStringLiteral("Button_Print"));
    for (QPushButton *b : {Button_OK, Button_Print})
        b->setMinimumWidth(110);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    buttons->addWidget(Button_Print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);

    // OK closes the window without clearing the document, the print title or the picture.
    connect(Button_OK, &QPushButton::clicked, this, &QWidget::close);
    connect(Button_Print, &QPushButton::clicked, this, &DocumentWindow::print);
    m_printTitle = QStringLiteral("Описание серий противодымной вентиляции:");
}

DocumentWindow *DocumentWindow::instance()
{
    return SharedWindow<DocumentWindow>(QStringLiteral("TForm_Manual"));
}

bool DocumentWindow::loadDocument(const QString &fileName)
{
    return LoadDocumentWithFallback(RichEdit1->document(), fileName);
}

bool DocumentWindow::setPrintPicture(const QString &fileName)
{
    return LoadPictureWithFallback(m_printPicture, fileName);
}

bool DocumentWindow::showDocument(const DocumentRequest &request)
{
    // The window is shown even when the load then fails, with the previous document still in view.
    show();
    raise();
    if (request.caption)
        setWindowTitle(*request.caption);
    const bool loaded = loadDocument(request.document);
    if (loaded)
        RichEdit1->moveCursor(QTextCursor::Start);
    else
        Messages::show(request.failureMessage, MessageKind::Warning);
    // Title and picture are updated whether or not the document loaded, so a later print pairs
    // them with whatever text the view still holds.
    setPrintTitle(request.printTitle);
    setPrintPicture(request.printPicture);
    return loaded;
}

void DocumentWindow::print()
{
    DocumentReportForm *form = DocumentReportForm::instance();
    // setContent clones the document, so the print form holds the text as it is when "Печать" is
    // pressed.
    form->setContent(*RichEdit1->document(), m_printTitle, m_printPicture);
    form->preview(this);
}

void ShowDocument(const QString &menuItemName)
{
    const std::optional<DocumentRow> row = FindDocumentRow(menuItemName);
    // A name not in the table does nothing: no window and no message.
    if (!row)
        return;
    // The row's fields map one to one onto the request's, in the same order.
    DocumentWindow::instance()->showDocument(
        {row->caption, row->document, row->failureMessage, row->printTitle, row->printPicture});
}

} // namespace zarnik

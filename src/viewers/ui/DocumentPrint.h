#pragma once
// The print form of the document viewer: every page carries the company logo, a rule, the title
// and the page number after "Стр."; the first page opens with the document's picture, centred;
// the document follows, flowing over as many pages as it needs.
#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace zarnik {

// Paints the form on a printer or PDF writer (one call per print run). Returns the page count.
int PaintDocumentPages(QPagedPaintDevice *device, const QTextDocument &document, const QString &title,
                       const QImage &picture);

// Shows the print preview of the document (modal); printing and saving as PDF are the preview's.
void PrintDocument(QWidget *parent, const QTextDocument &document, const QString &title,
                   const QImage &picture);

} // namespace zarnik

#pragma once
// Rich-text documents of the data folder (the "О системах ПДВ" descriptions, series descriptions,
// the help text). They are RTF saved by the office's word processor in Windows-1251, or plain text.
//
// Qt reads HTML and Markdown but not RTF, and Debian ships no library that fills a QTextDocument
// from RTF, so this is a small reader of the part of RTF such documents use: paragraphs with their
// alignment, indents and spacing, bold/italic/underline/strike-out, fonts and sizes, colours,
// super- and subscript, line breaks, tabs, page breaks, special characters, \'xx bytes in the code
// page of the font or document and \uN unicode escapes, and simple tables. Pictures, headers and
// footers, footnotes, field instructions, style sheets and every other destination are skipped.
// Malformed input (unbalanced braces, truncated escapes, stray bytes) never fails: what cannot be
// understood is left out.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zarnik {

// True when the bytes start (after blanks) with the RTF signature "{\rtf".
bool LooksLikeRtf(const QByteArray &bytes);

// Replaces the content of `doc` with the RTF document in `rtf`.
void ReadRtf(const QByteArray &rtf, QTextDocument *doc);

// Loads a file into `doc`: RTF when the file carries the RTF signature, otherwise plain text
// (UTF-8 when valid, else Windows-1251). Returns false and leaves `doc` as it was when the file
// cannot be opened or read.
bool LoadRichTextFile(const QString &path, QTextDocument *doc);

} // namespace zarnik

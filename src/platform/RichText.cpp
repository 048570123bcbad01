/*
 * Reads RTF into a QTextDocument in two steps. RtfReader scans the bytes once, keeping the
 * character and paragraph state of each brace group on a stack, and collects paragraphs and table
 * rows as Items. writeDocument then lays those items out with a text cursor, merging consecutive
 * rows into one table. Text bytes are buffered and decoded at each control word or brace, in the
 * code page of the current font or else the document's. LoadRichTextFile chooses between this
 * reader and plain text by the file's first bytes, and refuses files over 64 MiB.
 */
#include "platform/RichText.h"

#include "platform/TextCodec.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace zarnik {

namespace {

// Word processors measure in twips (1/1440 inch); the document lays out in pixels at 96 dpi.
constexpr double kTwipsPerPixel = 15.0;
// Bounds that keep a broken or hostile file from costing unbounded memory or time.
constexpr int kMaxGroupDepth = 512;
// Letters beyond 32 are read past and dropped, so a long run of letters cannot grow the word
// buffer.
constexpr int kMaxControlWordLength = 32;
// Only the first 10 digits add to the value, which is then clamped to the int range. For example,
// \fs99999999999 keeps 9999999999, which clamps to 2147483647.
constexpr int kMaxParameterDigits = 10;
// LoadRichTextFile refuses larger files before reading their bytes.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

struct CharProps
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1; // index of the font table; -1 = the document's default font
    // Size in half points, as \fs gives it: 24 is 12 pt.
    int halfPoints = 24;
    int foreground = 0; // index of the colour table; 0 = automatic
    int background = 0;
    int vertical = 0; // 1 superscript, -1 subscript
};

struct ParaProps
{
    Qt::Alignment align = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    // Set by \slmult: lineSpacing is then a multiple of single spacing, where 240 is single,
    // instead of an exact height.
    bool lineMultiple = false;
    // Set by \intbl and cleared by \pard; while it is set, endParagraph adds the paragraph to the
    // current row's last cell instead of the item list.
    bool inTable = false;
};

// Where the text of the current group goes: into the document, into font names, into colour
// components, or nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

struct GroupState
{
    CharProps chars;
    ParaProps para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN: characters that stand in for a \uN character
};

struct FontEntry
{
    QString family;
    int codePage = 0; // 0 = the document's code page
};

struct Run
{
    QString text;
    QTextCharFormat format;
};

struct Paragraph
{
    QList<Run> runs;
    QTextBlockFormat format;
    QTextCharFormat endFormat; // gives an empty paragraph its height
};

struct Cell
{
    QList<Paragraph> paragraphs;
};

struct TableRow
{
    QList<Cell> cells;
    QList<int> boundaries; // right edges of the cells, twips
    QList<QColor> shades;  // cell backgrounds; invalid = none
};

// The document as read: paragraphs and table rows in order. Writing it into the QTextDocument
// is a separate step, so the parser never has to move a text cursor in and out of tables.
struct Item
{
    // Exactly one of the two is set in each item: endParagraph sets the paragraph and endRow sets
    // the row.
    std::optional<Paragraph> paragraph;
    std::optional<TableRow> row;
};

// Maps an RTF \fcharset number to a Windows code page; for example, 204 gives 1251. The 0 returned
// for unmapped charsets makes currentCodePage use the document's page.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0; // default, symbol, OEM and unknown charsets: the document's code page
    }
}

// Code page 1251 goes through fromCp1251. Other known pages are named for QStringDecoder. Any page
// without a name, or whose decoder is not available, falls back to Latin-1, which maps each byte
// to one character.
QString decodeBytes(const QByteArray &bytes, int codePage)
{
    if (codePage == 1251)
        return fromCp1251(bytes);
    QByteArray name;
    if (codePage == 10000)
        name = "macintosh";
    else if (codePage >= 1250 && codePage <= 1258)
        name = "windows-" + QByteArray::number(codePage);
    else if (codePage == 874)
        name = "windows-874";
    else if (codePage == 932)
        name = "Shift_JIS";
    else if (codePage == 936)
        name = "GBK";
    else if (codePage == 949)
        name = "EUC-KR";
    else if (codePage == 950)
        name = "Big5";
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromLatin1(bytes);
}

class RtfReader
{
public:
    // Only a reference to the input is kept, so the byte array must outlive the reader.
    explicit RtfReader(const QByteArray &input) : m_in(input) {}

    QList<Item> read();
    const QList<FontEntry> &fonts() const { return m_fonts; }

private:
    void handleControlWord(const QByteArray &word, bool hasParam, int param);
    void handleControlSymbol(char symbol);
    void handleText(char byte);
    void pushGroup();
    void popGroup();

    void appendText(const QString &text);
    void flushBytes();
    void endParagraph();
    void endCell();
    // Closes the table row; with takeParagraph the text since the last \cell joins its last cell.
    void endRow(bool takeParagraph = true);
    void finish();
    bool consumeSkippedCharacter();

    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    int currentCodePage() const;

    const QByteArray &m_in;
    qsizetype m_pos = 0;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_ignoredDepth = 0; // groups opened past kMaxGroupDepth

    // Stays 1252 until \ansicpg or \mac sets another page.
    int m_documentCodePage = 1252;
    // Font number from \deff, used by any group that has set no \f.
    int m_defaultFont = 0;
    QList<FontEntry> m_fonts;
    QHash<int, int> m_fontIndex; // \fN number -> entry of m_fonts
    // The \fN number of the font-table entry whose name is being read; -1 between entries.
    int m_fontBeingDefined = -1;
    QByteArray m_fontNameBytes;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    // Whether \red, \green or \blue appeared since the last ';'; an entry without them becomes an
    // invalid QColor, meaning automatic.
    bool m_colorHasComponent = false;

    int m_pendingSkip = 0; // substitute characters still to drop after a \uN
    QByteArray m_bytes;    // \'xx bytes and raw text waiting for decoding in one code page
    Paragraph m_paragraph;
    bool m_paragraphHasContent = false;
    TableRow m_row;
    QList<int> m_rowBoundaries;
    QList<int> m_rowShades; // colour-table index of each defined cell's background
    // The \clcbpat of the cell being defined; the next \cellx moves it into m_rowShades.
    int m_cellShade = 0;
    // Set by \page; the next paragraph to end gets a page break before it.
    bool m_nextPageBreak = false;
    QList<Item> m_items;
};

QList<Item> RtfReader::read()
{
    // Each byte is sorted in turn. Braces open and close groups, a backslash starts a control word
    // or symbol, CR, LF and NUL are ignored, and everything else is text. Pending bytes are
    // flushed before a group opens or closes, so they decode with the state of the group they were
    // written in.
    while (m_pos < m_in.size()) {
        const char c = m_in.at(m_pos++);
        switch (c) {
        case '{':
            flushBytes();
            pushGroup();
            break;
        case '}':
            flushBytes();
            popGroup();
            break;
        case '\\': {
            // A backslash as the very last byte is dropped.
            if (m_pos >= m_in.size())
                break;
            const char next = m_in.at(m_pos);
            // A letter after the backslash makes a control word; any other character makes a
            // one-character control symbol.
            if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
                QByteArray word;
                while (m_pos < m_in.size() && word.size() < kMaxControlWordLength) {
                    const char w = m_in.at(m_pos);
                    if (!((w >= 'a' && w <= 'z') || (w >= 'A' && w <= 'Z')))
                        break;
                    word += w;
                    ++m_pos;
                }
                // A word longer than any real one: drop the rest of its letters.
                while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in.at(m_pos))))
                    ++m_pos;
                // An optional minus sign and digits form the parameter; for example, \li-360 gives
                // the word li with the parameter -360.
                bool negative = false;
                if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
                    negative = true;
                    ++m_pos;
                }
                bool hasParam = false;
                qint64 value = 0;
                int digits = 0;
                while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in.at(m_pos)))) {
                    if (digits < kMaxParameterDigits)
                        value = value * 10 + (m_in.at(m_pos) - '0');
                    ++digits;
                    hasParam = true;
                    ++m_pos;
                }
                if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
                    ++m_pos; // the blank that ends a control word belongs to it
                value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
                // Words are lowercased before matching, so \PAR acts as \par.
                handleControlWord(word.toLower(), hasParam, int(value));
            } else {
                ++m_pos;
                handleControlSymbol(next);
            }
            break;
        }
        case '\r':
        case '\n':
        case '\0':
            break;
        default:
            handleText(c);
            break;
        }
    }
    finish();
    return m_items;
}

void RtfReader::pushGroup()
{
    // Past the depth limit a brace is only counted and the state is not saved, so changes made
    // inside such a group remain after it closes.
    if (m_stack.size() >= size_t(kMaxGroupDepth)) {
        ++m_ignoredDepth;
        return;
    }
    m_stack.push_back(m_state);
}

void RtfReader::popGroup()
{
    if (m_ignoredDepth > 0) {
        --m_ignoredDepth;
        return;
    }
    if (m_stack.empty())
        return; // an unbalanced closing brace
    // Only a font group nested directly in the font table, such as {\f0 Arial}, that closes with
    // name bytes pending gets its entry completed; the supplied ';' takes the same path a real one
    // would.
    if (m_state.destination == Destination::FontTable && m_fontBeingDefined >= 0 &&
        !m_fontNameBytes.trimmed().isEmpty() && m_stack.back().destination == Destination::FontTable) {
        // A font entry closed without its ";".
        handleText(';');
    }
    m_state = m_stack.back();
    m_stack.pop_back();
    m_pendingSkip = 0;
}

int RtfReader::currentCodePage() const
{
    // A group with no \f uses the \deff font; a font whose code page is 0 (no \fcharset mapping
    // and no \cpg) falls back to the document's page.
    int font = m_state.chars.font >= 0 ? m_state.chars.font : m_defaultFont;
    const auto it = m_fontIndex.constFind(font);
    if (it != m_fontIndex.constEnd() && m_fonts.at(*it).codePage != 0)
        return m_fonts.at(*it).codePage;
    return m_documentCodePage;
}

void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    // Bytes in a Skip or ColorTable destination are discarded.
    if (m_state.destination == Destination::Text)
        appendText(decodeBytes(bytes, currentCodePage()));
    else if (m_state.destination == Destination::FontTable)
        m_fontNameBytes += bytes;
}

bool RtfReader::consumeSkippedCharacter()
{
    if (m_pendingSkip <= 0)
        return false;
    --m_pendingSkip;
    return true;
}

void RtfReader::handleText(char byte)
{
    if (m_state.destination == Destination::Skip)
        return;
    if (m_state.destination == Destination::FontTable) {
        // A ';' ends a font entry: the collected name is decoded in the document's code page and
        // stored under its \fN number.
        if (byte == ';') {
            flushBytes();
            if (m_fontBeingDefined >= 0) {
                FontEntry entry;
                entry.family = decodeBytes(m_fontNameBytes, m_documentCodePage).trimmed();
                const auto it = m_fontIndex.constFind(m_fontBeingDefined);
                if (it != m_fontIndex.constEnd()) {
                    // The \f word already created an entry that may hold a code page from
                    // \fcharset or \cpg; the entry is replaced with the name while that page is
                    // kept.
                    entry.codePage = m_fonts[*it].codePage;
                    m_fonts[*it] = entry;
                } else {
                    m_fontIndex.insert(m_fontBeingDefined, int(m_fonts.size()));
                    m_fonts.append(entry);
                }
            }
            m_fontNameBytes.clear();
            m_fontBeingDefined = -1;
        } else {
            m_fontNameBytes += byte;
        }
        return;
    }
    if (m_state.destination == Destination::ColorTable) {
        if (byte == ';') {
            // Entries are indexed from 0 in table order; an entry with no component is stored as
            // an invalid colour, and charFormat treats index 0 as automatic.
            m_colors.append(m_colorHasComponent ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorHasComponent = false;
        }
        return;
    }
    if (consumeSkippedCharacter())
        return;
    // A literal tab flushes the buffer and is appended on its own, outside the bytes that are
    // decoded.
    if (byte == '\t') {
        flushBytes();
        appendText(QStringLiteral("\t"));
        return;
    }
    // Other bytes wait in m_bytes, so a multibyte character split across raw bytes and \'xx
    // escapes decodes as one sequence.
    m_bytes += byte;
}

void RtfReader::handleControlSymbol(char symbol)
{
    switch (symbol) {
    case '\'': {
        // \'xx: one byte in the current code page; a truncated or malformed escape is dropped.
        auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        // Input that ends right after \' drops the escape.
        if (m_pos >= m_in.size())
            return;
        const int hi = hex(m_in.at(m_pos));
        if (hi < 0)
            return; // not an escape at all: the following text stays
        // A single hex digit at the very end consumes the rest of the input.
        if (m_pos + 1 >= m_in.size()) {
            m_pos = m_in.size();
            return;
        }
        const int lo = hex(m_in.at(m_pos + 1));
        if (lo < 0) {
            ++m_pos; // drop the lone digit, keep what follows
            return;
        }
        m_pos += 2;
        if (m_state.destination == Destination::Skip || m_state.destination == Destination::ColorTable)
            return;
        if (m_state.destination == Destination::FontTable) {
            m_fontNameBytes += char(hi * 16 + lo);
            return;
        }
        if (consumeSkippedCharacter())
            return;
        m_bytes += char(hi * 16 + lo);
        return;
    }
    case '*':
        // An optional destination this reader does not know: skip the whole group.
        flushBytes();
        // Skip is set on the current group's state, so the state restored at its closing brace
        // ends the skipping.
        m_state.destination = Destination::Skip;
        return;
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes go through handleText as ordinary bytes.
        handleText(symbol);
        return;
    case '~':
        flushBytes();
        if (m_state.destination == Destination::Text && !consumeSkippedCharacter())
            appendText(QString(QChar(0x00A0)));
        return;
    case '_':
        flushBytes();
        if (m_state.destination == Destination::Text && !consumeSkippedCharacter())
            appendText(QString(QChar(0x2011)));
        return;
    case '\r':
    case '\n':
        // A backslash before a line break acts as \par, and a backslash before a tab acts as \tab.
        handleControlWord("par", false, 0);
        return;
    case '\t':
        handleControlWord("tab", false, 0);
        return;
    default:
        return; // \- optional hyphen, \: index subentry, \| formula: nothing to show
    }
}

void RtfReader::handleControlWord(const QByteArray &word, bool hasParam, int param)
{
    flushBytes();
    // A word without a parameter counts as 1, so \b turns bold on and \b0 turns it off.
    const int value = hasParam ? param : 1;
    GroupState &s = m_state;
    auto special = [this](QChar c) {
        if (m_state.destination == Destination::Text && !consumeSkippedCharacter())
            appendText(QString(c));
    };

    // Destinations.
    if (word == "fonttbl") {
        s.destination = Destination::FontTable;
        return;
    }
    if (word == "colortbl") {
        s.destination = Destination::ColorTable;
        // A new colour table replaces any earlier one.
        m_colors.clear();
        return;
    }
    static const QList<QByteArray> skipped = {"stylesheet",
                                              "info",
                                              "pict",
                                              "header",
                                              "headerl",
                                              "headerr",
                                              "headerf",
                                              "footer",
                                              "footerl",
                                              "footerr",
                                              "footerf",
                                              "footnote",
                                              "object",
                                              "fldinst",
                                              "pn",
                                              "bkmkstart",
                                              "bkmkend",
                                              "themedata",
                                              "xmlnstbl",
                                              "listtable",
                                              "listoverridetable",
                                              "rsidtbl",
                                              "generator",
                                              "nonshppict",
                                              "shp",
                                              "datastore",
                                              "latentstyles",
                                              "colorschememapping",
                                              "filetbl",
                                              "revtbl",
                                              "annotation",
                                              "atnid",
                                              "atnauthor",
                                              "txe",
                                              "xe",
                                              "tc",
                                              "template",
                                              "userprops",
                                              "docvar",
                                              "pgdsctbl",
                                              "mmathpr"};
    // Groups with these destinations are skipped whole, whether or not \* introduced them.
    if (skipped.contains(word)) {
        s.destination = Destination::Skip;
        return;
    }
    // \binN skips N raw bytes, stopping at the end of the input; without a parameter nothing is
    // skipped.
    if (word == "bin") {
        // Binary data of a picture or object: its bytes are not text.
        const qint64 n = hasParam ? qMax(0, param) : 0;
        m_pos = qMin<qint64>(m_in.size(), m_pos + n);
        return;
    }

    // Inside the font table only \f, \fcharset and \cpg are used; every other word is ignored
    // there.
    if (s.destination == Destination::FontTable) {
        if (word == "f") {
            m_fontBeingDefined = param;
            m_fontNameBytes.clear();
            // A font number seen again keeps its existing entry and index.
            if (!m_fontIndex.contains(param)) {
                m_fontIndex.insert(param, int(m_fonts.size()));
                m_fonts.append(FontEntry());
            }
        } else if (word == "fcharset" && m_fontBeingDefined >= 0) {
            // m_fontBeingDefined >= 0 means the number is already in m_fontIndex, because the \f
            // word inserted it.
            m_fonts[m_fontIndex.value(m_fontBeingDefined)].codePage = codePageOfCharset(param);
        } else if (word == "cpg" && m_fontBeingDefined >= 0 && param > 0) {
            m_fonts[m_fontIndex.value(m_fontBeingDefined)].codePage = param;
        }
        return;
    }
    if (s.destination == Destination::ColorTable) {
        // Components are clamped to 0..255; the colour itself is stored at the next ';'.
        if (word == "red")
            m_red = std::clamp(param, 0, 255), m_colorHasComponent = true;
        else if (word == "green")
            m_green = std::clamp(param, 0, 255), m_colorHasComponent = true;
        else if (word == "blue")
            m_blue = std::clamp(param, 0, 255), m_colorHasComponent = true;
        return;
    }
    // Document-wide settings are honoured wherever they appear.
    if (word == "ansicpg") {
        if (param > 0)
            m_documentCodePage = param;
        return;
    }
    if (word == "ansi") {
        return;
    }
    if (word == "mac") {
        m_documentCodePage = 10000;
        return;
    }
    if (word == "deff") {
        m_defaultFont = param;
        return;
    }
    if (word == "uc") {
        s.unicodeSkip = std::clamp(param, 0, 8);
        return;
    }
    // From here on, words have no effect inside skipped groups.
    if (s.destination == Destination::Skip)
        return;

    // Unicode character, followed by its substitute in the code page.
    if (word == "u") {
        if (!hasParam)
            return;
        // A negative parameter stands for a code unit above 32767; for example, -4064 gives 61472.
        // A code of 0 adds no character, but its substitutes are still skipped.
        int code = param;
        if (code < 0)
            code += 65536;
        if (code > 0 && code < 65536)
            appendText(QString(QChar(char16_t(code))));
        m_pendingSkip = s.unicodeSkip;
        return;
    }
    // Character formatting.
    if (word == "plain") {
        // \plain resets the character properties but leaves the font and colour tables alone.
        s.chars = CharProps();
    } else if (word == "b") {
        s.chars.bold = value != 0;
    } else if (word == "i") {
        s.chars.italic = value != 0;
    } else if (word == "ulnone") {
        s.chars.underline = false;
    } else if (word.startsWith("ul") && word != "ulc") {
        s.chars.underline = value != 0;
    } else if (word == "strike" || word == "striked") {
        s.chars.strike = value != 0;
    } else if (word == "fs") {
        // Sizes are clamped to 2..800 half points; \fs without a positive parameter is ignored.
        if (hasParam && param > 0)
            s.chars.halfPoints = std::clamp(param, 2, 800);
    } else if (word == "f") {
        s.chars.font = param;
    } else if (word == "cf") {
        s.chars.foreground = param;
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
        s.chars.background = param;
    } else if (word == "super") {
        s.chars.vertical = 1;
    } else if (word == "sub") {
        s.chars.vertical = -1;
    } else if (word == "nosupersub") {
        s.chars.vertical = 0;
    }
    // Paragraph formatting.
    else if (word == "pard") {
        // \pard also clears inTable, so the following paragraphs are no longer part of a table.
        s.para = ParaProps();
    } else if (word == "ql") {
        s.para.align = Qt::AlignLeft;
    } else if (word == "qr") {
        s.para.align = Qt::AlignRight;
    } else if (word == "qc") {
        s.para.align = Qt::AlignHCenter;
    } else if (word == "qj") {
        s.para.align = Qt::AlignJustify;
    } else if (word == "li") {
        s.para.leftIndent = param;
    } else if (word == "ri") {
        s.para.rightIndent = param;
    } else if (word == "fi") {
        s.para.firstIndent = param;
    } else if (word == "sb") {
        s.para.spaceBefore = param;
    } else if (word == "sa") {
        s.para.spaceAfter = param;
    } else if (word == "sl") {
        s.para.lineSpacing = param;
    } else if (word == "slmult") {
        s.para.lineMultiple = value != 0;
    } else if (word == "intbl") {
        s.para.inTable = true;
    }
    // Breaks and special characters.
    else if (word == "par") {
        endParagraph();
    } else if (word == "sect") {
        endParagraph();
    } else if (word == "page") {
        endParagraph();
        m_nextPageBreak = true;
    } else if (word == "line") {
        // \line breaks the line inside the same paragraph, using U+2028, which QTextDocument shows
        // as a line break.
        appendText(QString(QChar::LineSeparator));
    } else if (word == "tab") {
        appendText(QStringLiteral("\t"));
    } else if (word == "cell" || word == "nestcell") {
        endCell();
    } else if (word == "row" || word == "nestrow") {
        endRow();
    } else if (word == "trowd") {
        // \trowd starts a row definition; its boundaries and shades are collected afresh from the
        // \cellx words that follow.
        m_rowBoundaries.clear();
        m_rowShades.clear();
        m_cellShade = 0;
    } else if (word == "clcbpat") {
        m_cellShade = param;
    } else if (word == "cellx") {
        // Each \cellx closes one cell definition and takes the shade set since the previous one.
        m_rowBoundaries.append(param);
        m_rowShades.append(m_cellShade);
        m_cellShade = 0;
    } else if (word == "emdash") {
        special(QChar(0x2014));
    } else if (word == "endash") {
        special(QChar(0x2013));
    } else if (word == "bullet") {
        special(QChar(0x2022));
    } else if (word == "lquote") {
        special(QChar(0x2018));
    } else if (word == "rquote") {
        special(QChar(0x2019));
    } else if (word == "ldblquote") {
        special(QChar(0x201C));
    } else if (word == "rdblquote") {
        special(QChar(0x201D));
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
        // Em, en and quarter-em spaces all become one plain space.
        special(QChar(' '));
    }
    // Everything else (page setup, revision marks, list levels ...) changes nothing on screen.
}

QTextCharFormat RtfReader::charFormat() const
{
    const CharProps &c = m_state.chars;
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    f.setFontPointSize(c.halfPoints / 2.0);
    // The family is set only when the font entry has a name; otherwise the document's default font
    // applies.
    const int font = c.font >= 0 ? c.font : m_defaultFont;
    const auto it = m_fontIndex.constFind(font);
    if (it != m_fontIndex.constEnd() && !m_fonts.at(*it).family.isEmpty())
        f.setFontFamilies({m_fonts.at(*it).family});
    // Colour indexes are checked against the table, so an index past its end, or an invalid entry,
    // leaves the colour unset.
    if (c.foreground > 0 && c.foreground < m_colors.size() && m_colors.at(c.foreground).isValid())
        f.setForeground(m_colors.at(c.foreground));
    if (c.background > 0 && c.background < m_colors.size() && m_colors.at(c.background).isValid())
        f.setBackground(m_colors.at(c.background));
    if (c.vertical > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.vertical < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

QTextBlockFormat RtfReader::blockFormat() const
{
    const ParaProps &p = m_state.para;
    QTextBlockFormat f;
    f.setAlignment(p.align);
    // Twips are turned into pixels by dividing by 15; for example, \li720 gives a 48-pixel left
    // margin.
    f.setLeftMargin(p.leftIndent / kTwipsPerPixel);
    f.setRightMargin(p.rightIndent / kTwipsPerPixel);
    f.setTextIndent(p.firstIndent / kTwipsPerPixel);
    f.setTopMargin(p.spaceBefore / kTwipsPerPixel);
    f.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
    // For example, \fi-360\li720 gives the single tab stop at 24 pixels.
    if (p.firstIndent < 0 && p.leftIndent > 0) {
        // A hanging indent (bulleted and numbered items): the tab after the marker goes to the
        // paragraph's left indent, as word processors place it.
        f.setTabPositions({QTextOption::Tab(-p.firstIndent / kTwipsPerPixel, QTextOption::LeftTab)});
    }
    // The line height is proportional, with 240 as single spacing, so \sl360\slmult1 gives 150 %;
    // the result is clamped to 50..500 %.
    if (p.lineMultiple && p.lineSpacing > 0)
        f.setLineHeight(std::clamp(p.lineSpacing * 100.0 / 240.0, 50.0, 500.0),
                        QTextBlockFormat::ProportionalHeight);
    return f;
}

void RtfReader::appendText(const QString &text)
{
    if (text.isEmpty() || m_state.destination != Destination::Text)
        return;
    const QTextCharFormat format = charFormat();
    // Consecutive text with an equal format joins the last run, so a paragraph holds as few runs
    // as its formatting allows.
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().format == format)
        m_paragraph.runs.last().text += text;
    else
        m_paragraph.runs.append({text, format});
    m_paragraphHasContent = true;
}

void RtfReader::endParagraph()
{
    if (m_state.destination != Destination::Text)
        return;
    // The paragraph and character formats in force when the paragraph ends apply to the whole
    // paragraph.
    m_paragraph.format = blockFormat();
    m_paragraph.endFormat = charFormat();
    if (m_nextPageBreak) {
        m_paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_nextPageBreak = false;
    }
    if (m_state.para.inTable) {
        // A paragraph inside a table cell: the cell goes on until \cell.
        if (m_row.cells.isEmpty())
            m_row.cells.append(Cell());
        m_row.cells.last().paragraphs.append(m_paragraph);
    } else {
        if (!m_row.cells.isEmpty())
            endRow(false); // a row that was never closed
        Item item;
        item.paragraph = m_paragraph;
        m_items.append(item);
    }
    m_paragraph = Paragraph();
    m_paragraphHasContent = false;
}

void RtfReader::endCell()
{
    if (m_state.destination != Destination::Text)
        return;
    // The cell's paragraph is stored even when it is empty, so an empty cell keeps one paragraph
    // and survives the trimming in endRow.
    Paragraph p = m_paragraph;
    p.format = blockFormat();
    p.endFormat = charFormat();
    if (m_row.cells.isEmpty())
        m_row.cells.append(Cell());
    m_row.cells.last().paragraphs.append(p);
    m_row.cells.append(Cell()); // the next cell starts
    m_paragraph = Paragraph();
    m_paragraphHasContent = false;
}

void RtfReader::endRow(bool takeParagraph)
{
    // Text after the last \cell and before \row joins the last cell; when there is no such text,
    // nothing is added.
    if (takeParagraph && m_paragraphHasContent) {
        if (m_row.cells.isEmpty())
            m_row.cells.append(Cell());
        m_row.cells.last().paragraphs.append(m_paragraph);
        m_paragraph = Paragraph();
        m_paragraphHasContent = false;
    }
    // endCell() opened a cell for what follows; a row ends after its last \cell.
    while (!m_row.cells.isEmpty() && m_row.cells.last().paragraphs.isEmpty())
        m_row.cells.removeLast();
    if (!m_row.cells.isEmpty()) {
        // Boundaries come from the latest \trowd definition; shade indexes become colours from the
        // current colour table, and an unknown or zero index becomes an invalid colour.
        m_row.boundaries = m_rowBoundaries;
        for (int index : m_rowShades)
            m_row.shades.append(index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor());
        Item item;
        item.row = m_row;
        m_items.append(item);
    }
    // The row is reset even when all its cells were trimmed away, so the next row starts empty.
    m_row = TableRow();
}

void RtfReader::finish()
{
    flushBytes();
    // Whatever the file left open (no final \par, a row without \row) is still shown.
    m_state.destination = Destination::Text;
    // With the destination forced to text and pending substitutes cancelled, content left in an
    // unclosed skipped group or table row is still stored below.
    m_pendingSkip = 0;
    if (!m_row.cells.isEmpty()) {
        // Text still pending becomes a cell of the open row before that row is closed.
        if (m_paragraphHasContent)
            endCell();
        endRow();
    }
    if (m_paragraphHasContent) {
        // Cleared so the leftover paragraph becomes a top-level item instead of going into a cell.
        m_state.para.inTable = false;
        endParagraph();
    }
}

// Writes the items into the document: consecutive table rows become one table.
void writeDocument(const QList<Item> &items, QTextDocument *doc)
{
    doc->clear();
    QTextCursor cursor(doc);
    bool reuseBlock = true; // the document's first block (or the block after a table) is empty
    QTextTable *table = nullptr;

    auto writeParagraphs = [](QTextCursor &c, const QList<Paragraph> &paragraphs) {
        bool first = true;
        for (const Paragraph &p : paragraphs) {
            if (first) {
                c.setBlockFormat(p.format);
                c.setBlockCharFormat(p.endFormat);
                first = false;
            } else {
                c.insertBlock(p.format, p.endFormat);
            }
            for (const Run &r : p.runs)
                c.insertText(r.text, r.format);
        }
    };

    for (const Item &item : items) {
        if (item.paragraph) {
            // The first paragraph after a table moves the cursor to the block after the table and
            // reuses that block, instead of inserting another.
            if (table) {
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
                table = nullptr;
                reuseBlock = true;
            }
            const Paragraph &p = *item.paragraph;
            if (reuseBlock) {
                cursor.setBlockFormat(p.format);
                cursor.setBlockCharFormat(p.endFormat);
                reuseBlock = false;
            } else {
                cursor.insertBlock(p.format, p.endFormat);
            }
            for (const Run &r : p.runs)
                cursor.insertText(r.text, r.format);
            continue;
        }
        const TableRow &row = *item.row;
        // The column count comes from the row's cells; when a later row has more cells, the table
        // gains columns.
        const int columns = int(row.cells.size());
        if (!table) {
            QTextTableFormat format;
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(96, 96, 96));
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            // Fixed widths are set only when every cell has a \cellx. Each width is the gap
            // between boundaries in pixels, at least 8; for example, \cellx2880\cellx5760 gives
            // two 192-pixel columns.
            if (row.boundaries.size() == columns) {
                QList<QTextLength> widths;
                int left = 0;
                for (int b : row.boundaries) {
                    widths << QTextLength(QTextLength::FixedLength, qMax(8.0, (b - left) / kTwipsPerPixel));
                    left = b;
                }
                format.setColumnWidthConstraints(widths);
            }
            // A table after a paragraph needs a fresh block; at the start of the document the
            // empty first block takes the table.
            if (!reuseBlock)
                cursor.insertBlock();
            table = cursor.insertTable(1, columns, format);
            reuseBlock = false;
        } else {
            table->appendRows(1);
            // A row with fewer cells than the table leaves the rest of its table row empty.
            if (columns > table->columns())
                table->appendColumns(columns - table->columns());
        }
        const int r = table->rows() - 1;
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cellCursor = cell.firstCursorPosition();
            writeParagraphs(cellCursor, row.cells.at(c).paragraphs);
            // The cell's format lives in its first block's character format: set it afterwards.
            if (c < row.shades.size() && row.shades.at(c).isValid()) {
                QTextCharFormat shaded = cell.format();
                shaded.setBackground(row.shades.at(c));
                cell.setFormat(shaded);
            }
        }
    }
}

} // namespace

// Spaces, tabs and line breaks may come before the case-sensitive "{\rtf".
bool LooksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes.at(i) == ' ' || bytes.at(i) == '\r' || bytes.at(i) == '\n' || bytes.at(i) == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

// The document is cleared and rebuilt entirely from the items read.
void ReadRtf(const QByteArray &rtf, QTextDocument *doc)
{
    RtfReader reader(rtf);
    const QList<Item> items = reader.read();
    writeDocument(items, doc);
}

bool LoadRichTextFile(const QString &path, QTextDocument *doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Files over the size bound are refused, leaving the document untouched.
    if (file.size() > kMaxFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    // A read error makes the load fail without showing part of the file.
    if (file.error() != QFileDevice::NoError)
        return false;
    if (LooksLikeRtf(bytes)) {
        ReadRtf(bytes, doc);
    } else {
        bool ok = false;
        // Text that is not RTF is read again through readTextFile, which reports success in ok; on
        // failure the document stays as it was.
        const QString text = readTextFile(path, &ok);
        if (!ok)
            return false;
        doc->setPlainText(text);
    }
    return true;
}

} // namespace zarnik

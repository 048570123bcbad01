#pragma once
// Project files of the calculators are one fixed-size binary record each, with no header, magic
// or version. Every format is described by a table of slots; this codec reads and writes any
// record from its table, so a format is only its table.
//
// Slot kinds as they lie in the file:
// - short string: one length byte n, then the text in Windows-1251, in a slot of capacity + 1
//   bytes; a longer text is cut to the capacity, bytes after the text are zero;
// - saved number: a short string holding a number text with its separators replaced by the save
//   marker "!_!"; reading puts the reading machine's separator back;
// - boolean: one byte, 1 or 0;
// - int32: four bytes, little-endian, signed;
// - padding: zero bytes, never read.
#include "common/Calculation.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

namespace zarnik {

enum class SlotKind { ShortString, SavedNumber, Boolean, Int32, Padding };

struct RecordSlot
{
    int offset = 0;
    SlotKind kind = SlotKind::Padding;
    // Strings: characters without the length byte (1..255). Padding: its size in bytes.
    // Booleans and integers have a fixed size and ignore it.
    int capacity = 0;
    // The key of the value in RecordValues; empty for padding.
    QString field;

    // Bytes the slot occupies in the record.
    int size() const;

    // Readable slot tables: RecordSlot::text(0, 100, "Input_ProjectName"), ...
    static RecordSlot text(int offset, int capacity, const QString &field);
    static RecordSlot number(int offset, int capacity, const QString &field);
    static RecordSlot flag(int offset, const QString &field);
    static RecordSlot integer(int offset, const QString &field);
    static RecordSlot padding(int offset, int size);
};

struct RecordLayout
{
    int size = 0;
    std::vector<RecordSlot> entries;

    // A table written slot by slot, in the order of the record: l.text(0, 100, "Input_ProjectName");
    // the field keys are the controls' names, plain ASCII.
    RecordLayout &text(int offset, int capacity, const char *field);
    RecordLayout &number(int offset, int capacity, const char *field);
    RecordLayout &flag(int offset, const char *field);
    RecordLayout &integer(int offset, const char *field);
    RecordLayout &padding(int offset, int size);
};

// Field key -> value: QString for strings and saved numbers (the text as the field holds it),
// bool for booleans, int for integers. A missing key is written as an empty text, false or 0.
using RecordValues = QVariantMap;

// Empty when the layout is sound: every slot lies inside the record, no two slots overlap, the
// slots cover every byte (each gap in a file table is a pad that must be listed), string
// capacities fit a length byte, and every value slot has its own non-empty key.
QString RecordLayoutProblem(const RecordLayout &layout);

// The record's bytes: exactly layout.size of them, zero where no value lies. Empty when the
// layout is not sound.
QByteArray EncodeRecord(const RecordLayout &layout, const RecordValues &values);

enum class RecordReadError {
    None,
    Missing,    // no file at the path
    Unreadable, // the file could not be opened or read (systemError says why)
    WrongSize,  // bytes not one record long, or a file shorter than one (actualSize: how long)
    BadLayout,  // the layout itself is not sound (a programming error)
};

struct RecordReadResult
{
    RecordReadError error = RecordReadError::None;
    RecordValues values;
    qint64 actualSize = -1;
    QString systemError;

    bool ok() const { return error == RecordReadError::None; }
};

// Reads a record from its bytes. Anything but exactly layout.size bytes is refused before a byte
// is interpreted; string length bytes beyond a slot are clamped to its capacity. Any bytes of
// the right size give values, never a crash.
RecordReadResult DecodeRecord(const RecordLayout &layout, const QByteArray &bytes);

// Writes the record through a temporary file that replaces the old one only when complete, so a
// failed save never destroys the previous project. On failure returns false and sets `error`
// to the system's description.
bool WriteRecordFile(const QString &path, const RecordLayout &layout, const RecordValues &values,
                     QString *error = nullptr);

// Reads the first record of a file. The size is checked before reading: a file shorter than one
// record is refused; bytes past the first record are not read.
RecordReadResult ReadRecordFile(const QString &path, const RecordLayout &layout);

// What a window shows, in this order, when a project file cannot be read.
QStringList RecordReadFailureMessages();
// What the open procedure shows when the chosen file does not exist; `extension` without the
// dot ("smkprj").
QString MissingProjectFileMessage(const QString &extension);

// A calculator's project read back: Done with its inputs, or Failure with what the window shows.
template<class Input> struct ProjectLoad
{
    CalcStatus status = CalcStatus::Failure;
    Input input;
    QStringList messages;
};

// Reads a project file of `layout` and turns its values into inputs with `fromValues`, which gives
// the inputs, or a std::optional of them that is empty for a record of another program or a damaged
// one. `extension` (without the dot) names the file kind in the message for a missing file.
template<class Input, class FromValues>
ProjectLoad<Input> LoadProjectRecord(const QString &path, const RecordLayout &layout,
                                     const QString &extension, FromValues fromValues)
{
    ProjectLoad<Input> load;
    const RecordReadResult read = ReadRecordFile(path, layout);
    if (read.error == RecordReadError::Missing) {
        load.messages = {MissingProjectFileMessage(extension)};
        return load;
    }
    std::optional<Input> input;
    if (read.ok())
        input = fromValues(read.values);
    if (!input) {
        load.messages = RecordReadFailureMessages();
        return load;
    }
    load.status = CalcStatus::Done;
    load.input = std::move(*input);
    return load;
}

} // namespace zarnik

/*
 * Checks, encodes and decodes fixed-size records from a slot table, and moves them to and from
 * disk. RecordLayoutProblem is checked first by each entry point: EncodeRecord then returns
 * nothing, reading reports BadLayout, and writing fails with the problem text. Encoding fills an
 * all-zero buffer slot by slot. Decoding walks the same table into a map keyed by field.
 * ReadRecordFile settles existence and size before DecodeRecord sees any bytes.
 */
#include "common/RecordCodec.h"

#include "common/NumberEntry.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/UserFile.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace zarnik {

namespace {

bool isString(SlotKind kind)
{
    return kind == SlotKind::ShortString || kind == SlotKind::SavedNumber;
}

QString slotName(const RecordSlot &slot)
{
    return slot.kind == SlotKind::Padding
               ? QStringLiteral("padding at %1").arg(slot.offset)
               : QStringLiteral("slot \"%1\" at %2").arg(slot.field).arg(slot.offset);
}

// Tests run in order and the first problem found is returned. The offset sum is taken in qint64 so
// that a huge offset cannot overflow int and slip inside the record.
QString slotProblem(const RecordSlot &slot, int recordSize)
{
    // 255 is the largest count a single length byte can hold.
    if (isString(slot.kind) && (slot.capacity < 1 || slot.capacity > 255))
        return slotName(slot) + QStringLiteral(": a string capacity must be 1..255 (one length byte)");
    if (slot.kind == SlotKind::Padding && slot.capacity < 1)
        return slotName(slot) + QStringLiteral(": padding must be at least one byte");
    if (slot.kind != SlotKind::Padding && slot.field.isEmpty())
        return slotName(slot) + QStringLiteral(": a value slot needs a field key");
    if (slot.offset < 0 || qint64(slot.offset) + slot.size() > recordSize)
        return slotName(slot) + QStringLiteral(" lies outside the record of %1 bytes").arg(recordSize);
    return {};
}

} // namespace

int RecordSlot::size() const
{
    switch (kind) {
    case SlotKind::ShortString:
    case SlotKind::SavedNumber:
        // One extra byte for the length in front of the text.
        return capacity + 1;
    case SlotKind::Boolean:
        return 1;
    case SlotKind::Int32:
        return 4;
    case SlotKind::Padding:
        return capacity;
    }
    return 0;
}

RecordSlot RecordSlot::text(int offset, int capacity, const QString &field)
{
    return {offset, SlotKind::ShortString, capacity, field};
}

RecordSlot RecordSlot::number(int offset, int capacity, const QString &field)
{
    return {offset, SlotKind::SavedNumber, capacity, field};
}

RecordSlot RecordSlot::flag(int offset, const QString &field)
{
    // Booleans and integers have a fixed size, so their capacity stays 0.
    return {offset, SlotKind::Boolean, 0, field};
}

RecordSlot RecordSlot::integer(int offset, const QString &field)
{
    return {offset, SlotKind::Int32, 0, field};
}

RecordSlot RecordSlot::padding(int offset, int size)
{
    return {offset, SlotKind::Padding, size, QString()};
}

RecordLayout &RecordLayout::text(int offset, int capacity, const char *field)
{
    // Slots are stored in call order. Validation sorts its own copy, so the order here does not
    // affect the checks.
    entries.push_back(RecordSlot::text(offset, capacity, QLatin1String(field)));
    return *this;
}

RecordLayout &RecordLayout::number(int offset, int capacity, const char *field)
{
    entries.push_back(RecordSlot::number(offset, capacity, QLatin1String(field)));
    return *this;
}

RecordLayout &RecordLayout::flag(int offset, const char *field)
{
    entries.push_back(RecordSlot::flag(offset, QLatin1String(field)));
    return *this;
}

RecordLayout &RecordLayout::integer(int offset, const char *field)
{
    entries.push_back(RecordSlot::integer(offset, QLatin1String(field)));
    return *this;
}

RecordLayout &RecordLayout::padding(int offset, int size)
{
    entries.push_back(RecordSlot::padding(offset, size));
    return *this;
}

QString RecordLayoutProblem(const RecordLayout &layout)
{
    if (layout.size <= 0)
        return QStringLiteral("the record size must be positive");
    // Keys are collected from value slots only. Padding has no key and is never compared.
    QSet<QString> keys;
    for (const RecordSlot &slot : layout.entries) {
        const QString problem = slotProblem(slot, layout.size);
        if (!problem.isEmpty())
            return problem;
        if (slot.kind == SlotKind::Padding)
            continue;
        if (keys.contains(slot.field))
            return slotName(slot) + QStringLiteral(": the field key is used twice");
        keys.insert(slot.field);
    }
    // The table may list slots in any order. The stable sort keeps slots with equal offsets in
    // table order, so the later one is reported as the overlap.
    std::vector<RecordSlot> sorted = layout.entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RecordSlot &a, const RecordSlot &b) { return a.offset < b.offset; });
    // end is the first byte after the previous slot. Example: record size 10, text(0, 4) ends at 5
    // and integer(5) ends at 9, so the final check reports "bytes 9..9 belong to no slot".
    int end = 0;
    for (const RecordSlot &slot : sorted) {
        if (slot.offset < end)
            return slotName(slot) +
                   QStringLiteral(" overlaps the slot before it (which ends at %1)").arg(end);
        if (slot.offset > end)
            return QStringLiteral("bytes %1..%2 belong to no slot").arg(end).arg(slot.offset - 1);
        end = slot.offset + slot.size();
    }
    if (end != layout.size)
        return QStringLiteral("bytes %1..%2 belong to no slot").arg(end).arg(layout.size - 1);
    return {};
}

QByteArray EncodeRecord(const RecordLayout &layout, const RecordValues &values)
{
    if (!RecordLayoutProblem(layout).isEmpty())
        return {};
    // Starting from zeros means padding and the bytes after a short text need no writing.
    QByteArray record(layout.size, '\0');
    char *data = record.data();
    for (const RecordSlot &slot : layout.entries) {
        // A missing key gives an invalid QVariant, which converts to an empty text, false or 0.
        const QVariant value = values.value(slot.field);
        switch (slot.kind) {
        case SlotKind::ShortString:
        case SlotKind::SavedNumber: {
            const QString text =
                slot.kind == SlotKind::SavedNumber ? ToSavedNumber(value.toString()) : value.toString();
            // Windows-1251 is one byte per character, so cutting the bytes cuts the characters.
            const QByteArray bytes = toCp1251(text).left(slot.capacity);
            // The length byte counts the bytes after the cut, so it never exceeds the capacity (at
            // most 255).
            data[slot.offset] = char(quint8(bytes.size()));
            std::copy(bytes.begin(), bytes.end(), data + slot.offset + 1);
            break;
        }
        case SlotKind::Boolean:
            data[slot.offset] = value.toBool() ? 1 : 0;
            break;
        case SlotKind::Int32:
            // A value that is not a number gives 0 from toInt.
            qToLittleEndian<qint32>(value.toInt(), data + slot.offset);
            break;
        case SlotKind::Padding:
            break;
        }
    }
    return record;
}

RecordReadResult DecodeRecord(const RecordLayout &layout, const QByteArray &bytes)
{
    RecordReadResult result;
    if (!RecordLayoutProblem(layout).isEmpty()) {
        result.error = RecordReadError::BadLayout;
        return result;
    }
    if (bytes.size() != layout.size) {
        result.error = RecordReadError::WrongSize;
        result.actualSize = bytes.size();
        return result;
    }
    const char *data = bytes.constData();
    for (const RecordSlot &slot : layout.entries) {
        switch (slot.kind) {
        case SlotKind::ShortString:
        case SlotKind::SavedNumber: {
            // A length byte beyond the slot (a foreign or damaged file) must not read into the
            // next slot: only the slot's own characters are taken.
            const int length = std::min<int>(quint8(data[slot.offset]), slot.capacity);
            const QString text = fromCp1251(QByteArray(data + slot.offset + 1, length));
            result.values.insert(slot.field,
                                 slot.kind == SlotKind::SavedNumber ? FromSavedNumber(text) : text);
            break;
        }
        case SlotKind::Boolean:
            // Any non-zero byte reads as true, not only 1.
            result.values.insert(slot.field, data[slot.offset] != 0);
            break;
        case SlotKind::Int32:
            result.values.insert(slot.field, int(qFromLittleEndian<qint32>(data + slot.offset)));
            break;
        case SlotKind::Padding:
            break;
        }
    }
    return result;
}

bool WriteRecordFile(const QString &path, const RecordLayout &layout, const RecordValues &values,
                     QString *error)
{
    // error is optional. The helper always returns false, so each failure is a single return.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString problem = RecordLayoutProblem(layout);
    if (!problem.isEmpty())
        return fail(QStringLiteral("Invalid record layout: ") + problem);
    // Cannot be empty here, because the layout has just passed the check.
    const QByteArray bytes = EncodeRecord(layout, values);
    // No direct-write fallback: when the folder does not allow a temporary file beside the
    // target, writing in place could leave a half-written project, so the save fails instead.
    QString why;
    // The text SaveBytes gives is passed on unchanged as the error.
    if (!SaveBytes(path, bytes, &why))
        return fail(why);
    return true;
}

RecordReadResult ReadRecordFile(const QString &path, const RecordLayout &layout)
{
    RecordReadResult result;
    if (!RecordLayoutProblem(layout).isEmpty()) {
        result.error = RecordReadError::BadLayout;
        return result;
    }
    // A pipe or a device named as a project is refused before anything waits on it.
    const UserFileRead read = ReadUserFile(path, layout.size, false);
    if (read.error == UserFileError::Missing) {
        result.error = RecordReadError::Missing;
        return result;
    }
    if (!read.ok()) {
        result.error = RecordReadError::Unreadable;
        result.systemError = UserFileErrorText(read, layout.size);
        return result;
    }
    // The program reads the first record of a file, as a record file is one record long; a file
    // shorter than that cannot hold one.
    if (read.size < layout.size || read.bytes.size() != layout.size) {
        result.error = RecordReadError::WrongSize;
        // actualSize takes the size ReadUserFile reported, not the number of bytes returned.
        result.actualSize = read.size;
        return result;
    }
    const QByteArray &bytes = read.bytes;
    // DecodeRecord checks the layout and size again; both have already passed here.
    return DecodeRecord(layout, bytes);
}

QStringList RecordReadFailureMessages()
{
    return {QStringLiteral("Произошла ошибка чтения файла!"),
            QStringLiteral("Проверьте расширение открываемого файла")};
}

QString MissingProjectFileMessage(const QString &extension)
{
    // With "smkprj" the message ends "*.smkprj", so the extension must come without its dot.
    return QStringLiteral("Выберите существующий файл с расширением *.") + extension;
}

} // namespace zarnik

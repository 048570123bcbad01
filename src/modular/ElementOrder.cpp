/*
 * Turns the scheme records into list item texts, keeps the list's order and selection, and names
 * the pictures of the strip that shows the list. LayOutScheme writes one item text per piece with
 * SchemeItem::text and sums the lengths. ElementOrder only permutes those texts. SchemePlaces cuts
 * each text back into its fields with SchemeItem::parse to pick the picture and the length
 * caption. The item text is the only thing passed between these steps, so text() and parse() must
 * keep the same separators.
 */
#include "modular/ElementOrder.h"

#include "common/NumberEntry.h"

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace {

// A whole number as stored in the scheme table; "500" and "500,0" are accepted, "abc" is not.
std::optional<long long> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Plain integers take this path. Anything else, such as a decimal, goes on to ParseNumber.
    const long long n = t.toLongLong(&ok);
    if (ok)
        return n;
    const auto v = ParseNumber(t);
    // The 1e15 bound keeps the rounded value well inside long long, so a huge or non-finite number
    // is refused rather than rounded.
    if (v && std::isfinite(*v) && std::fabs(*v) < 1e15)
        return std::llround(*v);
    return std::nullopt;
}

} // namespace

QString SchemeItem::text() const
{
    return name + QStringLiteral(": ") + type + QStringLiteral(" - ") + model + QStringLiteral(" /") +
           length + QStringLiteral("мм");
}

SchemeItem SchemeItem::parse(const QString &text)
{
    SchemeItem item;
    // Each separator is searched for only after the previous field. For example "Фильтр: ФВ -
    // 50x30 /300мм" gives name "Фильтр", type "ФВ", model "50x30" and length "300". A missing
    // separator leaves all later fields empty.
    const int colon = int(text.indexOf(QStringLiteral(": ")));
    if (colon < 0) {
        item.name = text;
        return item;
    }
    item.name = text.left(colon);
    const int typeStart = colon + 2;
    const int dash = int(text.indexOf(QStringLiteral(" - "), typeStart));
    if (dash < 0) {
        item.type = text.mid(typeStart);
        return item;
    }
    item.type = text.mid(typeStart, dash - typeStart);
    const int modelStart = dash + 3;
    const int slash = int(text.indexOf(QStringLiteral(" /"), modelStart));
    if (slash < 0) {
        item.model = text.mid(modelStart);
        return item;
    }
    item.model = text.mid(modelStart, slash - modelStart);
    const int lengthStart = slash + 2;
    // The last "мм" is used, so an "мм" inside the model does not cut the length. If no "мм"
    // follows the slash, the rest of the text becomes the length.
    const int mm = int(text.lastIndexOf(QStringLiteral("мм")));
    item.length = mm >= lengthStart ? text.mid(lengthStart, mm - lengthStart) : text.mid(lengthStart);
    return item;
}

std::optional<SchemeLayout> LayOutScheme(const std::vector<SchemeRecord> &records, QString *error)
{
    SchemeLayout layout;
    for (const SchemeRecord &r : records) {
        // The condenser record only supplies the model. It adds no item and no length, and its
        // count and length are not checked.
        if (r.name.trimmed() == ElementName::CondenserUnit) {
            layout.condenserModel = r.model.trimmed();
            continue;
        }
        const auto count = wholeNumber(r.count);
        const auto length = wholeNumber(r.length);
        // The count is checked first, so when both fields are bad the message quotes the count
        // text.
        if (!count || !length) {
            if (error)
                *error = NumberEntryFirstMessage(!count ? r.count : r.length);
            return std::nullopt;
        }
        // A record counts at least one piece; a unit has far fewer than a thousand of them.
        const long long pieces = std::clamp<long long>(*count, 1, 1000);
        const SchemeItem item{r.name, r.type, r.model, r.length};
        for (long long i = 0; i < pieces; ++i)
            layout.items << item.text();
        layout.totalLength += *count * *length;
    }
    return layout;
}

QString SchemeTotalLengthText(long long totalLength)
{
    return QStringLiteral("Общая длина модульной системы: ") + QString::number(totalLength) +
           QStringLiteral(" мм");
}

ElementOrder::ElementOrder(QStringList items) : m_items(std::move(items))
{
    // A non-empty list starts with its first item selected, so the move buttons work at once.
    m_selected = m_items.isEmpty() ? -1 : 0;
}

void ElementOrder::select(int index)
{
    // Out-of-range indices are ignored, so the selection is always a valid index or -1.
    if (index >= 0 && index < count())
        m_selected = index;
}

void ElementOrder::moveUp()
{
    if (!canMoveUp())
        return;
    // The swap and the index change go together, so the selection stays on the item that moved.
    m_items.swapItemsAt(m_selected, m_selected - 1);
    --m_selected;
}

void ElementOrder::moveDown()
{
    if (!canMoveDown())
        return;
    m_items.swapItemsAt(m_selected, m_selected + 1);
    ++m_selected;
}

void ElementOrder::drop(int from, int onto)
{
    // Dropping an item onto itself changes nothing, not even the selection.
    if (from < 0 || from >= count() || onto < 0 || onto >= count() || from == onto)
        return;
    // Above: the item takes the target's place and the target moves down. Below: removing the
    // item moves the target up by one, and the item goes just after it, which is the target's
    // old place again. Either way the item ends at `onto`.
    m_items.move(from, onto);
    m_selected = onto;
}

QString ElementPictureName(const SchemeItem &item, bool selected)
{
    using namespace ElementName;
    const QString name = item.name.trimmed();
    QString file;
    if (name == Damper || name == Filter)
        file = name + QLatin1Char('_') + item.type.trimmed() + QStringLiteral(".bmp");
    else if (name == Silencer)
        file = name + QLatin1Char('_') + item.model.trimmed() + QStringLiteral(".bmp");
    else
        file = name + QStringLiteral(".bmp");
    // The "Y_" prefix goes in front of the whole file name, e.g. "Y_" + name + ".bmp".
    return selected ? QStringLiteral("Y_") + file : file;
}

QString DuctEndPictureName(const QString &duct)
{
    QString text = duct.trimmed();
    // Only the first '*' is replaced: "500*300" gives "Kanal_500_300.bmp".
    const int star = int(text.indexOf(QLatin1Char('*')));
    if (star >= 0)
        text[star] = QLatin1Char('_');
    return QStringLiteral("Kanal_") + text + QStringLiteral(".bmp");
}

QString EmptyPlacePictureName(bool print)
{
    return print ? QStringLiteral("w_default.bmp") : QStringLiteral("default.bmp");
}

std::vector<SchemePlace> SchemePlaces(const QStringList &items, int selected, const QString &duct, bool print)
{
    // Every place starts as the empty picture with no caption, and the loop below overwrites the
    // filled ones.
    std::vector<SchemePlace> places(kSchemePlaces, SchemePlace{EmptyPlacePictureName(print), QString()});
    // Items beyond the 32nd are not shown. The highlight is only drawn on screen, never in print.
    for (int i = 0; i < items.size() && i < kSchemePlaces; ++i) {
        const SchemeItem item = SchemeItem::parse(items[i]);
        places[i] = {ElementPictureName(item, !print && i == selected), item.length};
    }
    // The duct end takes the place right after the last item, but only if one is left. With 31
    // items it is place 31; with 32 or more it is not drawn.
    if (items.size() < kSchemePlaces)
        places[items.size()] = {DuctEndPictureName(duct), QString()};
    return places;
}

} // namespace zarnik

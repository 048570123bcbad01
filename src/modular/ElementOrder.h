#pragma once
// The layout scheme of a modular unit as a list of pieces in installation order: the list items
// built from the scheme records, their reordering (moves and drag and drop), and the pictures of
// the strip of places that shows them.
#include "modular/SchemeTable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zarnik {

// One piece as the scheme list shows it: NAME + ": " + Tip + " - " + Model + " /" + Dlina + "мм".
struct SchemeItem
{
    QString name, type, model, length;

    QString text() const;
    // Cut back out of an item text at its separators: the name before the first ": ", the type up to
    // the first " - " after it, the model up to the first " /" after that, the length up to "мм".
    static SchemeItem parse(const QString &text);
};

// The scheme as the window lays it out when activated.
struct SchemeLayout
{
    QStringList items;                     // one per piece, in installation order; the ККБ is not listed
    long long totalLength = 0;             // sum of count * length, mm
    std::optional<QString> condenserModel; // the ККБ record's model when the unit has one
};

// The list of the records in their order: every record but the ККБ adds `Kolich` identical items
// (at least one). A length or count that is not a whole number refuses the layout with the
// number-entry message of its text.
std::optional<SchemeLayout> LayOutScheme(const std::vector<SchemeRecord> &records, QString *error);

// "Общая длина модульной системы: " + total + " мм"
QString SchemeTotalLengthText(long long totalLength);

// The scheme list's order and selection. Every operation is a permutation of the items: nothing
// is ever lost or doubled.
class ElementOrder
{
public:
    explicit ElementOrder(QStringList items = {});

    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int selected() const { return m_selected; } // -1 when the list is empty
    void select(int index);

    bool canMoveUp() const { return m_selected > 0; }
    bool canMoveDown() const { return m_selected >= 0 && m_selected < count() - 1; }
    // Swaps the selected item with its neighbour; the selection follows it.
    void moveUp();
    void moveDown();
    // Drag and drop of item `from` onto item `onto`: inserted at the target's place when the target
    // lies above it, else just after the target; the item now at the drop point is selected.
    void drop(int from, int onto);

private:
    QStringList m_items;
    int m_selected = -1;
};

constexpr int kSchemePlaces = 32;

// The picture of a piece: the name (heater, cooler, louvre, insert, fan), name + "_" + type
// (damper, filter) or name + "_" + model (silencer), + ".bmp"; "Y_" in front for the selected
// piece on screen.
QString ElementPictureName(const SchemeItem &item, bool selected = false);
// The duct end after the last piece: "Kanal_" + the duct text with its first "*" made "_".
QString DuctEndPictureName(const QString &duct);
// An empty place: "default.bmp" on screen, "w_default.bmp" in print.
QString EmptyPlacePictureName(bool print);

struct SchemePlace
{
    QString picture; // file name in the data folder
    QString text;    // the piece's length drawn on the picture, empty for the duct end and empty places
};
// The 32 places of the strip: the pieces in list order, the duct end after the last one, then
// empty places; a unit of more than 31 pieces shows its first 32 places only. In print nothing is
// highlighted.
std::vector<SchemePlace> SchemePlaces(const QStringList &items, int selected, const QString &duct,
                                      bool print);

} // namespace zarnik

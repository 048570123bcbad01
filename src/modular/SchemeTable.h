#pragma once
// The layout scheme's working table RepRrSst.db: the summary's composition rows (the elements and
// the fan) as texts, each with the position the user gave it in the installation order. "Схема"
// writes it afresh; every reorder in the scheme window stores the new positions, so the user's
// order survives reactivation of the window and reaches the printout.
#include "modular/UnitSummary.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zarnik {

struct SchemeRecord
{
    int num = 0;
    QString name, type, model, length, duct, price,
        count;        // NAME, Tip, Model, Dlina, Sechenie, Stoimost, Kolich
    int position = 0; // PoryadokNum
};

// The start position of an element on the scheme: check damper 2, air damper 3, panel filter 4,
// bag filter 5, clogged bag filter 6, mixing damper 7, fan 8, heater 9, cooler 10, silencer 11,
// flexible insert 12, ККБ 13, anything else (louvres included) 0.
int SchemeStartPosition(const QString &name, const QString &type);

QString SchemeTablePath();

// Writes RepRrSst.db afresh from the summary's composition rows, each with its start position.
bool WriteSchemeTable(const std::vector<UnitSummaryRow> &rows, QString *error);

// The records in installation order (position, then table order); empty with *error set on failure.
std::vector<SchemeRecord> ReadSchemeTable(QString *error);

// Stores the scheme list's order: the element of list item i (name, type, model) gets position
// i + 1; several pieces of one element all take the position of the last one.
bool StoreSchemeOrder(const QStringList &items, QString *error);

// A compressor-condenser unit of the catalogue table KKB.
struct CondenserUnitData
{
    QString dimensions;   // A_B_H
    QString power;        // Moschnost, kW
    QString coolingPower; // Moschnost_oxl, kW
    QString soundLevel;   // LdBA
    QString mass;         // MASSA, kg
};
// The unit named `model`; empty with *error naming the table when it cannot be read, empty with
// *error empty when the table has no such unit.
std::optional<CondenserUnitData> ReadCondenserUnit(const QString &model, QString *error);

} // namespace zarnik

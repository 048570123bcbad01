#pragma once
// The product tables of the modular supply units, read once into memory: rectangular ducts, water
// and electric heaters, coolers, compressor-condenser units and the five component kinds. The
// tables are small, and holding them lets the selection rules run without a database (tests build
// a catalogue by hand) and keeps every table error in one place: loading, with the table named.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zarnik {

struct DuctRow
{
    int num = 0;
    int a = 0, b = 0; // width and height, mm
    QString section;  // Sechenie, "600*350"
};

struct WaterHeaterRow
{
    QString tip, model;
    int kanalIndex = 0;
    double A = 0, M = 0, H = 0; // heat transfer fit
    double B = 0, n = 0;        // air resistance fit (flow in thousands of m3/h)
    double K = 0, C = 0;        // water resistance fit (water flow in hundreds of kg/h)
    double length = 0;
    long long cost = 0;
};

struct ElectricHeaterRow
{
    QString tip, model;
    int kanalIndex = 0;
    double power = 0;    // Moshnost, kW
    double B = 0, n = 0; // air resistance fit
    double length = 0;
    long long cost = 0;
};

struct CoolerRow
{
    QString tip; // "ЛАНВ" or "ЛАНФ"
    int kanalIndex = 0;
    double length = 0;
    long long cost = 0;
};

struct CondensingUnitRow
{
    QString name;
    double price = 0;
};

// The component kinds in the order of their lists, pages and composition.
enum class ComponentKind { Damper = 0, Filter, Silencer, Louvre, Insert };
constexpr int kComponentKinds = 5;

struct ComponentRow
{
    int kanalIndex = 0;
    QString tip, model;
    double length = 0;
    std::optional<double> B, n; // empty for inserts
    long long cost = 0;
};

struct ModularCatalogue
{
    std::vector<DuctRow> ducts; // table order
    std::vector<WaterHeaterRow> waterHeaters;
    std::vector<ElectricHeaterRow> electricHeaters;
    std::vector<CoolerRow> coolers;
    std::vector<CondensingUnitRow> condensingUnits;
    std::array<std::vector<ComponentRow>, kComponentKinds> components;

    const DuctRow *duct(int num) const;
    const CoolerRow *cooler(const QString &tip, int kanalIndex) const;
    const CondensingUnitRow *condensingUnit(const QString &name) const;

    // The heater type lists: the distinct types (first 15 characters), sorted.
    QStringList waterTypes() const;
    QStringList electricTypes() const;
};

// The table of each component kind ("Klapana", "Filter_s", "Glush", "Reshetki", "Vstavki").
QString ComponentTable(ComponentKind kind);

struct ModularCatalogueLoad
{
    std::optional<ModularCatalogue> catalogue;
    QString error; // names the table and the cause
};

// Reads the ten tables from the program's catalogue database.
ModularCatalogueLoad LoadModularCatalogue();

} // namespace zarnik

#pragma once
// The shipped product tables of the modular units, read once for the tests of this folder.
#include "TestPaths.h"
#include "catalogue/CatalogueDb.h"
#include "modular/ModularCatalogue.h"
#include "modular/ModularInput.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

namespace zarnik::test {

inline const ModularCatalogue &ShippedModularCatalogue()
{
    static const ModularCatalogue catalogue = [] {
        DataFolder::setCataloguePath(QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite"));
        ModularCatalogueLoad load = LoadModularCatalogue();
        CloseCatalogue();
        DataFolder::setCataloguePath(QString());
        EXPECT_TRUE(load.catalogue.has_value()) << load.error.toStdString();
        return load.catalogue.value_or(ModularCatalogue());
    }();
    return catalogue;
}

// A new window's inputs over a catalogue: defaults, every heater type checked.
inline ModularInput NewWindowInput(const ModularCatalogue &cat)
{
    ModularInput in;
    in.waterChecked.assign(size_t(cat.waterTypes().size()), true);
    in.electricChecked.assign(size_t(cat.electricTypes().size()), true);
    return in;
}

} // namespace zarnik::test

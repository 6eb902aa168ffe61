#pragma once
// The reader of a factory stitch of "Practical" by its name, as a catalog opened on its entry gives
// it to the stitch manager; for the in-process tests of the running program's stitches.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cstdint>
#include <string>

namespace apptest {

// Null when "Practical" holds no stitch of that name.
inline USPI::CatalogReaderPtr practicalStitch(const std::string& name)
{
    constexpr std::uint16_t kCatalogNodeName = 76; // KVD_CATALOG_NODE_NAME
    SDDI::CSynchronousStorageDeviceCatalog catalog("Practical");
    const PARI::ParameterConstPtr key(
        new PARI::CParameter(kCatalogNodeName, PARI::VariantPtr(new PARI::CVariant(name))));
    const PCC::CatalogNodePtr node = catalog.findNode(catalog.getRootFolder(), key);
    if (node.isNull() || !node->isEntry()) {
        return {};
    }
    return catalog.openReader(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get())));
}

} // namespace apptest

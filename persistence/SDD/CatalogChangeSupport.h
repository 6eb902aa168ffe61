#pragma once
// What the entry and the folder change share; internal to the package.
#include "persistence/PCC/PccFwd.h"

#include <string>

namespace SDDI {
class CSharedParamSet;
}

namespace SDD {

// Drops the factory's children and reads them again from the medium; the first child of that
// name, or empty. The caller holds the factory's lock.
PCC::CatalogNodePtr rereadChild(PCC::IChildNodeFactory& factory, const std::string& name);

// Applies the parameters in the set's order: KVD_CATALOG_NODE_NAME renames the child through the
// factory, any other parameter is stored on it. False as soon as a rename is refused (the
// parameters before it stay applied).
bool applyProperties(PCC::IChildNodeFactory& factory, PCC::CCatalogNode& child,
                     const SDDI::CSharedParamSet& properties);

} // namespace SDD

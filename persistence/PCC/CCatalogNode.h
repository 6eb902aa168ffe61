#pragma once
// A node (folder or entry) of a storage device's catalog tree. Counted (MMU::CRcPtr); the last
// release deletes it.
// FIXME: names, children and the tree itself come with the catalog trees; for now the node is
// only the shared handle that the bus messages carry.
#include "framework/MMU/CRefCounted.h"

namespace PCC {

class CCatalogNode : public MMU::CRefCounted {
public:
    CCatalogNode() = default;

protected:
    ~CCatalogNode() override = default;
};

} // namespace PCC

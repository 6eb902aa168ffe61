#pragma once
// Writes one entry of a logic device's catalog. Counted (MMU::CRcPtr) like the catalog reader;
// the last release deletes it.
// FIXME: the writing itself comes with the storage-device catalogs; for now the writer is only
// the shared handle that the bus messages carry.
#include "framework/MMU/CRefCounted.h"

namespace SDDI {

class CDeviceCatalogWriter : public MMU::CRefCounted {
public:
    CDeviceCatalogWriter() = default;

protected:
    ~CDeviceCatalogWriter() override = default;
};

} // namespace SDDI

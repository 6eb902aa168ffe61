#pragma once
// Reads one entry of a logic device's catalog. Counted (MMU::CRcPtr), so that bus messages can
// carry it from the thread that chose the entry to the one that reads it; the last release
// deletes it.
// FIXME: the reading itself comes with the storage-device catalogs; for now the reader is only
// the shared handle that the bus messages carry.
#include "framework/MMU/CRefCounted.h"

namespace SDDI {

class CDeviceCatalogReader : public MMU::CRefCounted {
public:
    CDeviceCatalogReader() = default;

protected:
    ~CDeviceCatalogReader() override = default;
};

} // namespace SDDI

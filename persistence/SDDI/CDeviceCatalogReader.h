#pragma once
// Base of every reader of one entry of a logic device's catalog: a device hands one out in
// answer to openCatalogEntryReader, and bus messages carry it from the thread that chose the
// entry to the one that reads it. Counted (MMU::CRcPtr); the last release deletes it.
// Header-only: the bus messages of the core include it.
#include "framework/MMU/CRefCounted.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace SDDI {

class CDeviceCatalogReader : public MMU::CRefCounted, public SERI::IComplexType {
public:
    CDeviceCatalogReader(const CDeviceCatalogReader&) = delete;
    CDeviceCatalogReader& operator=(const CDeviceCatalogReader&) = delete;

    const char* getName() const override { return "CDeviceCatalogReader"; }
    // No attributes of its own.
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Reads the object's content from the entry; false when the entry cannot be read or does
    // not hold such an object.
    virtual bool readObject(SERI::ISerializable& object) = 0;

protected:
    CDeviceCatalogReader() = default;
    ~CDeviceCatalogReader() override = default;

private:
    std::uint16_t m_objectId = 0;
};

} // namespace SDDI

#pragma once
// Base of every writer of one entry of a logic device's catalog: a device hands one out in
// answer to openCatalogEntryWriter. Counted (MMU::CRcPtr) like the reader; the last release
// deletes it. Header-only: the bus messages of the core include it.
#include "framework/MMU/CRefCounted.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace SDDI {

class CDeviceCatalogWriter : public MMU::CRefCounted, public SERI::IComplexType {
public:
    CDeviceCatalogWriter(const CDeviceCatalogWriter&) = delete;
    CDeviceCatalogWriter& operator=(const CDeviceCatalogWriter&) = delete;

    const char* getName() const override { return "CDeviceCatalogWriter"; }
    // No attributes of its own.
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Writes the object into the entry; false when it could not be stored whole.
    virtual bool writeObject(SERI::ISerializable& object) = 0;
    // Whether the device has room for an entry of that many bytes, asked before anything is
    // written (a store that does not fit is refused so); true for a device without a bound.
    virtual bool hasRoomFor(std::uint64_t /*bytes*/) const { return true; }

protected:
    CDeviceCatalogWriter() = default;
    ~CDeviceCatalogWriter() override = default;

private:
    std::uint16_t m_objectId = 0;
};

} // namespace SDDI

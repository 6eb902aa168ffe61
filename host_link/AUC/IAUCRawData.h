#pragma once
// The raw bytes of one backup entry, as the adapters between a storage device's catalog reader or
// writer and the entry data move them: in chunks, to a byte sink or the chunk list when an object
// is read from the device, and from a byte source or the chunk list when it is written back.
// Thread: the update subsystem's. Owned by the entry data that implements it.
#include <cstdint>
#include <string>

namespace FSAI {
class IReader;
class IWriter;
} // namespace FSAI

namespace AUC {

class IAUCRawData {
public:
    virtual ~IAUCRawData() = default;

    // Up to length bytes into destination; the count delivered, 0 when nothing is left.
    virtual std::uint16_t readChunk(std::uint8_t* destination, std::uint16_t length) = 0;
    virtual void setRawDataObjectId(std::uint16_t objectId) = 0;
    virtual void setRawDataVersion(std::uint32_t version) = 0;
    // Takes length bytes from source; the count taken.
    virtual std::uint16_t writeChunk(const std::uint8_t* source, std::uint16_t length) = 0;

    const std::string& getEntryName() const { return m_entryName; }
    void setEntryName(const std::string& name) { m_entryName = name; }

protected:
    IAUCRawData() = default;
    IAUCRawData(const IAUCRawData&) = delete;
    IAUCRawData& operator=(const IAUCRawData&) = delete;

    // A copy of the owning entry's name.
    std::string m_entryName;
    // Byte source and sink of design files; null when the bytes go through the chunk list.
    FSAI::IReader* m_source = nullptr;
    FSAI::IWriter* m_sink = nullptr;
};

} // namespace AUC

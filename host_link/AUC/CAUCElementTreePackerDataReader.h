#pragma once
// The adapter through which a storage device's catalog reader and writer move a stored
// element-tree packer object ("ElementTreePacker") raw, in blocks of 2 048 bytes, into and out of
// a backup entry's data. Its object id and version go to the entry data too. Thread: the update
// subsystem's. Owned by its entry data.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace AUC {

class IAUCRawData;

class CAUCElementTreePackerDataReader : public SERI::IComplexType {
public:
    // A null raw data is a programming error (assertion).
    explicit CAUCElementTreePackerDataReader(IAUCRawData* rawData);
    ~CAUCElementTreePackerDataReader() override;

    const char* getName() const override { return "ElementTreePacker"; }
    void serialize(SERI::ISerContext&) override {}
    // Raw bytes until a block shorter than the transfer buffer.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // The stored form only: a factory entry that still waits as its import file is taken in
    // by the storage before the copy.
    bool readsStoredBytes() const override { return true; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    // Both also set the entry data's raw data id and version.
    void setObjectId(std::uint16_t objectId) override;
    std::int32_t getVersion() const override { return static_cast<std::int32_t>(m_version); }
    void setVersion(std::int32_t version) override;

private:
    std::unique_ptr<std::uint8_t[]> m_buffer;
    IAUCRawData* m_rawData;
    std::uint16_t m_objectId = 1;
    std::uint32_t m_version = 1;
};

} // namespace AUC

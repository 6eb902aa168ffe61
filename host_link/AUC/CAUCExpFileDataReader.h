#pragma once
// The adapter through which a storage device's catalog reader and writer move a design file raw,
// in blocks of 2 048 bytes, into and out of a backup entry's data. Thread: the update subsystem's.
// Owned by its entry data.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace AUC {

class IAUCRawData;

class CAUCExpFileDataReader : public SERI::IComplexType {
public:
    // A null raw data is a programming error (assertion).
    explicit CAUCExpFileDataReader(IAUCRawData* rawData);
    ~CAUCExpFileDataReader() override;

    const char* getName() const override { return "CAUCExpFileDataReader"; }
    void serialize(SERI::ISerContext&) override {}
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    // It keeps no id of its own.
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

private:
    std::unique_ptr<std::uint8_t[]> m_buffer;
    IAUCRawData* m_rawData;
};

} // namespace AUC

#pragma once
// The stored user settings of one combination, "PropertyStream": a byte string that holds one
// parameter layer of the combination's tree as the tree packer packs it ("Properties" in the
// binary form), kept by the persistence under the combination's object id. Stored as the byte
// count (unsigned 32 bits) and the bytes. Stored data is outside input: a count of 0, of all bits
// set or above kMaxBytes, and data that ends before the count, fail the read.
// Thread: the sewing controller's, or the storage handler's while that one reads or writes it
// for the waiting sewing controller. Owned by whoever made it.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace USP {

class IElementTreePacker;

class CPropertyStream : public SERI::IComplexType {
public:
    // The most bytes a stored stream may announce: far beyond the settings of any combination
    // (a few dozen bytes per element), well below the machine's heap.
    static constexpr std::uint32_t kMaxBytes = 1u << 20;
    // The size of one read request.
    static constexpr std::uint32_t kReadChunk = 512;

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return "PropertyStream"; }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    // No attributes: the stream writes its count and bytes itself.
    void serialize(SERI::ISerContext&) override {}
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Clears the data and lets the packer write the layer of its tree into it.
    void storeLayer(IElementTreePacker& packer, std::int32_t layer);
    // Lets the packer read the data into that layer of its tree; false when the data does not
    // read whole.
    bool restoreLayer(IElementTreePacker& packer, std::int32_t layer);
    // Removes the parameter from every set in the data; false (data unchanged) when the data
    // cannot be read, false when it cannot be written back.
    bool resetSetting(std::uint16_t parameterId);

    const std::string& getData() const { return m_data; }
    void setData(const std::string& data) { m_data = data; }
    std::uint32_t getByteCount() const { return m_byteCount; }

private:
    std::uint16_t m_objectId = 0;
    std::uint32_t m_byteCount = 0;
    std::string m_data;
};

} // namespace USP

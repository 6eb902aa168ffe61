#pragma once
// The bytes of one backed-up object, kept as a list of chunks in the device record ("Data", a
// collection of "AUCByteArray"), with the stored object's id and version. The two kinds of entry
// data (element-tree packer objects, design files) decide how the bytes come from a storage
// device's catalog reader and go back to its catalog writer. Thread: the update subsystem's.
// Owned by its entry.
#include "host_link/AUC/IAUCRawData.h"
#include "persistence/SDDI/SddiFwd.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AUC {

class CAUCByteArray;

class CAUCEntryData : public SERI::IComplexType, public IAUCRawData, public SERI::IComplexTypeFactory {
public:
    // The most bytes a chunk read from a backup may hold: the adapters' transfer buffer.
    static constexpr std::uint16_t kTransferSize = 2048;

    // Deletes the chunks.
    ~CAUCEntryData() override;

    // "RawDataObjectId", "RawDataVersion", "Data".
    void serialize(SERI::ISerContext& context) override;
    // Reads the attributes, then checks what came from outside: an element of "Data" of another
    // type, or a chunk that is empty or longer than the transfer buffer, fails the read (format
    // error, Error trace).
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Factory of the "Data" elements: "AUCByteArray" only; any other name gives null (the read
    // then fails).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // IAUCRawData. readChunk: a null destination or a length of 0, a chunk longer than length or
    // an empty one is a programming error (assertion).
    std::uint16_t readChunk(std::uint8_t* destination, std::uint16_t length) override;
    void setRawDataObjectId(std::uint16_t objectId) override { m_rawDataObjectId = objectId; }
    void setRawDataVersion(std::uint32_t version) override { m_rawDataVersion = version; }
    std::uint16_t writeChunk(const std::uint8_t* source, std::uint16_t length) override;

    // Reads the object of the catalog entry into the data (null reader: assertion).
    virtual void backupFrom(const SDDI::DeviceCatalogReaderPtr& reader) = 0;
    // Writes the data as the catalog entry's object (null writer: assertion).
    virtual void restoreTo(const SDDI::DeviceCatalogWriterPtr& writer) = 0;

    std::size_t getChunkCount() const { return m_chunks.size(); }
    std::uint16_t getRawDataObjectId() const { return m_rawDataObjectId; }
    std::uint32_t getRawDataVersion() const { return m_rawDataVersion; }

protected:
    CAUCEntryData() = default;

private:
    void deleteChunks();

    std::uint16_t m_objectId = 1;
    std::uint16_t m_rawDataObjectId = 1;
    std::uint32_t m_rawDataVersion = 1;
    // Index of the next chunk to hand out; before the first chunk until readChunk starts.
    std::size_t m_position = 0;
    std::vector<CAUCByteArray*> m_chunks;
    // Set by the factory when the input named another element type.
    bool m_foreignElement = false;
};

} // namespace AUC

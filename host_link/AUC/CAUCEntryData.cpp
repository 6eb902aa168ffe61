#include "host_link/AUC/CAUCEntryData.h"

#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>
#include <string>

namespace AUC {

CAUCEntryData::~CAUCEntryData()
{
    deleteChunks();
}

void CAUCEntryData::deleteChunks()
{
    for (CAUCByteArray* chunk : m_chunks) {
        TCSI_ASSERT(chunk != nullptr);
        delete chunk;
    }
    m_chunks.clear();
    m_position = 0;
}

void CAUCEntryData::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RawDataObjectId", m_rawDataObjectId);
    SERI::addSimple(context, "RawDataVersion", m_rawDataVersion);
    SERI::CComplexCollection<std::vector<CAUCByteArray*>> data("Data", &m_chunks, this);
    context.addCollection(data);
}

SERI::IInputStreamer& CAUCEntryData::readFrom(SERI::IInputStreamer& streamer)
{
    deleteChunks();
    m_foreignElement = false;
    SERI::IComplexType::readFrom(streamer);
    m_position = 0;
    if (streamer.getStatus() != SERI::kStreamGood) {
        return streamer;
    }
    if (m_foreignElement) {
        g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "CAUCEntryData: \"Data\" holds an element that is no ",
                       "AUCByteArray");
        streamer.fail(SERI::kStreamFormatError, getName());
        return streamer;
    }
    // The chunks come from a backup on the memory stick: one that the transfer could not have
    // written is refused here, before a restore hands it to a device (see NOTE 1).
    for (const CAUCByteArray* chunk : m_chunks) {
        const std::uint16_t size = chunk->getBytes().getSize();
        if (size == 0 || size > kTransferSize || chunk->getBytes().getData() == nullptr) {
            const std::string detail = std::to_string(size) + " bytes";
            g_trace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "CAUCEntryData: chunk of ", detail.c_str(),
                           " refused in \"Data\"");
            streamer.fail(SERI::kStreamFormatError, getName());
            break;
        }
    }
    return streamer;
}

std::unique_ptr<SERI::IComplexType> CAUCEntryData::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, "AUCByteArray") == 0) {
        return std::make_unique<CAUCByteArray>();
    }
    // An element that is no chunk: the collection drops it, and readFrom refuses the record.
    m_foreignElement = true;
    return nullptr;
}

std::uint16_t CAUCEntryData::writeChunk(const std::uint8_t* source, std::uint16_t length)
{
    if (m_sink != nullptr && m_sink->isOk()) {
        return static_cast<std::uint16_t>(m_sink->write(source, length));
    }
    auto chunk = std::make_unique<CAUCByteArray>();
    auto* buffer = new std::uint8_t[length];
    std::memcpy(buffer, source, length);
    chunk->getBytes().attach(buffer, length);
    m_chunks.push_back(chunk.release());
    return length;
}

std::uint16_t CAUCEntryData::readChunk(std::uint8_t* destination, std::uint16_t length)
{
    TCSI_ASSERT(destination != nullptr && length != 0);
    if (m_source != nullptr && m_source->isOk()) {
        return static_cast<std::uint16_t>(m_source->read(destination, length));
    }
    if (m_position >= m_chunks.size()) {
        return 0;
    }
    CAUCByteArray* chunk = m_chunks[m_position];
    TCSI_ASSERT(chunk != nullptr);
    const std::uint16_t size = chunk->getBytes().getSize();
    TCSI_ASSERT(size != 0 && size <= length);
    std::unique_ptr<std::uint8_t[]> bytes(chunk->getBytes().detach());
    TCSI_ASSERT(bytes != nullptr);
    std::memcpy(destination, bytes.get(), size);
    ++m_position;
    return size;
}

} // namespace AUC

// NOTE 1: A chunk that is empty or longer than the transfer buffer stops the program when the
// restore writes it back. A backup on the stick is outside input, so such a record fails its read
// (the restore then ends with invalid files) and the assertion stays for chunks made in-process.

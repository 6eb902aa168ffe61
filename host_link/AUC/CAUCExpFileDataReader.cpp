#include "host_link/AUC/CAUCExpFileDataReader.h"

#include "host_link/AUC/AucRawTransfer.h"
#include "host_link/AUC/IAUCRawData.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

CAUCExpFileDataReader::CAUCExpFileDataReader(IAUCRawData* rawData)
    : m_buffer(std::make_unique<std::uint8_t[]>(kAucTransferSize)), m_rawData(rawData)
{
    TCSI_ASSERT(m_rawData != nullptr);
}

CAUCExpFileDataReader::~CAUCExpFileDataReader() = default;

SERI::IInputStreamer& CAUCExpFileDataReader::readFrom(SERI::IInputStreamer& streamer)
{
    readRawInto(streamer, *m_rawData, m_buffer.get());
    return streamer;
}

SERI::IOutputStreamer& CAUCExpFileDataReader::writeTo(SERI::IOutputStreamer& streamer)
{
    writeRawFrom(streamer, *m_rawData, m_buffer.get());
    return streamer;
}

} // namespace AUC

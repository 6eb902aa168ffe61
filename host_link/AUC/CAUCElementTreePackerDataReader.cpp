#include "host_link/AUC/CAUCElementTreePackerDataReader.h"

#include "host_link/AUC/AucRawTransfer.h"
#include "host_link/AUC/IAUCRawData.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

CAUCElementTreePackerDataReader::CAUCElementTreePackerDataReader(IAUCRawData* rawData)
    : m_buffer(std::make_unique<std::uint8_t[]>(kAucTransferSize)), m_rawData(rawData)
{
    TCSI_ASSERT(m_rawData != nullptr);
}

CAUCElementTreePackerDataReader::~CAUCElementTreePackerDataReader() = default;

SERI::IInputStreamer& CAUCElementTreePackerDataReader::readFrom(SERI::IInputStreamer& streamer)
{
    readRawInto(streamer, *m_rawData, m_buffer.get());
    return streamer;
}

SERI::IOutputStreamer& CAUCElementTreePackerDataReader::writeTo(SERI::IOutputStreamer& streamer)
{
    writeRawFrom(streamer, *m_rawData, m_buffer.get());
    return streamer;
}

void CAUCElementTreePackerDataReader::setObjectId(std::uint16_t objectId)
{
    m_objectId = objectId;
    m_rawData->setRawDataObjectId(objectId);
}

void CAUCElementTreePackerDataReader::setVersion(std::int32_t version)
{
    m_version = static_cast<std::uint32_t>(version);
    m_rawData->setRawDataVersion(m_version);
}

} // namespace AUC

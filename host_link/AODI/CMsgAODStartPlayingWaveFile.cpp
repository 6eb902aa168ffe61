#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace AODI {

MSGI_DEFINE_MESSAGE(CMsgAODStartPlayingWaveFile, 8)

void CMsgAODStartPlayingWaveFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "SoundEnum", m_soundEnum);
    SERI::addSimple(context, "Repeat", m_repeat);
}

std::uint32_t CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender::send(const std::string& fileName,
                                                                                   std::uint32_t repeat)
{
    return MSGI::IMsgSender::send(new CMsgAODStartPlayingWaveFile(fileName, 0, repeat), 0, nullptr);
}

std::uint32_t CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender::send(std::int32_t soundNumber,
                                                                                   std::uint32_t repeat)
{
    return MSGI::IMsgSender::send(new CMsgAODStartPlayingWaveFile(std::string(), soundNumber, repeat), 0, nullptr);
}

} // namespace AODI

#include "host_link/AODI/CMsgAODPlayingWaveFileStateChanged.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace AODI {

MSGI_DEFINE_MESSAGE(CMsgAODPlayingWaveFileStateChanged, 8)

void CMsgAODPlayingWaveFileStateChanged::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Playing", m_playing);
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "SecondsTotal", m_secondsTotal);
    SERI::addSimple(context, "SecondsPlayed", m_secondsPlayed);
}

} // namespace AODI

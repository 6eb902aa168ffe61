#include "host_link/AODI/CMsgAODStopPlayingWaveFile.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace AODI {

MSGI_DEFINE_MESSAGE(CMsgAODStopPlayingWaveFile, 8)

void CMsgAODStopPlayingWaveFile::serialize(SERI::ISerContext&)
{
    // The request is the whole message: no attributes.
}

} // namespace AODI

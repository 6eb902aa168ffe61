#pragma once
// Asks the audio player to stop what it plays. Nobody sends it in the program; it can be built by
// name (the PC link's gateway). Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

namespace AODI {

class CMsgAODStopPlayingWaveFile : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgAODStopPlayingWaveFile, onStopPlayingWaveFile)

    CMsgAODStopPlayingWaveFile() = default;
};

} // namespace AODI

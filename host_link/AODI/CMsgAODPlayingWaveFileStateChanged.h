#pragma once
// The audio player's report of a file: whether it plays, its length and how much of it has been
// played (seconds). Nobody sends it in the program; it can be built by name (the PC link's
// gateway). Built on the sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace AODI {

class CMsgAODPlayingWaveFileStateChanged : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgAODPlayingWaveFileStateChanged, onPlayingWaveFileStateChanged)

    CMsgAODPlayingWaveFileStateChanged() = default;
    CMsgAODPlayingWaveFileStateChanged(bool playing, std::string fileName, std::uint32_t secondsTotal,
                                       std::uint32_t secondsPlayed)
        : m_fileName(std::move(fileName)), m_playing(playing), m_secondsPlayed(secondsPlayed),
          m_secondsTotal(secondsTotal)
    {
    }

    bool isPlaying() const { return m_playing; }
    std::string getFileName() const { return m_fileName; }
    std::uint32_t getSecondsTotal() const { return m_secondsTotal; }
    std::uint32_t getSecondsPlayed() const { return m_secondsPlayed; }

private:
    std::string m_fileName;
    bool m_playing = false;
    std::uint32_t m_secondsPlayed = 0;
    std::uint32_t m_secondsTotal = 0;
};

} // namespace AODI

#pragma once
// Asks the audio player to play a wave file (FileName) or a numbered sound (SoundEnum), Repeat
// times. The UI's audio output sends the numbered form for its beeps. Nobody in the program plays
// sounds: the message finds no receiver unless a player registers one. Built on the sending
// thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <string>
#include <utility>

namespace AODI {

class CMsgAODStartPlayingWaveFile : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgAODStartPlayingWaveFile, onStartPlayingWaveFile)

    class CMsgAODStartPlayingWaveFileSender : public MSGI::IMsgSender {
    public:
        CMsgAODStartPlayingWaveFileSender() : MSGI::IMsgSender(&CMsgAODStartPlayingWaveFile::getClassChannel()) {}
        using MSGI::IMsgSender::send;
        // The file, SoundEnum 0; the serial number.
        std::uint32_t send(const std::string& fileName, std::uint32_t repeat);
        // The numbered sound, an empty FileName; the serial number.
        std::uint32_t send(std::int32_t soundNumber, std::uint32_t repeat);
    };

    class CMsgAODStartPlayingWaveFileReceiver : public MSGI::IMsgReceiver {
    public:
        virtual void onStartPlayingWaveFile(CMsgAODStartPlayingWaveFile* message) = 0;

    protected:
        CMsgAODStartPlayingWaveFileReceiver() : MSGI::IMsgReceiver(&CMsgAODStartPlayingWaveFile::getClassChannel()) {}
    };

    CMsgAODStartPlayingWaveFile() = default;
    CMsgAODStartPlayingWaveFile(std::string fileName, std::int32_t soundNumber, std::uint32_t repeat)
        : m_fileName(std::move(fileName)), m_repeat(repeat), m_soundEnum(soundNumber)
    {
    }

    std::string getFileName() const { return m_fileName; }
    std::int32_t getSoundEnum() const { return m_soundEnum; }
    std::uint32_t getRepeat() const { return m_repeat; }

private:
    std::string m_fileName;
    std::uint32_t m_repeat = 0;
    std::int32_t m_soundEnum = 0;
};

} // namespace AODI

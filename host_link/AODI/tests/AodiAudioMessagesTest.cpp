// The audio-output messages: made by name from their script form and written back, and the start
// message's two sending forms as a receiver gets them.
#include "host_link/AODI/CMsgAODPlayingWaveFileStateChanged.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "host_link/AODI/CMsgAODStopPlayingWaveFile.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using AODI::CMsgAODStartPlayingWaveFile;

void registerAodiMessages()
{
    CMsgAODStartPlayingWaveFile::registerClass();
    AODI::CMsgAODStopPlayingWaveFile::registerClass();
    AODI::CMsgAODPlayingWaveFileStateChanged::registerClass();
}

TEST(AodiAudioMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    registerAodiMessages();
    cmditest::expectMessageForms({
        {"CMsgAODStartPlayingWaveFile", "<FileName>beep.wav</FileName><SoundEnum>0</SoundEnum><Repeat>2</Repeat>",
         "CMsgAODStartPlayingWaveFile FileName=\"beep.wav\" SoundEnum=0 Repeat=2"},
        {"CMsgAODStartPlayingWaveFile", "<FileName></FileName><SoundEnum>-9</SoundEnum><Repeat>1</Repeat>",
         "CMsgAODStartPlayingWaveFile FileName=\"\" SoundEnum=-9 Repeat=1"},
        {"CMsgAODStartPlayingWaveFile", "<FileName>a.wav</FileName><Repeat>1</Repeat>", nullptr},
        {"CMsgAODStopPlayingWaveFile", "", "CMsgAODStopPlayingWaveFile"},
        {"CMsgAODPlayingWaveFileStateChanged",
         "<Playing>1</Playing><FileName>song.wav</FileName><SecondsTotal>180</SecondsTotal>"
         "<SecondsPlayed>42</SecondsPlayed>",
         "CMsgAODPlayingWaveFileStateChanged Playing=true FileName=\"song.wav\" SecondsTotal=180 SecondsPlayed=42"},
        {"CMsgAODPlayingWaveFileStateChanged", "<Playing>0</Playing><FileName>song.wav</FileName>", nullptr},
    });
}

// Notes the start messages that reach it, as "<file>|<sound>|<repeat>".
class CAodiStartRecorder : public CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(message->getFileName() + "|" + std::to_string(message->getSoundEnum()) + "|" +
                         std::to_string(message->getRepeat()));
    }
    std::vector<std::string> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

using AodiAudioMessagesOnThreads = cmditest::Framework;

TEST_F(AodiAudioMessagesOnThreads, AFileIsSentWithoutSoundNumberAndASoundWithoutFileName)
{
    FwThread* playerThread = makeThread();
    FwThread* senderThread = makeThread();
    std::unique_ptr<CAodiStartRecorder> player;
    ASSERT_TRUE(runOn(playerThread, [&] { player = std::make_unique<CAodiStartRecorder>(); }));
    EXPECT_EQ(CMsgAODStartPlayingWaveFile::getReceiverCount(), 1u);
    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender sender;
        EXPECT_EQ(CMsgAODStartPlayingWaveFile::getSenderCount(), 1u);
        sender.send(std::string("alarm.wav"), 3);
        sender.send(9, 1);
        sender.send(0, 1);
    }));
    ASSERT_TRUE(flush(playerThread));
    EXPECT_EQ(player->seen(), (std::vector<std::string>{"alarm.wav|0|3", "|9|1", "|0|1"}));
    ASSERT_TRUE(runOn(playerThread, [&] { player.reset(); }));
    EXPECT_EQ(CMsgAODStartPlayingWaveFile::getReceiverCount(), 0u);
}

TEST_F(AodiAudioMessagesOnThreads, AStartWithNobodyListeningGoesBackToItsPool)
{
    FwThread* senderThread = makeThread();
    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender sender;
        sender.send(1, 1);
    }));
    EXPECT_EQ(CMsgAODStartPlayingWaveFile::getPool().getUsedCount(), 0u);
}

} // namespace

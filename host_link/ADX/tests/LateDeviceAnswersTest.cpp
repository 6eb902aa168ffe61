// A device may answer a command long after the host service let the command go (its time-out,
// or the next command replacing it): the answer then reaches nothing, deletes nothing, and what
// stood between the command and the device goes with the last answer owed.
#include "host_link/ADX/CCmdDeleteFile.h"

#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using adxdevtest::CDoneRecorder;
using Names = std::vector<std::string>;

// Keeps the client of each openCatalog until the test lets the device answer; answers every
// other request at once.
class CSlowProvider : public sddtest::CFakeProvider {
public:
    explicit CSlowProvider(std::string name) : CFakeProvider(std::move(name)) {}

    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(client);
    }
    bool isAsked() const
    {
        std::lock_guard lock(m_mutex);
        return !m_waiting.empty();
    }
    // Answers the oldest request with the catalog's root, on the calling thread.
    void answer()
    {
        SDDI::ILogicDeviceClientCB* client = nullptr;
        {
            std::lock_guard lock(m_mutex);
            ASSERT_FALSE(m_waiting.empty());
            client = m_waiting.front();
            m_waiting.erase(m_waiting.begin());
        }
        client->logicDeviceReceiveFolder(root());
    }

private:
    mutable std::mutex m_mutex;
    std::vector<SDDI::ILogicDeviceClientCB*> m_waiting;
};

class LateDeviceAnswers : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        provider = MMU::CRcPtr<CSlowProvider>(new CSlowProvider("SLOW"));
        provider->root()->getFactory()->createEntry("X.EXP");
        manager->registerDevice(provider.get());
        settle();
    }

    // A DeleteFile of SLOW/x.exp, executed: the device has been asked for its catalog.
    std::unique_ptr<ADX::CCmdDeleteFile> startDelete(CDoneRecorder& recorder)
    {
        auto command = make<ADX::CCmdDeleteFile>({{"Path", "SLOW/x.exp"}}, nullptr);
        command->setDoneCallback(&recorder);
        EXPECT_TRUE(command->execute());
        EXPECT_TRUE(kvdtest::waitUntil([&] { return provider->isAsked(); }));
        return command;
    }

    MMU::CRcPtr<CSlowProvider> provider;
};

TEST_F(LateDeviceAnswers, AnAnswerInTimeCarriesTheDeletionThrough)
{
    CDoneRecorder recorder;
    auto command = startDelete(recorder);
    EXPECT_EQ(recorder.calls(), 0) << "a device that does not answer keeps the command waiting";
    provider->answer();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return recorder.calls() == 1; }));
    EXPECT_TRUE(recorder.success());
    EXPECT_EQ(namesIn(provider->root()), Names{});
}

TEST_F(LateDeviceAnswers, AnAnswerAfterTheCommandWasGivenUpOrDeletedReachesNothing)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "given up");
        CDoneRecorder recorder;
        auto command = startDelete(recorder);
        // What the host service does after its time-out, and when it takes the next command.
        command->setDoneCallback(nullptr);
        if (deleted) {
            command.reset();
        }
        provider->answer();
        settle();
        EXPECT_EQ(recorder.calls(), 0);
        EXPECT_EQ(namesIn(provider->root()), Names{"X.EXP"}) << "nothing is deleted for a command given up";
        if (!deleted) {
            EXPECT_FALSE(command->isDone());
        }
    }
}

TEST_F(LateDeviceAnswers, AnswersOnAnotherThreadMeetTheCommandsDeletion)
{
    // The answer and the deletion race: either the deletion is carried through before the
    // command goes, or the answer reaches nothing; the sanitizers watch the meeting.
    for (int round = 0; round < 20; ++round) {
        provider->root()->getFactory()->createEntry("X.EXP");
        CDoneRecorder recorder;
        auto command = startDelete(recorder);
        std::thread device([this] { provider->answer(); });
        command.reset();
        device.join();
        settle();
        EXPECT_LE(recorder.calls(), 1);
    }
}

} // namespace

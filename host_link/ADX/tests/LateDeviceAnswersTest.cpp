// A device may answer a command long after the host service let the command go (its time-out,
// or the next command replacing it): the command lives until that answer, which then does
// nothing and deletes nothing, and goes with it.
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"

#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

// A DeleteFile that tells when it is deleted.
class CWatchedDelete : public ADX::CCmdDeleteFile {
public:
    CWatchedDelete(BTI::ITypedReader& reader, std::uint32_t bodyLength, std::atomic<bool>& gone)
        : CCmdDeleteFile(reader, bodyLength, nullptr), m_gone(gone)
    {
    }
    ~CWatchedDelete() override { m_gone.store(true); }

private:
    std::atomic<bool>& m_gone;
};

// A StoreFile or StoreFolder that tells when it is deleted.
template <typename Store>
class CWatchedStore : public Store {
public:
    CWatchedStore(BTI::ITypedReader& reader, std::uint32_t bodyLength, std::atomic<bool>& gone)
        : Store(reader, bodyLength, nullptr, nullptr), m_gone(gone)
    {
    }
    ~CWatchedStore() override { m_gone.store(true); }

private:
    std::atomic<bool>& m_gone;
};

class LateDeviceAnswers : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        DeviceCommands::SetUp();
        provider = MMU::CRcPtr<CSlowProvider>(new CSlowProvider("SLOW"));
        manager->registerDevice(provider.get());
        settle();
    }

    // A DeleteFile of SLOW/x.exp, executed: the device has been asked for its catalog. The
    // caller owns it, as the host service does.
    ADX::CCmdBase* startDelete(CDoneRecorder& recorder, std::atomic<bool>& gone)
    {
        provider->root()->getFactory()->createEntry("X.EXP");
        auto* command = make<CWatchedDelete>({{"Path", "SLOW/x.exp"}}, std::ref(gone)).release();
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
    std::atomic<bool> gone{false};
    ADX::CCmdBase* command = startDelete(recorder, gone);
    EXPECT_EQ(recorder.calls(), 0) << "a device that does not answer keeps the command waiting";
    provider->answer();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return recorder.calls() == 1; }));
    EXPECT_TRUE(recorder.success());
    EXPECT_EQ(namesIn(provider->root()), Names{});
    settle();
    ADX::CCmdBase::release(command);
    EXPECT_TRUE(gone.load()) << "nothing owed: the command goes at once";
}

TEST_F(LateDeviceAnswers, ACommandLetGoLivesUntilTheDeviceAnswersAndTheAnswerDoesNothing)
{
    CDoneRecorder recorder;
    std::atomic<bool> gone{false};
    ADX::CCmdBase* command = startDelete(recorder, gone);
    // What the host service does after its time-out, or when it takes the next command.
    ADX::CCmdBase::release(command);
    EXPECT_FALSE(gone.load()) << "the device still owes an answer";
    provider->answer();
    settle();
    EXPECT_TRUE(gone.load()) << "the last answer owed lets the command go";
    EXPECT_EQ(recorder.calls(), 0);
    EXPECT_EQ(namesIn(provider->root()), Names{"X.EXP"}) << "nothing is deleted for a command let go";
}

TEST_F(LateDeviceAnswers, AnswersOnAnotherThreadMeetTheCommandsRelease)
{
    // The answer and the release race: either the deletion is carried through before the
    // command is let go, or the answer does nothing; the command goes once, and the sanitizers
    // watch the meeting.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        CDoneRecorder recorder;
        std::atomic<bool> gone{false};
        ADX::CCmdBase* command = startDelete(recorder, gone);
        std::thread device([this] { provider->answer(); });
        ADX::CCmdBase::release(command);
        device.join();
        settle();
        EXPECT_TRUE(gone.load());
        EXPECT_LE(recorder.calls(), 1);
        pcctest::factoryOf(provider->root()).clearChildren();
    }
}

TEST_F(LateDeviceAnswers, StoringCommandsLetGoCreateNothingWhenTheDeviceAnswersLate)
{
    // Folders are made only on the embroidery stick.
    MMU::CRcPtr<CSlowProvider> stick(new CSlowProvider("EBY_PC_CARD"));
    manager->registerDevice(stick.get());
    settle();
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "StoreFolder" : "StoreFile");
        CSlowProvider& device = folder ? *stick : *provider;
        device.root()->getFactory()->createFolder("DESIGNS");
        CDoneRecorder recorder;
        std::atomic<bool> gone{false};
        ADX::CCmdBase* command = nullptr;
        if (folder) {
            command = make<CWatchedStore<ADX::CCmdStoreFolder>>({{"Path", "EBY_PC_CARD/DESIGNS/new"}}, std::ref(gone))
                          .release();
        } else {
            command =
                make<CWatchedStore<ADX::CCmdStoreFile>>({{"Path", "SLOW/DESIGNS/new.exp"}}, std::ref(gone)).release();
        }
        command->setDoneCallback(&recorder);
        ASSERT_TRUE(command->execute());
        ASSERT_TRUE(kvdtest::waitUntil([&] { return device.isAsked(); }));
        ADX::CCmdBase::release(command);
        EXPECT_FALSE(gone.load()) << "the device still owes an answer";
        device.answer();
        settle();
        EXPECT_TRUE(gone.load());
        EXPECT_EQ(recorder.calls(), 0);
        EXPECT_EQ(namesIn(ADX::CDevicePath::childFolder(*device.root(), "DESIGNS")), Names{});
    }
    manager->unregisterDevice(stick.get());
    settle();
}

} // namespace

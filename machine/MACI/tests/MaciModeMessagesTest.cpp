// The mode messages: their script forms, the current system mode kept at the send, the phase
// messages' hold on their confirmation token, the lock scope, and the sent record with the mode
// text.
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "framework/testsupport/StepRecorder.h"
#include "machine/MACI/CMsgMACChangeToPreviousSystemMode.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/MACI/CMsgMACPrepareModeChange.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemDoCalibrate.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "machine/MACI/CMsgMACUnlockAndChangeToPreviousSystemMode.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using MACI::CMsgMACLockSystemMode;
using MACI::CMsgMACPrepareModeChange;
using MACI::CMsgMACSystemModeChanged;
using ModePair = std::pair<std::int32_t, std::int32_t>;

// Making a message by its name needs its class registered first. The fixture's SetUp calls this
// again for each test, so repeated registration has to be harmless.
void registerMaciMessages()
{
    MACI::CMsgMACChangeSystemMode::registerClass();
    MACI::CMsgMACChangeToPreviousSystemMode::registerClass();
    CMsgMACLockSystemMode::registerClass();
    MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::registerClass();
    MACI::CMsgMACRequestedSystemModeNotSet::registerClass();
    CMsgMACSystemModeChanged::registerClass();
    CMsgMACPrepareModeChange::registerClass();
    MACI::CMsgMACSystemDoCalibrate::registerClass();
}

// Packs the two out values into one pair, run mode first, so that a test can compare both in a
// single expectation. The tests call it on framework threads and on threads outside the framework.
ModePair currentMode()
{
    ModePair mode;
    CMsgMACSystemModeChanged::getCurrentSystemMode(mode.first, mode.second);
    return mode;
}

TEST(MaciModeMessages, MadeByNameFromTheirScriptFormAndWrittenBack)
{
    registerMaciMessages();
    // Each row gives the class name, the inner script elements and the text written back. Rows
    // with a null text leave out a needed element, such as SubMode or Lock, and so have no text to
    // compare. The flags go in as 1 and come back as the word true.
    cmditest::expectMessageForms({
        {"CMsgMACChangeSystemMode", "<RunMode>2</RunMode><SubMode>1</SubMode>",
         "CMsgMACChangeSystemMode RunMode=2 SubMode=1"},
        {"CMsgMACChangeSystemMode", "<RunMode>2</RunMode>", nullptr},
        {"CMsgMACChangeToPreviousSystemMode", "", "CMsgMACChangeToPreviousSystemMode"},
        {"CMsgMACLockSystemMode", "<Lock>1</Lock>", "CMsgMACLockSystemMode Lock=true"},
        {"CMsgMACLockSystemMode", "", nullptr},
        {"CMsgMACUnlockAndChangeToPreviousSystemMode", "", "CMsgMACUnlockAndChangeToPreviousSystemMode"},
        {"CMsgMACRequestedSystemModeNotSet", "<RunMode>8</RunMode><SubMode>156</SubMode>",
         "CMsgMACRequestedSystemModeNotSet RunMode=8 SubMode=156"},
        {"CMsgMACSystemModeChanged", "<RunMode>0</RunMode><SubMode>0</SubMode>",
         "CMsgMACSystemModeChanged RunMode=0 SubMode=0"},
        {"CMsgMACPrepareModeChange", "<RunMode>1</RunMode><SubMode>0</SubMode>",
         "CMsgMACPrepareModeChange RunMode=1 SubMode=0"},
        {"CMsgMACSystemDoCalibrate", "<PostCalibrate>1</PostCalibrate>", "CMsgMACSystemDoCalibrate PostCalibrate=true"},
        {"CMsgMACSystemDoCalibrate", "", nullptr},
    });

    // This message is read straight into an object, because the token does not appear in the
    // written text and can only be checked through the getter.
    CMsgMACPrepareModeChange fromScript;
    ASSERT_TRUE(cmditest::readScriptForm(
        fromScript,
        "<root><CMsgMACPrepareModeChange><RunMode>1</RunMode><SubMode>0</SubMode></CMsgMACPrepareModeChange></root>"));
    EXPECT_TRUE(fromScript.getConfirmationToken().isNull()) << "outside input holds no token";
}

// Counts the step confirmations of a token.
using CStepRecorder = kvdtest::StepRecorder;

// Takes the mode messages on the thread that made it; a handler may be held up until the test
// lets it go.
class CModeRecorder : public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                      public CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver,
                      public CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeReceiver {
public:
    void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override
    {
        // The tests compare this text literally, so send(2, 1) has to show up as "mode 2 1".
        note("mode " + std::to_string(message->getRunMode()) + " " + std::to_string(message->getSubMode()));
    }
    void onMsgMACLockSystemMode(CMsgMACLockSystemMode* message) override
    {
        note(message->getLock() ? "lock true" : "lock false");
    }
    void onMsgMACPrepareModeChange(CMsgMACPrepareModeChange* message) override
    {
        // The copy outlives the message, so the phase stays open after the message has gone back
        // to its pool.
        keptToken = message->getConfirmationToken();
        note("prepare");
    }
    // Returns a copy made under the lock, so the test's thread can read it while a handler on the
    // recorder's thread adds another entry.
    std::vector<std::string> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    SYMI::CConfirmationTokenPtr keptToken; // on the recorder's thread only

private:
    void note(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(text));
    }

    // Mutable because the const seen() has to lock it too.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

class MaciModeMessagesOnThreads : public cmditest::Framework {
protected:
    // The framework has to be up before threads can be made in it. Both thread pointers are set
    // anew here, so a pointer kept from before a TearDown must not be used.
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        registerMaciMessages();
        senderThread = makeThread();
        receiverThread = makeThread();
    }
    void TearDown() override
    {
        // The recorder goes on the thread that made it and while that thread still runs, hence
        // before the base class ends the framework. In tests that made no recorder the reset does
        // nothing.
        EXPECT_TRUE(runOn(receiverThread, [this] { recorder.reset(); }));
        cmditest::Framework::TearDown();
    }
    void makeRecorder()
    {
        // The recorder receives on the thread that constructs it, so it is built on the receiver's
        // thread and not on the test's.
        ASSERT_TRUE(runOn(receiverThread, [this] { recorder = std::make_unique<CModeRecorder>(); }));
    }
    std::vector<std::string> seen()
    {
        // The flush lets the receiver's thread work off what was sent before the entries are read.
        // It must not be called while a handler holds that thread, since the flush would then wait
        // for it.
        EXPECT_TRUE(flush(receiverThread));
        return recorder->seen();
    }

    FwThread* senderThread = nullptr;
    FwThread* receiverThread = nullptr;
    std::unique_ptr<CModeRecorder> recorder;
};

TEST_F(MaciModeMessagesOnThreads, TheCurrentModeChangesAtTheSendForEveryThreadBeforeAnyReceiverRuns)
{
    EXPECT_EQ(currentMode(), ModePair(8, 156)) << "no mode before the first announcement";
    makeRecorder();
    // The receiver's thread is held in a handler of its own until the checks are done.
    std::promise<void> letGo;
    // A shared future can be copied into the posted lambda, a plain one only moved. If an
    // assertion leaves the test early, the destroyed promise makes the future ready, so the held
    // thread still gets free for TearDown.
    std::shared_future<void> held = letGo.get_future().share();
    post(receiverThread, [held] { held.wait(); });

    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender sender;
        sender.send(2, 1);
        // Checked inside the lambda, right after the send, so no other thread has had to do
        // anything for the new mode to be visible.
        EXPECT_EQ(currentMode(), ModePair(2, 1)) << "on the sending thread";
    }));
    // The async launch policy forces a new thread; a deferred call would run on the test's own
    // thread and prove nothing.
    EXPECT_EQ(std::async(std::launch::async, currentMode).get(), ModePair(2, 1)) << "on a thread outside the framework";
    // Asks the recorder directly, because the fixture's seen() would flush the thread that is
    // still held.
    EXPECT_EQ(recorder->seen(), std::vector<std::string>{}) << "no receiver has handled it yet";
    letGo.set_value();
    EXPECT_EQ(seen(), std::vector<std::string>{"mode 2 1"});
}

TEST_F(MaciModeMessagesOnThreads, AFrameworksEndForgetsTheCurrentMode)
{
    ASSERT_TRUE(runOn(senderThread, [] { CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(2, 1); }));
    EXPECT_EQ(currentMode(), ModePair(2, 1));
    // Ends and restarts the framework by hand. The test runner's own TearDown later ends the
    // second one, so starts and ends stay paired.
    TearDown();
    SetUp();
    EXPECT_EQ(currentMode(), ModePair(8, 156)) << "the next framework starts before the first announcement";
}

TEST_F(MaciModeMessagesOnThreads, AReaderOnAnotherThreadAlwaysSeesAModeThatWasSentWhole)
{
    // Each mode sent has the sub-mode 10 times its run mode: a torn read would break that.
    std::atomic<bool> sending{true};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (sending.load()) {
            const ModePair mode = currentMode();
            // The pair 8 and 156 is what a reader gets before the first send. It does not follow
            // the rule of ten and is left out of the check.
            if (mode != ModePair(8, 156)) {
                EXPECT_EQ(mode.second, mode.first * 10);
            }
            ++reads;
        }
    });
    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender sender;
        for (std::int32_t i = 0; i < 200; ++i) {
            // The modes run through 0 0, 1 10 up to 6 60 and start over, so neighbouring sends
            // differ in run mode and a mix of two of them would be noticed.
            sender.send(i % 7, (i % 7) * 10);
        }
    }));
    // The sends may be over before the reader has properly started; waiting for more than 10 reads
    // makes sure that the check in the loop has run at all or seen the starting mode.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return reads.load() > 10; }));
    // The flag has to fall before the join, or the reader would loop on and the join would not
    // return.
    sending = false;
    reader.join();
    // The last send has i = 199, and 199 % 7 is 3, so the mode left behind is 3 30.
    EXPECT_EQ(currentMode(), ModePair(199 % 7, (199 % 7) * 10));
}

TEST_F(MaciModeMessagesOnThreads, APhaseMessageHoldsItsTokenUntilEveryReceiverHasLetGo)
{
    CStepRecorder steps;
    // Nobody receives: the message is freed at once and the phase is confirmed.
    ASSERT_TRUE(runOn(senderThread, [&] {
        CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender sender;
        // The message gets the only reference to the token, so freeing the message is what
        // confirms the step.
        sender.send(2, 1, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
    }));
    EXPECT_EQ(steps.done.load(), 1);
    EXPECT_EQ(CMsgMACPrepareModeChange::getPool().getUsedCount(), 0u);

    // A receiver that copies the token keeps the phase open until it drops the copy.
    makeRecorder();
    ASSERT_TRUE(runOn(senderThread, [&] {
        CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender sender;
        sender.send(1, 0, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
    }));
    EXPECT_EQ(seen(), std::vector<std::string>{"prepare"});
    EXPECT_EQ(CMsgMACPrepareModeChange::getPool().getUsedCount(), 0u) << "the message is gone";
    EXPECT_EQ(steps.done.load(), 1) << "the copy still holds the phase";
    // Dropping the copy releases the last reference and raises the count from 1 to 2. It is done
    // on the receiver's thread because the kept token belongs to that thread.
    ASSERT_TRUE(runOn(receiverThread, [this] { recorder->keptToken = nullptr; }));
    EXPECT_EQ(steps.done.load(), 2);
    EXPECT_EQ(steps.failed.load(), 0);
}

TEST_F(MaciModeMessagesOnThreads, ALockScopeSendsLockTrueWhenMadeAndFalseWhenDestroyed)
{
    makeRecorder();
    // The scope object dies at the end of the lambda, so both messages leave the sender's thread
    // in this one call, lock first.
    ASSERT_TRUE(runOn(senderThread, [] { CMsgMACLockSystemMode::CLockSystemMode scope; }));
    EXPECT_EQ(seen(), (std::vector<std::string>{"lock true", "lock false"}));
}

TEST_F(MaciModeMessagesOnThreads, TheSentRecordOfAModeMessageEndsWithTheModeText)
{
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        const char* ending;
    };
    const Case cases[] = {{2, 1, ": Service::Idle"}, {0, 0, ": Sewing"}};
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // The level is set on the class's own channel before the sends, so that their records reach
    // the capture; it is put back after the loop because the channel outlives this test.
    MACI::CMsgMACChangeSystemMode::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        ASSERT_TRUE(runOn(senderThread, [&] {
            MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender sender;
            sender.send(c.runMode, c.subMode);
        }));
        // The channel adds a line of its own: nobody receives the message.
        std::string line;
        for (const std::string& candidate : traces.lines()) {
            // Picks the line with the send arrow and passes over the channel's other line. With
            // several matches the last one counts, with none the text stays empty.
            if (candidate.find(" >>> ") != std::string::npos) line = candidate;
        }
        // Guards the subtraction below: for an empty line and the 8 characters of ": Sewing" the
        // unsigned difference would wrap, and substr would throw.
        ASSERT_GE(line.size(), std::string(c.ending).size()) << traces.text();
        EXPECT_EQ(line.substr(line.size() - std::string(c.ending).size()), c.ending) << line;
        // Takes out the lines of this case, so that the next one cannot match a record left from
        // it.
        traces.take();
    }
    MACI::CMsgMACChangeSystemMode::getClassChannel().getObservable().resetLevel();
}

} // namespace

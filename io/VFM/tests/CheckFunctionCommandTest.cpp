// The script command that waits for a virtual function: it succeeds when the function's key fires
// it within the time-out (machine time driven by the manual tick), fails when the time-out comes
// first, and other keys do nothing.
#include "io/VFM/CCmdVFMCheckFunction.h"
#include "io/VFM/tests/VfmTestSupport.h"

#include "commands/CMDI/core/CCmdSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vfmtest::Row;

class CheckFunctionCommand : public vfmtest::HandlerTest {
protected:
    void SetUp() override
    {
        vfmtest::HandlerTest::SetUp();
        // Key 70 fires function 17 and key 71 function 18, both on pressing; no row has function
        // 99.
        useMap({{17, true, {70}}, {18, true, {71}}});
        session = std::make_unique<CMDI::CCmdSession>(handlerThread);
    }
    void TearDown() override
    {
        // Commands are destroyed on the handler's thread and first, while the session and
        // callbacks they were given raw pointers to still exist. The base class comes last because
        // runOn needs its thread.
        ASSERT_TRUE(runOn(handlerThread, [this] { commands.clear(); }));
        results.clear();
        session.reset();
        vfmtest::HandlerTest::TearDown();
    }
    // Builds a command from XML text, then calls init, prepare and execute in that order. The
    // fixture keeps command and callback alive; the returned reference survives later growth of
    // results, as each callback is a separate heap object.
    cmditest::RecordingCallback& start(const std::string& attributes)
    {
        auto command = std::make_unique<VFM::CCmdVFMCheckFunction>();
        const std::string text = "<root><CCmdVFMCheckFunction>" + attributes + "</CCmdVFMCheckFunction></root>";
        SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(*command);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood) << text;
        results.push_back(std::make_unique<cmditest::RecordingCallback>(handlerThread));
        commands.push_back(std::move(command));
        commands.back()->init(session.get());
        commands.back()->prepare();
        commands.back()->execute(results.back().get());
        // Work that execute left on the handler's thread is done before the test sends a key or
        // moves time.
        EXPECT_TRUE(drain(handlerThread));
        return *results.back();
    }
    void advanceMs(std::uint32_t ms)
    {
        // One tick is 10 ms, so 2990 ms gives 299 ticks; a remainder below 10 ms would be dropped.
        tick(ms / 10);
        ASSERT_TRUE(drain(handlerThread));
    }

    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<VFM::CCmdVFMCheckFunction>> commands;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> results;
};

TEST_F(CheckFunctionCommand, SucceedsWhenTheFunctionFiresWithinItsTime)
{
    cmditest::RecordingCallback& result = start("<TimeoutMs>3000 </TimeoutMs><FunctionId>17 </FunctionId>");
    press(71);
    advanceMs(2000);
    EXPECT_TRUE(result.words().empty()) << "another key does nothing";
    press(70);
    ASSERT_TRUE(result.waitForCount(1));
    EXPECT_EQ(result.words(), (std::vector<std::string>{"ok"}));
    // The clock now stands at 4000 ms, past the 3000 ms limit: a timer still running after the
    // success would add a "failed" here.
    advanceMs(2000);
    press(70);
    EXPECT_EQ(result.words().size(), 1u) << "unregistered: no second outcome";
}

TEST_F(CheckFunctionCommand, FailsWhenTheTimeOutComesFirstAndCanRunAgain)
{
    cmditest::RecordingCallback& late = start("<TimeoutMs>3000 </TimeoutMs><FunctionId>17 </FunctionId>");
    // Stops 10 ms short of the limit; the next 20 ms bring the total to 3010 ms.
    advanceMs(2990);
    EXPECT_TRUE(late.words().empty());
    advanceMs(20);
    ASSERT_TRUE(late.waitForCount(1));
    EXPECT_EQ(late.words(), (std::vector<std::string>{"failed"}));
    press(70);
    EXPECT_EQ(late.words().size(), 1u);

    // The same command again: it waits afresh and succeeds.
    results.push_back(std::make_unique<cmditest::RecordingCallback>(handlerThread));
    // Only execute is repeated, with a new callback, so this outcome cannot mix with the earlier
    // "failed".
    commands.back()->execute(results.back().get());
    ASSERT_TRUE(drain(handlerThread));
    press(70);
    ASSERT_TRUE(results.back()->waitForCount(1));
    EXPECT_EQ(results.back()->words(), (std::vector<std::string>{"ok"}));
}

TEST_F(CheckFunctionCommand, AFunctionWithoutAnEntryFailsAtItsTimeOut)
{
    cmditest::RecordingCallback& result = start("<TimeoutMs>100 </TimeoutMs><FunctionId>99 </FunctionId>");
    press(70);
    press(71);
    EXPECT_TRUE(result.words().empty());
    // An unmapped function is not refused at once: the command waits out its 100 ms, and 110 ms
    // pass that limit.
    advanceMs(110);
    ASSERT_TRUE(result.waitForCount(1));
    EXPECT_EQ(result.words(), (std::vector<std::string>{"failed"}));
}

} // namespace

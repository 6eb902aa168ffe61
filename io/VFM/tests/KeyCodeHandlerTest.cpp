// The key code handler: key sounds limited to one per 50 ms of machine time and asked for on the
// sound handler's thread, a callback bound to its first function, registrations that have no
// effect, and the state observers with their triggers.
#include "io/VFM/IAudioFeedback.h"
#include "io/VFM/VfmEvents.h"
#include "io/VFM/VfmTrace.h"
#include "io/VFM/tests/VfmTestSupport.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using vfmtest::Log;
using vfmtest::Row;

// Records each key sound with the OS thread that played it.
class RecordingFeedback : public VFM::IAudioFeedback {
public:
    void onAudioFeedback(bool pressed) override
    {
        // The sound thread writes while the test's thread reads, so both vectors are touched only
        // under the mutex; the getters return copies that stay valid after it is released.
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(pressed ? "press" : "release");
        m_threads.push_back(cmditest::currentOsThreadId());
    }
    std::vector<std::string> sounds() const
    {
        std::lock_guard lock(m_mutex);
        return m_sounds;
    }
    std::vector<std::uint32_t> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_sounds;
    std::vector<std::uint32_t> m_threads;
};

class KeyCodeHandler : public vfmtest::HandlerTest {};

TEST_F(KeyCodeHandler, KeySoundsComeAtMostOncePer50MsOnTheSoundHandlersThread)
{
    // Functions 5 and 6 fire on pressing, function 7 on releasing.
    useMap({{5, true, {10}}, {6, true, {11}}, {7, false, {12}}});
    FwThread* soundThread = makeThread();
    RecordingFeedback feedback;
    std::unique_ptr<VFM::CKeyCodeHandler> soundHandler;
    std::uint32_t soundThreadId = 0;
    // This second handler carries the feedback and is made and started on its own thread. The keys
    // below are registered with another handler, so each sound has to cross threads.
    ASSERT_TRUE(runOn(soundThread, [&] {
        soundThreadId = cmditest::currentOsThreadId();
        soundHandler = std::make_unique<VFM::CKeyCodeHandler>(soundThread);
        ASSERT_TRUE(soundHandler->startBehavior());
        soundHandler->setAudioFeedback(&feedback);
    }));
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 5, makeCallback("five"));
    registerCallback(handler, 6, makeCallback("six"));
    registerCallback(handler, 7, makeCallback("seven"));
    // Draining the sound thread after the key makes a missing sound mean that none was asked for,
    // not that it is still on its way.
    auto keyAndSound = [&](std::int32_t code, bool pressed) {
        key(code, pressed);
        ASSERT_TRUE(drain(soundThread));
    };
    auto advanceMs = [&](std::uint32_t ms) {
        tick(ms / 10);
        ASSERT_TRUE(drain(soundThread));
    };

    keyAndSound(10, true);
    advanceMs(20);
    // Only 20 ms after the first sound, so function 6 fires silently.
    keyAndSound(11, true);
    EXPECT_EQ(feedback.sounds(), (std::vector<std::string>{"press"})) << "two functions within 20 ms";
    advanceMs(40);
    // The limit counts from the last sound played, not from the last request: this press is 60 ms
    // after the sound but only 40 ms after the silent one, and it is heard.
    keyAndSound(10, true);
    EXPECT_EQ(feedback.sounds(), (std::vector<std::string>{"press", "press"})) << "60 ms after the first";
    EXPECT_EQ(takeLog(), (Log{"five", "six", "five"})) << "every function fires, sound or not";

    advanceMs(60);
    // Pressing key 12 fires nothing, so it asks for no sound and does not use up the 50 ms; the
    // release right after it is still heard.
    keyAndSound(12, true);
    keyAndSound(12, false);
    EXPECT_EQ(feedback.sounds(), (std::vector<std::string>{"press", "press", "release"}))
        << "a function fired on release asks with pressed false";
    for (std::uint32_t thread : feedback.threads()) EXPECT_EQ(thread, soundThreadId);

    // Without a sound handler the functions fire and nothing is asked for.
    advanceMs(60);
    // The feedback is taken away on the thread that uses it, so no sound can be playing meanwhile.
    ASSERT_TRUE(runOn(soundThread, [&] { soundHandler->clearAudioFeedback(); }));
    keyAndSound(10, true);
    EXPECT_EQ(feedback.sounds().size(), 3u);
    // No request block is still held, neither by the earlier sounds nor by this last press.
    EXPECT_EQ(VFM::VFMevAudioFeedback::getPool().getUsedCount(), 0u);
    // "seven" comes from the release of key 12 further up, as the log was not taken since.
    EXPECT_EQ(takeLog(), (Log{"seven", "five"}));
    // The handler is destroyed on its own thread, while the feedback it was given still exists.
    ASSERT_TRUE(runOn(soundThread, [&] { soundHandler.reset(); }));
}

TEST_F(KeyCodeHandler, ACallbackStaysBoundToTheFunctionItWasFirstRegisteredFor)
{
    useMap({{5, true, {10}}, {6, true, {11}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    VFM::IVirtualFunctionCB* callback = makeCallback("client");
    registerCallback(handler, 5, callback);
    // The callback already carries index 1, so this call pushes it a second time on function 5's
    // stack, and function 6 gets no delegator. The index is the delegator's position 0 plus 1.
    registerCallback(handler, 6, callback);
    EXPECT_EQ(handler.getDelegatorCount(), 1u);
    EXPECT_EQ(callback->getDelegatorIndex(), 1);
    press(11);
    EXPECT_EQ(takeLog(), Log{});
    press(10);
    EXPECT_EQ(takeLog(), (Log{"client"}));
    // Two registrations on function 5: the first removal leaves one.
    unregisterCallback(handler, callback);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"client"}));
    // The second removal empties the stack, which takes the reflector off key 10.
    unregisterCallback(handler, callback);
    press(10);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_EQ(callback->getDelegatorIndex(), 1) << "the index is kept";
}

TEST_F(KeyCodeHandler, RegistrationsWithoutAnEntryOrNeverMadeHaveNoEffect)
{
    useMap({{5, true, {10}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    VFM::IVirtualFunctionCB* unmapped = makeCallback("unmapped");
    VFM::IVirtualFunctionCB* never = makeCallback("never");
    // Info lines are hidden at the default level Warning, so the level is raised for the capture.
    // The trace object is shared by the whole program, hence the reset afterwards.
    VFM::g_trace.setLevel(TCSI::kTraceInfo);
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // Function 6 is merely unmapped, while the others lie outside 16 bits: cut down, 65536 + 5
        // would become 5 and wrongly reach the mapped function, and -1 would become 65535.
        for (int code : {6, -1, 65536 + 5}) registerCallback(handler, code, unmapped);
        EXPECT_EQ(capture.lines().size(), 3u) << capture.text();
        EXPECT_NE(capture.text().find("no KeyCode Map entry for this functionId"), std::string::npos);
    }
    VFM::g_trace.resetLevel();
    EXPECT_EQ(unmapped->getDelegatorIndex(), 0);
    EXPECT_EQ(handler.getDelegatorCount(), 0u);
    // Both callbacks still have index 0, which stands for no delegator, so the two removals must
    // pass without effect.
    unregisterCallback(handler, never);
    unregisterCallback(handler, unmapped);
    press(10);
    EXPECT_EQ(takeLog(), Log{});
}

class StateObservers : public vfmtest::HandlerTest {
protected:
    void SetUp() override
    {
        vfmtest::HandlerTest::SetUp();
        useMap({{40, true, {40}}, {41, true, {41}}, {42, true, {42}}});
        handler = &makeHandler();
    }
    void add(int enter, int exit, VFM::IStateObserver* observer)
    {
        ASSERT_TRUE(runOn(handlerThread, [=, this] { handler->addStateObserver(enter, exit, observer); }));
    }
    void remove(VFM::IStateObserver* observer)
    {
        // The codes are given as 0 although observers are added with others: removal goes by the
        // observer alone and takes out all its triggers.
        ASSERT_TRUE(runOn(handlerThread, [=, this] { handler->removeStateObserver(0, 0, observer); }));
    }
    // The functions of this map fire on pressing, so one call makes one firing; the release only
    // returns the key to rest.
    void fire(std::int32_t code)
    {
        press(code);
        release(code);
    }

    VFM::CKeyCodeHandler* handler = nullptr;
};

TEST_F(StateObservers, OnlyRealChangesOfTheStateAreTold)
{
    vfmtest::LoggingObserver observer(log);
    add(40, 41, &observer);
    // Step by step: 41 is ignored while inactive, 40 enters, the second 40 is ignored, 41 exits
    // and the last 41 is ignored.
    for (std::int32_t code : {41, 40, 40, 41, 41}) fire(code);
    EXPECT_EQ(takeLog(), (Log{"enter 40", "exit 41"})) << "inactive at first: the leading exit is not told";

    // Added again with another enter code: one more trigger, and both codes enter.
    add(42, 41, &observer);
    // The first call made two triggers, enter 40 and exit 41. Exit 41 is not made twice, so the
    // total is 3 and not 4.
    EXPECT_EQ(handler->getTriggerCount(), 3u);
    // 42 enters, 40 finds the state already active and tells nothing, 41 exits and 40 enters
    // again.
    for (std::int32_t code : {42, 40, 41, 40}) fire(code);
    EXPECT_EQ(takeLog(), (Log{"enter 42", "exit 41", "enter 40"}));
}

TEST_F(StateObservers, AnotherClientOnTheEnterFunctionTakesItOverWhileRegistered)
{
    vfmtest::LoggingObserver observer(log);
    add(40, 41, &observer);
    VFM::IVirtualFunctionCB* client = makeCallback("client");
    // The client lands above the observer's trigger on the stack of function 40, and only the top
    // is told.
    registerCallback(*handler, 40, client);
    fire(40);
    EXPECT_EQ(takeLog(), (Log{"client"}));
    unregisterCallback(*handler, client);
    // The firing that went to the client did not change the observer's state; otherwise this one
    // would be no change and tell nothing.
    fire(40);
    EXPECT_EQ(takeLog(), (Log{"enter 40"}));
}

TEST_F(StateObservers, EqualEnterAndExitCodesTellNothing)
{
    vfmtest::LoggingObserver observer(log);
    add(40, 40, &observer);
    fire(40);
    fire(40);
    EXPECT_EQ(takeLog(), Log{}) << "the exit trigger is on top and the state never entered";
}

TEST_F(StateObservers, ARemovedObserverIsToldNothingUntilItIsAddedAgain)
{
    vfmtest::LoggingObserver observer(log);
    vfmtest::LoggingObserver stranger(log);
    // Removing an observer that was never added is allowed and changes nothing.
    remove(&stranger);
    add(40, 41, &observer);
    fire(40);
    // Removed while the state is active: no closing exit is told, as the log below holds only the
    // enter.
    remove(&observer);
    EXPECT_EQ(handler->getTriggerCount(), 0u);
    fire(41);
    fire(40);
    EXPECT_EQ(takeLog(), (Log{"enter 40"}));

    // Added again, it starts inactive and is told afresh.
    add(40, 41, &observer);
    // Had the active state survived the removal, this would tell "exit 41".
    fire(41);
    fire(40);
    EXPECT_EQ(takeLog(), (Log{"enter 40"}));
}

} // namespace

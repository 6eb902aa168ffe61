// Which function a key event fires, on real framework threads: single keys on pressing or on
// releasing, key combinations, functions competing for a key by priority and exclusion, the
// callback stack of one function, and the keys of the start-up functions 28 and 29 that report a
// held state at once.
#include "io/VFM/tests/VfmTestSupport.h"

#include "framework/statecharts/FwOsServiceFactory.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using vfmtest::Log;
using vfmtest::Row;

class KeySelection : public vfmtest::HandlerTest {
protected:
    // Deletes the handlers and the map, so that a case can start afresh.
    void reset()
    {
        ASSERT_TRUE(runOn(handlerThread, [this] {
            handlers.clear();
            callbacks.clear();
            log.clear();
        }));
        VFM::CKeyCodeMap::deleteInstance();
    }
};

TEST_F(KeySelection, ASingleKeyFiresOnPressingOrOnReleasingByItsFlag)
{
    useMap({{5, true, {10}}, {15, false, {11}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 5, makeCallback("on press"));
    registerCallback(handler, 15, makeCallback("on release"));

    press(10);
    EXPECT_EQ(takeLog(), (Log{"on press"}));
    release(10);
    press(11);
    EXPECT_EQ(takeLog(), Log{});
    release(11);
    EXPECT_EQ(takeLog(), (Log{"on release"}));
    // No debounce: every press event fires again.
    press(10);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"on press", "on press"}));
}

TEST_F(KeySelection, ACombinationFiresWhenOneOfItsKeysIsPressedWhileAllAreHeld)
{
    useMap({{6, true, {10, 11}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 6, makeCallback("six"));

    press(10);
    EXPECT_EQ(takeLog(), Log{});
    press(11);
    EXPECT_EQ(takeLog(), (Log{"six"}));
    release(11);
    EXPECT_EQ(takeLog(), Log{}) << "releasing fires nothing";
    press(11);
    EXPECT_EQ(takeLog(), (Log{"six"})) << "pressed again while 10 is held";
    release(10);
    release(11);
    press(11);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(KeySelection, FunctionsCompetingForOneKeyAreChosenByPriority)
{
    struct Case {
        const char* name;
        std::uint16_t priority7, priority8;
        Log want;
    };
    const Case cases[] = {
        {"7 higher", 2, 1, {"seven"}},
        {"8 higher", 1, 2, {"eight"}},
        {"equal: the first registered", 1, 1, {"seven"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useMap({{7, true, {20}, c.priority7, {8}}, {8, true, {20}, c.priority8, {7}}, {9, true, {20}}});
        VFM::CKeyCodeHandler& handler = makeHandler();
        registerCallback(handler, 7, makeCallback("seven"));
        registerCallback(handler, 8, makeCallback("eight"));
        press(20);
        release(20);
        EXPECT_EQ(takeLog(), c.want);

        // Priority 0 takes part in no competition: it gets every event of its key.
        registerCallback(handler, 9, makeCallback("nine"));
        press(20);
        Log want = c.want;
        want.insert(want.begin(), "nine");
        EXPECT_EQ(takeLog(), want);
        release(20);
        reset();
    }
}

TEST_F(KeySelection, ACombinationThatExcludesTheSingleFunctionsOfItsKeysShutsThemOut)
{
    // As the start-up's calibration combination and the reverse key of the factory map.
    useMap({{2, true, {2}, 1, {28}}, {12, true, {4}, 1, {28}}, {28, true, {2, 4}, 2, {2, 12}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 2, makeCallback("reverse"));
    press(2);
    release(2);
    EXPECT_EQ(takeLog(), (Log{"reverse"}));

    VFM::IVirtualFunctionCB* calibration = makeCallback("calibration");
    registerCallback(handler, 28, calibration);
    registerCallback(handler, 12, makeCallback("pattern end"));
    press(4);
    press(2);
    EXPECT_EQ(takeLog(), (Log{"calibration"})) << "neither single function fires";
    release(2);
    release(4);

    unregisterCallback(handler, calibration);
    press(2);
    press(4);
    EXPECT_EQ(takeLog(), (Log{"reverse", "pattern end"})) << "the single functions are back";
}

TEST_F(KeySelection, TheLastCallbackOfAFunctionIsToldAndARemovedOneNeverAgain)
{
    useMap({{5, true, {10}}});
    VFM::CKeyCodeHandler& handler = makeHandler();
    VFM::IVirtualFunctionCB* first = makeCallback("first");
    VFM::IVirtualFunctionCB* second = makeCallback("second");
    VFM::IVirtualFunctionCB* third = makeCallback("third");
    registerCallback(handler, 5, first);
    registerCallback(handler, 5, second);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"second"}));
    unregisterCallback(handler, second);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"first"})) << "the earlier one is told again";

    // Taken out from below the top, a callback is gone for good (its owner may be too).
    registerCallback(handler, 5, second);
    registerCallback(handler, 5, third);
    unregisterCallback(handler, second);
    press(10);
    unregisterCallback(handler, third);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"third", "first"}));

    // The last one out takes the function's key off the registry: the key fires nothing.
    unregisterCallback(handler, first);
    press(10);
    EXPECT_EQ(takeLog(), Log{});
    registerCallback(handler, 5, third);
    press(10);
    EXPECT_EQ(takeLog(), (Log{"third"}));
}

TEST_F(KeySelection, TheKeysOfTheStartUpFunctionsReportAHeldStateAtOnce)
{
    useMap({{29, true, {30, 31}}, {40, true, {32}}});
    press(30);
    press(31);
    press(32);
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 29, makeCallback("service"));
    registerCallback(handler, 40, makeCallback("forty"));
    ASSERT_TRUE(drain(handlerThread));
    EXPECT_EQ(takeLog(), (Log{"service"})) << "29's held keys arrive at once; 32 is not asked for";
    press(32);
    EXPECT_EQ(takeLog(), (Log{"forty"}));
}

TEST_F(KeySelection, EachHandlerTellsItsCallbacksOnItsOwnThread)
{
    useMap({{5, true, {10}}});
    FwThread* otherThread = makeThread();
    std::unique_ptr<VFM::CKeyCodeHandler> other;
    std::atomic<std::uint32_t> otherTold{0};
    std::atomic<std::uint32_t> otherThreadId{0};
    struct ThreadCallback : VFM::IVirtualFunctionCB {
        std::atomic<std::uint32_t>* told = nullptr;
        int index = 0;
        void onVirtualFunction() override { told->store(cmditest::currentOsThreadId()); }
        int getDelegatorIndex() override { return index; }
        void setDelegatorIndex(int value) override { index = value; }
    } otherCallback;
    otherCallback.told = &otherTold;
    ASSERT_TRUE(runOn(otherThread, [&] {
        otherThreadId = cmditest::currentOsThreadId();
        other = std::make_unique<VFM::CKeyCodeHandler>(otherThread);
        ASSERT_TRUE(other->startBehavior());
        other->registerVirtualFunctionCB(5, &otherCallback);
    }));
    VFM::CKeyCodeHandler& handler = makeHandler();
    registerCallback(handler, 5, makeCallback("here"));

    press(10);
    ASSERT_TRUE(drain(otherThread));
    EXPECT_EQ(takeLog(), (Log{"here"}));
    EXPECT_EQ(otherTold.load(), otherThreadId.load());
    ASSERT_TRUE(runOn(otherThread, [&] { other.reset(); }));
}

} // namespace

// The sewing controller's machine-key functions: activation, the per-mode selections, the
// head-frame button mode and the dispatch by parameter id, with the key-code handler of a started
// controller on a framework thread.
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "io/VFM/CKeyCodeHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using swctest::SwcCoreTest;
using VF = SWC::CSewingController;

// Every test starts with a built controller and no pending traces, so what it reads from the
// traces was caused by its own calls.
class SwcVirtualFunctions : public SwcCoreTest {
protected:
    void SetUp() override
    {
        SwcCoreTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use
        // controller without a null check of their own.
        ASSERT_TRUE(build());
        traces.take();
    }
    // The state is asked of the class and not of an object, which lets the last test still read it
    // once the controller is destroyed.
    bool active(VF::EVirtualFunction function) { return VF::isVirtualFunctionActive(function); }
    // Counts plain substrings, so a text that is the beginning of a longer record is found in that
    // record too. In the first test two plain records and one that goes on with "und  activated =
    // true" give 3 for the short text and 1 for the long one.
    static std::size_t count(const std::string& text, const std::string& line)
    {
        std::size_t found = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++found;
        }
        return found;
    }
};

TEST_F(SwcVirtualFunctions, ASecondActivationOnlyTracesAndADeactivationOfAnInactiveFunctionToo)
{
    on([&] {
        // Both calls answer true: the answer does not tell whether the state changed, which shows
        // only in the extra trace of the second call.
        EXPECT_TRUE(controller->activateVFSegmentChange(true));
        EXPECT_TRUE(controller->activateVFSegmentChange(true));
        EXPECT_TRUE(active(VF::eVFSegmentChange));
        EXPECT_TRUE(controller->activateVFSegmentChange(false));
        EXPECT_TRUE(controller->activateVFSegmentChange(false));
        EXPECT_FALSE(active(VF::eVFSegmentChange));
    });
    const std::string text = traces.take();
    EXPECT_EQ(count(text, "CSewingController::activateVFSegmentChange( true )  und  activated = true"), 1u) << text;
    EXPECT_EQ(count(text, "CSewingController::activateVFSegmentChange( false )  und  activated = false"), 1u);
    // With the two plain records of the activations.
    EXPECT_EQ(count(text, "CSewingController::activateVFSegmentChange( true )"), 3u);
    // The function with two adapters registers both, on a delegator of each code.
    on([&] {
        // Taken as a difference, because other functions may already have delegators at the
        // handler.
        const std::size_t before = controller->getItsCKeyCodeHandler()->getDelegatorCount();
        EXPECT_TRUE(controller->activateVFBackSteppingPressedReleased(true));
        EXPECT_EQ(controller->getItsCKeyCodeHandler()->getDelegatorCount(), before + 2);
    });
}

TEST_F(SwcVirtualFunctions, FunctionsWithoutAdaptersAnswerFalseAndChangeNothing)
{
    on([&] {
        const std::size_t before = controller->getItsCKeyCodeHandler()->getDelegatorCount();
        // The dispatch by id passes on the false of a function without adapters. Compare id 14
        // below, where true does not mean that something was activated.
        EXPECT_FALSE(controller->activateVirtualFunction(561, true));
        EXPECT_FALSE(controller->activateVFPatternRewind(true));
        EXPECT_FALSE(active(VF::eVFReverseSteppingPressedReleased));
        EXPECT_FALSE(active(VF::eVFPatternRewind));
        EXPECT_EQ(controller->getItsCKeyCodeHandler()->getDelegatorCount(), before);
        // Ids without a function answer true.
        EXPECT_TRUE(controller->activateVirtualFunction(14, true));
    });
    // The refusal leaves no record, in contrast to the repeated activation in the first test.
    EXPECT_EQ(traces.text().find("activateVFPatternRewind"), std::string::npos);
}

TEST_F(SwcVirtualFunctions, BackSteppingOrReverseSewingFollowTheButtonModeElseTheModel)
{
    // A row names what is delivered, the flag handed to the dispatch and the two states expected
    // afterwards. The last two rows pass activate = false and still expect an active function: a
    // published button mode decides alone, over both the flag and the model. Button mode 0 with
    // model 2 gives reverse sewing, although model 2 by itself gives back stepping.
    struct Case {
        const char* name;
        std::int32_t buttonMode; // -1: not published
        std::int32_t model;      // -1: not published
        bool activate;
        bool backStepping;
        bool reverseSewing;
    };
    // Each case runs in a fresh process state: the published values stay, so the cases that need
    // an unpublished value come first.
    const Case cases[] = {
        {"nothing published", -1, -1, true, false, false}, {"model 2", -1, 2, true, true, false},
        {"model 2 off", -1, 2, false, false, false},       {"model 5", -1, 5, true, false, true},
        {"button mode 1", 1, 5, false, true, false},       {"button mode 0", 0, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.model >= 0) {
            deliver(swctest::coreParameter(256, new PARI::CVariant(c.model)));
        }
        if (c.buttonMode >= 0) {
            deliver(swctest::coreParameter(573, new PARI::CVariant(c.buttonMode)));
        }
        on([&] {
            // The rows share one controller, so both functions are switched off first. Otherwise
            // back stepping from "model 2" could still be active when "model 2 off" is checked.
            controller->activateVFBackSteppingPressedReleased(false);
            controller->activateVFReverseSewingStartStop(false);
            // The states are checked after both ids were dispatched, so the second must not undo
            // the result of the first. Both answer true even with nothing published, when no
            // function becomes active.
            for (const std::int16_t id : {262, 319}) {
                EXPECT_TRUE(controller->activateVirtualFunction(id, c.activate));
            }
            EXPECT_EQ(active(VF::eVFBackSteppingPressedReleased), c.backStepping);
            EXPECT_EQ(active(VF::eVFReverseSewingStartStop), c.reverseSewing);
        });
    }
}

TEST_F(SwcVirtualFunctions, TheModeSelectionsSwitchTheirFunctionsAndTheRegulatorRefusesTheBreakAtEnd)
{
    // The selection is held as a member function pointer, so all rows run through the same checks
    // and differ only in the call and the expected states.
    struct Case {
        const char* name;
        void (VF::*select)();
        bool zrl;
        bool chainSecuring;
        bool chainBreak;
        bool insertSecuring;
    };
    const Case cases[] = {
        {"sewing", &VF::activateVirtualFunctionsForSewing, false, true, true, true},
        {"regulator", &VF::activateVirtualFunctionsForZRLSewing, true, false, false, false},
        {"free hand", &VF::activateVirtualFunctionsForZRLFreeHandSewing, true, false, false, true},
    };
    // The processor knows the break-at-end parameter.
    processor->setControlLink(swctest::coreParameter(107, new PARI::CVariant(1)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] {
            // Switched off before the selection, so that an active state afterwards comes from the
            // selection and not from the round before.
            controller->activateVFPatternTemporaryBreakAtEnd(false);
            // Drops the records of the earlier rounds. Without it the free-hand round would find
            // the refusal that the regulator round traced and pass without one of its own.
            traces.take();
            (controller.get()->*c.select)();
            EXPECT_EQ(controller->isZRLMode(), c.zrl);
            EXPECT_EQ(active(VF::eVFPatternTemporaryBreakAtEnd), !c.zrl);
            EXPECT_EQ(active(VF::eVFFunctionChainSecuring), c.chainSecuring);
            EXPECT_EQ(active(VF::eVFFunctionChainTemporaryBreakAtEnd), c.chainBreak);
            EXPECT_EQ(active(VF::eVFActionTemporaryImmediatelyInsertSecuringStitches), c.insertSecuring);
            // Under the regulator the activation is refused, yet answered true.
            EXPECT_TRUE(controller->activateVFPatternTemporaryBreakAtEnd(true));
            EXPECT_EQ(active(VF::eVFPatternTemporaryBreakAtEnd), !c.zrl);
        });
        // Comparing the search result with the mode checks both directions: the refusal must be
        // traced in the two regulator rounds and must be missing in the sewing round.
        EXPECT_EQ(traces.text().find("activateVFPatternTemporaryBreakAtEnd( true )  wird nicht ausgeführt, da im "
                                     "ZRL-Mode") != std::string::npos,
                  c.zrl);
    }
}

TEST_F(SwcVirtualFunctions, TerminatingReleasesSixAdaptersAndKeepsBackSteppingAndChainSecuring)
{
    on([&] {
        // The functions are activated first, so that the inactive states checked below are the
        // work of terminateSewing and not the initial ones.
        controller->activateVirtualFunctionsForSewing();
        controller->activateVFReverseSewingStartStop(true);
        controller->activateVFSegmentChange(true);
        controller->terminateSewing();
        for (const VF::EVirtualFunction released :
             {VF::eVFReverseSewingStartStop, VF::eVFSegmentChange, VF::eVFPatternTemporaryBreakAtEnd,
              VF::eVFFunctionChainTemporaryBreakAtEnd, VF::eVFActionTemporaryImmediatelyInsertSecuringStitches}) {
            EXPECT_FALSE(active(released)) << released;
        }
        // Their adapters are gone; the two that stay still answer.
        EXPECT_FALSE(controller->activateVFSegmentChange(true));
        EXPECT_FALSE(controller->activateVFReverseSewingStartStop(true));
        EXPECT_TRUE(controller->activateVFBackSteppingPressedReleased(true));
        EXPECT_TRUE(active(VF::eVFFunctionChainSecuring));
    });
    // The controller's end deactivates function-chain securing while the handler still exists.
    controller.reset();
    EXPECT_FALSE(active(VF::eVFFunctionChainSecuring));
}

} // namespace

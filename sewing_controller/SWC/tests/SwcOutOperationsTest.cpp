// The out-operations for speed, presser foot, sewing tools, direction, securing, thread tension and
// the length recording, on the controller's thread with a scripted processor and a recording controller: what
// each report makes the controller do, publish and write into the processor's control links.
#include "sewing_controller/SWC/operations/out/COutOpBackStepping.h"
#include "sewing_controller/SWC/operations/out/COutOpDedicatedPresserFootPressure.h"
#include "sewing_controller/SWC/operations/out/COutOpInsertSecuringStitchesInSingleMode.h"
#include "sewing_controller/SWC/operations/out/COutOpInsertZRLSecuringStitches.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternNeedsFeedDogInactive.h"
#include "sewing_controller/SWC/operations/out/COutOpPermanentReverseY.h"
#include "sewing_controller/SWC/operations/out/COutOpLMSCurrentLength.h"
#include "sewing_controller/SWC/operations/out/COutOpPresserFootPressure.h"
#include "sewing_controller/SWC/operations/out/COutOpRecordingFinished.h"
#include "sewing_controller/SWC/operations/out/COutOpSewingSpeed.h"
#include "sewing_controller/SWC/operations/out/COutOpSewingToolNotification.h"
#include "sewing_controller/SWC/operations/out/COutOpSkipStitches.h"
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseYIsNotAllowed.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTension.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategy.h"
#include "sewing_controller/SWC/operations/out/COutOpThreadTensionStrategyDirectionalSewing.h"
#include "sewing_controller/SWC/operations/out/COutOpTieUpStrategy.h"
#include "sewing_controller/SWC/operations/out/COutOpToggleSingleCombiMode.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/tests/SwcOutOpTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using swctest::OutLines;
using swctest::makeParameter;
using swctest::operationParameter;
using swctest::tempParameter;

// Feeds scripted links and state outputs to single handlers and checks three results: the ordered
// controller actions, the published texts and the writes back into the links. Most steps go
// through report, which returns the actions; the tool-list and tension tests call the handlers on
// the thread themselves, because they look at something while the call is in progress. Several
// operations remember earlier reports, such as the last speed restriction, so the order of steps
// within a test is part of what is checked.
constexpr std::uint16_t kMaxSpeed = 1;
constexpr std::uint16_t kThreadTension = 14;
constexpr std::uint16_t kPermanentReverseNotAllowed = 28;
constexpr std::uint16_t kTemporaryReverseNotAllowed = 29;
constexpr std::uint16_t kAvailableFeet = 53;
constexpr std::uint16_t kInsertSecuring = 56;
constexpr std::uint16_t kModeIsCombination = 81;
constexpr std::uint16_t kSkipCount = 213;
constexpr std::uint16_t kPresserFootRecommendation = 217;
constexpr std::uint16_t kAlternatives = 218;
constexpr std::uint16_t kAccessories = 219;
constexpr std::uint16_t kNeedleAlternatives = 221;
constexpr std::uint16_t kPermanentReverse = 226;
constexpr std::uint16_t kZrlSecuring = 292;
constexpr std::uint16_t kPressure = 316;
constexpr std::uint16_t kBackStepping = 319;
constexpr std::uint16_t kFeedDogInactive = 329;
constexpr std::uint16_t kStrategy = 391;
constexpr std::uint16_t kTieUpStrategy = 397;
constexpr std::uint16_t kDirectionalStrategy = 402;
constexpr std::uint16_t kDedicatedPressure = 519;
constexpr std::uint16_t kRecordingFinished = 21;
constexpr std::uint16_t kLengthMode = 82;
constexpr std::uint16_t kLmsCurrentLength = 118;

// Adds two ways of feeding the operations: a broadcast parameter message, and a speed link whose
// maximum can be left out or lie below its value.
class OutOperations : public swctest::OutOperationFixture {
protected:
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        // Sends the change as a message and not as a direct call, so an operation learns of it
        // through its own subscription. The tool test uses this for the available feet.
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // A speed link with the TEMP value and the maximum (none when negative).
    void setSpeedLink(std::int32_t speed, std::int32_t maximum)
    {
        // The link starts without a default, so the TEMP value is the only value it has.
        PARI::ParameterPtr link(new PARI::CParameter(kMaxSpeed));
        link->setTempValue(PARI::VariantPtr(new PARI::CVariant(speed)));
        // A negative maximum leaves the upper limit unset, which is how the test for an
        // unrestricted link gets its case.
        if (maximum >= 0) {
            // A value above the maximum can stand when the maximum was lowered after it was set.
            link->setMaxValue(PARI::VariantPtr(new PARI::CVariant(maximum)));
        }
        processor.setControlLink(link);
    }
};

TEST_F(OutOperations, TheSpeedIsRestrictedToThePatternsMaximumOnceAndLiftedWhenItLeavesScope)
{
    controller.answers["isSinglePatternMode"] = true;
    auto* speed = make<SWC::COutOpSewingSpeed>();
    // The value lies above the maximum, so the restriction has to be the smaller one, 800, while
    // the published speed keeps the link's own 900.
    setSpeedLink(900, 800);
    EXPECT_EQ(report([&] { speed->onCLChangeValue(kMaxSpeed); }),
              (OutLines{"setSpeedRestriction 800", "publishParameterChanged SEW_MAX_SPEED"}));
    EXPECT_EQ(publishedValues(), OutLines{"SEW_MAX_SPEED=900"});
    // The operation compares with the restriction it set last, so the second 800 causes no
    // controller call and just the publication remains.
    EXPECT_EQ(report([&] { speed->onCLEnterScope(kMaxSpeed); }), OutLines{"publishParameterChanged SEW_MAX_SPEED"})
        << "the same restriction is not set again, and entering the scope tells no key";

    // Leaving the scope lifts it in the base's exit and, with the link gone, once more.
    processor.controlLinks.clear();
    // Without a link there is no value to show, so the speed is published as hidden between the
    // two revocations.
    EXPECT_EQ(report([&] { speed->onCLExitScope(kMaxSpeed); }),
              (OutLines{"activateVirtualFunction 1 0", "revokeSpeedRestriction",
                        "publishParameterChanged SEW_MAX_SPEED", "revokeSpeedRestriction"}));
    EXPECT_EQ(publishedValues(), OutLines{"SEW_MAX_SPEED=-"});

    // With the link still there the exit adjusts anew; the last restriction is remembered across a
    // revocation, so 800 is not set again.
    setSpeedLink(900, 800);
    EXPECT_EQ(report([&] { speed->onCLExitScope(kMaxSpeed); }),
              (OutLines{"activateVirtualFunction 1 0", "revokeSpeedRestriction",
                        "publishParameterChanged SEW_MAX_SPEED", "publishParameterChanged SEW_MAX_SPEED"}));
    // Now the value is the smaller number: 700 under a maximum of 800 gives 700. As this differs
    // from the remembered 800, the controller is told again.
    setSpeedLink(700, 800);
    EXPECT_EQ(report([&] { speed->onCLChangeRange(kMaxSpeed); }),
              (OutLines{"setSpeedRestriction 700", "publishParameterChanged SEW_MAX_SPEED"}));
}

TEST_F(OutOperations, TheSpeedFollowsTheCombinationInCombinationModeAndIsRevokedWhenRestrictionsAreIgnored)
{
    struct Case {
        const char* name;
        bool single;
        bool ignore;
        std::int32_t combinationSpeed; // -1: the processor leaves 3000
        OutLines actions;
        std::string published;
    };
    // In combination mode the published speed comes from the processor's combination calculation,
    // while the restriction is still capped by the link's maximum: 3000 is cut to 800, and 600
    // passes as 600. When restrictions are ignored, the speed is still published but the
    // restriction is revoked and not set.
    const Case cases[] = {
        {"single pattern, ignored",
         true,
         true,
         -1,
         {"revokeSpeedRestriction", "publishParameterChanged SEW_MAX_SPEED"},
         "SEW_MAX_SPEED=900"},
        {"combination left at 3000",
         false,
         false,
         -1,
         {"setSpeedRestriction 800", "publishParameterChanged SEW_MAX_SPEED"},
         "SEW_MAX_SPEED=3000"},
        {"combination at 600",
         false,
         false,
         600,
         {"setSpeedRestriction 600", "publishParameterChanged SEW_MAX_SPEED"},
         "SEW_MAX_SPEED=600"},
        {"combination, ignored",
         false,
         true,
         600,
         {"revokeSpeedRestriction", "publishParameterChanged SEW_MAX_SPEED"},
         "SEW_MAX_SPEED=600"},
    };
    // One link serves the four cases. Its 900 is published in single pattern mode alone; the
    // combination cases replace it with 3000 or 600.
    setSpeedLink(900, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure({{"IgnoreSpeedRestrictions", c.ignore ? "1" : "0"}});
        controller.answers["isSinglePatternMode"] = c.single;
        processor.combinationSpeed = c.combinationSpeed;
        // A new operation is made for each case because the last restriction is remembered. With a
        // shared one, a case that arrives at the same restriction as its predecessor would show no
        // call.
        auto* speed = make<SWC::COutOpSewingSpeed>();
        EXPECT_EQ(report([&] { speed->onCLChangeScope(kMaxSpeed); }), c.actions);
        EXPECT_EQ(publishedValues(), OutLines{c.published});
    }
}

TEST_F(OutOperations, ASpeedLinkWithoutAMaximumIsTracedAndLeftUnrestricted)
{
    controller.answers["isSinglePatternMode"] = true;
    auto* speed = make<SWC::COutOpSewingSpeed>();
    setSpeedLink(900, -1);
    // Without a maximum no restriction is set, but the speed is published all the same, so the
    // display does not depend on the limit.
    EXPECT_EQ(report([&] { speed->onCLChangeValue(kMaxSpeed); }), OutLines{"publishParameterChanged SEW_MAX_SPEED"});
    EXPECT_EQ(tracesWith("COutOpSewingSpeed::adjustParameter()").size(), 1u);
    EXPECT_NE(traces.text().find("Error"), std::string::npos);

    // A link without a value is published as the processor has it, unadjusted and without a trace.
    processor.setControlLink(PARI::ParameterPtr(new PARI::CParameter(kMaxSpeed)));
    EXPECT_EQ(report([&] { speed->onCLChangeValue(kMaxSpeed); }), OutLines{"publishParameterChanged SEW_MAX_SPEED"});
    // The total is still 1, so the link without a value added no trace of its own.
    EXPECT_EQ(tracesWith("COutOpSewingSpeed::adjustParameter()").size(), 1u);
}

TEST_F(OutOperations, TheAxisGetsTheDedicatedPressureTheUserSetElseThePatternsElseAHalf)
{
    // The two operations work on the same pair of links, the pattern's pressure and the dedicated
    // one, so a report to either can move the axis and publish both parameters.
    auto* pressure = make<SWC::COutOpPresserFootPressure>();
    auto* dedicated = make<SWC::COutOpDedicatedPresserFootPressure>();

    // Neither link: 0.5, and the base handler finds nothing to publish.
    EXPECT_EQ(report([&] { pressure->onCLChangeValue(kPressure); }), OutLines{"updatePresserFootPressure 0.5"});

    processor.setControlLink(makeParameter(kPressure, 0.3f, 0.0f, 1.0f));
    // Holds 0.6 as its default and has no user value. The default alone must not win over the
    // pattern's 0.3.
    PARI::ParameterPtr withoutUser = makeParameter(kDedicatedPressure, 0.6f, 0.0f, 1.0f);
    processor.setControlLink(withoutUser);
    // The axis gets 0.3 from the pattern, although the dedicated link offers 0.6, because no user
    // value has been set there.
    EXPECT_EQ(report([&] { pressure->onCLChangeValue(kPressure); }),
              (OutLines{"updatePresserFootPressure 0.3", "publishParameterChanged SEW_PRESSER_FOOT_PRESSURE"}));
    // Without a user value the dedicated pressure is published, and the pattern's pressure as it is.
    EXPECT_EQ(report([&] { dedicated->onCLChangeValue(kDedicatedPressure); }),
              (OutLines{"publishParameterChanged SEW_DEDICATED_PRESSER_FOOT_PRESSURE",
                        "publishParameterChanged SEW_PRESSER_FOOT_PRESSURE", "updatePresserFootPressure 0.3"}));
    EXPECT_EQ(publishedValues(),
              (OutLines{"SEW_DEDICATED_PRESSER_FOOT_PRESSURE=0.6", "SEW_PRESSER_FOOT_PRESSURE=0.3"}));
    // Entering the scope seeds the dedicated link with the pattern's pressure.
    report([&] { dedicated->onCLEnterScope(kDedicatedPressure); });
    // The dedicated link takes over the pattern's 0.3, so a later change by the user starts from
    // the pressure in force and not from the default 0.6.
    EXPECT_EQ(takeWrites(), OutLines{"519=0.3 110 2"});

    PARI::ParameterPtr withUser = makeParameter(kDedicatedPressure, 0.6f, 0.0f, 1.0f);
    // The user layer is what switches the axis to the dedicated pressure. The value applied is
    // then the TEMP value laid over it, so 0.8 is used and not 0.7.
    withUser->setUserValue(0.7f);
    withUser->setTempValue(0.8f);
    processor.setControlLink(withUser);
    EXPECT_EQ(
        report([&] { pressure->onCLEnterScope(kPressure); }),
        (OutLines{"updatePresserFootPressure 0.8", "publishParameterChanged SEW_DEDICATED_PRESSER_FOOT_PRESSURE"}))
        << "the dedicated parameter is published in place of the pressure, and no key is told";
    // The dedicated pressure is published first, then the pressure brought into line with it, and
    // the axis is updated last.
    EXPECT_EQ(report([&] { dedicated->onCLChangeRange(kDedicatedPressure); }),
              (OutLines{"publishParameterChanged SEW_DEDICATED_PRESSER_FOOT_PRESSURE",
                        "publishParameterChanged SEW_PRESSER_FOOT_PRESSURE", "updatePresserFootPressure 0.8"}));
    // The last publication is the ordinary pressure. It has to carry the TEMP 0.8 and the user 0.7
    // of the dedicated link, each in its own layer, and not just the resulting number.
    const PARI::ParameterConstPtr synchronised = controller.published.back();
    EXPECT_FLOAT_EQ(synchronised->getValue(PARI::CParameter::eTemporaryLayer, false)->getFloat(), 0.8f);
    EXPECT_FLOAT_EQ(synchronised->getValue(PARI::CParameter::eUserLayer, false)->getFloat(), 0.7f);
    report([&] { dedicated->onCLEnterScope(kDedicatedPressure); });
    EXPECT_TRUE(takeWrites().empty()) << "a user value is not overwritten";
}

TEST_F(OutOperations, ToolListsArePublishedReducedToTheAvailableFeetAndTheLinksOnlyRecomputeTheRecommendation)
{
    std::unique_ptr<SWC::CSwcLMSSensorCB> lmsSensor;
    ASSERT_TRUE(runOn(thread, [&] {
        // The updater singleton is created before the sensor, and both belong to the controller's
        // thread. They are taken down in the opposite order at the end of the test.
        SWC::CSwcLMSUpdater::createInstance(thread);
        lmsSensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
        lmsSensor->startBehavior();
    }));
    auto* tools = make<SWC::COutOpSewingToolNotification>(lmsSensor.get());

    processor.setStateOutput(operationParameter(kAlternatives, new PARI::CVariant(std::string("A,B,C"))));
    processor.setStateOutput(operationParameter(kNeedleAlternatives, new PARI::CVariant(std::string("80,90"))));
    // Until the list of available feet arrives, the reduction has nothing to match against, so the
    // alternatives A, B and C come out as an empty text.
    report([&] { tools->onSOChangeValue(kAlternatives); });
    EXPECT_EQ(publishedValues(), OutLines{"KVD_PRESSER_FOOT_ALTERNATIVES=\"\""}) << "no available names yet";
    // Of the alternatives A, B, C and the available B, C, D, the common ones B and C are left. The
    // message itself is not expected to publish anything; the next report uses the new list.
    publish(operationParameter(kAvailableFeet, new PARI::CVariant(std::string("B,C,D"))));
    report([&] { tools->onSOEnterScope(kAlternatives); });
    EXPECT_EQ(publishedValues(), OutLines{"KVD_PRESSER_FOOT_ALTERNATIVES=\"B,C\""});
    // A changed range does not alter the list, so this report publishes nothing.
    report([&] { tools->onSOChangeRange(kAlternatives); });
    EXPECT_TRUE(publishedValues().empty());

    // The control links are never published; only the recommendation is computed anew, and the
    // sensor is told when the length-sensor foot (3A without a published name) is among them.
    processor.setControlLink(
        operationParameter(kPresserFootRecommendation, new PARI::CVariant(std::string("1C,3A,5D"))));
    // All three recommended feet are available now, so a foot dropped from the recommendation must
    // have been dropped for another reason than availability.
    publish(operationParameter(kAvailableFeet, new PARI::CVariant(std::string("1C,3A,5D"))));
    controller.answers["isSinglePatternMode"] = true;
    struct Case {
        std::uint16_t id;
        bool changeRange;
        bool recomputed;
        std::size_t signals;
    };
    // A changed recommendation link recomputes the text and signals the sensor. The accessories
    // signal it too, but without recomputing. A range report and the needle alternatives do
    // neither.
    const Case cases[] = {{kPresserFootRecommendation, false, true, 1},
                          {kAccessories, false, false, 1},
                          {kPresserFootRecommendation, true, false, 0},
                          {kNeedleAlternatives, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The handlers are called directly here, not through report, so the actions and
        // publications of the previous case have to be cleared by hand.
        controller.take();
        controller.published.clear();
        // The start value matches none of the expected counts, so a count that was never read
        // cannot pass as a result.
        std::size_t signals = 99;
        ASSERT_TRUE(runOn(thread, [&] {
            if (c.changeRange) {
                tools->onCLChangeRange(c.id);
            } else {
                tools->onCLChangeValue(c.id);
            }
            // The events in use are counted inside the same call on the thread. Once the call
            // returns, the thread can process the event and give it back to its pool, and the
            // count would be 0.
            signals = SWC::evSwcLmsPresserFootIsPossibleSignaled::getPool().getUsedCount();
        }));
        // Lets the posted signal be processed before the publications are read and the next case
        // counts events again.
        drain();
        EXPECT_EQ(signals, c.signals);
        // From 1C, 3A and 5D the last is left out, although it was announced as available, which
        // gives "1C,3A".
        EXPECT_EQ(publishedValues(), c.recomputed ? OutLines{"KVD_PRESSER_FOOT_RECOMMENDATION=\"1C,3A\""} : OutLines{})
            << "without an upper feed the feet with D are not recommended";
    }
    ASSERT_TRUE(runOn(thread, [&] {
        // The sensor goes before the updater singleton, the reverse of their creation, and on the
        // same thread.
        lmsSensor.reset();
        SWC::CSwcLMSUpdater::deleteInstance();
    }));
}

TEST_F(OutOperations, TheFeedDogIsAskedDownWhileThePatternNeedsItAndUpAfterwards)
{
    auto* feedDog = make<SWC::COutOpPatternNeedsFeedDogInactive>();
    processor.setStateOutput(operationParameter(kFeedDogInactive, new PARI::CVariant(true)));
    // A pattern that needs the feed dog inactive leads to a request of 0 for parameter 55, so the
    // requested value is the inverse of the flag. The publication comes before the request.
    EXPECT_EQ(report([&] { feedDog->onSOChangeValue(kFeedDogInactive); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE", "requestParameterChange 55 0"}));
    processor.setStateOutput(operationParameter(kFeedDogInactive, new PARI::CVariant(false)));
    EXPECT_EQ(report([&] { feedDog->onSOEnterScope(kFeedDogInactive); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE", "requestParameterChange 55 1"}));
    // Leaving the scope asks for 1 as well, so the feed dog does not stay down after the pattern
    // that needed it.
    EXPECT_EQ(report([&] { feedDog->onSOExitScope(kFeedDogInactive); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE", "requestParameterChange 55 1"}));
}

TEST_F(OutOperations, ReverseSewingIsShownOnlyWhereThePatternAllowsIt)
{
    auto* permanent = make<SWC::COutOpPermanentReverseY>();
    auto* temporary = make<SWC::COutOpTemporaryReverseYIsNotAllowed>();
    processor.position = {1, 0, 0};
    // The link keeps the value true through the whole test. Whether it is shown depends on the
    // separate prohibition output.
    processor.setControlLink(operationParameter(kPermanentReverse, new PARI::CVariant(true)));

    // Allowed while the state output is missing.
    EXPECT_EQ(report([&] { permanent->onCLChangeValue(kPermanentReverse); }),
              (OutLines{"updateCurrentStitch 226 0", "refreshStitchSnapShot",
                        "publishParameterChanged SEW_PERMANENT_REVERSE_Y",
                        "publishParameterChanged SEW_PERMANENT_REVERSE_ITERATION"}));
    // One report publishes the reverse state and the iteration together, and both follow the same
    // permission.
    EXPECT_EQ(publishedValues(), (OutLines{"SEW_PERMANENT_REVERSE_Y=1", "SEW_PERMANENT_REVERSE_ITERATION=1"}));

    processor.setStateOutput(operationParameter(kPermanentReverseNotAllowed, new PARI::CVariant(true)));
    // The prohibition must hide the key whichever way it is noticed: by a changed link, by
    // entering the scope, or by a report of the prohibition itself.
    const std::function<void()> reports[] = {
        [&] { permanent->onCLChangeValue(kPermanentReverse); },
        [&] { permanent->onCLEnterScope(kPermanentReverse); },
        [&] { permanent->onSOChangeValue(kPermanentReverseNotAllowed); },
    };
    for (const auto& r : reports) {
        report(r);
        const OutLines published = publishedValues();
        // This has to stop the test when fewer than two values were published, because the range
        // taken next reaches two elements past the beginning.
        ASSERT_GE(published.size(), 2u);
        // Just the first two publications are compared, which leaves room for a handler that
        // publishes more after them.
        EXPECT_EQ(OutLines(published.begin(), published.begin() + 2),
                  (OutLines{"SEW_PERMANENT_REVERSE_Y=-", "SEW_PERMANENT_REVERSE_ITERATION=-"}));
    }

    // The temporary reverse key follows its own prohibition, and on leaving the permanent reverse.
    processor.setStateOutput(operationParameter(kTemporaryReverseNotAllowed, new PARI::CVariant(true)));
    EXPECT_EQ(
        report([&] { temporary->onSOChangeValue(kTemporaryReverseNotAllowed); }),
        (OutLines{"activateVirtualFunction 262 0", "publishParameterChanged SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED"}));
    // The prohibition output is still true at this point, yet function 262 is activated again:
    // leaving the scope releases the key without looking at the value.
    EXPECT_EQ(
        report([&] { temporary->onSOExitScope(kTemporaryReverseNotAllowed); }),
        (OutLines{"activateVirtualFunction 262 1", "publishParameterChanged SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED"}));
}

TEST_F(OutOperations, DirectionAndSecuringMembersTellTheControllerBeforeTheyPublish)
{
    // Pattern 2 is the current one, which explains the 2 in the snapshot refresh of the securing
    // case.
    processor.position = {2, 0, 0};
    auto* backStepping = make<SWC::COutOpBackStepping>();
    auto* toggle = make<SWC::COutOpToggleSingleCombiMode>();
    auto* zrl = make<SWC::COutOpInsertZRLSecuringStitches>();
    auto* securing = make<SWC::COutOpInsertSecuringStitchesInSingleMode>();
    processor.setControlLink(operationParameter(kBackStepping, new PARI::CVariant(true)));
    processor.setControlLink(operationParameter(kModeIsCombination, new PARI::CVariant(true)));
    processor.setControlLink(operationParameter(kZrlSecuring, new PARI::CVariant(true)));
    processor.setControlLink(operationParameter(kInsertSecuring, new PARI::CVariant(true)));
    // The reports are stored as callables and run later in the loop, so they see the links as they
    // are at that time, all still set to true.
    struct Case {
        const char* name;
        std::function<void()> report;
        OutLines actions;
    };
    // The controller is told first and the publication follows, except when back stepping enters
    // its scope. The two securing cases that leave their scope take the inactive path, 0 and
    // "enableFunctionChainSecuring", although their links still hold true.
    const Case cases[] = {
        {"back stepping",
         [&] { backStepping->onCLChangeValue(kBackStepping); },
         {"updateCurrentStitch 319 0", "publishParameterChanged SEW_BACK_STEPPING"}},
        {"back stepping enters",
         [&] { backStepping->onCLEnterScope(kBackStepping); },
         {"publishParameterChanged SEW_BACK_STEPPING", "activateVirtualFunction 319 1"}},
        {"combination mode",
         [&] { toggle->onCLChangeValue(kModeIsCombination); },
         {"exitSinglePatternMode", "publishParameterChanged SEW_MODE_IS_COMBINATION"}},
        {"zrl securing",
         [&] { zrl->onCLChangeValue(kZrlSecuring); },
         {"setZRLInsertSecuringStitchesIsActive 1", "enterSilentMode",
          "publishParameterChanged ZRL_INSERT_SECURING_STITCHES"}},
        {"zrl securing leaves",
         [&] { zrl->onCLExitScope(kZrlSecuring); },
         {"setZRLInsertSecuringStitchesIsActive 0", "exitSilentMode", "activateVirtualFunction 292 0",
          "publishParameterChanged ZRL_INSERT_SECURING_STITCHES"}},
        {"pattern securing",
         [&] { securing->onCLChangeValue(kInsertSecuring); },
         {"disableFunctionChainSecuring", "updateCurrentStitch 56 0", "refreshStitchSnapShotFrom 2",
          "publishParameterChanged SEW_INSERT_SECURING_STITCHES"}},
        {"pattern securing leaves",
         [&] { securing->onCLExitScope(kInsertSecuring); },
         {"enableFunctionChainSecuring", "activateVirtualFunction 56 0",
          "publishParameterChanged SEW_INSERT_SECURING_STITCHES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(c.report), c.actions);
    }
    // These calls go to the processor and so do not appear among the controller actions above. The
    // two entries match the two back stepping cases, a changed value and an entered scope.
    EXPECT_EQ(processor.takeCalls(), (OutLines{"applyCommandMode 319", "applyCommandMode 319"}));
    EXPECT_EQ(tracesWith("SEW_MODE_IS_COMBINATION --->"),
              OutLines{"SEW_MODE_IS_COMBINATION ---> COutOpToggleSingleCombiMode::onCLChangeValue"});

    // With the three flags false, the same handlers have to take the opposite branch, which the
    // checks below read from the first or second action.
    processor.setControlLink(operationParameter(kModeIsCombination, new PARI::CVariant(false)));
    processor.setControlLink(operationParameter(kZrlSecuring, new PARI::CVariant(false)));
    processor.setControlLink(operationParameter(kInsertSecuring, new PARI::CVariant(false)));
    EXPECT_EQ(report([&] { toggle->onCLChangeValue(kModeIsCombination); }).front(), "enterSinglePatternMode");
    // The silent mode call is the second action here, after the flag itself has been handed on.
    EXPECT_EQ(report([&] { zrl->onCLEnterScope(kZrlSecuring); }).at(1), "exitSilentMode");
    EXPECT_EQ(report([&] { securing->onCLChangeValue(kInsertSecuring); }).front(), "enableFunctionChainSecuring");

    // The operation was made before this setting changed and still follows it. It shows in the
    // second argument of the stitch update, which was 0 above and is 1 now.
    configure({{"HandleBacksteppingImmediately", "1"}});
    EXPECT_EQ(report([&] { backStepping->onCLChangeScope(kBackStepping); }).front(), "updateCurrentStitch 319 1");
}

TEST_F(OutOperations, SkippedStitchesSewEveryNPlusFirstActionOfALongEnoughSegment)
{
    auto* skip = make<SWC::COutOpSkipStitches>();
    // One pattern with one segment of six actions; the six is the length that the skip counts
    // below are measured against.
    processor.counts = {1, 1, 6};
    // The clutch query is the only action, so without a clutch not even the publication takes
    // place.
    EXPECT_EQ(report([&] { skip->onCLChangeValue(kSkipCount); }), OutLines{"hasNeedleBarClutch"})
        << "without a clutch nothing at all";
    controller.answers["hasNeedleBarClutch"] = true;
    struct Case {
        std::int32_t count;
        std::int32_t action;
        bool forced;
        bool skipped;
    };
    // With a count of 2, actions 0, 3 and so on are sewn: action 4 is skipped because 4 % 3 is 1,
    // and action 3 is sewn. Counts of 6 and 7 are not smaller than the six actions, so action 1 is
    // sewn, though declutching stays forced. Counts of 0 and -1 switch the forcing off.
    const Case cases[] = {{2, 4, true, true},  {2, 3, true, false},  {6, 1, true, false},
                          {7, 1, true, false}, {0, 1, false, false}, {-1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.action));
        processor.position = {0, 0, c.action};
        processor.setControlLink(operationParameter(kSkipCount, new PARI::CVariant(c.count)));
        EXPECT_EQ(
            report([&] { skip->onCLChangeValue(kSkipCount); }),
            (OutLines{"hasNeedleBarClutch", std::string("setDeclutchForced ") + (c.forced ? "1" : "0"),
                      std::string("setNeedleBarClutchState ") + (c.skipped ? "1" : "0"), "updateCurrentStitch 213 0",
                      "refreshStitchSnapShotFrom 0", "publishParameterChanged SEW_SKIP_STITCHES_COUNT"}));
    }
}

// Notes how many control-link writes the processor had when the axis was told.
class TensionController : public swctest::RecordingSewingController {
public:
    // Not owned, and dereferenced on each update, so it must be set before the first report
    // reaches this controller.
    swctest::ScriptedSewingProcessor* scripted = nullptr;
    // Gets one entry per axis update, so its length also tells how often the axis was told.
    std::vector<std::size_t> writesAtUpdate;
    void updateThreadTension() override
    {
        writesAtUpdate.push_back(scripted->writes.size());
        // The base still runs, so the call appears in the action list like the others.
        swctest::RecordingSewingController::updateThreadTension();
    }
};

TEST_F(OutOperations, TheDefaultTensionIsWrittenBeforeTheAxisMovesButNeverOnARangeReport)
{
    // The operation is tied to this controller and not to the fixture's, so the test creates it
    // itself and reads the actions from here.
    TensionController tensionController;
    tensionController.scripted = &processor;
    // The default is given in exponent notation and has to be read as 0.45, which the writes below
    // confirm.
    configure({{"UseDefaultThreadTension", "1"}, {"DefaultThreadTension", "4.500000e-001"}});
    // A plain pointer to the fixture's current configuration. It is taken again after the second
    // configure call below, so that the controller follows the new settings.
    tensionController.configuration = configuration.get();
    std::unique_ptr<SWC::COutOpThreadTension> tension;
    on([&] { tension = std::make_unique<SWC::COutOpThreadTension>(&tensionController); });
    // The link's own 0.3 differs from the configured 0.45, so a write of 0.45 can only have come
    // from the default.
    processor.setControlLink(makeParameter(kThreadTension, 0.3f, 0.0f, 1.0f));

    struct Case {
        const char* name;
        std::function<void()> report;
        OutLines writes;
        OutLines actions;
    };
    // A changed value or scope writes the default tension before the axis is updated, and a
    // changed range just updates the axis. Leaving the scope writes as well, but publishes the
    // parameter and activates function 14 first, and it does not end with "publishThreadTension".
    const Case cases[] = {
        {"value",
         [&] { tension->onCLChangeValue(kThreadTension); },
         {"14=0.45 111 0"},
         {"updateThreadTension", "publishThreadTension"}},
        {"scope",
         [&] { tension->onCLChangeScope(kThreadTension); },
         {"14=0.45 111 0"},
         {"updateThreadTension", "publishThreadTension"}},
        {"range",
         [&] { tension->onCLChangeRange(kThreadTension); },
         {},
         {"updateThreadTension", "publishThreadTension"}},
        {"exit: published as on entering, not republished",
         [&] { tension->onCLExitScope(kThreadTension); },
         {"14=0.45 111 0"},
         {"publishParameterChanged SEW_THREAD_TENSION", "activateVirtualFunction 14 1", "updateThreadTension"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tensionController.take();
        tensionController.writesAtUpdate.clear();
        on(c.report);
        EXPECT_EQ(tensionController.takeActions(), c.actions);
        // The one-element list checks two things: the axis was updated exactly once, and the
        // writes of this case were already there. For a value report that is 1, for a range report
        // 0. It relies on takeWrites having emptied the list in the previous round.
        EXPECT_EQ(tensionController.writesAtUpdate, std::vector<std::size_t>{c.writes.size()})
            << "the write comes before the axis update";
        EXPECT_EQ(takeWrites(), c.writes);
    }

    configure({{"UseDefaultThreadTension", "0"}});
    tensionController.configuration = configuration.get();
    on([&] { tension->onCLEnterScope(kThreadTension); });
    // With the default switched off, the link keeps its tension, but the axis is still updated and
    // the tension published.
    EXPECT_TRUE(takeWrites().empty());
    EXPECT_EQ(tensionController.takeActions(), (OutLines{"updateThreadTension", "publishThreadTension"}));
    // The operation is destroyed on the controller's thread while its controller, a local of this
    // test, still exists.
    on([&] { tension.reset(); });
}

TEST_F(OutOperations, TensionStrategiesAndTheTieUpStrategyAreHandedOnBeforeThePublication)
{
    auto* strategy = make<SWC::COutOpThreadTensionStrategy>();
    auto* directional = make<SWC::COutOpThreadTensionStrategyDirectionalSewing>();
    auto* tieUp = make<SWC::COutOpTieUpStrategy>();
    // Three different values are placed under three ids, so each operation finds its own state
    // output.
    processor.setStateOutput(operationParameter(kStrategy, new PARI::CVariant(std::int32_t(2))));
    processor.setStateOutput(operationParameter(kDirectionalStrategy, new PARI::CVariant(std::int32_t(4))));
    processor.setStateOutput(operationParameter(kTieUpStrategy, new PARI::CVariant(std::int32_t(1))));
    struct Case {
        const char* name;
        std::function<void()> report;
        OutLines actions;
    };
    // Each strategy is handed to the controller before it is published. The directional one asks
    // for the fabric feed first and, without it, just publishes. Leaving the tie-up scope passes
    // null, although the state output still holds 1.
    const Case cases[] = {
        {"strategy",
         [&] { strategy->onSOChangeValue(kStrategy); },
         {"selectThreadTensionStrategy SEW_THREAD_TENSION_STRATEGY",
          "publishParameterChanged SEW_THREAD_TENSION_STRATEGY"}},
        {"directional without fabric feed X",
         [&] { directional->onSOChangeValue(kDirectionalStrategy); },
         {"hasFabricFeedX", "publishParameterChanged SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING"}},
        {"tie-up",
         [&] { tieUp->onSOEnterScope(kTieUpStrategy); },
         {"setTieUpStrategy SEW_PATTERN_TIE_UP_STRATEGY", "publishParameterChanged SEW_PATTERN_TIE_UP_STRATEGY"}},
        {"tie-up leaves: the regular tie-up",
         [&] { tieUp->onSOExitScope(kTieUpStrategy); },
         {"setTieUpStrategy null", "publishParameterChanged SEW_PATTERN_TIE_UP_STRATEGY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(c.report), c.actions);
    }
    controller.answers["hasFabricFeedX"] = true;
    // With the feed available the selection appears between the query and the publication, so the
    // new strategy is in force when listeners hear of it.
    EXPECT_EQ(report([&] { directional->onSOEnterScope(kDirectionalStrategy); }),
              (OutLines{"hasFabricFeedX",
                        "selectDirectionalThreadTensionStrategy SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING",
                        "publishParameterChanged SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING"}));
}

TEST_F(OutOperations, AFinishedRecordingSwitchesTheLengthControlToItsReplay)
{
    auto* finished = make<SWC::COutOpRecordingFinished>();
    struct Case {
        std::int32_t mode;
        bool done;
        OutLines writes;
    };
    // When the recording is done, mode 2 becomes 3, 5 becomes 1 and 6 becomes 7. Mode 4 has no
    // successor and is left alone, and mode 5 without the finished flag stays as it is.
    const Case cases[] = {
        {2, true, {"82=3 110 2"}}, {5, true, {"82=1 110 2"}}, {6, true, {"82=7 110 2"}}, {4, true, {}}, {5, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.done ? " done" : ""));
        processor.setControlLink(operationParameter(kLengthMode, new PARI::CVariant(c.mode)));
        processor.setStateOutput(operationParameter(kRecordingFinished, new PARI::CVariant(c.done)));
        // The flag is published in each case, also in those where the mode is not written.
        EXPECT_EQ(report([&] { finished->onSOChangeValue(kRecordingFinished); }),
                  OutLines{"publishParameterChanged SEW_RECORDING_OF_PATTERN_IS_FINISHED"});
        EXPECT_EQ(takeWrites(), c.writes);
    }
}

TEST_F(OutOperations, TheLengthLinkMarksTheRecordableSegmentsForTheUpdater)
{
    // The operation reaches the updater through its singleton, so that has to exist and be
    // activated before the first report.
    ASSERT_TRUE(runOn(thread, [&] { SWC::CSwcLMSUpdater::createInstance(thread); }));
    on([] { SWC::CSwcLMSUpdater::instance().activateLMS(); });
    auto* length = make<SWC::COutOpLMSCurrentLength>();
    processor.position = {0, 1, 0};
    processor.counts = {1, 2, 4};
    // The length is stored for segment 1 and once more without a position. Segment 0 gets none,
    // which is how the test tells a recordable segment from another.
    processor.setControlLink(makeParameter(kLmsCurrentLength, 12.5f, 0.0f, 500.0f), 0, 1, -1);
    processor.setControlLink(makeParameter(kLmsCurrentLength, 12.5f, 0.0f, 500.0f));
    EXPECT_EQ(report([&] { length->onCLEnterScope(kLmsCurrentLength); }),
              (OutLines{"publishParameterChanged SEW_LMS_CURRENT_LENGTH", "activateVirtualFunction 118 1"}));
    // Entering the scope sets both 137 and the current length 118 to 0, in that order, so the old
    // 12.5 does not carry over into a new recording.
    EXPECT_EQ(takeWrites(), (OutLines{"137=0 110 2", "118=0 110 2"}));
    EXPECT_STREQ(SWC::CSwcLMSUpdater::instance().getActiveStateName(), "waitingOnFirstLMSValue");
    // Just one of the two segments is listed, the one with a length link. Its 12.5 is a default
    // and there is no TEMP value.
    EXPECT_EQ(tracesWith("    Seg-Index "),
              OutLines{"    Seg-Index 1  LMSCurrentLength  Default = 12.500 Temp = none"});
    std::size_t exits = 0;
    report([&] {
        length->onCLExitScope(kLmsCurrentLength);
        // Read on the thread directly after the handler, while the event is still waiting to be
        // processed. After the call it could already be back in its pool.
        exits = SWC::evSwcExitRecordableSegment::getPool().getUsedCount();
    });
    EXPECT_EQ(exits, 1u) << "the updater is told the segment ended";
    // Leaving the scope resets nothing; the lengths are cleared on entering alone.
    EXPECT_TRUE(takeWrites().empty());
    // The singleton would outlive the test, so it is deleted here, on the thread it was created
    // for.
    ASSERT_TRUE(runOn(thread, [] { SWC::CSwcLMSUpdater::deleteInstance(); }));
}

} // namespace

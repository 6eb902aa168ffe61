// The in- and out-operations' base behaviour on the controller's thread, with a scripted processor
// and a recording controller: the generic in-operation's hand-over to the control link (absolute,
// relative, refused, unlinked), the geometry-change rule, rounding and clamping, the presser-foot
// recommendation, the default out-operation's handlers and the members whose reports first update
// the current stitch.
#include "sewing_controller/SWC/operations/in/CInOperation.h"
#include "sewing_controller/SWC/operations/out/COutOpBalanceX.h"
#include "sewing_controller/SWC/operations/out/COutOpRestrictedRangeX.h"
#include "sewing_controller/SWC/operations/out/COutOpTemporaryReverseSewing.h"
#include "sewing_controller/SWC/operations/out/COutOpUpdateSnapShot.h"
#include "sewing_controller/SWC/operations/out/COutOpUpperFeedY.h"
#include "sewing_controller/SWC/operations/out/COutOperation.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/NumberText.h"
#include "sewing_controller/SWC/tests/SwcOperationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using InOutLines = std::vector<std::string>;

constexpr std::uint16_t kBalanceX = 12;           // SEW_BALANCE_X
constexpr std::uint16_t kMultiPatternMove = 385;  // SEW_MULTI_PATTERN_MOVE
constexpr std::uint16_t kElementActionIndex = 71; // SEW_ELEMENT_ACTION_INDEX

// Opens the protected steps of the in-operation base.
class OpenInOperation : public SWC::CInOperation {
public:
    using SWC::CInOperation::CInOperation;
    using SWC::CInOperation::isChangeAllowed;
    using SWC::CInOperation::updatePresserFootRecommendation;
};

// Opens the protected steps of the out-operation base.
class OpenOutOperation : public SWC::COutOperation {
public:
    using SWC::COutOperation::COutOperation;
    using SWC::COutOperation::setControlLinkValue;
};

using swctest::operationParameter;

class InOutOperations : public swctest::OperationFixture {
protected:
    void SetUp() override
    {
        swctest::OperationFixture::SetUp();
        release();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { operations.clear(); }));
        swctest::OperationFixture::TearDown();
    }
    // Made on the controller's thread and deleted there at the end.
    template <class T, class... Arguments>
    T* make(Arguments... arguments)
    {
        T* made = nullptr;
        on([&] {
            auto operation = std::make_unique<T>(&controller, arguments...);
            made = operation.get();
            operations.push_back(std::move(operation));
        });
        return made;
    }
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    // "<id>=<value> <flags> <layer>" for each control-link write, taken.
    InOutLines takeWrites()
    {
        InOutLines lines;
        for (const auto& write : processor.writes) {
            const PARI::VariantConstPtr value = write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            lines.push_back(std::to_string(write.parameter->getId()) + "=" +
                            SERI::formatDouble("%g", value->getFloat()) + (write.hasAddress ? " at" : "") + " " +
                            std::to_string(write.flags[0]) + std::to_string(write.flags[1]) +
                            std::to_string(write.flags[2]) + " " + std::to_string(write.layer));
        }
        processor.writes.clear();
        return lines;
    }

    std::vector<std::unique_ptr<SWC::CSwcInOutOperation>> operations;
};

TEST_F(InOutOperations, TheGenericInOperationHandsARequestUnchangedToTheControlLink)
{
    auto* generic = make<SWC::CInOperation>();
    on([&] { generic->notifyChange(operationParameter(kBalanceX, new PARI::CVariant(1.5f))); });
    EXPECT_EQ(takeWrites(), InOutLines{"12=1.5 110 2"}) << "no address, flags true true false, TEMP";
    EXPECT_TRUE(tracesWith("setControlLinkValue(").empty());

    processor.acceptWrites = false;
    on([&] { generic->notifyChange(operationParameter(kBalanceX, new PARI::CVariant(-0.5f))); });
    EXPECT_EQ(takeWrites(), InOutLines{"12=-0.5 110 2"});
    EXPECT_EQ(tracesWith("setControlLinkValue("),
              InOutLines{"setControlLinkValue( SEW_BALANCE_X ) failed  ControlLink returns false"});
    EXPECT_TRUE(controller.takeActions().empty()) << "a refusal changes nothing else";
}

TEST_F(InOutOperations, ARelativeChangeIsAddedToTheLinksValueAndAnUnlinkedIdIsOnlyWarnedAbout)
{
    auto* generic = make<SWC::CInOperation>();
    on([&] { generic->notifyRelativeChange(operationParameter(kBalanceX, new PARI::CVariant(0.5f))); });
    EXPECT_TRUE(takeWrites().empty());
    EXPECT_EQ(tracesWith("Parameter "), InOutLines{"Parameter SEW_BALANCE_X not supported by ControlLink"});

    processor.setControlLink(swctest::makeParameter(kBalanceX, 2.0f, 0.0f, 10.0f));
    on([&] { generic->notifyRelativeChange(operationParameter(kBalanceX, new PARI::CVariant(0.5f))); });
    EXPECT_EQ(takeWrites(), InOutLines{"12=2.5 110 2"});
    on([&] { generic->notifyRelativeChange(operationParameter(kBalanceX, new PARI::CVariant(9.0f))); });
    EXPECT_EQ(takeWrites(), InOutLines{"12=10 110 2"}) << "held to the link's range";
}

TEST_F(InOutOperations, AGeometryChangeIsAllowedStandingAndRunningOnlyInSinglePatternModeWithinTheRange)
{
    struct Case {
        const char* name;
        bool running;
        bool single;
        std::vector<double> range; // empty with publish false: never published
        bool publish;
        bool allowed;
    };
    // The first case runs before anything is published.
    const Case cases[] = {
        {"running, never published", true, true, {}, false, true},
        {"standing, empty range", false, true, {}, true, true},
        {"standing, combination mode", false, false, {1, 2, 3}, true, true},
        {"running, combination mode", true, false, {-4.5, 4.5}, true, false},
        {"running, empty range", true, true, {}, true, false},
        {"running, one bound", true, true, {4.5}, true, true},
        {"running, two bounds", true, true, {-4.5, 4.5}, true, true},
        {"running, three bounds", true, true, {-4.5, 0.0, 4.5}, true, false},
    };
    auto* operation = make<OpenInOperation>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.answers["isMachineRunning"] = c.running;
        controller.answers["isSinglePatternMode"] = c.single;
        if (c.publish) {
            publish(operationParameter(373, new PARI::CVariant(c.range)));
        }
        bool allowed = !c.allowed;
        on([&] { allowed = operation->isChangeAllowed(); });
        EXPECT_EQ(allowed, c.allowed);
    }
}

TEST_F(InOutOperations, RoundAndClampRoundsToTheStepAndHoldsTheReferenceRange)
{
    struct Case {
        const char* name;
        float value;
        bool limits;
        float min;
        float max;
        float expected;
    };
    const Case cases[] = {
        {"rounds up to the step", 1.3f, true, 0.0f, 10.0f, 1.5f},
        {"a half step rounds upwards", 1.25f, true, 0.0f, 10.0f, 1.5f},
        {"rounds down to the step", 1.2f, true, 0.0f, 10.0f, 1.0f},
        {"held to the maximum", 12.2f, true, 0.0f, 10.0f, 10.0f},
        {"without limits at most 10000", 20000.0f, false, 0.0f, 0.0f, 10000.0f},
        {"a negative minimum counts as 0", -3.0f, true, -5.0f, 10.0f, 0.0f},
        {"held to the minimum", 0.5f, true, 2.0f, 10.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PARI::ParameterConstPtr reference =
            c.limits ? PARI::ParameterConstPtr(swctest::makeParameter(215, 1.0f, c.min, c.max))
                     : operationParameter(215, new PARI::CVariant(1.0f));
        PARI::ParameterConstPtr result = operationParameter(215, new PARI::CVariant(c.value));
        SWC::CSwcInOutOperation::roundAndClampValue(reference, result, 0.5);
        EXPECT_FLOAT_EQ(result->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), c.expected);
    }
    // Without a value on either side nothing changes.
    PARI::ParameterConstPtr untouched = operationParameter(215, new PARI::CVariant(1.3f));
    SWC::CSwcInOutOperation::roundAndClampValue(PARI::ParameterConstPtr(new PARI::CParameter(215)), untouched, 0.5);
    EXPECT_FLOAT_EQ(untouched->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), 1.3f);
}

TEST_F(InOutOperations, OnlyTheLengthControlModeIsTracedWithItsValuesAndLimits)
{
    on([&] {
        SWC::CSwcInOutOperation::traceParameter(swctest::makeParameter(82, 5.0f, 0.0f, 7.0f), "CLChangeValue");
        SWC::CSwcInOutOperation::traceParameter(swctest::makeParameter(kBalanceX, 1.0f, 0.0f, 7.0f), "CLChangeValue");
        SWC::CSwcInOutOperation::traceParameter(PARI::ParameterConstPtr(new PARI::CParameter(82)), "CLExitScope");
    });
    EXPECT_EQ(tracesWith("CL"), InOutLines{"CLChangeValue ---> SEW_LENGTH_CONTROL_MODE  5 , 5 [ 0 , 7 ]"});
}

TEST_F(InOutOperations, ThePresserFootRecommendationFollowsPunchToolsTheLinkAndTheUpperFeed)
{
    auto* operation = make<OpenInOperation>();
    const auto recommend = [&] {
        controller.take();
        on([&] { operation->updatePresserFootRecommendation(); });
        return controller.takeActions();
    };
    // Neither tool is PUNCH and the processor links no recommendation: nothing is published.
    EXPECT_TRUE(recommend().empty());

    processor.setControlLink(operationParameter(217, new PARI::CVariant(std::string("1,5,7"))));
    publish(operationParameter(53, new PARI::CVariant(std::string("1,5"))));
    controller.answers["isSinglePatternMode"] = true;
    controller.answers["isUpperFeedActivated"] = true;
    EXPECT_EQ(recommend(), (InOutLines{"notifyPresserFootRecommendation 1,5",
                                       "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION"}));
    EXPECT_EQ(tracesWith("No PresserFootRecommendation").size(), 1u) << "no foot with D: the names stay";

    publish(operationParameter(534, new PARI::CVariant(std::string("PUNCH"))));
    for (const bool upperFeed : {true, false}) {
        controller.answers["isUpperFeedActivated"] = upperFeed;
        EXPECT_EQ(recommend(), (InOutLines{"notifyPresserFootRecommendation 45",
                                           "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION"}));
    }
}

TEST_F(InOutOperations, TheDefaultOutOperationPublishesWhatTheProcessorHasAndHidesWhatLeftScope)
{
    auto* operation = make<SWC::COutOperation>();
    controller.take();
    // No control link: an Info trace and nothing else, for a change and for entering scope alike.
    on([&] {
        operation->onCLChangeValue(kMultiPatternMove);
        operation->onCLEnterScope(kMultiPatternMove);
    });
    EXPECT_TRUE(controller.takeActions().empty());
    EXPECT_EQ(tracesWith("USP - ControlLinkParameter invalid").size(), 2u);
    EXPECT_EQ(tracesWith("USP - ControlLinkParameter invalid").front(),
              "USP - ControlLinkParameter invalid --> paramId: SEW_MULTI_PATTERN_MOVE");

    // Leaving scope publishes the id without a value, and the control link's leaving is told first,
    // even though the processor does not know the link.
    on([&] { operation->onCLExitScope(kMultiPatternMove); });
    EXPECT_EQ(controller.takeActions(),
              (InOutLines{"activateVirtualFunction 385 0", "publishParameterChanged SEW_MULTI_PATTERN_MOVE"}));
    EXPECT_FALSE(PARI::CParameter::hasValue(operation->getParameter(), PARI::CParameter::eTemporaryLayer, true));

    processor.setControlLink(operationParameter(kMultiPatternMove, new PARI::CVariant(true)));
    on([&] { operation->onCLEnterScope(kMultiPatternMove); });
    EXPECT_EQ(controller.takeActions(),
              (InOutLines{"publishParameterChanged SEW_MULTI_PATTERN_MOVE", "activateVirtualFunction 385 1"}));
    EXPECT_EQ(operation->getParameter().get(), processor.controlLinks.begin()->second.get());

    // State outputs never tell the controller about scopes.
    processor.setStateOutput(operationParameter(kElementActionIndex, new PARI::CVariant(std::int32_t(3))));
    on([&] {
        operation->onSOEnterScope(kElementActionIndex);
        operation->onSOExitScope(kElementActionIndex);
        operation->onSOChangeValue(kMultiPatternMove);
    });
    EXPECT_EQ(controller.takeActions(), (InOutLines{"publishParameterChanged SEW_ELEMENT_ACTION_INDEX",
                                                    "publishParameterChanged SEW_ELEMENT_ACTION_INDEX"}));
    EXPECT_EQ(tracesWith("USP - StateOuputParameter invalid").size(), 1u);
}

TEST_F(InOutOperations, AnOutOperationWritesOnlyAGivenParameterAndNamesARefusal)
{
    auto* operation = make<OpenOutOperation>();
    on([&] { operation->setControlLinkValue(PARI::ParameterConstPtr()); });
    EXPECT_TRUE(takeWrites().empty());
    processor.acceptWrites = false;
    on([&] { operation->setControlLinkValue(operationParameter(kBalanceX, new PARI::CVariant(1.0f))); });
    EXPECT_EQ(takeWrites(), InOutLines{"12=1 110 2"});
    EXPECT_EQ(tracesWith("setControlLinkValue(aParameter)"),
              InOutLines{"setControlLinkValue(aParameter)   Parameter: SEW_BALANCE_X failed"});
}

TEST_F(InOutOperations, MembersUpdateTheCurrentStitchAroundTheirPublication)
{
    processor.position = {2, 0, 0};
    for (const std::uint16_t id :
         {kBalanceX, std::uint16_t(13), std::uint16_t(162), std::uint16_t(262), std::uint16_t(312)}) {
        processor.setControlLink(operationParameter(id, new PARI::CVariant(1.0f)));
    }
    struct Case {
        const char* name;
        SWC::COutOperation* operation;
        std::function<void(SWC::COutOperation&)> report;
        InOutLines expected;
    };
    auto* balance = make<SWC::COutOpBalanceX>();
    auto* snapshot = make<SWC::COutOpUpdateSnapShot>(false);
    auto* wholeSnapshot = make<SWC::COutOpUpdateSnapShot>(true);
    auto* restricted = make<SWC::COutOpRestrictedRangeX>();
    auto* reverse = make<SWC::COutOpTemporaryReverseSewing>();
    auto* upperFeed = make<SWC::COutOpUpperFeedY>();
    const Case cases[] = {
        {"balance X without a fabric feed X", balance, [](auto& o) { o.onCLChangeValue(12); }, {"hasFabricFeedX"}},
        {"pattern snapshot",
         snapshot,
         [](auto& o) { o.onCLChangeValue(13); },
         {"updateCurrentStitch 13 0", "refreshStitchSnapShotFrom 2", "publishParameterChanged SEW_BALANCE_Y"}},
        {"whole snapshot",
         wholeSnapshot,
         [](auto& o) { o.onSOChangeRange(13); },
         {"updateCurrentStitch 13 0", "refreshStitchSnapShot"}},
        {"snapshot scope only publishes",
         snapshot,
         [](auto& o) { o.onCLChangeScope(13); },
         {"publishParameterChanged SEW_BALANCE_Y"}},
        {"restricted range",
         restricted,
         [](auto& o) { o.onCLChangeRange(162); },
         {"updateCurrentStitch 162 0", "refreshStitchSnapShot", "publishParameterChanged SEW_RESTRICTED_RANGE_X"}},
        {"reverse sewing",
         reverse,
         [](auto& o) { o.onCLChangeValue(262); },
         {"updateCurrentStitch 262 0", "refreshStitchSnapShot", "publishParameterChanged SEW_TEMPORARY_REVERSE_Y"}},
        {"upper feed publishes first",
         upperFeed,
         [](auto& o) { o.onCLChangeValue(312); },
         {"publishParameterChanged SEW_UPPER_FEED_Y_FACTOR", "updateCurrentStitch 312 0", "refreshStitchSnapShot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.take();
        on([&] { c.report(*c.operation); });
        EXPECT_EQ(controller.takeActions(), c.expected);
    }

    controller.answers["hasFabricFeedX"] = true;
    on([&] { balance->onCLChangeScope(kBalanceX); });
    EXPECT_EQ(controller.takeActions(),
              (InOutLines{"hasFabricFeedX", "updateSidewayMotion 0", "updateCurrentStitch 12 0",
                          "refreshStitchSnapShotFrom 2", "publishParameterChanged SEW_BALANCE_X"}));
}

} // namespace

// The condition servers and the sewing-tool handler: items that follow parameters (with the
// presser foot's delay), the needle's top window, the punch tools, the tools that ask for the
// user's confirmation, and the needle ranges the mounted tools allow.
#include "machine/CCV/tests/CcvTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/PresserFootNames.h"

namespace {

using CCV::ccvparam::kNeedleName;
using CCV::ccvparam::kPresserFootName;
using CCV::ccvparam::kStitchPlateName;

class ConditionServers : public ccvtest::ConditionChecks {};

TEST_F(ConditionServers, PresserFootLoweredIsViolatedOnlyAfter600MsRaised)
{
    ASSERT_TRUE(start());
    // The lowered foot fulfils the item at once; only the change to violated is delayed.
    publish(CCV::ccvparam::kPresserFootIsUp, false);
    publish(CCV::ccvparam::kPresserFootIsUp, true);
    tick(30); // 300 ms raised
    settle();
    publish(CCV::ccvparam::kPresserFootIsUp, false);
    // A tick is 10 ms, so this waits 600 ms more. Had lowering the foot not ended the delay begun
    // by the first raise, that delay would run out here and add a "violated".
    tick(60);
    settle();
    // The first state comes from the server's construction, before any value was known.
    EXPECT_EQ(statesOf(CCVI::ePresserFootLowered), (std::vector<std::string>{"violated", "fulfilled"}));
    publish(CCV::ccvparam::kPresserFootIsUp, true);
    tick(59);
    settle();
    EXPECT_EQ(statesOf(CCVI::ePresserFootLowered).size(), 2U) << "not yet: 590 ms";
    // Now 61 ticks, 610 ms, since the foot was raised: just past the limit that 590 ms did not
    // reach.
    tick(2);
    settle();
    EXPECT_EQ(statesOf(CCVI::ePresserFootLowered), (std::vector<std::string>{"violated", "fulfilled", "violated"}));
    // The raised item follows at once.
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::ePresserFootRaised));
}

TEST_F(ConditionServers, AViolationAsksWhoeverCanMoveTheTool)
{
    ASSERT_TRUE(start());
    publish(CCV::ccvparam::kFeedDogIsUp, true); // "FeedDogLowered" violated
    using ViolatedSender = CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender;
    sendFrom<ViolatedSender>(machine, CCVI::eFeedDogLowered);
    EXPECT_TRUE(requests->take().empty()) << "nobody takes change requests of the feed dog";
    // The same violation now finds a taker. The request carries the value that would fulfil the
    // item, false for a feed dog that is to be lowered.
    ASSERT_TRUE(runOn(recorder, [this] { requests->registerParameter(CCV::ccvparam::kFeedDogIsUp, true); }));
    sendFrom<ViolatedSender>(machine, CCVI::eFeedDogLowered);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"55=false"}));
}

TEST_F(ConditionServers, PunchToolsMustBeAllMountedOrNone)
{
    ASSERT_TRUE(start());
    struct Case {
        const char* needle;
        const char* plate;
        const char* foot;
        bool fulFilled;
    };
    // Fulfilled means that needle, plate and foot are all punch tools or none is. Two foot names
    // count as punch, "PUNCH" and the named constant. In the last case "punch" is not taken for
    // the punch needle, so no punch tool is mounted and the item holds.
    const Case cases[] = {
        {"PUNCH", "PUNCH", "1A", false},
        {"STANDARD", "STANDARD", "1A", true},
        {"PUNCH", "PUNCH", "PUNCH", true},
        {"PUNCH", "PUNCH", CCVI::kPunchPresserFootName, true},
        {"STANDARD", "PUNCH", CCVI::kPunchPresserFootName, false},
        {"punch", "STANDARD", "1A", true}, // names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " " + c.plate + " " + c.foot);
        // Tools stay mounted from one case to the next, so each case sets all three, and the item
        // is read only after the last; the mixtures in between may be violated.
        publish(kNeedleName, std::string(c.needle));
        publish(kStitchPlateName, std::string(c.plate));
        publish(kPresserFootName, std::string(c.foot));
        EXPECT_EQ(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::ePunchToolsClearance),
                  c.fulFilled);
    }
}

TEST_F(ConditionServers, CutToolsAskTheUserAndTheConfirmationRequestsTheTools)
{
    ASSERT_TRUE(start());
    // The recorder only notes the requests and mounts nothing, so the tools stay as published here
    // and the item stays violated through both confirmations.
    ASSERT_TRUE(runOn(recorder, [this] {
        requests->registerParameter(kPresserFootName, true);
        requests->registerParameter(kStitchPlateName, true);
    }));
    publish(kStitchPlateName, std::string("STANDARD"));
    // The right foot alone is not enough, as the standard plate does not fit cut work. The
    // confirmation below still asks for this foot although it is already mounted.
    publish(kPresserFootName, std::string(CCVI::kCutWorkPresserFootName));
    EXPECT_EQ(lastStateOf(CCVI::eCutToolsClearance), "violated?");
    using ConfirmSender = CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender;
    // No cutting plate offered: only the foot is asked for.
    publish(CCV::ccvparam::kStitchPlateAvailableNames, std::vector<std::string>{"STANDARD", "STRAIGHT"});
    sendFrom<ConfirmSender>(recorder, CCVI::eCutToolsClearance);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"350=" + std::string(CCVI::kCutWorkPresserFootName)}));
    // Both cutting plates offered: both are asked for, in list order, then the foot.
    publish(CCV::ccvparam::kStitchPlateAvailableNames, std::vector<std::string>{"STEP_CUT", "STANDARD", "CUT"});
    sendFrom<ConfirmSender>(recorder, CCVI::eCutToolsClearance);
    EXPECT_EQ(requests->take(), (std::vector<std::string>{"525=STEP_CUT", "525=CUT",
                                                          "350=" + std::string(CCVI::kCutWorkPresserFootName)}));
    // Publishing the name stands for the mounting: cutting plate and cut-work foot together fulfil
    // the item without a further confirmation.
    publish(kStitchPlateName, std::string("CUT"));
    EXPECT_EQ(lastStateOf(CCVI::eCutToolsClearance), "fulfilled");
    EXPECT_EQ(lastStateOf(CCVI::eCrystalToolsClearance), "violated?") << "the crystal foot is not mounted";
}

TEST_F(ConditionServers, NeedleTopFollowsTheWindowOnlyWhileTheDriveStands)
{
    ASSERT_TRUE(start());
    using WindowSender = UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender;
    using DriveSender = UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender;
    auto window = [&](bool in) { sendFrom<WindowSender>(machine, std::string("CCV_NeedleTop"), in, 1, 0); };
    window(false);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eNeedleZPositionTop));
    window(true);
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eNeedleZPositionTop));
    // State 1 is the running drive, 0 the standing one. The window left during the run is ignored,
    // so the item keeps its last state, fulfilled.
    sendFrom<DriveSender>(machine, 1);
    window(false);
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eNeedleZPositionTop))
        << "the running drive's windows are not watched";
    sendFrom<DriveSender>(machine, 0);
    // Sent again because the earlier message was not taken; with the drive standing, it counts.
    window(false);
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eNeedleZPositionTop));
}

// ---- the sewing ranges

class SewingRanges : public ccvtest::ConditionChecks {
protected:
    // The last published value of the id as text ("none" without a value).
    static std::string published(std::uint16_t id)
    {
        std::vector<double> values;
        // Keeps two results apart: "none" is a parameter without a value, "[]" a published range
        // with nothing in it.
        if (!CCV::ccvparam::lastDoubleVector(id, values)) return "none";
        std::string text;
        for (double value : values) {
            char number[32];
            // Six significant digits hide the rounding of the subtraction, so 2.5 - 0.4 reads
            // "2.1".
            std::snprintf(number, sizeof number, "%g", value);
            text += (text.empty() ? "" : " ") + std::string(number);
        }
        return "[" + text + "]";
    }
};

TEST_F(SewingRanges, TheNeedleBarMayStandWhereTheWholeNeedlePierces)
{
    ASSERT_TRUE(start());
    struct Case {
        const char* name;
        const char* needleName;
        // Bounds in pairs, low then high; four numbers are two separate slots or needles.
        std::vector<double> plate, foot, needle; // an empty needle: published without a value
        const char* penetration;
        const char* bar;
        bool adequate;
    };
    // Penetration is the overlap of plate and foot: [-4.5 4.5] and [-2.5 2.5] give [-2.5 2.5]. For
    // one slot, the bar range is that less the needle's bounds: -2.5 + 0.4 = -2.1 and 2.5 - 0.4 =
    // 2.1. A needle of 3.0 to each side would give 0.5 to -0.5, which is empty. With two slots the
    // bar is expected at 0 only, although each twin needle has 0.3 to spare in its slot.
    const Case cases[] = {
        {"single needle", "STANDARD", {-4.5, 4.5}, {-2.5, 2.5}, {-0.4, 0.4}, "[-2.5 2.5]", "[-2.1 2.1]", true},
        {"as wide as the range", "STANDARD", {-4.5, 4.5}, {-2.5, 2.5}, {-2.5, 2.5}, "[-2.5 2.5]", "[0 0]", true},
        {"too wide", "STANDARD", {-4.5, 4.5}, {-2.5, 2.5}, {-3.0, 3.0}, "[-2.5 2.5]", "[]", false},
        {"touching ranges", "STANDARD", {-3.0, 0.0}, {0.0, 3.0}, {0.0, 0.0}, "[0 0]", "[0 0]", true},
        {"twin needle over two slots",
         "TWIN",
         {-2.5, -1.5, 1.5, 2.5},
         {-5.0, 5.0},
         {-2.2, -1.8, 1.8, 2.2},
         "[-2.5 -1.5 1.5 2.5]",
         "[0 0]",
         true},
        {"punch with two slots",
         "PUNCH",
         {-2.5, -1.5, 1.5, 2.5},
         {-5.0, 5.0},
         {-0.4, 0.4},
         "[-2.5 -1.5 1.5 2.5]",
         "[0 0 0 0]",
         true},
        {"no needle width", "STANDARD", {-4.5, 4.5}, {-2.5, 2.5}, {}, "[-2.5 2.5]", "none", false},
        {"a needle of one bound", "STANDARD", {-4.5, 4.5}, {-2.5, 2.5}, {0.3}, "[-2.5 2.5]", "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publish(kNeedleName, std::string(c.needleName));
        // The needle first: a width without a value starts no computation; the plate and the foot do.
        if (c.needle.empty()) {
            publishNoValue(CCV::ccvparam::kNeedleWidthRange);
        } else {
            publish(CCV::ccvparam::kNeedleWidthRange, c.needle);
        }
        // The plate is first combined with the previous case's foot; only the result after the
        // foot is compared. In the case without a needle width, "none" shows that the bar range of
        // the case before has been withdrawn, not merely left alone.
        publish(CCV::ccvparam::kStitchPlateWidthRange, c.plate);
        publish(CCV::ccvparam::kPresserFootWidthRange, c.foot);
        EXPECT_EQ(published(CCV::ccvparam::kAllowedNeedlePenetrationRange), c.penetration);
        EXPECT_EQ(published(CCV::ccvparam::kAllowedNeedleBarRange), c.bar);
        EXPECT_EQ(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eAdequateSewingTool),
                  c.adequate);
    }
}

TEST_F(SewingRanges, TheBarrierIsTheFootsAndNothingIsSentWithoutPlateOrFoot)
{
    ASSERT_TRUE(start());
    publish(CCV::ccvparam::kNeedleWidthRange, std::vector<double>{-0.4, 0.4});
    // Needle and foot are known but there is no plate to overlap with, so the bar range has never
    // been published at this point.
    publish(CCV::ccvparam::kPresserFootWidthRange, std::vector<double>{-2.5, 2.5});
    EXPECT_EQ(published(CCV::ccvparam::kAllowedNeedleBarRange), "none") << "no plate yet: nothing sent";
    publish(CCV::ccvparam::kStitchPlateWidthRange, std::vector<double>{-4.5, 4.5});
    EXPECT_EQ(published(CCV::ccvparam::kAllowedNeedleBarRange), "[-2.1 2.1]");
    EXPECT_EQ(published(CCV::ccvparam::kNeedleBarBarrier), "none");
    // The foot's barrier is passed on unchanged: the needle's 0.4 narrows the bar range to 2.1 but
    // leaves the barrier at 1.
    publish(CCV::ccvparam::kPresserFootWidthBarrier, std::vector<double>{-1.0, 1.0});
    EXPECT_EQ(published(CCV::ccvparam::kNeedleBarBarrier), "[-1 1]");
}

} // namespace

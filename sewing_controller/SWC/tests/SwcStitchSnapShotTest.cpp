// The stitch snapshot on the controller's thread with a scripted processor that fills the stitch
// container: requests that stay complete while a complete release is pending, releases that write
// the four overall sizes (and the pattern length 0 while a recording mode sews single patterns),
// the sending at the next stretch-factor report, the temporary restricted range of the machine
// range, and the conversion of element indices with its segment loop count.
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/SWC/tests/SwcSnapShotTestSupport.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using SnapLines = std::vector<std::string>;

// A processor whose snapshot is two patterns: pattern 0 (one segment of three stitches, 2 mm wide
// and 3 mm long) and pattern 1 (one segment of five stitches, 4 mm wide and 6 mm long).
class SnapProcessor : public swctest::ScriptedSewingProcessor {
public:
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr&, bool* inRange, std::int32_t, std::int32_t) override
    {
        asked.push_back(std::to_string(pattern) + " " + std::to_string(segment));
        stitches->clear();
        stitches->setStretchable(pattern < 0);
        auto first = stitches->addPattern(0, 1, PARI::CReadParamSet(), "first");
        auto firstSegment = first->addSegment(0, 1, "a");
        firstSegment->addStitch(2000, 0, 0, 0, false, true);
        firstSegment->addStitch(0, 3000, 0, 0, false, true);
        firstSegment->addStitch(0, 0, 0, 0, false, true);
        auto second = stitches->addPattern(1, 1, PARI::CReadParamSet(), "second");
        auto secondSegment = second->addSegment(0, 1, "b");
        // The first step leads in from the pattern before; the last leads on to the next one.
        for (int stitch = 0; stitch < 5; ++stitch) {
            secondSegment->addStitch(stitch == 1 ? 4000 : 0, stitch == 2 ? 6000 : 0, 0, 0, false, true);
        }
        stitches->setPatternCount(2);
        *inRange = withinRange;
        return changed;
    }
    bool changed = true;
    bool withinRange = true;
    SnapLines asked;
};

class StitchSnapShot : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        controller.answers["isSnapShotWanted"] = true;
        controller.configuration = &configuration;
        thread = timerThread;
        ASSERT_TRUE(runOn(thread, [this] { snapshot = std::make_unique<SWC::CSwcStitchSnapShot>(&controller); }));
        release();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { snapshot.reset(); }));
        SWC::g_trace.resetLevel();
        SWC::swchelper::resetClassWideState();
        msgitest::ManualTickFramework::TearDown();
    }
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    // The factory configuration, which wants snapshots.
    void wantSnapshots() { swctest::readFactoryConfiguration(configuration); }
    // "<id>=<value>" of each value written, "<id> <min> <max>" of each range.
    SnapLines takeWrites()
    {
        SnapLines lines;
        for (const auto& write : processor.writes) {
            const std::string id = std::to_string(write.parameter->getId());
            if (write.kind == swctest::ScriptedSewingProcessor::Write::eRange) {
                lines.push_back(id + " " + swctest::number(write.parameter->getMinValue()->getFloat()) + " " +
                                swctest::number(write.parameter->getMaxValue()->getFloat()));
            } else {
                lines.push_back(id + "=" + swctest::number(write.parameter->getValue(2, true)->getFloat()));
            }
        }
        processor.writes.clear();
        return lines;
    }
    std::size_t count(const std::string& text) const
    {
        const std::string all = traces.text();
        std::size_t found = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

    SnapProcessor processor;
    swctest::RecordingSewingController controller;
    SWC::CSwcConfiguration configuration;
    FwThread* thread = nullptr;
    std::unique_ptr<SWC::CSwcStitchSnapShot> snapshot;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

TEST_F(StitchSnapShot, RequestsWhileACompleteReleaseIsPendingKeepItComplete)
{
    on([&] {
        // The first release is complete whatever it asks for.
        snapshot->refreshStitchSnapShotFrom(3);
        EXPECT_TRUE(snapshot->isReleasePending());
        EXPECT_EQ(snapshot->getRequestedPatternIndex(), 3);
        snapshot->refreshStitchSnapShotFrom(4);
        snapshot->requestSnapShot(5, 1, -1);
        EXPECT_EQ(snapshot->getRequestedPatternIndex(), -1);
        EXPECT_TRUE(snapshot->isCompletePending());
    });
    // Released (the configuration wants none, so nothing is sent): the next request narrows.
    on([&] {
        snapshot->applyStretchFactor(-1, 1.0);
        EXPECT_FALSE(snapshot->isReleasePending());
        EXPECT_FALSE(snapshot->isCompletePending());
        snapshot->requestSnapShot(2, 1, -1);
        snapshot->requestSnapShot(4, 0, -1);
        EXPECT_EQ(snapshot->getRequestedPatternIndex(), 4);
        EXPECT_EQ(snapshot->getRequestedSegmentIndex(), 0);
        // A complete request makes the pending release complete from then on.
        snapshot->requestCompleteSnapShot(false, false);
        snapshot->requestSnapShot(1, -1, -1);
        EXPECT_EQ(snapshot->getRequestedPatternIndex(), -1);
    });
    // Not wanted: requests change nothing.
    controller.answers["isSnapShotWanted"] = false;
    on([&] {
        snapshot->applyStretchFactor(-1, 1.0);
        snapshot->refreshStitchSnapShot();
        snapshot->refreshStitchSnapShotFrom(2);
        EXPECT_FALSE(snapshot->isReleasePending());
    });
}

TEST_F(StitchSnapShot, ASwitchedOffConfigurationReleasesNothingButAnEmptiedContainerIsStillSent)
{
    on([&] {
        EXPECT_FALSE(snapshot->releaseSnapShot(1, -1, -1));
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
    });
    EXPECT_TRUE(processor.asked.empty());
    EXPECT_EQ(count(" ======> the SnapShot is switched off due to ---> MyWantGetSnapShot() == false !!! "), 2u);
    EXPECT_EQ(count(" ====> sent snapshot"), 0u);
    on([&] {
        snapshot->releaseCompleteSnapShot();
        EXPECT_TRUE(snapshot->isSnapShotChanged());
        snapshot->applyStretchFactor(-1, 1.0);
        EXPECT_FALSE(snapshot->isSnapShotChanged());
        EXPECT_EQ(snapshot->getSnapShotNumber(), 1);
        EXPECT_EQ(snapshot->getStitches().getPatternCount(), 0);
    });
    EXPECT_EQ(count(" ====> sent snapshot as complete one "), 1u);
}

TEST_F(StitchSnapShot, AReleaseWritesTheFourSizesInMillimetres)
{
    wantSnapshots();
    processor.position = {1, 0, 0};
    struct Case {
        const char* name;
        bool singlePattern;
        bool recording;
        const char* patternLength;
    };
    const Case cases[] = {{"combination mode", false, true, "327=6"},
                          {"single pattern, not recording", true, false, "327=6"},
                          {"single pattern, recording", true, true, "327=0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.answers["isSinglePatternMode"] = c.singlePattern;
        controller.answers["isLengthControlModeActive"] = c.recording;
        processor.withinRange = false;
        controller.take();
        on([&] { EXPECT_TRUE(snapshot->releaseSnapShot(1, -1, -1)); });
        // Pattern length and width (the current pattern 1), then the combination's: 6 and 4 wide.
        EXPECT_EQ(takeWrites(), (SnapLines{c.patternLength, "553=4", "552=9", "554=6"}));
        EXPECT_EQ(controller.takeActions(), (SnapLines{"notifyNeedleBarRangeState 0", "checkStrokeChange"}));
    }
    EXPECT_EQ(processor.asked, (SnapLines{"1 -1", "1 -1", "1 -1"}));
}

TEST_F(StitchSnapShot, ABlockedProcessorOrNoCombinationEmptiesTheContainerForTheNextSending)
{
    wantSnapshots();
    struct Case {
        const char* name;
        bool inhibited;
        bool combination;
    };
    const Case cases[] = {{"blocked", true, true}, {"no combination", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor.startInhibited = false;
        processor.hasCombination = true;
        on([&] {
            snapshot->refreshStitchSnapShot();
            snapshot->applyStretchFactor(-1, 1.0);
            EXPECT_EQ(snapshot->getStitches().getPatternCount(), 2);
        });
        processor.startInhibited = c.inhibited;
        processor.hasCombination = c.combination;
        processor.writes.clear();
        on([&] {
            EXPECT_FALSE(snapshot->releaseSnapShot(-1, -1, -1));
            EXPECT_EQ(snapshot->getStitches().getPatternCount(), 0);
            EXPECT_TRUE(snapshot->isSnapShotChanged());
        });
        EXPECT_TRUE(processor.writes.empty());
    }
}

TEST_F(StitchSnapShot, TheStretchFactorReportSendsWhatChangedAsCompleteOrDelta)
{
    wantSnapshots();
    on([&] {
        // Reset: no modification, and nothing to send.
        snapshot->applyStretchFactor(-1, 2.5);
        EXPECT_DOUBLE_EQ(snapshot->getStitches().getLastStretchFactor(), 1.0);
        EXPECT_EQ(snapshot->getSnapShotNumber(), 0);
        // A complete release, sent.
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 2.5);
        EXPECT_EQ(snapshot->getSnapShotNumber(), 1);
        // A delta from pattern 1, sent as such.
        snapshot->refreshStitchSnapShotFrom(1);
        snapshot->applyStretchFactor(-1, 1.0);
        EXPECT_EQ(snapshot->getSnapShotNumber(), 2);
    });
    EXPECT_EQ(count(" ====> sent snapshot as complete one "), 1u);
    EXPECT_EQ(count(" ====> sent snapshot as delta "), 1u);
    // A processor that reports no change sends nothing.
    processor.changed = false;
    on([&] {
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
        EXPECT_EQ(snapshot->getSnapShotNumber(), 2);
    });
    // Stretching a pattern of a complete snapshot is a modification, sent without a release.
    processor.changed = true;
    on([&] {
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
        const std::int32_t sent = snapshot->getSnapShotNumber();
        snapshot->applyStretchFactor(1, 2.0);
        EXPECT_EQ(snapshot->getSnapShotNumber(), sent + 1);
        EXPECT_DOUBLE_EQ(snapshot->getStitches().getLastStretchFactor(), 2.0);
    });
    EXPECT_EQ(count("snapshot  modified snapshot without USP-Command-Generator  =====>   "
                    "myStitchSnapShot.myLastStretchFactor = 2"),
              1u);
}

TEST_F(StitchSnapShot, TheMachineRangeIsTheTemporaryRestrictedRangeAroundTheRelease)
{
    wantSnapshots();
    processor.setControlLink(swctest::makeParameter(162, 0.0f, -2.0f, 2.0f));
    struct Case {
        const char* name;
        bool machineRange;
        SnapLines ranges;
    };
    const Case cases[] = {{"no machine range", false, {"162 -4.5 4.5", "162 -2 2"}},
                          {"machine range", true, {"162 -4 4", "162 -2 2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.machineRange) {
            processor.setControlLink(swctest::makeParameter(196, 1.0f, -3.0f, 5.0f));
        }
        const MSBI::CSewCombinationStitches* released = nullptr;
        on([&] { released = snapshot->releaseSnapShotWithMachineRange(true); });
        EXPECT_EQ(released, &snapshot->getStitches());
        SnapLines ranges;
        for (const std::string& line : takeWrites()) {
            if (line.find('=') == std::string::npos) {
                ranges.push_back(line);
            }
        }
        EXPECT_EQ(ranges, c.ranges);
    }
    // Without applying, no range is set; a refused range is traced and the release goes on.
    on([&] { snapshot->releaseSnapShotWithMachineRange(false); });
    EXPECT_EQ(takeWrites().size(), 4u);
    processor.acceptWrites = false;
    on([&] { snapshot->releaseSnapShotWithMachineRange(true); });
    EXPECT_EQ(count("setControlLinkRange( SEW_RESTRICTED_RANGE_X )  FAILED  ControlLink returns false"), 2u);
}

TEST_F(StitchSnapShot, RestatedIndicesUnrollALoopingSegmentAndRestartTheLoopCountOnANewSegment)
{
    wantSnapshots();
    // A one-action segment (action count 2, so the last action index is 0) whose snapshot has
    // five entries: the segment loops.
    processor.counts = {2, 1, 2};
    on([&] {
        snapshot->refreshStitchSnapShot();
        snapshot->applyStretchFactor(-1, 1.0);
        std::int32_t p = 1;
        std::int32_t s = 0;
        std::int32_t a = 1;
        snapshot->restateElementIndices(p, s, a);
        EXPECT_EQ(snapshot->getSegmentLoopCount(), 1);
        EXPECT_EQ(a, 0);
        // The same segment again: the loop count goes on and the action counts on by it.
        a = 1;
        snapshot->restateElementIndices(p, s, a);
        EXPECT_EQ(snapshot->getSegmentLoopCount(), 2);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(snapshot->getActionOffset(), 1);
        // Another segment starts the count at 0 again; its three entries leave no room for a
        // loop, so the action is its last one.
        p = 0;
        a = 1;
        snapshot->restateElementIndices(p, s, a);
        EXPECT_EQ(snapshot->getSegmentLoopCount(), 0);
        EXPECT_EQ(snapshot->getActionOffset(), 0);
        EXPECT_EQ(a, 0);
        // A pattern without indices resets it as well and leaves the action alone.
        p = -1;
        s = -1;
        a = -1;
        snapshot->restateElementIndices(p, s, a);
        EXPECT_EQ(snapshot->getSegmentLoopCount(), 0);
        EXPECT_EQ(a, -1);
    });
    EXPECT_EQ(count("  wird hier genullt.....CSwcStitchSnapShot::restateElementIndices( "), 3u);
    // A sibling pattern counts in its first segment.
    processor.setControlLink(swctest::makeParameter(562, 1.0f, 0.0f, 9.0f), 1);
    on([&] {
        std::int32_t p = 1;
        std::int32_t s = 3;
        std::int32_t a = 0;
        snapshot->restateElementIndices(p, s, a);
        EXPECT_EQ(s, 0);
    });
}

} // namespace

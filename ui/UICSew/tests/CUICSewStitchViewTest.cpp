// Stitch views over a preview fed by bus message 27: the registry, following the needle with its
// slide between patterns on the kit's timer, the zoom and its model, the focus actions and the
// mapping modes.
#include "ui/UICSew/CUICSewStitchView.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"
#include "ui/UIF/widgets/CUIFFader.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UICSew::CUICSewStitchView;
using uicsewtest::SewSteps;
using uicsewtest::SewTestSnapshot;
using uicutiltest::tempParameter;

// Pattern 0: points (0, 0), (4600, 1000), (4601, 2000); pattern 1 follows 10 mm further on;
// pattern 2 ends 53 mm from the start, beyond 16 bits of micrometres.
const std::vector<std::vector<SewSteps>> kViewPatterns = {
    {{{4600, 1000}, {1, 1000}}}, {{{-4601, 8000}, {0, 2000}, {100, 1000}}}, {{{0, 40000}}}};

// Fixture with one registered view on a fed snapshot and a panel that can serve as its focus.
// Tests announce a needle position, let the kit's queue and timer run where a slide is expected,
// and read the view's source origin. Point number 0 is the start of a pattern and number 1 the end
// of its first step, so point 1 of pattern 1 is (4601 - 4601, 2000 + 8000) = (0, 10000).
class SewView : public uicsewtest::SewFixture {
protected:
    void SetUp() override
    {
        uicsewtest::SewFixture::SetUp();
        feed(snapshot, kViewPatterns);
        ASSERT_TRUE(onUi([this] {
            panel = new UIF::CUIFPanel(0, 0, 200, 100, 0, 1);
            // The view comes from the registry and the test does not delete it; it is given the
            // snapshot by address.
            view = CUICSewStitchView::getInstance("SewView");
            view->setSnapshot(&snapshot);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            // The view must let go of the panel before the panel is deleted.
            view->setFocus(nullptr);
            delete panel;
        }));
        uicsewtest::SewFixture::TearDown();
    }
    // Sends the needle position as the view expects it, in the order pattern, element, point.
    void needleAt(std::int32_t pattern, std::int32_t element, std::int32_t point)
    {
        announce(
            tempParameter(CUICSewStitchView::kElementPointerIndex, std::vector<std::int32_t>{pattern, element, point}));
    }
    // The source origin is the point in micrometres that the view has moved to. The pair is copied
    // out inside onUi.
    std::pair<std::int32_t, std::int32_t> origin()
    {
        std::pair<std::int32_t, std::int32_t> result;
        EXPECT_TRUE(onUi([&] { result = {view->getMapping().getSrcOriginX(), view->getMapping().getSrcOriginY()}; }));
        return result;
    }
    // Delivers what the kit has queued, then the given number of window-timer ticks.
    void runKit(int ticks)
    {
        ASSERT_TRUE(onUi([&] {
            GkMessageQueue& queue = kit->Queue();
            GkMessage message;
            auto deliver = [&] {
                // Dispatching may queue further messages, so the loop asks for the count again
                // each time.
                while (queue.PendingCount() != 0) {
                    queue.Receive(message);
                    kit->Manager().Dispatch(nullptr, message);
                }
            };
            // What is already waiting goes out first, so that the ticks that follow are counted
            // from a settled state.
            deliver();
            for (int tick = 0; tick < ticks; ++tick) {
                queue.TimerTick();
                deliver();
            }
        }));
    }

    SewTestSnapshot snapshot;
    UIF::CUIFPanel* panel = nullptr;
    CUICSewStitchView* view = nullptr;
};

// getInstance creates a view under a new name, whereas find and getZoomModelOf merely look one up.
// The name that was never created stays unknown even after it was asked for twice.
TEST_F(SewView, theRegistryKeepsOneViewPerName)
{
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(CUICSewStitchView::getInstance("SewView"), view);
        EXPECT_EQ(CUICSewStitchView::find("SewView"), view);
        EXPECT_EQ(view->getName(), "SewView");
        EXPECT_EQ(CUICSewStitchView::getInstance(nullptr), nullptr);
        EXPECT_EQ(CUICSewStitchView::find(nullptr), nullptr);
        EXPECT_EQ(CUICSewStitchView::find("SaveCombiView"), nullptr);
        EXPECT_EQ(CUICSewStitchView::getZoomModelOf("SaveCombiView"), nullptr);
        EXPECT_EQ(CUICSewStitchView::getZoomModelOf("SewView"), view->getZoomModel());
        EXPECT_EQ(view->getSegmentIndex(), -1);
        EXPECT_FALSE(view->getGridColour().isSet());
    }));
}

// Moves within pattern 0, where positions apply at once. Point 1 lies 4600 to the side and leaves
// x at 0; point 2 lies one micrometre further and x jumps to 4601.
TEST_F(SewView, theNeedleIsFollowedSidewaysOnlyBeyondFourPointSixMillimetres)
{
    ASSERT_TRUE(onUi([this] {
        view->setMappingMode(CUICSewStitchView::kFollowNeedle);
        UIF::IUIFActionCB* capture = view->createCaptureFocusAction();
        capture->addRef();
        // The sender of the capture action becomes the focus widget, and with it the view starts
        // to follow reports.
        capture->run(panel);
        capture->release();
        EXPECT_EQ(view->getFocus(), panel);
    }));
    needleAt(0, 0, 1);
    EXPECT_EQ(origin(), std::make_pair(0, 1000)) << "4600 from the centre stays centred";
    needleAt(0, 0, 2);
    EXPECT_EQ(origin(), std::make_pair(4601, 2000));
    EXPECT_FALSE(view->isTransitionRunning());
    // Negative entries count as 0; fewer than three entries are ignored.
    needleAt(0, -1, -5);
    EXPECT_EQ(origin(), std::make_pair(0, 0));
    announce(tempParameter(CUICSewStitchView::kElementPointerIndex, std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(origin(), std::make_pair(0, 0));

    // Released focus: no following on parameter changes.
    ASSERT_TRUE(onUi([this] {
        UIF::IUIFActionCB* release = view->createReleaseFocusAction();
        release->addRef();
        release->run(panel);
        release->release();
    }));
    EXPECT_EQ(view->getFocus(), nullptr);
    // Point 2 would move the origin to (4601, 2000) if the view were still following.
    needleAt(0, 0, 2);
    EXPECT_EQ(origin(), std::make_pair(0, 0));
}

// A report for another pattern starts a slide from the present origin to the point reported. The
// test checks the origin before, during and after the slide, and sends a second point of the new
// pattern while it runs.
TEST_F(SewView, aNewPatternSlidesThereInTenStepsAndHoldsPointsOfTheSamePattern)
{
    ASSERT_TRUE(onUi([this] {
        view->setMappingMode(CUICSewStitchView::kFollowNeedle);
        view->setFocus(panel);
    }));
    needleAt(0, 0, 2);
    ASSERT_EQ(origin(), std::make_pair(4601, 2000));
    // Pattern 1's first point lies at (0, 10000) after the centring.
    needleAt(1, 0, 1);
    EXPECT_TRUE(view->isTransitionRunning());
    // The new pattern counts as the last one as soon as the slide starts. That is how the next
    // report is recognised as belonging to the same pattern.
    EXPECT_EQ(CUICSewStitchView::s_lastPatternIndex, 1);
    EXPECT_EQ(origin(), std::make_pair(4601, 2000)) << "the slide moves it, not the report";
    // While the slide runs, points of the same pattern are not applied.
    needleAt(1, 0, 3);
    EXPECT_EQ(origin(), std::make_pair(4601, 2000));

    runKit(5);
    const auto halfway = origin();
    // Halfway only the direction is checked, strictly between start and end, so the test does not
    // fix the exact course.
    EXPECT_LT(halfway.first, 4601);
    EXPECT_GT(halfway.first, 0);
    EXPECT_GT(halfway.second, 2000);
    EXPECT_LT(halfway.second, 10000);
    EXPECT_TRUE(view->isTransitionRunning());
    runKit(4);
    EXPECT_TRUE(view->isTransitionRunning()) << "500 ms are ten ticks";
    runKit(1);
    EXPECT_FALSE(view->isTransitionRunning());
    // The slide ends at the point it was started for. Point 3, reported meanwhile, was not kept
    // for later.
    EXPECT_EQ(origin(), std::make_pair(0, 10000));

    // Now points of the pattern apply at once again.
    needleAt(1, 0, 3);
    // Point 3 lies at (100, 13000); 100 to the side is within the limit, so x stays centred.
    EXPECT_EQ(origin(), std::make_pair(0, 13000));
}

// 53000 does not fit a signed 16-bit value, where it would turn into -12536. The slide has to
// carry its steps in wider numbers.
TEST_F(SewView, aSlideReachesPointsBeyondSixteenBitsOfMicrometres)
{
    ASSERT_TRUE(onUi([this] {
        view->setMappingMode(CUICSewStitchView::kFollowNeedle);
        view->setFocus(panel);
    }));
    needleAt(2, 0, 1);
    EXPECT_TRUE(view->isTransitionRunning());
    runKit(10);
    EXPECT_FALSE(view->isTransitionRunning());
    EXPECT_EQ(origin(), std::make_pair(0, 53000));
}

// followNeedle is called by hand here, since without a focus the report does not move the view.
// There is no widget to run a slide on, so the origin jumps.
TEST_F(SewView, withoutAFocusWidgetTheOriginIsSetDirectly)
{
    needleAt(1, 0, 1);
    ASSERT_TRUE(onUi([this] {
        view->followNeedle(&snapshot);
        EXPECT_FALSE(view->isTransitionRunning());
        // Still 0 although the needle is in pattern 1: the direct way does not record the pattern.
        EXPECT_EQ(CUICSewStitchView::s_lastPatternIndex, 0);
        // A null snapshot changes nothing, as the origin below still shows.
        view->followNeedle(nullptr);
    }));
    EXPECT_EQ(origin(), std::make_pair(0, 10000));
}

// The zoom can be set on the view or through its model, and both read the same value. Setting the
// value already held must not notify the observers.
TEST_F(SewView, theZoomActsOnlyOnANewValueAndItsModelHasTheZoomRange)
{
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        CUICSewStitchView::CModelZoom* zoom = view->getZoomModel();
        zoom->addObserver(&observer);
        EXPECT_EQ(zoom->getMinimum(), 0.1F);
        EXPECT_EQ(zoom->getMaximum(), 1.0F);
        EXPECT_EQ(zoom->getDefaultValue(), 1.0F);
        view->setFocus(panel);
        view->setZoom(1.0F);
        EXPECT_EQ(observer.count, 0);
        zoom->setValue(0.5F);
        EXPECT_EQ(observer.count, 1);
        EXPECT_EQ(view->getZoom(), 0.5F);
        EXPECT_EQ(zoom->getValue(), 0.5F);
        // The observer is a local of this test, so it is taken off the model before it goes out of
        // scope.
        zoom->removeObserver(&observer);
    }));
}

// One view is taken through three modes in turn, so each step also shows that a mode replaces the
// mapping left by the one before.
TEST_F(SewView, theMappingModesPlaceTheStitches)
{
    ASSERT_TRUE(onUi([this] {
        // Mode 1 without a snapshot keeps the mapping; with one it fits once, on the focus.
        view->setMappingMode(CUICSewStitchView::kFitOnFocus);
        view->setSnapshot(nullptr);
        view->setFocus(panel);
        EXPECT_EQ(view->getFocus(), panel);
        // Extent 1 is the untouched mapping: taking the focus without a snapshot has nothing to
        // fit.
        EXPECT_EQ(view->getMapping().getSrcExtentX(), 1);
        view->setSnapshot(&snapshot);
        view->setFocus(panel);
        // All points span x 0 .. 4601 and y 0 .. 53000; the target is (2, 2)-(197, 97).
        EXPECT_EQ(view->getMapping().getSrcExtentY(), 53001);
        EXPECT_EQ(view->getMapping().getDestOriginY(), 49);
        const std::int32_t fitted = view->getMapping().getSrcOriginY();
        // In this mode an update does not fit again.
        view->updateMapping(panel, &snapshot);
        EXPECT_EQ(view->getMapping().getSrcOriginY(), fitted);

        view->setMappingMode(CUICSewStitchView::kRotatedStretch);
        view->updateMapping(panel, &snapshot);
        EXPECT_TRUE(view->getMapping().isRotated());
        // The stretch starts at the left margin instead of the middle.
        EXPECT_EQ(view->getMapping().getDestOriginX(), 2);

        view->setMappingMode(CUICSewStitchView::kTopCentre);
        view->setOffsetY(7);
        view->updateMapping(panel, &snapshot);
        EXPECT_EQ(view->getMapping().getDestOriginX(), 99);
        // The offset is taken over as the row of the origin, in pixels.
        EXPECT_EQ(view->getMapping().getDestOriginY(), 7);
        EXPECT_EQ(view->getMapping().getSrcOriginX(), 0);
        EXPECT_EQ(view->getMapping().getSrcOriginY(), 0);
    }));
}

// The fader alone: the path of 500 ms and the exit action.
class SewFaderExit : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget* /*sender*/) override { ++runs; }
    int runs = 0;
};

// Records what a fader reports: the absolute positions, and the sum of the horizontal steps, which
// would show micrometres lost to rounding on the way.
class SewFaderSteps : public UIF::IUIFActionPosCB {
public:
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position) override
    {
        positions.push_back({position.x, position.y});
        sumX += position.dx;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> positions;
    std::int32_t sumX = 0;
};

// The fader starts at (100000, 0) and travels by (60000, -500) in 500 ms. At 50 ms a tick that is
// 10 steps of (6000, -50).
TEST_F(SewView, aFaderReportsItsPathAndEndsWithItsExitAction)
{
    auto* exit = new SewFaderExit;
    auto* steps = new SewFaderSteps;
    UIF::CUIFFader* fader = nullptr;
    ASSERT_TRUE(onUi([&] {
        exit->addRef();
        steps->addRef();
        // Beyond 16 bits on purpose: micrometres of a long combination.
        fader = new UIF::CUIFFader(1, 100000, 0, 60000, -500, 0, 500, steps, exit);
        fader->addRef();
        fader->run(nullptr);
        // Ten steps and the starting point. The start itself is not reported, so the recorder gets
        // 10 positions.
        EXPECT_EQ(fader->getPath().size(), 11U);
    }));
    runKit(10);
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(fader->isRunning());
        EXPECT_EQ(exit->runs, 1);
        ASSERT_EQ(steps->positions.size(), 10U);
        // The first report is already one step along: 100000 + 6000 and 0 - 50.
        EXPECT_EQ(steps->positions.front(), std::make_pair(106000, -50));
        EXPECT_EQ(steps->positions.back(), std::make_pair(160000, -500));
        EXPECT_EQ(steps->sumX, 60000);
        fader->release();
        // Releasing the fader also gives up its hold on the exit action, which leaves the test's
        // own reference.
        EXPECT_EQ(exit->getCount(), 1);
        exit->release();
        steps->release();
    }));
}

} // namespace

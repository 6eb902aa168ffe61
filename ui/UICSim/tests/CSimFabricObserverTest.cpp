// The fabric view: stitches recorded as the needle enters, the fabric carried by the feed dog,
// the hoop and the fabric-position items, the bound of 800 stitches, dragging, measuring and the
// picture.
#include "ui/UICSim/CSimFabricObserver.h"
#include "ui/UICSim/tests/UicSimTestSupport.h"

#include "machine/EBYI/CMsgEBYHoopStatus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using UICSim::CSimFabricObserver;
using Lines = std::vector<std::string>;

class SimFabric : public uicsimtest::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        emulator->serve("FabricPositionX");
        emulator->serve("FabricPositionY");
        ASSERT_TRUE(onUi([this] { view = std::make_unique<CSimFabricObserver>(); }));
        announce("NeedleBar", 1.0);
        announce("FeedDogZPosition", 1.0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            kit.reset();
            if (fabric != nullptr) {
                fabric->removeObserver(&observer);
            }
            view.reset();
        }));
        SimFixture::TearDown();
    }
    void makeFabricModel()
    {
        ASSERT_TRUE(onUi([this] {
            fabric = view->getModelFabric();
            EXPECT_EQ(view->getModelFabric(), fabric) << "made once";
            fabric->addObserver(&observer);
        }));
    }
    std::vector<CSimFabricObserver::CStitchPoint> stitches()
    {
        std::vector<CSimFabricObserver::CStitchPoint> points;
        EXPECT_TRUE(onUi([&] { points.assign(view->getStitchPoints().begin(), view->getStitchPoints().end()); }));
        return points;
    }
    void pointer(char what, std::int16_t x, std::int16_t y)
    {
        ASSERT_TRUE(onUi([&] {
            UIF::IUIFActionPosCB* action = what == 'p'   ? view->getActionLBPressed()
                                           : what == 'r' ? view->getActionLBReleased()
                                                         : view->getActionPointerMoved();
            action->run(nullptr, x, y);
        }));
        ASSERT_TRUE(settle());
    }

    std::unique_ptr<CSimFabricObserver> view;
    CSimFabricObserver::CFabric* fabric = nullptr;
    uicsimtest::CountingObserver observer;
    std::unique_ptr<uicsimtest::PanelKit> kit;
};

TEST_F(SimFabric, AStitchIsRecordedWhenTheNeedleEntersWithTheMovementOfFeedDogAndHoopSinceTheLast)
{
    makeFabricModel();
    announce("FeedDogXPosition", 0.0);
    announce("FeedDogYPosition", 0.0);
    report("FeedDogZPosition", -1.0);
    report("FeedDogXPosition", 2.0);
    report("FeedDogZPosition", 0.5);
    report("FeedDogXPosition", 3.0);
    report("FeedDogYPosition", 0.5);
    report("NeedlePosition", 1.5);
    std::unique_ptr<EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender> hoop;
    ASSERT_TRUE(onUi([&] {
        hoop = std::make_unique<EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender>();
        hoop->send(1, 0, -50, 20, true, true);
        hoop.reset();
    }));
    ASSERT_TRUE(settle());
    observer.count = 0;

    report("NeedleBar", 0.5);
    std::vector<CSimFabricObserver::CStitchPoint> points = stitches();
    ASSERT_EQ(points.size(), 1u) << "0.5 is in the fabric";
    EXPECT_FLOAT_EQ(points[0].dx, 1.0F + 5.0F) << "the lowered feed dog's move does not count";
    EXPECT_FLOAT_EQ(points[0].dy, 0.5F - 2.0F);
    EXPECT_FLOAT_EQ(points[0].needleOffset, 1.5F);
    EXPECT_EQ(observer.count, 1);

    report("NeedleBar", 1.0);
    EXPECT_EQ(stitches().size(), 1u) << "leaving records nothing";
    EXPECT_EQ(observer.count, 2) << "but redraws";
    report("NeedleBar", 0.2);
    points = stitches();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[1].dx, 0.0F) << "the sums start again";
    EXPECT_FLOAT_EQ(points[1].dy, 0.0F);
}

TEST_F(SimFabric, The801stStitchRemovesTheOldest)
{
    ASSERT_TRUE(onUi([&] {
        for (int i = 1; i <= 801; ++i) {
            view->onItemValueChanged(CSimFabricObserver::kNeedlePosition, i);
            view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 0.0);
            view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 1.0);
        }
    }));
    const std::vector<CSimFabricObserver::CStitchPoint> points = stitches();
    ASSERT_EQ(points.size(), 800u);
    EXPECT_FLOAT_EQ(points.front().needleOffset, 2.0F);
    EXPECT_FLOAT_EQ(points.back().needleOffset, 801.0F);
}

TEST_F(SimFabric, FabricPositionChangesCountOnlyOnceThePictureExistsAndCarryTheNewestStitch)
{
    announce("FabricPositionX", 0.001);
    announce("FabricPositionY", 0.0);
    report("FabricPositionX", 0.002);
    ASSERT_TRUE(onUi([&] { EXPECT_DOUBLE_EQ(view->getFabricX(), 0.001) << "ignored without the picture"; }));
    EXPECT_TRUE(stitches().empty());

    makeFabricModel();
    report("FabricPositionX", 0.004);
    std::vector<CSimFabricObserver::CStitchPoint> points = stitches();
    ASSERT_EQ(points.size(), 1u) << "a first point of the move";
    EXPECT_NEAR(points[0].dx, 3.0F, 1e-4) << "from the value taken last";
    EXPECT_FLOAT_EQ(points[0].dy, 0.0F);
    report("FabricPositionY", 0.002);
    points = stitches();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].dy, 2.0F, 1e-4);
    EXPECT_GE(observer.count, 2);

    ASSERT_TRUE(onUi([&] { fabric->setValue(0.0F); }));
    EXPECT_TRUE(stitches().empty()) << "setting the model clears the picture";
}

TEST_F(SimFabric, DraggingMovesTheFabricOnlyWhileTheNeedleIsUp)
{
    announce("FabricPositionX", 0.01);
    announce("FabricPositionY", 0.02);
    pointer('p', 100, 100);
    pointer('m', 160, 40);
    EXPECT_TRUE(log.take().empty()) << "the pointer does nothing before the picture exists";

    makeFabricModel();
    pointer('p', 100, 100);
    pointer('m', 160, 40);
    EXPECT_EQ(log.take(), (Lines{"change FabricPositionX 0.02", "change FabricPositionY 0.03"}));
    report("NeedleBar", 0.3);
    pointer('m', 200, 0);
    EXPECT_TRUE(log.take().empty()) << "the needle holds the fabric";
}

TEST_F(SimFabric, TwoClicksMeasureAThirdClearsAndADragClears)
{
    makeFabricModel();
    using Point = CSimFabricObserver::CPoint;
    struct Step {
        char what;
        std::int16_t x;
        std::int16_t y;
        Point first;
        Point second;
        bool measured;
    };
    const Step steps[] = {
        {'p', 0, 0, {0, 0}, {0, 0}, false}, // (0, 0) reads as no point
        {'r', 0, 0, {0, 0}, {0, 0}, false},      {'p', 10, 20, {10, 20}, {0, 0}, false},
        {'r', 10, 20, {10, 20}, {0, 0}, false},  {'m', 40, 60, {10, 20}, {40, 60}, false}, // the rubber band
        {'p', 40, 60, {10, 20}, {40, 60}, true}, {'m', 40, 60, {10, 20}, {40, 60}, true},
        {'r', 40, 60, {10, 20}, {40, 60}, true}, {'m', 70, 70, {10, 20}, {40, 60}, true},
        {'p', 5, 5, {0, 0}, {0, 0}, false},      {'r', 5, 5, {0, 0}, {0, 0}, false},
        {'p', 10, 10, {10, 10}, {0, 0}, false},  {'m', 30, 30, {0, 0}, {0, 0}, false}, // moved with the button held
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        pointer(step.what, step.x, step.y);
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(view->getFirstPoint().x, step.first.x);
            EXPECT_EQ(view->getFirstPoint().y, step.first.y);
            EXPECT_EQ(view->getSecondPoint().x, step.second.x);
            EXPECT_EQ(view->getSecondPoint().y, step.second.y);
            EXPECT_EQ(view->isMeasured(), step.measured);
        }));
    }
}

TEST_F(SimFabric, AModelAndActionsThatOutliveTheViewReachItNoLonger)
{
    makeFabricModel();
    UIF::IUIFActionPosCB* pressed = nullptr;
    ASSERT_TRUE(onUi([&] {
        fabric->addRef();
        pressed = view->getActionLBPressed();
        pressed->addRef();
        kit = std::make_unique<uicsimtest::PanelKit>(fabric, 0, 0, 100, 100);
        fabric->removeObserver(&observer);
        view.reset();
        // What a window that still shows the panel does with them.
        fabric->setValue(0.0F);
        pressed->run(nullptr, std::int16_t{5}, std::int16_t{5});
        kit->paint();
        kit.reset();
        pressed->release();
        fabric->release();
        fabric = nullptr;
    }));
}

TEST_F(SimFabric, ThePictureShowsStitchesCarriedByTheFabricTheNeedleAndTheMeasure)
{
    makeFabricModel();
    ASSERT_TRUE(onUi([&] {
        // Two stitches 2 units apart: the older one drawn 18 pixels right of the newer.
        view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 0.0);
        view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 1.0);
        view->onItemValueChanged(CSimFabricObserver::kFeedDogX, 2.0);
        view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 0.0);
        view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 1.0);
        kit = std::make_unique<uicsimtest::PanelKit>(fabric, 0, 0, 200, 150);
    }));
    // Needle at (99, 99): x0 99.5, y0 149 - 50.
    gktest::Picture shown;
    ASSERT_TRUE(onUi([&] { shown = kit->paint(); }));
    EXPECT_EQ(shown.At(110, 99), 0x000000u) << "the stitch";
    EXPECT_EQ(shown.At(117, 99), 0x000000u);
    EXPECT_EQ(shown.At(118, 99), 0xFFFFFFu);
    EXPECT_EQ(shown.At(99, 95), 0x0000BFu) << "the needle out: blue ring";
    EXPECT_EQ(shown.At(99, 99), 0x00FF00u) << "filled green";
    bool measureText = false;
    for (int y = 129; y < 145 && !measureText; ++y) {
        for (int x = 10; x < 120 && !measureText; ++x) {
            measureText = shown.At(x, y) == 0x0000BFu;
        }
    }
    EXPECT_FALSE(measureText) << "not without the measuring signal";

    ASSERT_TRUE(onUi([&] {
        view->onItemValueChanged(CSimFabricObserver::kFeedDogX, 3.0);
        view->onItemValueChanged(CSimFabricObserver::kNeedleBar, 0.0);
        kit->panel->SetSignals(CSimFabricObserver::kMeasureSignal);
        shown = kit->paint();
    }));
    EXPECT_EQ(shown.At(99, 96), 0x000000u) << "the needle in: black ring";
    EXPECT_EQ(shown.At(99, 99), 0xFFFFFFu) << "filled white";
    EXPECT_EQ(shown.At(126, 99), 0x000000u) << "the fabric carried every stitch on";
    measureText = false;
    for (int y = 129; y < 145 && !measureText; ++y) {
        for (int x = 10; x < 120 && !measureText; ++x) {
            measureText = shown.At(x, y) == 0x0000BFu;
        }
    }
    EXPECT_TRUE(measureText) << "\"Click to measure\"";

    pointer('p', 20, 20);
    pointer('r', 20, 20);
    pointer('m', 20, 60);
    ASSERT_TRUE(onUi([&] { shown = kit->paint(); }));
    EXPECT_EQ(shown.At(20, 40), 0x0000BFu) << "the measured line";
}

} // namespace

// The combined design's cursors over the real design services and the factory hoops: selecting
// designs and stop layers, the current stitch, the two editing modes, touching a stitch, the
// searches that respect the hoop, the stitch data for the embroidery module and the border
// reference points.
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "machine/EBYI/CEBYLayerInfo.h"
#include "machine/EBYI/CEBYStitch.h"
#include "machine/EBYI/CEBYStitches.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IDesign.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ebytest::Layer;
using ebytest::line;
using ebytest::Point;
using UICEby::CUICEbyCombinedDesign;

class EbyNavigationTest : public ebytest::CombinedDesignFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as it provides the hoop and the UI thread used next.
        // The hoop is chosen for every test because stitch searches and touches depend on its
        // outline.
        CombinedDesignFixture::SetUp();
        // Hoop 4: 2600 x 4000, corners cut by 200.
        ASSERT_TRUE(onUi([&] { ASSERT_TRUE(hoop->selectHoop(4, true)); }));
    }
    // Designs of two stop layers of three stitches each, the first at (1000, 2000), each further
    // design 100 to the right.
    void addSmallDesigns(int count)
    {
        // With two designs the numbers used below are: design 0 has stop layers 0 and 1 with
        // stitches 0-2 and 3-5, design 1 has stop layers 2 and 3 with stitches 6-8 and 9-11.
        // Design i spans x 1000 + 100i to 1040 + 100i and y 2000 to 2010.
        for (int i = 0; i < count; ++i) {
            const float x = 1000 + 100 * static_cast<float>(i);
            Layer first;
            first.points = line(x, 2000, 10, 0, 3);
            Layer second;
            second.points = line(x + 20, 2010, 10, 0, 3);
            ebytest::addDesign(*design, {first, second});
        }
    }
};

TEST_F(EbyNavigationTest, SelectingADesignClampsToTheDesignsAndFollowsWithItsFirstStopLayer)
{
    struct Case {
        int designs;
        std::int32_t select;
        std::int32_t selected;
        std::int32_t stopLayer;
    };
    // Index 5 of three designs is clamped to 2, whose first stop layer is 2 * 2 = 4. Selecting -1
    // means no design when there are several, but a single design stays selected, and an empty
    // combination gives -1 for both cursors.
    const std::vector<Case> cases = {
        {3, 5, 2, 4}, {3, 1, 1, 2}, {3, -1, -1, 0}, {1, -1, 0, 0}, {1, 3, 0, 0}, {0, 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.designs) + " designs, select " + std::to_string(c.select));
        ASSERT_TRUE(onUi([&] {
            combination().clear();
            design->selectDesign(-2);
            addSmallDesigns(c.designs);
            design->selectStopLayer(-1);
            // Emptying and refilling the combination is announced as well; those notices are
            // dropped so that the list below belongs to the selection alone.
            follower.take();
            design->selectDesign(c.select);
            EXPECT_EQ(design->getSelectedDesignIndex(), c.selected);
            EXPECT_EQ(design->getCurrentStopLayerIndex(), c.stopLayer);
            const std::vector<std::string> heard = follower.take();
            // back() on an empty vector is undefined, so the check has to end the lambda here.
            // Just the last notice is compared; a case may send others before it.
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back(), "changed 0 0");
        }));
    }
}

TEST_F(EbyNavigationTest, TheCurrentStitchMovesTheStopLayerAndTheSelectedDesignOnlyWhenItLeavesThem)
{
    ASSERT_TRUE(onUi([&] {
        addSmallDesigns(2);
        design->selectDesign(0);
        ASSERT_EQ(design->getCurrentStitchIndex(), 0);
        follower.take();

        // Stitch 2 is the last of stop layer 0, the furthest the cursor can go without leaving it.
        design->setCurrentStitch(2);
        EXPECT_EQ(design->getCurrentStitchIndex(), 2);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 0);
        EXPECT_TRUE(follower.take().empty()) << "the same stop layer: nobody is told";

        design->setCurrentStitch(4);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 1);
        EXPECT_EQ(design->getSelectedDesignIndex(), 0);
        // The notice names the selected design and then the stop layer. Stitch 4 lies in layer 1
        // of the same design, so the design stays 0.
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"layer 0 1"}));

        // Into the second design's second stop layer: the selection follows.
        design->setCurrentStitch(10);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 3);
        EXPECT_EQ(design->getSelectedDesignIndex(), 1);
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"layer 1 3"}));

        // Beyond the last stitch: one past the last stop layer.
        design->setCurrentStitch(12);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 4);
    }));
}

TEST_F(EbyNavigationTest, IndicesOfStitchesStopLayersAndDesignsRelate)
{
    ASSERT_TRUE(onUi([&] {
        addSmallDesigns(2);
        struct Case {
            std::int32_t stitch;
            std::int32_t stopLayer;
        };
        // Positions before the start map to layer 0, but those past the end map to the count, so a
        // caller has to check the upper end before using the result as an index.
        for (const Case& c : std::vector<Case>{{-1, 0}, {0, 0}, {2, 0}, {3, 1}, {6, 2}, {11, 3}, {12, 4}}) {
            EXPECT_EQ(design->getStopLayerIndexOfStitch(c.stitch), c.stopLayer) << c.stitch;
        }
        struct DesignCase {
            std::int32_t stopLayer;
            std::int32_t design;
        };
        // Here both ends fall back to design 0: layer 4 does not exist and gives the same answer
        // as layer 1. The result alone does not show that the layer was out of range.
        for (const DesignCase& c : std::vector<DesignCase>{{-1, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}}) {
            EXPECT_EQ(design->getDesignIndexOfStopLayer(c.stopLayer), c.design) << c.stopLayer;
        }
        EXPECT_EQ(design->getFirstStopLayerIndexOfDesign(1), 2);
        EXPECT_EQ(design->getFirstStopLayerIndexOfDesign(2), 0) << "no such design";
        EXPECT_EQ(design->getFirstStitchOfStopLayer(3), 9);
        // Both ends count: stitches 2 to 7 are six needle points.
        EXPECT_EQ(design->countNeedleStitches(2, 7), 6);
        std::int32_t x = 0;
        std::int32_t y = 0;
        // Stitch 4 is the second of stop layer 1, which starts at x 1000 + 20, so it lies at 1030.
        design->getStitchPosition(4, x, y);
        EXPECT_EQ(x, 1030);
        EXPECT_EQ(y, 2010);
        // The variables still hold 1030 and 2010 here, so the zeros show that a position past the
        // end is written as the origin and not left alone.
        design->getStitchPosition(12, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }));
}

TEST_F(EbyNavigationTest, SelectingAStopLayerBeyondTheLastTakesTheLastAndItsFirstStitchInsideTheHoop)
{
    ASSERT_TRUE(onUi([&] {
        // Four stop layers; the last begins with two needle points outside the hoop (x < 0).
        Layer last;
        last.points = {{-40, 2000}, {-20, 2000}, {20, 2000}, {40, 2000}, {60, 2000}};
        ebytest::addDesign(
            *design, {{line(100, 2000, 10, 0, 3)}, {line(100, 2010, 10, 0, 3)}, {line(100, 2020, 10, 0, 3)}, last});
        follower.take();
        // Index 10 is clamped to 3. That layer starts at stitch 9, but 9 and 10 lie at x -40 and
        // -20, so the cursor goes on to 11.
        design->selectStopLayer(10);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 3);
        EXPECT_EQ(design->getCurrentStitchIndex(), 11) << "the first of the inside pair (20, 2000), (40, 2000)";
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 0 0", "layer -1 3"}));
        design->selectStopLayer(3);
        EXPECT_TRUE(follower.take().empty()) << "unchanged";
    }));
}

TEST_F(EbyNavigationTest, TheTwoEditingModesExcludeEachOther)
{
    ASSERT_TRUE(onUi([&] {
        addSmallDesigns(2);
        design->selectDesign(1);
        // Stitch 8 is the third of design 1's first layer, at (1120, 2000). The centre of that
        // design is (1120, 2005), so it is y alone that shows which of the two targets the hoop
        // follows.
        design->setCurrentStitch(8);
        design->setHoopPosMode(true);
        EXPECT_TRUE(design->isHoopPosMode());
        std::int32_t x = 0;
        std::int32_t y = 0;
        design->getHoopTargetPosition(x, y);
        EXPECT_EQ(x, 1120) << "the centre of the selected design";
        EXPECT_EQ(y, 2005);

        design->setStopLayerMode(true);
        EXPECT_TRUE(design->isStopLayerMode());
        EXPECT_FALSE(design->isHoopPosMode());
        design->getHoopTargetPosition(x, y);
        EXPECT_EQ(x, 1120) << "the current stitch";
        EXPECT_EQ(y, 2000);

        // The exclusion is checked in the other direction too, as each setter has to switch off
        // the other mode itself.
        design->setHoopPosMode(true);
        EXPECT_FALSE(design->isStopLayerMode());
        EXPECT_TRUE(design->isHoopPosMode());
        // Leaving stop-layer mode does not bring back hoop-position mode, even though that was on
        // before; both end up off.
        design->setStopLayerMode(true);
        design->setStopLayerMode(false);
        EXPECT_FALSE(design->isStopLayerMode());
        EXPECT_FALSE(design->isHoopPosMode());
        EXPECT_EQ(design->getSelectedDesignIndex(), -1) << "leaving stop-layer mode selects no design";
    }));
}

TEST_F(EbyNavigationTest, TouchingSelectsTheNearestStitchUnlessOneOfTheSelectedDesignIsWithinTheTolerance)
{
    // Design 0 at x 1000..1020, design 1 at x 1200..1220, both at y 2000.
    ASSERT_TRUE(onUi([&] {
        ebytest::addDesign(*design, {{line(1000, 2000, 10, 0, 3)}});
        ebytest::addDesign(*design, {{line(1200, 2000, 10, 0, 3)}});
    }));
    // The selected design is 0 and the current stitch 0 in all cases, and y is 2000 throughout, so
    // distances are plain differences in x.
    struct Case {
        const char* what;
        bool stopLayerMode;
        std::int32_t x;
        std::int32_t tolerance;
        std::int32_t selected;
    };
    // From x 1120, stitch 2 at 1020 is 100 away and stitch 3 at 1200 is 80. Tolerance 101 keeps
    // stitch 2 although 3 is nearer; tolerance 100 does not, because the distance has to be below
    // it and not equal. From 1700 the nearest is stitch 5 at 1220, 480 away, whatever the
    // tolerance.
    const std::vector<Case> cases = {
        {"nearer the other design, the selected one within tolerance", false, 1120, 101, 2},
        {"nearer the other design, the selected one just at the tolerance", false, 1120, 100, 3},
        {"far from both: the nearest all the same", false, 1700, 1, 5},
        {"stop-layer mode, the current layer within tolerance", true, 1120, 101, 2},
        {"stop-layer mode, beyond the tolerance", true, 1120, 50, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi([&] {
            // The order matters: leaving stop-layer mode drops the selected design, so design 0 is
            // selected after that and before the mode of the case is set.
            design->setStopLayerMode(false);
            design->selectDesign(0);
            design->setStopLayerMode(c.stopLayerMode);
            design->setCurrentStitch(0);
            follower.take();
            design->selectStitchNearPoint(c.x, 2000, c.tolerance);
            EXPECT_EQ(design->getCurrentStitchIndex(), c.selected);
            const std::vector<std::string> heard = follower.take();
            ASSERT_FALSE(heard.empty());
            // The notice holds the old stitch, the new one and the signed number of needle points
            // between them, so from stitch 0 the last two numbers agree. Other notices may follow
            // it when the stop layer changes.
            EXPECT_EQ(heard.front(), "nearest 0 " + std::to_string(c.selected) + " " + std::to_string(c.selected));
        }));
    }
    ASSERT_TRUE(onUi([&] {
        // Backwards, the count of needle points is negative; a point outside the hoop selects nothing.
        design->selectStitchNearPoint(1000, 2000, 0);
        EXPECT_EQ(follower.take().front(), "nearest 3 0 -3");
        design->selectStitchNearPoint(-10, 2000, 1000);
        EXPECT_EQ(design->getCurrentStitchIndex(), 0);
        EXPECT_TRUE(follower.take().empty());
        // The later of two points at the same distance wins.
        design->selectStitchNearPoint(1005, 2000, 0);
        EXPECT_EQ(design->getCurrentStitchIndex(), 1);
    }));
}

TEST_F(EbyNavigationTest, SearchesForAStitchInsideTheHoopLookForTwoNeedlePointsInARow)
{
    ASSERT_TRUE(onUi([&] {
        // Stitches 0-9 inside, 10-20 outside (x < 0), 21-29 inside; stitch 25 is a jump.
        std::vector<Point> points = line(50, 2000, 0, 10, 10);
        for (const Point& p : line(-30, 2100, 0, 10, 11)) {
            points.push_back(p);
        }
        for (const Point& p : line(50, 2210, 0, 10, 9)) {
            points.push_back(p);
        }
        points[25].function = 1;
        ebytest::addDesign(*design, {{points}});
        struct Case {
            std::int32_t start;
            bool forward;
            std::int32_t found;
        };
        // Forward from 9, stitch 9 is inside but 10 is not, so the next pair is 21 and 22; from 29
        // no pair is left and the last inside stitch itself is taken. Backward from 12, the last
        // pair is 8 and 9, which gives 8 and not 9. From the jump at 25, the next needle point is
        // 26, and it pairs with 24 across the jump.
        const std::vector<Case> cases = {
            // Forward: the first of two inside needle points in a row from start on, else the last
            // inside one, else none.
            {0, true, 0},
            {5, true, 5},
            {9, true, 21},
            {12, true, 21},
            {27, true, 27},
            {29, true, 29},
            {30, true, -1},
            // Backward: the first of the last inside pair up to start + 1; from a jump on, up to
            // the next inside needle point.
            {0, false, 0},
            {5, false, 5},
            {12, false, 8},
            {15, false, 8},
            {21, false, 21},
            {25, false, 24},
            {26, false, 26},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(design->findStitchInHoop(c.start, c.forward), c.found)
                << c.start << (c.forward ? " forward" : " backward");
        }
    }));
}

TEST_F(EbyNavigationTest, StitchDataHoldEveryStitchWithItsLayerAndTheMoveNamesTheFirstStitchInsideTheHoop)
{
    // The receiving side is created and reset on the UI thread and has to outlive the settles in
    // between, since the data reach it as messages.
    std::unique_ptr<ebytest::ModuleSide> module;
    ASSERT_TRUE(onUi([&] {
        module = std::make_unique<ebytest::ModuleSide>();
        // Layer 0: stitches 0-9 inside, then 10-20 outside the hoop (x < 0); layer 1 (cut step 2):
        // stitches 21-29 inside; layer 2 (a stone): 30-31.
        Layer first;
        first.points = line(50, 2000, 0, 10, 10);
        for (const Point& p : line(-30, 2100, 0, 10, 11)) {
            first.points.push_back(p);
        }
        Layer cut;
        cut.brand = "Cut-2";
        cut.points = line(50, 2210, 0, 10, 9);
        Layer stone;
        stone.description = "<stone SS12";
        stone.points = line(60, 2290, 10, 0, 2);
        // No needle point from 12 on is inside: the search starts again from the first.
        ebytest::addDesign(*design, {first});
        // This layer alone has stitches 0-20, and 12-20 are all outside, so nothing is found ahead
        // and the search from 0 gives stitch 0.
        EXPECT_TRUE(design->sendStitchData(12));
        EXPECT_EQ(design->getCurrentStitchIndex(), 0);
        combination().clear();
        ebytest::addDesign(*design, {first, cut, stone});
    }));
    // The data and the move are delivered here, not during the call, so the recorder is read after
    // this.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        // A move is recorded as x, y and the index of the stitch to go to.
        EXPECT_EQ(module->moves, (std::vector<std::string>{"50 2000 0"}));
        ASSERT_EQ(module->dataCount, 1);
        // Just the moves are cleared. The data counter runs on, which is why 2 is expected after
        // the second sending.
        module->moves.clear();
        EXPECT_TRUE(design->sendStitchData(12));
        EXPECT_EQ(design->getCurrentStitchIndex(), 21);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), 1);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(module->dataCount, 2);
        EXPECT_EQ(module->moves, (std::vector<std::string>{"50 2210 21"}));
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The hoop's needle position follows the move that was sent, to stitch 21 at (50, 2210).
        hoop->getNeedlePosition(x, y);
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 2210);

        const EBYI::CEBYStitches& data = *module->stitches;
        ASSERT_EQ(data.getStitchCount(), 32);
        ASSERT_EQ(data.getLayerInfoCount(), 3);
        struct LayerCase {
            std::int32_t code;
            std::int32_t first;
            std::int32_t last;
        };
        // First and last stitch are both inclusive, so the ranges join without a gap: 21 + 9 + 2 =
        // 32 stitches. The code 2 comes from the brand "Cut-2"; the stone layer is recognised by
        // its description and gets 8.
        const std::vector<LayerCase> layers = {{0, 0, 20}, {2, 21, 29}, {8, 30, 31}};
        for (std::int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const EBYI::CEBYLayerInfo& info = data.getLayerInfo(i);
            EXPECT_EQ(info.getLayerCode(), layers[static_cast<std::size_t>(i)].code);
            EXPECT_EQ(info.getFirstStitch(), layers[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(info.getLastStitch(), layers[static_cast<std::size_t>(i)].last);
            EXPECT_EQ(info.getFirstValue(), 0);
            EXPECT_EQ(info.getSecondValue(), 0);
        }
        // Each record is the move to the next coordinate: the stop-layer ends carry function 2,
        // the last one 3.
        struct StitchCase {
            std::int32_t index;
            std::int8_t dx;
            std::int8_t dy;
            std::uint8_t function;
            std::uint8_t layer;
        };
        // Stitch 9 at (50, 2090) leads to 10 at (-30, 2100), so its record is -80, 10. Stitch 20
        // holds the step across the layer boundary, 80, 10, and still belongs to layer 0. The last
        // stitch has no successor and moves by 0, 0.
        const std::vector<StitchCase> stitches = {
            {0, 0, 10, 0, 0},  {9, -80, 10, 0, 0}, {19, 0, 10, 0, 0}, {20, 80, 10, 2, 0},
            {21, 0, 10, 0, 1}, {29, 10, 0, 2, 1},  {30, 10, 0, 0, 2}, {31, 0, 0, 3, 2},
        };
        for (const StitchCase& c : stitches) {
            SCOPED_TRACE(c.index);
            const EBYI::CEBYStitch& stitch = data.getStitch(c.index);
            // Moves are signed bytes, so the value is read as one before comparing: a byte of 176
            // means -80. One record therefore covers -128 to 127 in each direction.
            EXPECT_EQ(static_cast<std::int8_t>(stitch.getX()), c.dx);
            EXPECT_EQ(static_cast<std::int8_t>(stitch.getY()), c.dy);
            EXPECT_EQ(stitch.getFunction(), c.function);
            EXPECT_EQ(stitch.getLayer(), c.layer);
        }
        module.reset();
    }));
}

TEST_F(EbyNavigationTest, StitchDataWithoutStitchesSendNothing)
{
    std::unique_ptr<ebytest::ModuleSide> module;
    ASSERT_TRUE(onUi([&] {
        module = std::make_unique<ebytest::ModuleSide>();
        EXPECT_FALSE(design->sendStitchData(0));
    }));
    // Messages have to be delivered before the check, otherwise one that was sent by mistake would
    // arrive too late to be noticed.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(module->dataCount, 0);
        EXPECT_TRUE(module->moves.empty());
        module.reset();
    }));
}

TEST_F(EbyNavigationTest, LayerNumbersOfTheStitchDataStopAt255)
{
    std::unique_ptr<ebytest::ModuleSide> module;
    ASSERT_TRUE(onUi([&] {
        module = std::make_unique<ebytest::ModuleSide>();
        std::vector<Layer> layers;
        // Each layer has two stitches, so layer i owns stitches 2i and 2i + 1. The modulo keeps x
        // between 1000 and 1050, well inside the hoop, however many layers there are.
        for (int i = 0; i < 300; ++i) {
            layers.push_back({line(1000 + static_cast<float>(i % 50), 2000, 1, 0, 2)});
        }
        ebytest::addDesign(*design, layers);
        EXPECT_TRUE(design->sendStitchData(0));
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(module->dataCount, 1);
        const EBYI::CEBYStitches& data = *module->stitches;
        ASSERT_EQ(data.getStitchCount(), 600);
        ASSERT_EQ(data.getLayerInfoCount(), 300);
        // The layer number in a stitch is one byte and stays at 255 for every later layer: 255,
        // 256 and 299 all read 255. The layer records still hold the real ranges, so stitch 599 is
        // found in layer 299; above 254 the number in the stitch does not identify a layer.
        for (std::int32_t layer : {0, 254, 255, 256, 299}) {
            SCOPED_TRACE(layer);
            EXPECT_EQ(data.getStitch(2 * layer).getLayer(), std::min(layer, 255));
            EXPECT_EQ(data.getStitch(2 * layer + 1).getLayer(), std::min(layer, 255));
            EXPECT_EQ(data.getLayerInfo(layer).getFirstStitch(), 2 * layer);
            EXPECT_EQ(data.getLayerOfStitch(2 * layer + 1), layer) << "the module finds the layer all the same";
        }
        module.reset();
    }));
}

TEST_F(EbyNavigationTest, BorderReferencePointsMoveWithTheDesigns)
{
    ASSERT_TRUE(onUi([&] {
        // Extent without basting: x 1000..1200, y 2000..2300; the basting stitches lie around it.
        ebytest::addDesign(*design, {{{{950, 1950}, {1250, 2350}}}}, CUICEbyCombinedDesign::kBastingStitchesName);
        ebytest::addDesign(*design, {{{{1000, 2300}, {1100, 2000}, {1200, 2150}, {1150, 2000, 1}, {1050, 2000}}}});
        // The lowest y is 2000, with needle points at x 1100 and 1050 and a jump at 1150. The jump
        // does not count and the later needle point wins, giving 1050. Had the basting been
        // included, the edges would be 1950 and 2350.
        design->computeBorderRefPoints();
        std::int32_t x = 0;
        std::int32_t y = 0;
        design->getBorderRefStartPoint(x, y);
        EXPECT_EQ(x, 1050) << "the later of the needle points on the lower edge";
        EXPECT_EQ(y, 2000);
        design->getBorderRefEndPoint(x, y);
        // The end point takes its x from the start point and its y from the upper edge; the needle
        // point on that edge lies at x 1000.
        EXPECT_EQ(x, 1050);
        EXPECT_EQ(y, 2300);

        follower.take();
        design->setBorderRefStartPoint(1020, 2010, false);
        // With true the values are an offset from the left upper corner of the extent, (1000,
        // 2300), and not from the old end point: 1000 + 30 and 2300 - 40 give (1030, 2260). With
        // false they are plain coordinates.
        design->setBorderRefEndPoint(30, -40, true);
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 0 0", "changed 0 0"}));
        UEPI::CTransformation move;
        move.translate(100, 50);
        // Just design 1 is moved; the basting at index 0 stays and has no say in the extent. Both
        // points shift by (100, 50): the start from (1020, 2010) to (1120, 2060), the end from
        // (1030, 2260) to (1130, 2310).
        combination().getDesignAt(1)->transform(move);
        design->getBorderRefStartPoint(x, y);
        EXPECT_EQ(x, 1120);
        EXPECT_EQ(y, 2060);
        design->getBorderRefEndPoint(x, y);
        EXPECT_EQ(x, 1130);
        EXPECT_EQ(y, 2310);
        // Coordinates set after the move are taken as they are; the earlier shift is not added a
        // second time.
        design->setBorderRefEndPoint(1150, 2330, false);
        design->getBorderRefEndPoint(x, y);
        EXPECT_EQ(x, 1150);
        EXPECT_EQ(y, 2330);
    }));
}

} // namespace

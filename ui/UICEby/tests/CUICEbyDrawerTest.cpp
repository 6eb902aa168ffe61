// The embroidery drawer over the real combined design and the factory's hoop 4: which section of
// the embroidery a widget shows (view mode, card value, margins, the clamp around the hoop), the
// order of what it draws, the touches (drag, pan, stitch picking) and its three models.
#include "ui/UICEby/tests/EbyDrawerSupport.h"

#include "ui/UIF/widgets/CUIFPenPosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ebytest::DrawerScreen;
using ebytest::Layer;
using ebytest::Point;
using UICEby::CUICEbyDrawer;
using UICEby::CViewTransform;

// The tests place designs in the combination, set the drawer's view mode and the widget's style or
// card value, and then look either at the transform the drawer computes or at the shapes it leaves
// on a recording screen. Taking the shapes also empties the record, so it is done once before
// drawing to drop older shapes and once after. Work on the design, widget and drawer runs inside
// onUi, while parameters are announced outside it. Widget and drawer keep their settings between
// cases, so the loops set again what the next case depends on.
constexpr std::uint32_t kDrawerCrossHairColour = 0xD02020;

// Builds an expected transform with the same fit arithmetic the class offers, so the cases check
// which section and margins the drawer picks, not the fitting itself. The design's top is the
// larger Y and the screen's top the smaller one, and the screen edges are inclusive: 479 and 271
// for 480 x 272.
CViewTransform fitted(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      std::int32_t screenLeft, std::int32_t screenTop, std::int32_t screenRight,
                      std::int32_t screenBottom)
{
    CViewTransform t;
    t.fit(left, top, right, bottom, screenLeft, screenTop, screenRight, screenBottom, true);
    return t;
}

class EbyDrawerTest : public ebytest::DrawerFixture {
protected:
    // A design whose needle points span (1000, 1000) to (1400, 1600).
    void addCornerDesign()
    {
        Layer layer;
        layer.points = {{1000, 1000}, {1400, 1000}, {1400, 1600}};
        ebytest::addDesign(*design, {layer});
        // The design was put in directly, so whatever was worked out about the fit in the hoop for
        // the former content has to be dropped.
        design->invalidateHoopFit();
    }
};

TEST_F(EbyDrawerTest, TheViewModeOrTheWidgetsCardValueChoosesTheSection)
{
    ASSERT_TRUE(onUi([&] {
        addCornerDesign();
        // The needle lies away from the design's centre (1200, 1300), so a section centred on the
        // design cannot pass for the needle view. It does match the hoop's centre, and there the
        // fixed scale tells the two apart.
        ASSERT_TRUE(hoop->setNeedlePosition(1300, 2000));
    }));
    // This transform is written out by hand because the needle view has a fixed scale of 10 pixels
    // to 3 units and fits nothing. The screen centre is the halved edge, 479 / 2 = 239 and 271 / 2
    // = 135.
    CViewTransform needle;
    needle.screenUnitsX = needle.screenUnitsY = 10; // a client wider than 250 pixels
    needle.designUnitsX = needle.designUnitsY = 3;
    needle.screenCenterX = 239;
    needle.screenCenterY = 135;
    needle.designCenterX = 1300;
    needle.designCenterY = 2000;
    CViewTransform rotated;
    rotated.fitRotated(0, 4000, 2600, 0, 0, 0, 479, 271, true);
    struct Case {
        const char* name;
        std::int32_t mode;
        float card;
        bool framed;
        CViewTransform expected;
    };
    // Card values 3 and 7 overrule the mode, -1 only changes the side margins of mode 1, and 0
    // leaves the choice to the mode. The margins count from both edges: 42 at the sides gives 42
    // to 479 - 42 = 437, and 10 gives 10 to 469.
    const Case cases[] = {
        {"card 3 shows the needle whatever the mode", 0, 3.0F, true, needle},
        {"card -1 in mode 1 keeps sides of 42", 1, -1.0F, true, fitted(1000, 1600, 1400, 1000, 42, 10, 437, 261)},
        {"mode 1 without margins takes 10", 1, 0.0F, true, fitted(1000, 1600, 1400, 1000, 10, 10, 469, 261)},
        {"card -1 leaves mode 5 alone", 5, -1.0F, true, fitted(1000, 1600, 1400, 1000, 10, 10, 469, 261)},
        {"mode 0 fits the hoop", 0, 0.0F, true, fitted(0, 4000, 2600, 0, 0, 0, 479, 271)},
        {"card 7.9 truncates to the turned hoop", 0, 7.9F, true, rotated},
        {"mode 9 shows nothing", 9, 0.0F, false, CViewTransform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(onUi([&] {
            drawer->setViewMode(c.mode);
            widget->setCardValue(c.card);
        }));
        CViewTransform transform;
        // An unknown mode has to report failure, and its transform is then not compared, so the
        // last row's transform plays no part.
        EXPECT_EQ(frame(transform), c.framed);
        if (c.framed) {
            EXPECT_TRUE(transform == c.expected)
                << transform.screenUnitsX << "/" << transform.designUnitsX << " at " << transform.screenCenterX << ","
                << transform.screenCenterY << " for " << transform.designCenterX << "," << transform.designCenterY;
        }
    }
}

TEST_F(EbyDrawerTest, ADesignStickingOutOfTheHoopIsShownOnlyTo200UnitsBeyondIt)
{
    // 500 units beyond the left edge and 600 beyond the top (hoop 2600 x 4000): outside, so the
    // margins are 5.
    ASSERT_TRUE(onUi([&] {
        Layer layer;
        layer.points = {{-500, 1000}, {1000, 1000}, {1000, 4600}};
        ebytest::addDesign(*design, {layer});
        design->invalidateHoopFit();
        // Mode 2 shows the selected stop layer, so one has to be selected. The design has a single
        // layer, which is why modes 1, 2 and 5 must all give the same section.
        design->selectStopLayer(0);
    }));
    struct Case {
        const char* name;
        std::int32_t mode;
        std::uint16_t style;
        CViewTransform expected;
    };
    // The hoop ends at 0 and 4000, so -500 is cut to -200 and 4600 to 4200, while the right and
    // bottom edges lie inside and stay. The repeat view keeps -500 and adds half of the height
    // 3600 on each side: 4600 + 1800 = 6400 and 1000 - 1800 = -800.
    const Case cases[] = {
        {"selected design", 1, 0, fitted(-200, 4200, 1000, 1000, 5, 5, 474, 266)},
        {"stop layer", 2, 0, fitted(-200, 4200, 1000, 1000, 5, 5, 474, 266)},
        {"whole combination", 5, 0, fitted(-200, 4200, 1000, 1000, 5, 5, 474, 266)},
        // The repeat view stretches by half the height each way instead, unclamped.
        {"repeat view", 1, CUICEbyDrawer::kStyleRepeat, fitted(-500, 6400, 1000, -800, 5, 5, 474, 266)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(onUi([&] {
            drawer->setViewMode(c.mode);
            widget->SetStyle(c.style);
        }));
        CViewTransform transform;
        ASSERT_TRUE(frame(transform));
        EXPECT_TRUE(transform == c.expected) << transform.screenUnitsX << "/" << transform.designUnitsX << " for "
                                             << transform.designCenterX << "," << transform.designCenterY;
    }
}

TEST_F(EbyDrawerTest, DraggingPansWithinThirtyThousandPixelsOrMovesTheSelectedDesign)
{
    ASSERT_TRUE(onUi([&] {
        addCornerDesign();
        // A copy has the placement entry through which the drag moves it.
        UEPI::IDesign* made = design->getDesignAt(0);
        // The copy has to be made before the original is removed. After the removal the copy has
        // moved up to index 0, which is then selected for the drag.
        ASSERT_NE(design->addDesignCopy(made), nullptr);
        design->removeDesign(made);
        design->selectDesign(0);
        drawer->setViewMode(CUICEbyDrawer::kViewZoom);
        drawer->setPanMode(true);
    }));
    struct Step {
        std::int32_t dx, dy;
        std::int16_t x, y;
    };
    // The steps add up. The second would reach 50000 and stops at 30000; the third starts from
    // that limit, not from 50000, and gives 29000 at once. The limit also keeps the offsets inside
    // their 16-bit type.
    const Step steps[] = {{25000, -25000, 25000, -25000}, {25000, -25000, 30000, -30000}, {-1000, 10, 29000, -29990}};
    for (const Step& step : steps) {
        ASSERT_TRUE(onUi([&] {
            drawer->moveDesign(widget.get(), UIF::CUIFPenPosition(step.dx, step.dy, 0, 0, true));
            EXPECT_EQ(drawer->getPanOffsetX(), step.x);
            EXPECT_EQ(drawer->getPanOffsetY(), step.y);
        }));
    }
    // Pan mode counts in view mode 6 only; a drag then moves the design by the pixels in design
    // units (mode 6 on a small screen: 4 units a pixel), and switches the artistic view off
    // until the pointer is released.
    ASSERT_TRUE(onUi([&] {
        drawer->setViewMode(CUICEbyDrawer::kViewZoom);
        drawer->setPanMode(false);
        // The release is sent before the drag so that the artistic view is known to be on;
        // otherwise its being off afterwards would prove nothing. The same message ends the drag
        // further down.
        PDCI::CMsgPDCPointingStateChanged release(PDCI::CMsgPDCPointingStateChanged::kReleased, 1, 0, 0);
        drawer->onMsgPDCPointingStateChanged(&release);
        EXPECT_TRUE(design->isArtisticView());
        drawer->moveDesign(widget.get(), UIF::CUIFPenPosition(10, 5, 0, 0, true));
        EXPECT_TRUE(drawer->isMoving());
        EXPECT_FALSE(design->isArtisticView());
        // 10 and 5 pixels at 4 units a pixel are 40 and 20 units. Screen Y runs down and design Y
        // up, so the left edge goes from 1000 to 1040 but the bottom from 1000 to 980. The start
        // at 1000 also shows that the panning before did not move the design.
        const UEPI::CDesignRect extent = design->getExtent(design->getSelectedDesign());
        EXPECT_EQ(extent.left, 1040);
        EXPECT_EQ(extent.bottom, 980);
        drawer->onMsgPDCPointingStateChanged(&release);
        EXPECT_FALSE(drawer->isMoving());
        EXPECT_TRUE(design->isArtisticView());
    }));
}

TEST_F(EbyDrawerTest, TheGridLinesLieUnderTheCrossHairAndStyle0x800SuppressesBoth)
{
    ASSERT_TRUE(onUi([&] { addCornerDesign(); }));
    struct Case {
        std::int32_t gridMode;
        std::uint16_t style;
        bool grid;
        bool crossHair;
    };
    // Mode 1 draws the cross-hair alone and mode 2 adds the grid. The last row repeats mode 2, so
    // only the style can account for the missing lines.
    const Case cases[] = {
        {0, 0, false, false},
        {1, 0, false, true},
        {2, 0, true, true},
        {2, CUICEbyDrawer::kStyleNoGrid, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grid mode " + std::to_string(c.gridMode) + " style " + std::to_string(c.style));
        announce(CUICEbyDrawer::kGridModeParameter, c.gridMode);
        std::vector<DrawerScreen::Shape> shapes;
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(drawer->getGridMode(), c.gridMode);
            widget->SetStyle(c.style);
            screen->take();
            drawer->draw(widget.get());
            shapes = screen->take();
        }));
        int gridLines = 0;
        int crossLines = 0;
        bool gridAfterCross = false;
        for (const DrawerScreen::Shape& shape : shapes) {
            if (shape.kind != "line") {
                continue;
            }
            // Lines are told apart by colour alone: any line not in the cross-hair's colour counts
            // as grid. The rows that expect no grid would therefore also fail if the design's
            // stitches were recorded as lines in this view.
            if (shape.colour == kDrawerCrossHairColour) {
                ++crossLines;
            } else {
                ++gridLines;
                // Shapes are recorded in drawing order, so a grid line after a cross-hair line
                // would be painted over it. Once set, the flag stays set for the rest of the list.
                gridAfterCross = gridAfterCross || crossLines > 0;
            }
        }
        EXPECT_EQ(gridLines > 0, c.grid);
        EXPECT_EQ(crossLines > 0, c.crossHair);
        EXPECT_FALSE(gridAfterCross);
    }
}

TEST_F(EbyDrawerTest, PickingAStitchToleratesTwentyPixelsOnAWideScreenAndTwelveOtherwise)
{
    // Design 0 has a stitch (0) under the finger; the selected design 1 its first stitch (3) 5
    // units (15 pixels in the needle view of 10 pixels per 3 units) away: that one wins only
    // within the tolerance, 20 pixels (6 units) on a wide screen, 12 (3 units) on the small one.
    struct Case {
        std::int16_t width;
        std::int16_t height;
        std::int32_t chosenStitch;
    };
    const Case cases[] = {{480, 272, 0}, {800, 480, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.height);
        ASSERT_TRUE(onUi([&] {
            // The second case must not find the designs of the first, or the new ones would not
            // get indices 0 and 1 and stitch numbers from 0.
            combination().clear();
            design->selectDesign(-2);
            Layer under;
            under.points = {{1000, 1000}, {1000, 900}, {1000, 800}};
            ebytest::addDesign(*design, {under});
            Layer near;
            near.points = {{1005, 1000}, {1005, 1100}, {1005, 1200}};
            ebytest::addDesign(*design, {near});
            design->selectDesign(1);
            // Stitches are numbered through the whole combination, 0 to 2 in the first design and
            // 3 to 5 in the second. Starting at 5 means that a touch which picks nothing fails in
            // both cases.
            design->setCurrentStitch(5);
            ASSERT_EQ(design->getSelectedDesignIndex(), 1);
            // Card value 3 puts the needle position in the middle of the view, so moving the
            // needle to stitch 0 brings that stitch under the touch at 239, 135.
            hoop->setNeedlePosition(1000, 1000);
            widget->setCardValue(3.0F);
            drawer->selectStitch(widget.get(), 239, 135);
            EXPECT_EQ(design->getCurrentStitchIndex(), c.chosenStitch);
        }));
    }
}

TEST_F(EbyDrawerTest, TheEndPointViewDrawsTheRedStartLineOnlyWhenTheXsDiffer)
{
    struct Case {
        std::int32_t endX;
        bool redLine;
    };
    // The start point is at X 1000. In the first case the end point differs from it only in Y,
    // which must not be enough for the line.
    const Case cases[] = {{1000, false}, {1300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endX);
        std::vector<DrawerScreen::Shape> shapes;
        CViewTransform transform;
        ASSERT_TRUE(onUi([&] {
            combination().clear();
            addCornerDesign();
            design->setBorderRefStartPoint(1000, 1100, false);
            design->setBorderRefEndPoint(c.endX, 1500, false);
            drawer->setViewMode(CUICEbyDrawer::kViewCombination);
            widget->SetStyle(CUICEbyDrawer::kStyleRefEnd);
            // The transform is computed with the mode and style used for the drawing right after
            // it, so design points can be turned into the very pixels the shapes should have.
            ASSERT_TRUE(drawer->computeViewTransform(widget.get(), transform));
            screen->take();
            drawer->draw(widget.get());
            shapes = screen->take();
        }));
        std::int32_t startX = 0;
        std::int32_t startY = 0;
        std::int32_t endX = 0;
        std::int32_t endY = 0;
        transform.designToScreen(1000, 1100, startX, startY);
        transform.designToScreen(c.endX, 1500, endX, endY);
        std::vector<std::string> red;
        int marks = 0;
        for (const DrawerScreen::Shape& shape : shapes) {
            // Each red line is kept as text with its ends and width, so one comparison checks the
            // number of lines and their place, and a failure prints both lists.
            if (shape.colour == 0xFF0000 && shape.kind == "line") {
                red.push_back(std::to_string(shape.x1) + "," + std::to_string(shape.y1) + " " +
                              std::to_string(shape.x2) + "," + std::to_string(shape.y2) + " w" +
                              std::to_string(shape.width));
            }
            // The mark is recognised by its box, which begins 12 pixels left of and above the end
            // point, and by its line width of 2. It is expected in both cases, with or without the
            // red line.
            if (shape.kind == "ellipse" && shape.x1 == endX - 12 && shape.y1 == endY - 12 && shape.width == 2) {
                ++marks;
            }
        }
        if (c.redLine) {
            // The line stands at the start point's X and crosses the full height, from the last
            // row 271 up to row 0, whatever the Y of the two points.
            EXPECT_EQ(red,
                      (std::vector<std::string>{std::to_string(startX) + ",271 " + std::to_string(startX) + ",0 w2"}));
        } else {
            EXPECT_TRUE(red.empty());
        }
        EXPECT_EQ(marks, 1) << "the end point's mark";
    }
}

TEST_F(EbyDrawerTest, TheWholeCombinationIsDrawnOverTheHoopAndAMissingDesignDrawsNothing)
{
    // Zoomed (a pixel a unit): each needle point is marked with a circle, the stitches are screen
    // lines; the whole combination has the hoop below it.
    CViewTransform zoomed;
    zoomed.screenCenterX = 240;
    zoomed.screenCenterY = 136;
    zoomed.designCenterX = 1000;
    zoomed.designCenterY = 1000;
    struct Case {
        std::int32_t index;
        std::vector<std::string> kinds;
    };
    // Three needle points give three circles with two lines between them. Index -1 stands for the
    // whole combination and is the only one with the hoop's polygon, drawn first so that it lies
    // underneath. Index 1 is past the only design and -2 names none, so nothing may be drawn.
    const Case cases[] = {
        {-1, {"polygon", "circle", "line", "circle", "line", "circle"}},
        {0, {"circle", "line", "circle", "line", "circle"}},
        {1, {}},
        {-2, {}},
    };
    ASSERT_TRUE(onUi([&] {
        Layer layer;
        layer.points = {{1000, 1000}, {1010, 1000}, {1020, 1000}};
        ebytest::addDesign(*design, {layer});
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<std::string> kinds;
        ASSERT_TRUE(onUi([&] {
            // This call only empties the record; the one in the loop header after the drawing
            // returns the shapes of this case.
            screen->take();
            design->drawDesign(widget.get(), zoomed, c.index);
            for (const DrawerScreen::Shape& shape : screen->take()) {
                kinds.push_back(shape.kind);
            }
        }));
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(EbyDrawerTest, TheZoomPanAndGridModelsFollowTheDrawer)
{
    // The grid mode is set to 0 first, so that the unselected grid model at the end of the first
    // block rests on a known value.
    announce(CUICEbyDrawer::kGridModeParameter, 0);
    ASSERT_TRUE(onUi([&] {
        auto* zoom = drawer->getModelZoom();
        auto* pan = drawer->getModelPan();
        auto* grid = drawer->getModelGrid();
        EXPECT_EQ(zoom->getValue(), 0.0F);
        EXPECT_FALSE(pan->isVisible());
        // The pan value is remembered although it reads 0 outside the zoom mode: once the zoom
        // model has switched the mode, the pan model shows the 1 entered here without being set
        // again.
        pan->setValue(1.0F);
        EXPECT_EQ(pan->getValue(), 0.0F) << "pan mode counts in the zoom mode only";
        zoom->setValue(0.5F);
        EXPECT_EQ(drawer->getViewMode(), CUICEbyDrawer::kViewZoom);
        EXPECT_TRUE(zoom->isSelected());
        EXPECT_TRUE(pan->isVisible());
        EXPECT_EQ(pan->getValue(), 1.0F);
        EXPECT_TRUE(pan->isSelected());
        // Setting the zoom to 0 leaves the zoom mode for the hoop view, while any zoom in use is
        // what makes the pan model visible.
        zoom->setValue(0.0F);
        EXPECT_EQ(drawer->getViewMode(), CUICEbyDrawer::kViewHoop);
        EXPECT_FALSE(grid->isSelected());
    }));
    // Setting the grid model asks for the parameter; the drawer knows it when it comes back.
    announce(CUICEbyDrawer::kGridModeParameter, 2);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(drawer->getModelGrid()->getValue(), 2.0F);
        EXPECT_TRUE(drawer->getModelGrid()->isSelected());
    }));
}

} // namespace

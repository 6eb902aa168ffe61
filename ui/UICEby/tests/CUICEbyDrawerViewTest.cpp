// The zoom views of the embroidery drawer over the real combined design and the factory hoops:
// the scale range by screen width, the zoom slider and its curve, pinch, pan limit, two-finger tap
// and rotation, and the published visible area.
#include "ui/UICEby/tests/EbyDrawerSupport.h"

#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ebytest::Layer;
using UICEby::CUICEbyDrawer;
using UICEby::CViewTransform;

// Packs a gesture the way the view receives it. Position and movement default to 0, so tests of
// taps and rotation pass just the kind and the factor, which carries the angle for a rotation.
UIF::CUIFGesture gestureOf(std::int32_t kind, float factor, std::int32_t x = 0, std::int32_t y = 0, std::int32_t dx = 0,
                           std::int32_t dy = 0)
{
    UIF::CUIFGesture gesture;
    gesture.kind = kind;
    gesture.factor = factor;
    gesture.x = x;
    gesture.y = y;
    gesture.dx = dx;
    gesture.dy = dy;
    return gesture;
}

// Every test starts from the same small design and an overview view that is not yet bound. Binding
// is left to the test because the scale range and the base framing depend on the screen, the
// widget and its card value, which some tests change first. Work on the view goes through onUi,
// and results are read there or copied out.
class EbyDrawerViewTest : public ebytest::DrawerFixture {
protected:
    void SetUp() override
    {
        DrawerFixture::SetUp();
        ASSERT_TRUE(onUi([&] {
            Layer layer;
            // Three points spanning 400 by 600 units, enough for the drawer to have a design to
            // frame.
            layer.points = {{1000, 1000}, {1400, 1000}, {1400, 1600}};
            ebytest::addDesign(*design, {layer});
            // The design was added behind the hoop fit's back, so the fit is invalidated before
            // the view is fetched.
            design->invalidateHoopFit();
            view = drawer->getView("overview");
        }));
    }
    // The view bound to the widget in the drawer's hoop framing.
    void bind()
    {
        ASSERT_TRUE(onUi([&] { view->initView(widget.get()); }));
    }
    // Returns a copy, so the caller can convert coordinates outside onUi. A failed onUi is
    // reported with EXPECT, as ASSERT cannot be used in a function that returns a value; the
    // caller then gets a default transform.
    CViewTransform current()
    {
        CViewTransform t;
        EXPECT_TRUE(onUi([&] { t = view->getCurrentTransform(); }));
        return t;
    }

    // Borrowed from the drawer in SetUp and not freed here.
    CUICEbyDrawer::CView* view = nullptr;
};

TEST_F(EbyDrawerViewTest, TheLargestScaleFollowsTheScreenWidthAndTheBoundViewFramesItsWidget)
{
    struct Case {
        std::int16_t width;
        std::int16_t height;
        float maxScale;
    };
    const Case cases[] = {{480, 272, 1.3333334F}, {800, 480, 3.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The screen has to be set before the view is bound, since the largest scale checked below
        // follows its width: 480 pixels give 4/3, 800 give 3.
        useScreen(c.width, c.height);
        bind();
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(view->getMaxScale(), c.maxScale);
            EXPECT_LE(view->getMinScale(), view->getBaseScale());
            EXPECT_EQ(view->getWidget(), widget.get());
            EXPECT_TRUE(std::isfinite(view->getZoom()));
            // Bound: the drawer's framing of the widget is the view's, whatever the mode.
            view->setZoom(1.0F);
            // Full zoom together with another view mode makes the drawer's own framing differ from
            // the view's. Equality below therefore shows that the drawer took the bound view's
            // transform.
            drawer->setViewMode(CUICEbyDrawer::kViewCombination);
            CViewTransform framed;
            ASSERT_TRUE(drawer->computeViewTransform(widget.get(), framed));
            EXPECT_TRUE(framed == view->getCurrentTransform());
            // Leaving the view ends the binding: the same call for the same widget still succeeds,
            // but now yields the drawer's own framing.
            view->exitView(widget.get());
            EXPECT_EQ(view->getWidget(), nullptr);
            ASSERT_TRUE(drawer->computeViewTransform(widget.get(), framed));
            EXPECT_FALSE(framed == view->getCurrentTransform());
            // Puts the hoop mode back, so the second screen size starts like the first.
            drawer->setViewMode(CUICEbyDrawer::kViewHoop);
        }));
    }
}

// The zoom position divides by the difference between largest and smallest scale. With both at 3
// that would be 0/0, so the largest is raised to 4 and the position comes out as 0.
TEST_F(EbyDrawerViewTest, ALargestScaleEqualToTheSmallestBecomesOneMoreSoTheZoomPositionStaysANumber)
{
    // A widget framed at exactly 3 pixels per unit (the largest scale of the wide screen) that
    // holds the whole hoop: the smallest scale comes to 3 as well.
    useScreen(800, 480);
    std::int32_t w = 0;
    std::int32_t h = 0;
    ASSERT_TRUE(onUi([&] {
        ASSERT_TRUE(hoop->selectHoop(0, true));
        hoop->getHoopSize(w, h);
        // Margins of 10 (style 0x100); the height fits 3 pixels a unit, the width has room.
        const auto height = static_cast<std::uint16_t>(3 * (h + 1) + 20);
        const auto width = static_cast<std::uint16_t>(3 * (w + 1) + 80);
        widget = std::make_unique<UIF::CUIFPanel>(0, 0, width, height, 1, CUICEbyDrawer::kStyleDesignFrame);
        view->initView(widget.get());
        EXPECT_EQ(view->getBaseScale(), 3.0F);
        EXPECT_EQ(view->getMinScale(), 3.0F);
        EXPECT_EQ(view->getMaxScale(), 4.0F);
        EXPECT_EQ(view->getZoom(), 0.0F);
        // Up to 0.8 the curve takes a quarter of the slider: 0.5 becomes 0.125, and (4 - 3) *
        // 0.125 + 3 = 3.125. The pixel count is then cut to a whole number, which the expectation
        // repeats.
        view->setZoom(0.5F);
        EXPECT_EQ(view->getCurrentTransform().screenUnitsX,
                  static_cast<std::int32_t>(static_cast<float>(view->getCurrentTransform().designUnitsX) * 3.125F));
    }));
}

TEST_F(EbyDrawerViewTest, ZoomingOutOfTheNeedleViewKeepsAtLeastOnePixelInTheRatio)
{
    // The needle view shows 10 pixels for 3 units; the whole hoop needs about a fifth of a pixel a
    // unit, which of 3 units is no whole pixel: the ratio keeps 1 so that the way back to design
    // units never divides by zero.
    ASSERT_TRUE(onUi([&] {
        // The card value is set before the view is bound, because initView derives the base scale
        // of 10 pixels for 3 units from it.
        widget->setCardValue(3.0F);
        view->initView(widget.get());
        EXPECT_LT(view->getMinScale(), 1.0F / 3.0F);
        // At a fifth of a pixel a unit, 3 units come to 0.6 pixel, which truncates to 0. The lower
        // limit of 1 turns this into 1 pixel for 3 units.
        view->setZoom(0.0F);
        const CViewTransform& t = view->getCurrentTransform();
        EXPECT_EQ(t.screenUnitsX, 1);
        EXPECT_EQ(t.screenUnitsY, 1);
        std::int32_t x = 0;
        std::int32_t y = 0;
        // These three calls run on the limited ratio. Their results are not compared; they must
        // get through without a division by zero.
        t.screenToDesign(100, 100, x, y);
        view->moveDesign(5, 5);
        view->updateVisibleArea();
        EXPECT_TRUE(CUICEbyDrawer::visibleArea().isEmpty()) << "zoomed out completely";
    }));
}

TEST_F(EbyDrawerViewTest, TheZoomSliderClampsAndItsCurveJumpsAtEightTenths)
{
    bind();
    struct Case {
        float set;
        float zoom;
        float curve;
    };
    const Case cases[] = {{1.5F, 1.0F, 1.0F}, {0.00005F, 0.0F, 0.0F}, {0.8F, 0.8F, 0.2F}, {0.81F, 0.81F, 0.81F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(onUi([&] {
            // Starting from the middle makes each case a real change of the zoom.
            view->setZoom(0.5F);
            view->setZoom(c.set);
            EXPECT_EQ(view->getZoom(), c.zoom);
            // The slider's model runs from 0 to 5, five times the zoom position; 0.8 shows as 4.
            EXPECT_EQ(view->getModelZoomIn()->getValue(), c.zoom * 5.0F);
            const float scale = (view->getMaxScale() - view->getMinScale()) * c.curve + view->getMinScale();
            const CViewTransform& t = view->getCurrentTransform();
            EXPECT_EQ(t.screenUnitsX, static_cast<std::int32_t>(static_cast<float>(t.designUnitsX) * scale));
            EXPECT_EQ(t.screenUnitsY, t.screenUnitsX);
        }));
    }
    // Zoomed out completely: nothing is panned and the overview shows no area.
    ASSERT_TRUE(onUi([&] {
        // Here the zoom is driven through the model, as the slider does it, and the view has to
        // follow: 0 ends panning and hides its model, 5 is full zoom and starts panning again.
        view->getModelZoomIn()->setValue(0.0F);
        EXPECT_FALSE(view->isPanning());
        EXPECT_EQ(view->getModelIsPanning()->getValue(), 0.0F);
        EXPECT_FALSE(view->getModelIsPanning()->isVisible());
        EXPECT_TRUE(CUICEbyDrawer::visibleArea().isEmpty());
        view->getModelZoomIn()->setValue(5.0F);
        EXPECT_TRUE(view->isPanning());
        EXPECT_FALSE(CUICEbyDrawer::visibleArea().isEmpty());
    }));
}

TEST_F(EbyDrawerViewTest, APinchBelowTheNormalFramingSnapsBackAndOneAboveZoomsAboutTheFingers)
{
    bind();
    ASSERT_TRUE(onUi([&] {
        const float slider = view->getZoom();
        view->onGesture(gestureOf(UIF::CUIFGesture::kZoomUpdate, 4.0F, 200, 100));
        const CViewTransform zoomed = view->getCurrentTransform();
        EXPECT_EQ(zoomed.screenCenterX, 200);
        EXPECT_EQ(zoomed.screenCenterY, 100);
        // Compares pixel counts alone, which matches a comparison of scales as long as the design
        // units of the ratio stay the same. Asking for more than 3 times at a factor of 4 leaves
        // room for truncation.
        EXPECT_GT(zoomed.screenUnitsX, 3 * view->getBaseTransform().screenUnitsX);
        // A factor of 0.1 ends below the normal framing whether it counts from the base or from
        // the zoomed view (4 * 0.1 = 0.4), so the base transform returns, centre included.
        view->onGesture(gestureOf(UIF::CUIFGesture::kZoomUpdate, 0.1F, 200, 100));
        EXPECT_TRUE(view->getCurrentTransform() == view->getBaseTransform());
        EXPECT_EQ(view->getZoom(), slider) << "the slider is not touched";
    }));
}

TEST_F(EbyDrawerViewTest, PanningStopsWith150PixelsOfTheHoopInside)
{
    bind();
    std::int32_t w = 0;
    std::int32_t h = 0;
    ASSERT_TRUE(onUi([&] {
        hoop->getHoopSize(w, h);
        view->setZoom(1.0F);
    }));
    struct Case {
        const char* name;
        std::int32_t dx, dy;
    };
    // The cases build on one another without a reset. A move of 100000 pixels is long enough to
    // reach a limit from wherever the previous case stopped.
    const Case cases[] = {{"right", 100000, 0}, {"left", -100000, 0}, {"down", 0, 100000}, {"up", 0, -100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(onUi([&] { view->pan(c.dx, c.dy); }));
        const CViewTransform t = current();
        std::int32_t ax = 0;
        std::int32_t ay = 0;
        std::int32_t bx = 0;
        std::int32_t by = 0;
        // Design y grows upwards and screen y downwards, so (0, 0) is the hoop's lower left corner
        // on the screen and (w, h) its upper right.
        t.designToScreen(0, 0, ax, ay);
        t.designToScreen(w, h, bx, by);
        if (c.dx > 0) {
            // Pushed right, the hoop's left edge stops at x = 329, 150 pixels before the last
            // column 479. Pushed down, its top edge stops at y = 121 in the same way.
            EXPECT_EQ(ax, 479 - 150);
        } else if (c.dx < 0) {
            EXPECT_EQ(bx, 0 + 150);
        } else if (c.dy > 0) {
            EXPECT_EQ(by, 271 - 150);
        } else {
            EXPECT_EQ(ay, 0 + 150);
        }
    }
    // The overview frames what the view shows: the widget's corners in design units.
    const CViewTransform t = current();
    std::int32_t left = 0;
    std::int32_t top = 0;
    t.screenToDesign(0, 0, left, top);
    EXPECT_EQ(CUICEbyDrawer::visibleArea().left, left);
    EXPECT_EQ(CUICEbyDrawer::visibleArea().top, top);
}

// The tap asks for a new grid mode according to the one last announced: 1 leads to a request for
// 0, and 0 to a request for 2. Zooming in first makes the return to the base framing visible.
TEST_F(EbyDrawerViewTest, ATwoFingerTapTogglesTheGridAndReturnsToTheNormalFraming)
{
    bind();
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{CUICEbyDrawer::kGridModeParameter});
    }));
    const std::string grid = std::to_string(CUICEbyDrawer::kGridModeParameter) + "=";
    for (const std::int32_t mode : {1, 0}) {
        announce(CUICEbyDrawer::kGridModeParameter, mode);
        ASSERT_TRUE(onUi([&] {
            view->setZoom(1.0F);
            view->onGesture(gestureOf(UIF::CUIFGesture::kTwoFingerTap, 0.0F));
            EXPECT_TRUE(view->getCurrentTransform() == view->getBaseTransform());
        }));
    }
    // The recorded requests are read after things have settled, and in the order of the taps.
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{grid + "0", grid + "2"}));
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(EbyDrawerViewTest, ARotationGestureTurnsTheSelectedDesignByTheAngleLessWholeTurns)
{
    bind();
    ASSERT_TRUE(onUi([&] {
        // Replaces the fixture's design by a copy made with addDesignCopy. The copy has to be made
        // before its source is removed; afterwards it is the design at index 0 and gets selected.
        UEPI::IDesign* made = design->getDesignAt(0);
        ASSERT_NE(design->addDesignCopy(made), nullptr);
        design->removeDesign(made);
        design->selectDesign(0);
    }));
    struct Case {
        float angle;
        float turned;
    };
    const Case cases[] = {{370.0F, 10.0F}, {-370.0F, -10.0F}, {725.0F, 5.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ASSERT_TRUE(onUi([&] {
            auto* entry = design->findDesignEntry(design->getSelectedDesign());
            ASSERT_NE(entry, nullptr);
            // Turns add up over the cases, so the difference is checked, not the value. Whole
            // turns drop out and the sign stays: 370 gives 10, -370 gives -10, 725 - 720 gives 5.
            const float before = entry->getValueOfKind(6);
            view->onGesture(gestureOf(UIF::CUIFGesture::kRotateUpdate, c.angle));
            EXPECT_NEAR(entry->getValueOfKind(6) - before, c.turned, 0.001F);
            EXPECT_FALSE(design->isArtisticView());
        }));
    }
}

} // namespace

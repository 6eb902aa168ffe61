// The bar graph on a headless kit: the bar drawn from the value and the shown range (horizontal,
// vertical, reversed, the default value), marker pictures, the pen in interactive mode, the
// linked widget that follows the value, and its row in the widget table.
#include "ui/UIF/widgets/CUIFBarGraph.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using UIF::CUIFBarGraph;
using UIF::CUIFDefaultValueModel;
using UIF::CUIFVisualAspect;
using uiftest::Held;
using uiftest::TestWidget;

// Pixels are told apart by exact comparison with these values, so the four colours must stay
// different from each other. A shared colour would merge two shapes into one bounding box.
constexpr std::uint32_t kBarTrack = 0x00204060;
constexpr std::uint32_t kBarInk = 0x00F0A010;
constexpr std::uint32_t kBarMarkDefault = 0x0011EE22;
constexpr std::uint32_t kBarMarkValue = 0x00EE1122;

// Records where a pen callback ran, in the order of the calls. The using declaration keeps the
// base class's other overloads of run visible, which the override below would otherwise hide.
class BarPenLog : public UIF::IUIFActionPosCB {
public:
    using IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* /*sender*/, std::int16_t x, std::int16_t y) override { points.emplace_back(x, y); }
    std::vector<std::pair<int, int>> points;
};

// Gives each test its own kit session. A test builds its bar with shownBar, changes the model or
// sends pen messages, reads the result back as the bounding box of a colour, and ends with
// dropBar.
class BarGraph : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        // The services come up before the session and go down after it; TearDown mirrors this
        // order.
        uiftest::ServicesTest::SetUp();
        m_kit = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        // Without this reset the session would live until the fixture's destructor, which runs
        // after the services have been torn down.
        m_kit.reset();
        uiftest::ServicesTest::TearDown();
    }

    // A shown bar graph over a model with range 0 to 100: the track in one colour, the bar in
    // another, neither framed.
    CUIFBarGraph* shownBar(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                           CUIFDefaultValueModel* model)
    {
        // The minimum stays at the model's own 0, so a value reads directly as a percentage of the
        // bar's length.
        model->setMaximum(100.0F);
        // The bar is a plain heap object. The test that asked for it hands it back through
        // dropBar.
        auto* bar = new CUIFBarGraph(x, y, width, height, model, 0, 0);
        bar->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor().setRgbValue(kBarTrack).setHasValue(true);
        // A value model is selected while its value differs from its default: the bar then takes the
        // selected aspect's frame colour, else its fill.
        CUIFVisualAspect* selected = bar->getVisualAspect(CUIFVisualAspect::kSelected);
        selected->fillColor().setRgbValue(kBarInk).setHasValue(true);
        selected->frameColor().setRgbValue(kBarInk).setHasValue(true);
        m_kit->Manager().Add(bar, false);
        return bar;
    }

    // Ends the bar and starts on a blank screen.
    void dropBar(CUIFBarGraph* bar)
    {
        // The manager has to let go of the bar before the delete, or it would be left with a
        // pointer to a dead widget.
        m_kit->Manager().Remove(bar, false);
        delete bar;
        // Reset first, because make_unique runs before the assignment destroys the old session.
        // Without this step two sessions would exist at the same time.
        m_kit.reset();
        m_kit = std::make_unique<gktest::KitSession>();
    }

    // Invalidates the whole screen before drawing, so that the picture shows the complete current
    // state and not just the regions a setter happened to mark.
    gktest::Picture drawn()
    {
        m_kit->Manager().Invalidate(m_kit->Manager().RealRect());
        m_kit->Manager().Draw();
        return m_kit->Shown();
    }

    // The bounding box of the pixels of a colour; empty when none.
    GkRectangle inked(std::uint32_t colour)
    {
        // One redraw serves the whole scan. Each call of inked draws again, so a test may change
        // the model between two calls without further steps.
        const gktest::Picture picture = drawn();
        // Edges are inclusive, so right = -1 beside left = 0 is the empty box. It is returned
        // unchanged if the colour does not occur.
        GkRectangle box(0, 0, -1, -1);
        for (int y = 0; y < gktest::KitSession::kHeight; ++y) {
            for (int x = 0; x < gktest::KitSession::kWidth; ++x) {
                if (picture.At(x, y) != colour) {
                    continue;
                }
                const auto px = static_cast<std::int16_t>(x);
                const auto py = static_cast<std::int16_t>(y);
                // The first hit replaces the empty box instead of being joined to it, since its 0
                // and -1 edges are no real pixels. Later hits widen the box; a box of one pixel
                // has left equal to right.
                if (box.IsEmpty()) {
                    box = GkRectangle(px, py, px, py);
                } else {
                    box |= GkRectangle(px, py, px, py);
                }
            }
        }
        return box;
    }

    // Builds a pen message in screen coordinates: for a bar standing at x = 10, x = 160 is 150
    // pixels along it. The pressed state travels in data as 1 or 0.
    static GkMessage pen(CUIFBarGraph* bar, std::uint16_t type, int x, int y, bool pressed)
    {
        GkMessage message(bar, type);
        message.x = static_cast<std::int16_t>(x);
        message.y = static_cast<std::int16_t>(y);
        message.data = pressed ? 1 : 0;
        return message;
    }

    // Held by pointer so that dropBar can replace the session in the middle of a test.
    std::unique_ptr<gktest::KitSession> m_kit;
};

// Compares edge by edge, so a failure names the edge that is off. Right and bottom are the last
// pixels inside, not one past them.
void expectBarRect(const GkRectangle& actual, int left, int top, int right, int bottom)
{
    EXPECT_EQ(actual.left, left);
    EXPECT_EQ(actual.top, top);
    EXPECT_EQ(actual.right, right);
    EXPECT_EQ(actual.bottom, bottom);
}

// Checks the bar's length as its share of the widget's length, then the colour it takes at the
// default value, then a range without any span.
TEST_F(BarGraph, theBarGrowsWithTheValueInsideTheShownRange)
{
    struct Case {
        const char* what;
        std::uint16_t width, height;
        float displayMin, displayMax;
        float value;
        int left, top, right, bottom; // the bar; the widget stands at (10, 20)
    };
    // Equal display ends (0, 0) leave the model's range in force. Half of 200 pixels is 100, so
    // the bar covers x 10 to 109. The upright bar fills 25 of 100 rows and keeps its bottom at
    // 119, so its top is 95. The square one fills 20 of 40 pixels in both directions and keeps its
    // right and bottom edges at 49 and 59.
    const Case cases[] = {
        {"half of 0..100 on 200 x 20", 200, 20, 0, 0, 50, 10, 20, 109, 39},
        {"the shown range overrides the model's", 200, 20, 10, 20, 15, 10, 20, 109, 39},
        {"a reversed range draws as the ordered one", 200, 20, 100, 0, 50, 10, 20, 109, 39},
        {"a value beyond the range fills the bar", 200, 20, 0, 0, 250, 10, 20, 209, 39},
        {"higher than wide grows upwards", 20, 100, 0, 0, 25, 10, 95, 29, 119},
        {"a square grows from the right and the bottom", 40, 40, 0, 0, 50, 30, 40, 49, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* model = new CUIFDefaultValueModel;
        CUIFBarGraph* bar = shownBar(10, 20, c.width, c.height, model);
        bar->setDisplayRange(c.displayMin, c.displayMax);
        // Apart from 0, the default, every value counts as selected, so the bar is drawn in
        // kBarInk, the colour that is searched for next.
        model->setValue(c.value);
        expectBarRect(inked(kBarInk), c.left, c.top, c.right, c.bottom);
        dropBar(bar);
    }

    // The bar of a model at its default value takes the selected aspect's fill colour.
    {
        auto* model = new CUIFDefaultValueModel;
        CUIFBarGraph* bar = shownBar(10, 20, 200, 20, model);
        // Changes the fill alone and leaves the frame colour at kBarInk, so the colour found on
        // the screen tells which of the two the bar used. The fill was already marked as having a
        // value in shownBar.
        bar->getVisualAspect(CUIFVisualAspect::kSelected)->fillColor().setRgbValue(kBarMarkDefault);
        model->setDefaultValue(50.0F);
        model->setValue(50.0F);
        expectBarRect(inked(kBarMarkDefault), 10, 20, 109, 39);
        EXPECT_TRUE(inked(kBarInk).IsEmpty());
        // 60 differs from the default 50, so the frame colour returns; 200 x 0.6 = 120 pixels, x
        // 10 to 129.
        model->setValue(60.0F);
        expectBarRect(inked(kBarInk), 10, 20, 129, 39);
        dropBar(bar);
    }

    // An empty range draws no bar, only the track.
    auto* model = new CUIFDefaultValueModel;
    CUIFBarGraph* bar = shownBar(10, 20, 200, 20, model);
    model->setValue(50.0F);
    // Both ends of the model's range are now 0, which leaves no span to take a share of, although
    // a value was set before.
    model->setMaximum(0.0F);
    EXPECT_TRUE(inked(kBarInk).IsEmpty());
    expectBarRect(inked(kBarTrack), 10, 20, 209, 39);
    dropBar(bar);
}

TEST_F(BarGraph, theShownRangeIsTheModelsUnlessItsOwnEndsDiffer)
{
    auto* model = new CUIFDefaultValueModel;
    CUIFBarGraph* bar = shownBar(0, 0, 100, 10, model);
    // Starting values that no range here contains, so the checks also prove that both outputs were
    // written.
    float minimum = -1.0F;
    float maximum = -1.0F;
    bar->getDisplayRange(minimum, maximum);
    EXPECT_EQ(minimum, 0.0F);
    EXPECT_EQ(maximum, 100.0F);
    // Equal ends count as no range of its own, even when they are not 0: the model's maximum of
    // 100 is still reported.
    bar->setDisplayRange(5.0F, 5.0F);
    bar->getDisplayRange(minimum, maximum);
    EXPECT_EQ(maximum, 100.0F);
    // Reversed ends are handed back as they were given; putting them in order is left to the
    // drawing.
    bar->setDisplayRange(20.0F, 10.0F);
    bar->getDisplayRange(minimum, maximum);
    EXPECT_EQ(minimum, 20.0F);
    EXPECT_EQ(maximum, 10.0F);
    dropBar(bar);
}

TEST_F(BarGraph, withShowDefaultTheBarFollowsTheDefaultValue)
{
    auto* model = new CUIFDefaultValueModel;
    CUIFBarGraph* bar = shownBar(10, 20, 200, 20, model);
    model->setValue(50.0F);
    model->setDefaultValue(25.0F);
    // The length now comes from the default: 25 gives 50 pixels, x 10 to 59. Value and default
    // differ throughout this test, so the colour stays kBarInk.
    bar->setShowDefault(true);
    expectBarRect(inked(kBarInk), 10, 20, 59, 39);
    // Changing the value must not move the bar while the default is shown.
    model->setValue(90.0F);
    expectBarRect(inked(kBarInk), 10, 20, 59, 39);
    model->setDefaultValue(75.0F);
    expectBarRect(inked(kBarInk), 10, 20, 159, 39);
    // The value 90 set in the meantime was kept: 200 x 0.9 = 180 pixels, x 10 to 189.
    bar->setShowDefault(false);
    expectBarRect(inked(kBarInk), 10, 20, 189, 39);
    dropBar(bar);
}

TEST_F(BarGraph, pictureModeDrawsTheDefaultAndTheValueMarkers)
{
    // The bitmaps below merely point at these pixels, and the providers at the bitmaps, so vectors
    // and bitmaps have to outlive the bar.
    std::vector<std::uint32_t> defaultPixels(10 * 6, kBarMarkDefault);
    std::vector<std::uint32_t> valuePixels(10 * 6, kBarMarkValue);
    GkBitmap pictures[2];
    std::uint32_t* pixels[2] = {defaultPixels.data(), valuePixels.data()};
    for (int i = 0; i < 2; ++i) {
        pictures[i].bitsPerPixel = 32;
        pictures[i].flags = GkBitmap::kForeignPixels;
        pictures[i].width = 10;
        pictures[i].height = 6;
        pictures[i].data = pixels[i];
    }
    auto* model = new CUIFDefaultValueModel;
    CUIFBarGraph* bar = shownBar(10, 20, 200, 20, model);
    CUIFVisualAspect* selected = bar->getVisualAspect(CUIFVisualAspect::kSelected);
    // The default marker ends at its value point; the value marker travels inside the widget.
    selected->bitmap()->set(new UIF::CUIFSimpleBitmapProvider(&pictures[0]), UIF::CUIFPlacement(0, 0, 0, 0, false));
    selected->bitmap2()->set(new UIF::CUIFSimpleBitmapProvider(&pictures[1]), UIF::CUIFPlacement(1, 0, 0, 0, false));
    model->setDefaultValue(20.0F);
    model->setValue(150.0F);
    bar->setPictureMode(true);
    // The markers take the place of the plain bar, so none of its colour may be left.
    EXPECT_TRUE(inked(kBarInk).IsEmpty());
    // 200 x 0.2 + 10 - 10 = 40; the value is clamped to 100: (200 - 10) x 1 + 10 = 200.
    expectBarRect(inked(kBarMarkDefault), 40, 27, 49, 32);
    // Both markers are 6 rows high and centred in the 20 rows of the widget: 20 + (20 - 6) / 2 =
    // 27, which makes 27 to 32.
    expectBarRect(inked(kBarMarkValue), 200, 27, 209, 32);
    // (200 - 10) x 0.5 + 10 = 105. The value marker's travel is shortened by its own width, so
    // that at 100 it still ends inside the widget.
    model->setValue(50.0F);
    expectBarRect(inked(kBarMarkValue), 105, 27, 114, 32);
    dropBar(bar);
}

TEST_F(BarGraph, theInteractivePenSetsTheValueAlongTheBar)
{
    auto* model = new CUIFDefaultValueModel;
    CUIFBarGraph* bar = shownBar(10, 20, 200, 20, model);
    Held<BarPenLog> downs;
    Held<BarPenLog> ups;
    bar->addPenDownCB(downs.get());
    bar->addPenUpCB(ups.get());

    // Not interactive: the pen changes nothing.
    bar->Message(pen(bar, GkMessage::kPointerDown, 160, 30, true));
    EXPECT_EQ(model->getValue(), 0.0F);
    EXPECT_FALSE(bar->HasStatus(GkThing::kCaptured));

    bar->setInteractive(true);
    // (160 - 10) / 200 = 0.75 of the range 0 to 100, hence 75. The press also captures the
    // pointer, which lets the drag go on outside the bar.
    bar->Message(pen(bar, GkMessage::kPointerDown, 160, 30, true));
    EXPECT_EQ(model->getValue(), 75.0F);
    EXPECT_TRUE(bar->HasStatus(GkThing::kCaptured));
    // Dragged beyond the end: clamped to the range.
    bar->Message(pen(bar, GkMessage::kPointerMove, 400, 30, true));
    EXPECT_EQ(model->getValue(), 100.0F);
    // Released at x = 0, left of the bar. The value stays at 100, so a release ends the drag
    // without setting a value from its own position.
    bar->Message(pen(bar, GkMessage::kPointerUp, 0, 30, false));
    EXPECT_FALSE(bar->HasStatus(GkThing::kCaptured));
    EXPECT_EQ(model->getValue(), 100.0F);
    // One entry, although two presses were sent: the press before setInteractive ran no callback.
    // The points are screen coordinates, not offsets into the bar.
    EXPECT_EQ(downs->points, (std::vector<std::pair<int, int>>{{160, 30}}));
    EXPECT_EQ(ups->points, (std::vector<std::pair<int, int>>{{0, 30}}));

    // A release without the pen taken runs nothing.
    bar->Message(pen(bar, GkMessage::kPointerUp, 0, 30, false));
    EXPECT_EQ(ups->points.size(), 1U);
    dropBar(bar);
}

// Moves a pen onto a bar that has not captured it. The cases fix that a distance of 30 from an end
// takes the pen and sets the value at once, while 60 does not.
TEST_F(BarGraph, aDragOntoTheBarTakesThePenOnlyNearItsEnds)
{
    struct Case {
        const char* what;
        std::uint16_t width, height;
        int x, y;
        bool pressed;
        bool captured;
        float value;
    };
    // Bars at (10, 20); the range is 0 to 100.
    const Case cases[] = {
        {"30 from the left end", 200, 20, 40, 30, true, true, 15.0F},
        {"30 from the right end", 200, 20, 180, 30, true, true, 85.0F},
        {"60 from both ends", 121, 20, 70, 30, true, false, 0.0F},
        {"not pressed", 200, 20, 40, 30, false, false, 0.0F},
        {"30 from the bottom of an upright bar", 20, 200, 20, 189, true, true, 15.0F},
        {"60 from both ends of an upright bar", 20, 121, 20, 80, true, false, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* model = new CUIFDefaultValueModel;
        CUIFBarGraph* bar = shownBar(10, 20, c.width, c.height, model);
        bar->setInteractive(true);
        bar->Message(pen(bar, GkMessage::kPointerMove, c.x, c.y, c.pressed));
        EXPECT_EQ(bar->HasStatus(GkThing::kCaptured), c.captured);
        EXPECT_FLOAT_EQ(model->getValue(), c.value);
        // The bar is about to be deleted and must not go while it holds the pointer. The loop runs
        // until the status is gone, and not at all in the cases that took no pen.
        while (bar->HasStatus(GkThing::kCaptured)) {
            bar->ReleasePointer();
        }
        dropBar(bar);
    }
}

// The bar sits two levels deep here, so it is added to its panel by hand and not through shownBar.
TEST_F(BarGraph, aLinkedWidgetIsCentredOnTheValueAndStaysInsideItsParent)
{
    // A panel 220 x 80 at (0, 0) holds a label 40 x 10 with id 7 and an inner panel, which holds
    // the bar (200 x 20 at (10, 20)): the label is found among the children of the bar's
    // grandparent.
    auto* outer = new TestWidget(0, 0, 220, 80);
    m_kit->Manager().Add(outer, false);
    auto* label = new TestWidget(0, 55, 40, 10);
    label->SetId(7);
    outer->Add(label, false);
    auto* inner = new TestWidget(0, 0, 220, 50);
    outer->Add(inner, false);
    auto* model = new CUIFDefaultValueModel;
    model->setMaximum(100.0F);
    auto* bar = new CUIFBarGraph(10, 20, 200, 20, model, 0, 0);
    inner->Add(bar, false);

    model->setValue(50.0F);
    // The value 50 alone would put the label at 90, so the 0 shows that nothing moves before an id
    // is set.
    EXPECT_EQ(label->RealRect().left, 0) << "no link yet";
    bar->setLinkedWidgetId(7);
    struct Case {
        float value;
        int left;
    };
    // The value point less half the label; kept inside 0 to 219.
    const Case cases[] = {{50.0F, 90}, {25.0F, 40}, {0.0F, 0}, {5.0F, 0}, {100.0F, 180}, {95.0F, 180}, {80.0F, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        model->setValue(c.value);
        EXPECT_EQ(label->RealRect().left, c.left);
        EXPECT_EQ(label->RealRect().top, 55);
        EXPECT_EQ(label->RealRect().Width(), 40);
    }

    // A hidden bar leaves the label alone.
    bar->RemoveStatus(GkThing::kVisible);
    // The label still stands at 150 from the last case, 80. Had the hidden bar followed, it would
    // be at 90.
    model->setValue(50.0F);
    EXPECT_EQ(label->RealRect().left, 150);
    bar->AddStatus(GkThing::kVisible);
    // Takes 51 because the model already holds 50. The value point is 112, less 20 gives 92.
    model->setValue(51.0F);
    EXPECT_EQ(label->RealRect().left, 92);
}

TEST_F(BarGraph, theWidgetTableMakesBarGraphsOverValueModelsOnly)
{
    // Without a model the table supplies a CUIFDefaultValueModel. With one, as further down, the
    // widget keeps that very object, and a model that holds no value yields no widget at all.
    std::unique_ptr<UIF::CUIFWidget> own(UIF::createWidget("CUIFBarGraph", 1, 2, 30, 40, nullptr));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getWidgetKind(), UIF::CUIFWidget::kKindBarGraph);
    EXPECT_NE(dynamic_cast<CUIFDefaultValueModel*>(own->getPresentationModel()), nullptr);

    Held<CUIFDefaultValueModel> model;
    std::unique_ptr<UIF::CUIFWidget> bound(UIF::createWidget("CUIFBarGraph", 0, 0, 30, 40, model.get()));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->getPresentationModel(), model.get());
    Held<UIF::CUIFDefaultPresentationModel> plain;
    EXPECT_EQ(UIF::createWidget("CUIFBarGraph", 0, 0, 30, 40, plain.get()), nullptr);

    // The kind was checked above, which is what allows the unchecked cast.
    auto* bar = static_cast<CUIFBarGraph*>(own.get());
    EXPECT_TRUE(bar->setProperty("interactive", UIF::CUIFPropertyValue(std::int32_t{1})));
    EXPECT_TRUE(bar->isInteractive());
    // 70000 is beyond 65535, the largest unsigned 16-bit number, and the property is refused. The
    // next call is refused for its type, a text given for a switch.
    EXPECT_FALSE(bar->setProperty("linkedWidgetId", UIF::CUIFPropertyValue(std::int32_t{70000})));
    EXPECT_FALSE(bar->setProperty("showDefault", UIF::CUIFPropertyValue("yes")));
    // Value and default of the fresh model are equal, and being interactive does not by itself
    // change the visual state.
    EXPECT_EQ(bar->getVisualState(), CUIFVisualAspect::kNormal);
}

} // namespace

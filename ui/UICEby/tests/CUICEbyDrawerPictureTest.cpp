// The embroidery drawer's picture of a sample design in the factory's hoop 2 on a 480 x 272 screen,
// drawn headless with the GUI kit's primitives through the cached, artistic path (hoop below and
// above the design, grid and cross-hair, needle mark) and compared pixel for pixel with the
// reference ui/UICEby/tests/reference/<name>.png.
#include "ui/UICEby/tests/EbyDrawerSupport.h"

#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"
#include "gui_kit/testsupport/GkReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ebytest::Layer;
using ebytest::Point;
using UICEby::CUICEbyDrawer;

class EbyDrawerPicture : public ebytest::DrawerFixture {
protected:
    void SetUp() override
    {
        DrawerFixture::SetUp();
        GkThing::SetScreen(&screen);
        ASSERT_TRUE(onUi([&] {
            ASSERT_TRUE(hoop->selectHoop(2, true));
            widget->AddStatus(GkThing::kVisible);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] { design->clearCachedDrawings(); }));
        DrawerFixture::TearDown();
    }
    // A satin column, a ring, a run broken by a trim, and a row of stones.
    void addSampleDesign()
    {
        Layer satin;
        for (int i = 0; i < 40; ++i) {
            satin.points.push_back({i % 2 == 0 ? 350.0F : 650.0F, 700.0F + 15.0F * static_cast<float>(i)});
        }
        satin.red = 200;
        satin.green = 30;
        satin.blue = 40;
        Layer ring;
        for (int i = 0; i <= 36; ++i) {
            const double a = 2.0 * 3.14159265358979 * i / 36.0;
            ring.points.push_back(
                {static_cast<float>(725.0 + 300.0 * std::cos(a)), static_cast<float>(1800.0 + 300.0 * std::sin(a))});
        }
        ring.red = 30;
        ring.green = 70;
        ring.blue = 200;
        Layer run;
        run.points = {{900, 600},     {1000, 650}, {1100, 600},  {1200, 650, 4},
                      {1250, 900, 1}, {1250, 950}, {1150, 1000}, {1050, 950}};
        run.red = run.green = run.blue = 255;
        Layer stones;
        stones.points = {{300, 2200}, {400, 2250}, {500, 2300}, {600, 2350}};
        stones.description = "Gold <stone> SS12";
        stones.red = 220;
        stones.green = 180;
        stones.blue = 40;
        ebytest::addDesign(*design, {satin, ring, run, stones});
        design->invalidateHoopFit();
    }

    L32Screen screen{GkRectangle(0, 0, 479, 271)};
};

TEST_F(EbyDrawerPicture, ASampleDesignInTheHoopIsDrawnAsTheReference)
{
    announce(CUICEbyDrawer::kGridModeParameter, 2);
    ASSERT_TRUE(onUi([&] {
        addSampleDesign();
        ASSERT_TRUE(hoop->setNeedlePosition(725, 1800));
        drawer->setViewMode(CUICEbyDrawer::kViewHoop);
        widget->SetStyle(CUICEbyDrawer::kStyleHoop | CUICEbyDrawer::kStyleCached | CUICEbyDrawer::kStyleNeedle);
        widget->InvalidateClient();
        widget->BeginDraw();
        widget->DrawRectangle(GkRectangle(0, 0, 479, 271), GkDrawColor(0x00F4F0E8, 0x00F4F0E8, 1), 0);
        drawer->draw(widget.get());
        widget->EndDraw();
    }));
    const gktest::Picture drawn = gktest::DisplayPicture(screen);
    EXPECT_TRUE(gktest::MatchesReference(drawn, "ui/UICEby/tests/reference/drawer-hoop2-480x272.png"));
    // Drawn again unchanged, the picture comes from the cache and is the same.
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(design->getCachedDrawingCount(), 1U);
        widget->InvalidateClient();
        widget->BeginDraw();
        widget->DrawRectangle(GkRectangle(0, 0, 479, 271), GkDrawColor(0x00F4F0E8, 0x00F4F0E8, 1), 0);
        drawer->draw(widget.get());
        widget->EndDraw();
        EXPECT_EQ(design->getCachedDrawingCount(), 1U);
    }));
    EXPECT_EQ(gktest::DisplayPicture(screen).pixels, drawn.pixels);
}

TEST_F(EbyDrawerPicture, TheRepeatViewJoinsTheNextRepeatInGreyAndThePreviousInColour)
{
    // A red band from x 1000 to 1400 with the start point at its left end and the end point at its
    // right end: the next repeat starts at the end point, the previous one ends at the start point.
    ASSERT_TRUE(onUi([&] {
        Layer band;
        band.points = ebytest::line(1000, 1000, 100, 0, 5);
        band.red = 200;
        ebytest::addDesign(*design, {band});
        design->invalidateHoopFit();
        design->setBorderRefStartPoint(1000, 1000, false);
        design->setBorderRefEndPoint(1400, 1000, false);
        drawer->setViewMode(CUICEbyDrawer::kViewHoop);
    }));
    struct Case {
        std::uint16_t style;
        std::uint32_t previous;
    };
    constexpr std::uint32_t kBackground = 0x00F4F0E8;
    const Case cases[] = {{CUICEbyDrawer::kStyleRepeat, 0xC80000},
                          {CUICEbyDrawer::kStyleRepeat | CUICEbyDrawer::kStyleRefEnd, kBackground}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        UICEby::CViewTransform t;
        ASSERT_TRUE(onUi([&] {
            widget->SetStyle(c.style);
            ASSERT_TRUE(drawer->computeViewTransform(widget.get(), t));
            widget->InvalidateClient();
            widget->BeginDraw();
            widget->DrawRectangle(GkRectangle(0, 0, 479, 271), GkDrawColor(kBackground, kBackground, 1), 0);
            drawer->draw(widget.get());
            widget->EndDraw();
        }));
        const gktest::Picture drawn = gktest::DisplayPicture(screen);
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t endX = 0;
        std::int32_t startX = 0;
        t.designToScreen(1200, 1000, x, y);
        t.designToScreen(1400, 1000, endX, y);
        t.designToScreen(1000, 1000, startX, y);
        const std::int32_t length = endX - startX;
        ASSERT_GT(length, 10);
        EXPECT_EQ(drawn.At(x, y), 0xC80000U) << "the design";
        EXPECT_EQ(drawn.At(x + length, y), 0xC8C8C8U) << "the next repeat";
        EXPECT_EQ(drawn.At(x - length, y), c.previous) << "the previous repeat";
    }
}

} // namespace

// The drawing of the combined design on the GUI kit's 32-bit screen over the real design services
// and the factory's hoop 4: line colours of highlighted and grey stop layers, the cached picture
// and when it is dropped, stone layers, the design picture parameter, and the SVG rendering that
// the redraw timer writes in machine time.
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "framework/BTI/CByteArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ebytest::Layer;
using ebytest::line;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CViewTransform;

constexpr std::uint32_t kScreenBackground = 0x00102030;

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An L32 screen that also notes its circles "x,y r<radius> w<width>".
class StoneNotingScreen : public L32Screen {
public:
    StoneNotingScreen() : L32Screen(GkRectangle(0, 0, 479, 271)) {}
    void Circle(const GkThing* thing, std::int16_t x, std::int16_t y, std::int16_t radius, const GkDrawColor& colour,
                std::int16_t width) override
    {
        circles.push_back(std::to_string(x) + "," + std::to_string(y) + " r" + std::to_string(radius) + " w" +
                          std::to_string(width));
        L32Screen::Circle(thing, x, y, radius, colour, width);
    }
    std::vector<std::string> circles;
};

class EbyDesignDrawing : public ebytest::CombinedDesignFixture {
protected:
    void SetUp() override
    {
        CombinedDesignFixture::SetUp();
        GkThing::SetScreen(&screen);
        ASSERT_TRUE(onUi([&] {
            ASSERT_TRUE(hoop->selectHoop(4, true));
            widget = std::make_unique<UIF::CUIFPanel>(0, 0, 480, 272, 1, 0);
            widget->AddStatus(GkThing::kVisible);
        }));
        // A tenth of a pixel per unit, the design point (1000, 1000) at the pixel (240, 136).
        tenth.designUnitsX = tenth.designUnitsY = 10;
        tenth.screenCenterX = 240;
        tenth.screenCenterY = 136;
        tenth.designCenterX = 1000;
        tenth.designCenterY = 1000;
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] {
            design->clearCachedDrawings();
            widget.reset();
        }));
        GkThing::SetScreen(nullptr);
        CombinedDesignFixture::TearDown();
    }
    // The work inside a drawing pass over the whole widget on a cleared screen; the screen as shown.
    gktest::Picture paint(const std::function<void()>& work)
    {
        EXPECT_TRUE(onUi([&] {
            widget->InvalidateClient();
            widget->BeginDraw();
            widget->DrawRectangle(GkRectangle(0, 0, 479, 271), GkDrawColor(kScreenBackground, kScreenBackground, 1), 0);
            work();
            widget->EndDraw();
        }));
        return gktest::DisplayPicture(screen);
    }
    // A layer of one thread colour along y = 1000 from x = 500 to 1500 (pixels 190 to 290 at a
    // tenth), with the description given.
    static Layer band(std::uint8_t r, std::uint8_t g, std::uint8_t b, float y = 1000)
    {
        Layer layer;
        layer.points = line(500, y, 100, 0, 11);
        layer.red = r;
        layer.green = g;
        layer.blue = b;
        return layer;
    }

    StoneNotingScreen screen;
    std::unique_ptr<UIF::CUIFPanel> widget;
    CViewTransform tenth;
};

TEST_F(EbyDesignDrawing, HighlightedThreadsKeepTheirColourUnlessTooLightForTheFabric)
{
    struct Case {
        std::uint8_t r, g, b;
        std::uint32_t drawn;
    };
    const Case cases[] = {
        {230, 230, 210, 0xE6E6D2},                          // sum 670: its own colour
        {255, 255, 255, 0xCCCCCC},                          // darkened by 50
        {255, 255, 245, 0xD2D2E6},                          // still above 650 after darkening
        {0, 0, 0, 0x000000},       {0, 255, 255, 0xA0F0F5}, // cyan as the colour type stores it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        ASSERT_TRUE(onUi([&] {
            combination().clear();
            ebytest::addDesign(*design, {band(c.r, c.g, c.b)});
        }));
        const gktest::Picture picture = paint([&] { design->draw(widget.get(), tenth, false, false, true); });
        EXPECT_EQ(picture.At(240, 136), c.drawn);
        EXPECT_EQ(picture.At(240, 140), kScreenBackground);
    }
}

TEST_F(EbyDesignDrawing, TheUnselectedDesignIsGreyAndAllGreyGreysEverything)
{
    ASSERT_TRUE(onUi([&] {
        ebytest::addDesign(*design, {band(200, 0, 0, 1000)});
        ebytest::addDesign(*design, {band(0, 0, 200, 1200)});
        design->selectDesign(1);
        design->setStopLayerMode(false);
    }));
    struct Case {
        bool allGrey;
        std::uint32_t first, second;
    };
    const Case cases[] = {{false, 0xC8C8C8, 0x0000C8}, {true, 0xC8C8C8, 0xC8C8C8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allGrey);
        const gktest::Picture picture = paint([&] { design->draw(widget.get(), tenth, false, c.allGrey, true); });
        EXPECT_EQ(picture.At(240, 136), c.first);
        EXPECT_EQ(picture.At(240, 116), c.second);
    }
    // In stop-layer mode only the current stop layer keeps its colour.
    ASSERT_TRUE(onUi([&] {
        design->setStopLayerMode(true);
        design->selectStopLayer(0);
    }));
    const gktest::Picture picture = paint([&] { design->draw(widget.get(), tenth, false, false, true); });
    EXPECT_EQ(picture.At(240, 136), 0xC80000U);
    EXPECT_EQ(picture.At(240, 116), 0xC8C8C8U);
}

TEST_F(EbyDesignDrawing, ASecondDrawCopiesTheCachedPictureUntilTheDesignChanges)
{
    ASSERT_TRUE(onUi([&] { ebytest::addDesign(*design, {band(0, 0, 200)}); }));
    const gktest::Picture first = paint([&] { design->draw(widget.get(), tenth, true, false, false); });
    EXPECT_EQ(first.At(240, 136), 0x0000C8U);
    // The stitches leave the design services behind the combined design's back: only a copy of the
    // kept picture still shows them.
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(design->getCachedDrawingCount(), 1U);
        combination().clear();
    }));
    const gktest::Picture copied = paint([&] { design->draw(widget.get(), tenth, true, false, false); });
    EXPECT_EQ(copied.pixels, first.pixels);
    // A zoomed drawing (one pixel a unit or more) keeps no picture; a notification drops them.
    CViewTransform zoomed = tenth;
    zoomed.screenUnitsX = zoomed.screenUnitsY = 10;
    ASSERT_TRUE(onUi([&] {
        design->draw(widget.get(), zoomed, true, false, false);
        EXPECT_EQ(design->getCachedDrawingCount(), 1U);
        design->notifyDesignChanged(false, CUICEbyCombinedDesign::kReasonChanged);
        EXPECT_EQ(design->getCachedDrawingCount(), 0U);
    }));
    const gktest::Picture redrawn = paint([&] { design->draw(widget.get(), tenth, true, false, false); });
    EXPECT_EQ(redrawn.At(240, 136), kScreenBackground);
    // At most three pictures, one a widget size and transform.
    ASSERT_TRUE(onUi([&] {
        for (int shift = 1; shift <= 5; ++shift) {
            CViewTransform moved = tenth;
            moved.screenCenterX += shift;
            design->draw(widget.get(), moved, true, false, false);
        }
        EXPECT_EQ(design->getCachedDrawingCount(), 3U);
    }));
}

TEST_F(EbyDesignDrawing, SS16StonesAreCirclesOfTwentyUnitsAndNotJoined)
{
    ASSERT_TRUE(onUi([&] {
        Layer stones;
        stones.points = {{1000, 1000}, {1100, 1000}, {1200, 1000}};
        stones.description = "Crystal <stone> SS16";
        stones.red = 200;
        ebytest::addDesign(*design, {stones});
    }));
    CViewTransform half = tenth;
    half.screenUnitsX = half.screenUnitsY = 1;
    half.designUnitsX = half.designUnitsY = 2;
    screen.circles.clear();
    const gktest::Picture picture = paint([&] { design->draw(widget.get(), half, false, false, true); });
    EXPECT_EQ(screen.circles, (std::vector<std::string>{"240,136 r10 w0", "290,136 r10 w0", "340,136 r10 w0"}));
    EXPECT_EQ(picture.At(265, 136), kScreenBackground) << "no line between two stones";
    EXPECT_NE(picture.At(240, 136), kScreenBackground);
}

TEST_F(EbyDesignDrawing, TheDefaultDesignPictureIsAnEightyPixelWindowsBitmap)
{
    ASSERT_TRUE(onUi([&] {
        ebytest::addDesign(*design, {band(0, 0, 200)});
        CUICEbyCombinedDesign::s_defaultBitmapWidth = 80;
        CUICEbyCombinedDesign::s_defaultBitmapHeight = 80;
        for (const bool asBmp : {true, false}) {
            SCOPED_TRACE(asBmp);
            const PARI::ParameterPtr picture = design->renderDesignBitmap(0, 0, nullptr, asBmp);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture->getId(), 44);
            const PARI::VariantConstPtr value = picture->getValue(PARI::CParameter::eTemporaryLayer, true);
            ASSERT_FALSE(value.isNull());
            const BTI::CByteArray& bytes = value->getByteArray();
            ASSERT_GT(bytes.getSize(), 5U);
            const std::uint8_t* data = bytes.getData();
            if (asBmp) {
                EXPECT_EQ(std::memcmp(data, "bmpBM", 5), 0);
            } else {
                EXPECT_EQ(std::memcmp(data, "raw", 3), 0);
            }
            UIF::CUIFStreamedBitmapProvider decoder;
            ASSERT_TRUE(decoder.decodeImage(data, bytes.getSize()));
            const GkBitmap* bitmap = decoder.getBitmap();
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->width, 80);
            EXPECT_EQ(bitmap->height, 80);
        }
        CUICEbyCombinedDesign::s_defaultBitmapWidth = 110;
        CUICEbyCombinedDesign::s_defaultBitmapHeight = 110;
        // Beyond what the pixel drawer holds (1000 a side) or a parameter carries (65535 bytes):
        // a picture without value, not an end of the program.
        for (const auto& size : {std::pair<int, int>{1001, 50}, std::pair<int, int>{300, 300}}) {
            const PARI::ParameterPtr picture = design->renderDesignBitmap(size.first, size.second, nullptr, true);
            ASSERT_FALSE(picture.isNull());
            EXPECT_TRUE(picture->isNull(PARI::CParameter::eTemporaryLayer, true)) << size.first;
        }
    }));
}

TEST_F(EbyDesignDrawing, TenChangesWriteTheSvgRenderingOnce700MsAfterTheLast)
{
    ASSERT_TRUE(onUi([&] { ebytest::addDesign(*design, {band(0, 0, 200)}); }));
    const std::filesystem::path svg = root / "work" / "EBYDesign.svg";
    auto elapse = [&](std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms / ticks.getTickMs(); ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    };
    for (int change = 0; change < 10; ++change) {
        ASSERT_TRUE(onUi([&] { design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged); }));
        elapse(100);
    }
    elapse(500);
    EXPECT_FALSE(std::filesystem::exists(svg)) << "600 ms after the last change";
    bool artistic = true;
    ASSERT_TRUE(onUi([&] { artistic = design->isArtisticView(); }));
    EXPECT_FALSE(artistic);
    elapse(200);
    ASSERT_TRUE(std::filesystem::exists(svg));
    EXPECT_NE(readText(svg).find("<svg"), std::string::npos);
    ASSERT_TRUE(onUi([&] { artistic = design->isArtisticView(); }));
    EXPECT_TRUE(artistic);
    std::filesystem::remove(svg);
    elapse(1000);
    EXPECT_FALSE(std::filesystem::exists(svg)) << "written once";
}

} // namespace

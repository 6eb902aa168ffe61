#pragma once
// For the tests of the embroidery drawer and its zoom views: the combined-design fixture with the
// factory's hoop 4 selected (2600 x 4000), a drawer attached to the design and the hoop model as
// the sub-application attaches it, a widget, and a screen of a chosen size that notes the
// primitives drawn through it.
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyDrawerView.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ebytest {

// Notes lines, rectangles and ellipses (with colour and width) and circles.
class DrawerScreen : public GkScreen {
public:
    struct Shape {
        std::string kind;
        std::int32_t x1, y1, x2, y2;
        std::uint32_t colour;
        std::int32_t width;
    };
    DrawerScreen(std::int16_t width, std::int16_t height) : GkScreen(GkRectangle(0, 0, width - 1, height - 1)) {}
    void BeginDraw(const GkThing* /*thing*/) override {}
    void EndDraw() override {}
    void Line(const GkThing* /*thing*/, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              const GkDrawColor& colour, std::int16_t width) override
    {
        shapes.push_back({"line", x1, y1, x2, y2, colour.line, width});
    }
    void Rectangle(const GkThing* /*thing*/, const GkRectangle& r, const GkDrawColor& colour,
                   std::int16_t width) override
    {
        shapes.push_back({"rectangle", r.left, r.top, r.right, r.bottom, colour.line, width});
    }
    void Polygon(const GkThing* /*thing*/, const GkPosition* points, std::int16_t count, const GkDrawColor& colour,
                 std::int16_t width) override
    {
        shapes.push_back(
            {"polygon", points[0].x, points[0].y, points[count - 1].x, points[count - 1].y, colour.line, width});
    }
    void Ellipse(const GkThing* /*thing*/, const GkRectangle& r, GkDrawColor colour, std::int16_t width) override
    {
        shapes.push_back({"ellipse", r.left, r.top, r.right, r.bottom, colour.line, width});
    }
    void Circle(const GkThing* /*thing*/, std::int16_t x, std::int16_t y, std::int16_t radius,
                const GkDrawColor& colour, std::int16_t width) override
    {
        shapes.push_back({"circle", x, y, radius, 0, colour.line, width});
    }
    std::vector<Shape> take() { return std::exchange(shapes, {}); }

    std::vector<Shape> shapes;
};

class DrawerFixture : public CombinedDesignFixture {
protected:
    void SetUp() override
    {
        CombinedDesignFixture::SetUp();
        useScreen(480, 272);
        ASSERT_TRUE(onUi([&] {
            ASSERT_TRUE(hoop->selectHoop(4, true));
            drawer = new UICEby::CUICEbyDrawer;
            ASSERT_TRUE(drawer->create());
            drawer->setCombinedDesign(design);
            drawer->setModelHoop(hoop);
            widget = std::make_unique<UIF::CUIFPanel>(0, 0, 480, 272, 1, 0);
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] {
            widget.reset();
            if (drawer != nullptr) {
                drawer->terminate();
                drawer = nullptr;
            }
        }));
        GkThing::SetScreen(nullptr);
        CombinedDesignFixture::TearDown();
    }
    // A fresh noting screen of the size, published as the kit's screen.
    void useScreen(std::int16_t width, std::int16_t height)
    {
        GkThing::SetScreen(nullptr);
        screen = std::make_unique<DrawerScreen>(width, height);
        GkThing::SetScreen(screen.get());
    }
    // The drawer's transform for the widget; false when it has none.
    bool frame(UICEby::CViewTransform& transform, GkThing* target = nullptr)
    {
        bool framed = false;
        EXPECT_TRUE(
            onUi([&] { framed = drawer->computeViewTransform(target != nullptr ? target : widget.get(), transform); }));
        return framed;
    }
    // A design of one layer of three stitches from (x, y) upwards, step 100.
    UEPI::IDesign* column(float x, float y)
    {
        Layer layer;
        layer.points = line(x, y, 0, 100, 3);
        return addDesign(*design, {layer});
    }

    std::unique_ptr<DrawerScreen> screen;
    UICEby::CUICEbyDrawer* drawer = nullptr;
    std::unique_ptr<UIF::CUIFPanel> widget;
};

} // namespace ebytest

// What the hoop model draws into the design views (the outline in its five styles, the plain
// rectangle without geometry, the grids, the cross-hair and the needle mark) and the basting path
// it lays along the inside of the hoop, also in the factory's hoops.
#include "ui/UICEby/tests/UicEbyHoopSupport.h"

#include "gui_kit/core/GkThing.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "ui/UICEby/CViewTransform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using uicebytest::HoopScreen;
using uicebytest::NumberedHoops;
using Texts = std::vector<std::string>;

// Given to the outline of each hoop in SetUp, so it shows up in the expected shapes of the styles
// that draw in the hoop's own colour.
constexpr std::uint32_t kOutlineColour = 0x303030;
constexpr std::uint32_t kCrossHairColour = 0xD02020;

// Each shape as "kind x,y x,y ... line/fill/flags width".
Texts describe(const std::vector<HoopScreen::Shape>& shapes)
{
    Texts texts;
    for (const HoopScreen::Shape& shape : shapes) {
        std::string text = shape.kind;
        for (const GkPosition& point : shape.points) {
            text += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        }
        char colours[40];
        // Colours are padded to six hexadecimal digits, so black reads 000000; the flags and the
        // width are decimal. snprintf keeps the text within the buffer.
        std::snprintf(colours, sizeof colours, " %06X/%06X/%u %d", shape.colour.line, shape.colour.fill,
                      static_cast<unsigned>(shape.colour.flags), shape.width);
        texts.push_back(text + colours);
    }
    return texts;
}

// Drawing goes to a recording screen, and the tests compare the recorded shapes as text. `drawn`
// and `basting` do their work through onUi themselves, so the tests call them from outside such a
// block.
class EbyHoopDrawing : public uicebytest::HoopModelFixture {
protected:
    void SetUp() override
    {
        // Hoop 5 (index 1) and hoop 15 (index 2) carry grids and a cross-hair; every outline is grey.
        hoops.shape = [](HGD::CHoop& hoop) {
            // The callback takes effect no earlier than the selection of a hoop, so a test can
            // still replace it after SetUp, as the basting test does.
            hoop.getOutline()->setColor(kOutlineColour);
            const std::int32_t number = hoop.getObjectId();
            if (number != 5 && number != 15) {
                return;
            }
            // The second hoop's colours lie on either side of the limit for a light grid: C0BFC1
            // has the mean (192 + 191 + 193) / 3 = 192, BFBFC1 falls just short of it.
            hoop.getGridVertical()->setColor(number == 5 ? 0xFFFFFF : 0xC0BFC1);
            hoop.getGridVertical()->addLine(
                new HGD::CLine(NumberedHoops::point(100, 0), NumberedHoops::point(100, 2000)));
            hoop.getGridHorizontal()->setColor(number == 5 ? 0x646464 : 0xBFBFC1);
            hoop.getGridHorizontal()->addLine(
                new HGD::CLine(NumberedHoops::point(0, 1000), NumberedHoops::point(1000, 1000)));
            hoop.getCrossHair()->setColor(kCrossHairColour);
            hoop.getCrossHair()->addLine(new HGD::CLine(NumberedHoops::point(500, 0), NumberedHoops::point(500, 2000)));
        };
        uicebytest::HoopModelFixture::SetUp();
        GkThing::SetScreen(&screen);
        // Made after the screen is installed and, in TearDown, destroyed before it is removed.
        ASSERT_TRUE(onUi([this] { target = std::make_unique<GkThing>(GkRectangle(0, 0, 479, 271), 1, 0); }));
        // A tenth of a pixel per design unit; the design origin at the pixel (10, 260).
        transform.designUnitsX = 10;
        // On the screen y runs downwards, so a design point (x, y) lands at (10 + x / 10, 260 - y
        // / 10): (500, 1000) becomes (60, 160).
        transform.designUnitsY = 10;
        transform.screenCenterX = 10;
        transform.screenCenterY = 260;
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] { target.reset(); }));
        GkThing::SetScreen(nullptr);
        uicebytest::HoopModelFixture::TearDown();
    }
    // What the drawing work put on the screen.
    Texts drawn(const std::function<void()>& work)
    {
        Texts texts;
        EXPECT_TRUE(onUi([&] {
            // The first take() throws away whatever was recorded earlier, so the second returns
            // just the shapes of `work`.
            screen.take();
            work();
            texts = describe(screen.take());
        }));
        return texts;
    }
    // The basting path's stitches as "x,y".
    Texts basting(std::int32_t minimumDistance)
    {
        Texts points;
        EXPECT_TRUE(onUi([&] {
            UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
            model->createHoopBastingStitches(stitches, minimumDistance);
            // An iterator is expected even when there is no path. An empty result therefore means
            // that the iterator had no stitches.
            ASSERT_NE(stitches.get(), nullptr);
            // Rewound before reading; next() returns null after the last stitch, which ends the
            // loop.
            stitches.get()->reset();
            while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
                float x = 0;
                float y = 0;
                stitch->getPosition(x, y);
                EXPECT_EQ(stitch->getFunction(), 0);
                // The cast drops any fraction, so the expected texts hold whole design units.
                points.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
            }
        }));
        return points;
    }

    HoopScreen screen;
    std::unique_ptr<GkThing> target;
    UICEby::CViewTransform transform;
};

TEST_F(EbyHoopDrawing, TheOutlineIsDrawnInItsStyleAndClosed)
{
    // All four drawing calls are made before a hoop is selected, and none of them may draw or
    // fail.
    EXPECT_TRUE(drawn([&] {
                    model->drawHoop(target.get(), transform, 3);
                    model->drawNeedleMark(target.get(), transform);
                    model->drawGridLines(target.get(), transform);
                    model->drawCrossHair(target.get(), transform);
                }).empty())
        << "no hoop selected, no geometry";

    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->selectHoop(1, false)); }));
    // Hoop 5 is 1005 x 2005: its corners lie at the pixels 10..110 and 60..260.
    const std::string corners = " 10,260 10,60 110,60 110,260 10,260 ";
    struct Case {
        std::int32_t style;
        const char* colours; // null: nothing is drawn
    };
    // Styles 1 and 3 draw in the hoop's own colour with width 1, styles 2 and 4 in red with width
    // 3. Styles 3 and 4 also fill with white, and style 0 is a white area with line width 0. 5 and
    // -1 lie just outside the range and draw nothing.
    const Case cases[] = {
        {0, "FFFFFF/FFFFFF/1 0"},
        {1, "303030/000000/0 1"},
        {2, "FF0000/000000/0 3"},
        {3, "303030/FFFFFF/1 1"},
        {4, "FF0000/FFFFFF/1 3"},
        {5, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const Texts texts = drawn([&] { model->drawHoop(target.get(), transform, c.style); });
        if (c.colours == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            // The first corner is repeated as the fifth point, which closes the outline. 1005 and
            // 2005 units give 100 and 200 whole pixels, hence 10 + 100 = 110 and 260 - 200 = 60.
            EXPECT_EQ(texts, (Texts{"polygon" + corners + c.colours}));
        }
    }
}

TEST_F(EbyHoopDrawing, WithoutGeometryTheHoopIsAPlainRectangleWhateverTheStyle)
{
    // The selection must succeed even though the geometry is missing; the model then falls back to
    // its built-in size.
    hoops.missing = true;
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->selectHoop(1, false)); }));
    // Style 5 draws nothing for a hoop with geometry but does draw here, and style 4 loses its
    // red. The size gives 10 + 100 = 110 across and 260 - 130 = 130 at the top.
    for (std::int32_t style : {1, 4, 5}) {
        SCOPED_TRACE(style);
        // The built-in 1000 x 1300.
        EXPECT_EQ(drawn([&] { model->drawHoop(target.get(), transform, style); }),
                  (Texts{"rectangle 10,130 110,260 000000/FFFFFF/1 1"}));
    }
    // Grids and cross-hair have no such fallback.
    EXPECT_TRUE(drawn([&] {
                    model->drawGridLines(target.get(), transform);
                    model->drawCrossHair(target.get(), transform);
                }).empty());
}

TEST_F(EbyHoopDrawing, LightGridsAreDrawnGreyTheCrossHairInItsColour)
{
    struct Case {
        std::int32_t index;
        const char* vertical;
        const char* horizontal;
    };
    const Case cases[] = {
        {1, "C0C0C0", "646464"}, // white becomes grey, (100, 100, 100) stays
        {2, "C0C0C0", "BFBFC1"}, // a mean of 192 is light, one of 191 (575 / 3) is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->selectHoop(c.index, false)); }));
        // The shapes must come in this order: vertical grid, horizontal grid, cross-hair. The
        // vertical line at x = 100 lies at pixel 20, the horizontal one at y = 1000 at pixel 160.
        // The cross-hair keeps its colour whatever the grids do.
        EXPECT_EQ(drawn([&] {
                      model->drawGridLines(target.get(), transform);
                      model->drawCrossHair(target.get(), transform);
                  }),
                  (Texts{"line 20,260 20,60 " + std::string(c.vertical) + "/000000/0 1",
                         "line 10,160 110,160 " + std::string(c.horizontal) + "/000000/0 1",
                         "line 60,260 60,60 D02020/000000/0 1"}));
    }
}

TEST_F(EbyHoopDrawing, TheNeedleMarkIsSmallerOnTheMultiPositionHoop)
{
    struct Case {
        std::int32_t hoopType;
        int arm;
    };
    // Types 5 and 13 lie on either side of type 9, so the shorter arm is shown to belong to that
    // type and not to a range.
    const Case cases[] = {{5, 10}, {9, 8}, {13, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoopType);
        // The needle at (500, 1000): the pixel (60, 160).
        status(c.hoopType, 1, 500, 1000);
        const int r = c.arm;
        // Builds the text `describe` gives for a line with no fill, no flags and width 1.
        const auto line = [](int x1, int y1, int x2, int y2, const char* colour) {
            return "line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                   std::to_string(y2) + " " + colour + "/000000/0 1";
        };
        // The white lines run one pixel beside the black ones and are drawn first, so black stays
        // on top where they cross. With an arm of 10 the vertical lines reach from 150 to 170,
        // with 8 from 152 to 168; the ellipse has the same reach.
        EXPECT_EQ(drawn([&] { model->drawNeedleMark(target.get(), transform); }),
                  (Texts{line(59, 160 - r, 59, 160 + r, "FFFFFF"), line(60 - r, 159, 60 + r, 159, "FFFFFF"),
                         line(61, 160 - r, 61, 160 + r, "FFFFFF"), line(60 - r, 161, 60 + r, 161, "FFFFFF"),
                         line(60, 160 - r, 60, 160 + r, "000000"), line(60 - r, 160, 60 + r, 160, "000000"),
                         "ellipse " + std::to_string(60 - r) + "," + std::to_string(160 - r) + " " +
                             std::to_string(60 + r) + "," + std::to_string(160 + r) + " 000000/000000/0 1"}));
    }
}

// The spacing is the straight distance between stitches, not the way along the path. After
// (140,180) the point (180,140) is about 57 away and is passed over, while (180,130) is about 64
// away and is taken.
TEST_F(EbyHoopDrawing, TheBastingPathRunsInsideTheHoopFromABackStitchBackToItsStart)
{
    EXPECT_TRUE(basting(60).empty()) << "no hoop selected";
    // Hoop 5 as a square of 200 x 200 whose outline starts at its lower-left corner.
    hoops.shape = [](HGD::CHoop& hoop) {
        hoop.getSize()->setX(200);
        hoop.getSize()->setY(200);
        NumberedHoops::outline(hoop, {{0, 0}, {0, 200}, {200, 200}, {200, 0}});
    };
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->selectHoop(1, false)); }));
    // 20 units inside every corner, in steps of 10; after the back stitch over the third point
    // the first point at least 60 units on, until the path is back at its start, which is
    // stitched once more.
    EXPECT_EQ(basting(60), (Texts{"20,20", "20,30", "20,40", "20,50", "20,40", "20,120", "20,180", "80,180", "140,180",
                                  "180,130", "180,70", "140,20", "80,20", "20,20", "20,20"}));
    // With a minimum equal to the step nothing is skipped. The path has 4 x 16 = 64 steps, so 65
    // points, numbered 0 to 64. Five stitches for the back stitch, points 5 to 64 and the closing
    // stitch make 5 + 60 + 1 = 66.
    const Texts dense = basting(10);
    ASSERT_EQ(dense.size(), 66U) << "the back stitch, every point of the path after its fifth, the closing stitch";
    EXPECT_EQ(dense[5], "20,70");
    EXPECT_EQ(dense[64], "20,20");

    hoops.missing = true;
    // Another hoop is selected, so that this selection has to cope with the missing geometry.
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->selectHoop(2, false)); }));
    EXPECT_TRUE(basting(60).empty()) << "no geometry";
}

TEST_F(EbyHoopDrawing, TheFactoryHoopsHaveTheBuiltInSizesAndRoomForTheirBastingPath)
{
    // The callback is removed so that the factory's hoops are tested as they come, without the
    // colours and lines from SetUp.
    hoops.shape = nullptr;
    hoops.factoryData = true;
    struct Case {
        std::int32_t index;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {{0, 720, 500}, {1, 1000, 1300}, {2, 1450, 2550}, {3, 1500, 4000}, {4, 2600, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(onUi([&] {
            std::int32_t width = 0;
            std::int32_t height = 0;
            // The size is asked for by index, before the hoop is selected.
            model->getHoopSizeByIndex(c.index, width, height);
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            ASSERT_TRUE(model->selectHoop(c.index, false));
        }));
        // Called between the two blocks because `basting` goes through onUi itself.
        const Texts path = basting(60);
        // Makes sure the loop below has stitches to check; front() and back() need a path that is
        // not empty.
        ASSERT_GT(path.size(), 10U);
        EXPECT_EQ(path.front(), path.back());
        ASSERT_TRUE(onUi([&] {
            for (const std::string& stitch : path) {
                // Splits the "x,y" text from `basting` back into whole design units.
                const std::size_t comma = stitch.find(',');
                const int x = std::stoi(stitch.substr(0, comma));
                const int y = std::stoi(stitch.substr(comma + 1));
                // The multi-position hoop's outline is its frame's: the path crosses the notches
                // that its positions' cut corners leave between them, inside the frame only.
                if (c.index == 3) {
                    // Strict on all four sides: a stitch on the edge of the frame would fail.
                    EXPECT_TRUE(x > 0 && x < c.width && y > 0 && y < c.height) << stitch;
                } else {
                    // Asks the model about the hoop selected above, so the check follows that
                    // hoop's real outline and not just its width and height.
                    EXPECT_TRUE(model->isInsideHoop(x, y)) << stitch;
                }
            }
        }));
    }
    // Covers all five hoops: neither loading them nor laying the paths may have reported an
    // exception.
    EXPECT_TRUE(exceptions.reports().empty());
}

} // namespace

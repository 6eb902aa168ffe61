// Endless embroidery over the factory hoops: the fill area and its margin, the proposed repeat
// count, the repeats that applyFillHoop adds, the fit scale (a gap larger than the fill counts as
// no scaling), the marker designs and their tips, the border reference points and the preview's
// marker arrows and hoop outline.
#include "ui/UICEby/CUICEbyEndlessEby.h"

#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICEby/tests/UicEbyHoopSupport.h"

#include "gui_kit/core/GkThing.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyEndlessEby;

// Each test puts a design into a hoop, sets the models for repeats, gap, scale and markers, and
// then calls the operation that reads them. The results are checked on the combined design the
// object shares with the fixture. Design y grows upwards here, so a rectangle's top is larger than
// its bottom.
class CUICEbyEndlessEbyTest : public ebytest::CombinedDesignFixture {
protected:
    void SetUp() override
    {
        CombinedDesignFixture::SetUp();
        ASSERT_TRUE(onUi([&] {
            endless = std::make_unique<CUICEbyEndlessEby>(design, hoop);
            ASSERT_TRUE(endless->create());
        }));
    }
    void TearDown() override
    {
        // Released before the base class tears down, because the object was built on the fixture's
        // design and hoop.
        EXPECT_TRUE(onUi([&] { endless.reset(); }));
        CombinedDesignFixture::TearDown();
    }
    // One design loaded into the middle of the hoop: a rectangle of 200 x 300 units.
    void oneDesignInHoop(std::int32_t hoopIndex)
    {
        // The hoop is chosen before loading, since the design is placed in the middle of the
        // current hoop.
        hoop->selectHoop(hoopIndex, true);
        PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("band.exp"));
        // The rectangle's extent is 201 by 301, not 200 by 300, because both edges count. The
        // tests below calculate with these sizes.
        ASSERT_NE(design->loadDesign(
                      false,
                      SDDI::DeviceCatalogReaderPtr(new ebyedittest::ExpReader(ebyedittest::expRectangles(200, 300))),
                      entry, 0),
                  nullptr);
        // Leaves no design selected, so a test does not start with the loaded one as its
        // selection.
        design->selectDesign(-1);
    }
    UEPI::CDesignRect extentOf(int index) { return design->getExtent(design->getDesignAt(index)); }
    // Clears all positions first, because a new object already has markers 5 and 7 switched on.
    void markersOnly(std::initializer_list<int> on)
    {
        for (int i = 0; i < CUICEbyEndlessEby::kPositions; ++i) {
            endless->getModelMarker(i)->setIntValue(0);
        }
        for (int i : on) {
            endless->getModelMarker(i)->setIntValue(1);
        }
    }

    std::unique_ptr<CUICEbyEndlessEby> endless;
};

TEST_F(CUICEbyEndlessEbyTest, TheFillAreaLeavesAMarginAboveAndBelow)
{
    ASSERT_TRUE(onUi([&] {
        // A hoop of 500 units keeps a tenth of its height; a higher one 250 units.
        struct Case {
            std::int32_t hoopIndex;
            std::int32_t margin;
        };
        // A margin of 0 in the table stands for the tenth of the height, worked out below from the
        // real hoop.
        for (const Case c : {Case{0, 0}, Case{2, 250}}) {
            SCOPED_TRACE(c.hoopIndex);
            design->removeAllDesigns();
            oneDesignInHoop(c.hoopIndex);
            std::int32_t w = 0;
            std::int32_t h = 0;
            hoop->getHoopSize(w, h);
            const std::int32_t margin = c.margin != 0 ? c.margin : h / 10;
            // Between booleans, <= reads as "implies": a hoop of at most 500 units must be the one
            // at index 0, so the fixed margin of 250 is not applied to a low hoop.
            ASSERT_LE(h <= 500, c.hoopIndex == 0);
            const UEPI::CDesignRect fill = endless->computeFillArea();
            // The margin is taken off both ends: a hoop 400 high would have its fill from 40 to
            // 360.
            EXPECT_EQ(fill.top, h - margin);
            EXPECT_EQ(fill.bottom, margin);
            // Left and right lie symmetric, inside the hoop at the fill's top.
            EXPECT_EQ(fill.left + fill.right, w);
            EXPECT_TRUE(hoop->isInsideHoop(fill.left, fill.top));
            // Ten units further out is already outside the hoop, so the fill reaches to within
            // that distance of the edge.
            EXPECT_FALSE(hoop->isInsideHoop(fill.left - 10, fill.top));
        }
    }));
}

TEST_F(CUICEbyEndlessEbyTest, TheRepeatCountFollowsTheHoop)
{
    ASSERT_TRUE(onUi([&] {
        // An empty combination: one repeat on a hoop change.
        endless->getModelRepeatCount()->setIntValue(7);
        hoop->selectHoop(2, true);
        EXPECT_EQ(endless->getModelRepeatCount()->getIntValue(), 1);

        oneDesignInHoop(2);
        // Gap and scale-to-fit are moved off 0 so that the reset by initFillHoop can be seen.
        endless->getModelGap()->setIntValue(40);
        endless->getModelScaleToFit()->setIntValue(1);
        endless->initFillHoop();
        const UEPI::CDesignRect fill = endless->computeFillArea();
        // Whole repeats without a gap: a fill spanning 1000 units holds 1001 / 301 = 3. The + 1
        // counts both edges, and the remainder is dropped.
        const std::int32_t count = (fill.top - fill.bottom + 1) / 301;
        EXPECT_EQ(endless->getModelRepeatCount()->getIntValue(), count);
        // The proposed count becomes the default as well, so the model starts out unchanged from
        // its default.
        EXPECT_EQ(endless->getModelRepeatCount()->getDefaultValue(), static_cast<float>(count));
        EXPECT_EQ(endless->getModelGap()->getIntValue(), 0);
        EXPECT_EQ(endless->getModelScaleToFit()->getIntValue(), 0);
    }));
}

// Repeats are placed at a pitch of height plus gap, here 301 + 100 = 401 units, and the column as
// a whole is centred in the hoop. The design already loaded becomes the topmost one, the clones
// follow downwards.
TEST_F(CUICEbyEndlessEbyTest, ApplyingAddsTheRepeatsBelowTheFirstByHeightAndGap)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        std::int32_t w = 0;
        std::int32_t h = 0;
        hoop->getHoopSize(w, h);
        endless->getModelRepeatCount()->setIntValue(3);
        endless->getModelGap()->setIntValue(100);
        endless->applyFillHoop();
        ASSERT_EQ(design->getDesignCount(), 3);
        const std::int32_t eh = 301;
        const UEPI::CDesignRect first = extentOf(0);
        EXPECT_EQ(first.left, (w - 201) / 2);
        // Three designs and two gaps take 3 * 301 + 2 * 100 = 1103 units, and half of the rest
        // stays free above. In a hoop 2000 high that is 897 / 2 = 448, which puts the first top at
        // 1552.
        EXPECT_EQ(first.top, h - (h - 3 * eh - 2 * 100) / 2);
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(design->getDesignAt(i)->getName(), CUICEbyEndlessEby::kClonedDesignName);
            const UEPI::CDesignRect copy = extentOf(i);
            EXPECT_EQ(copy.left, first.left);
            EXPECT_EQ(copy.top, first.top - i * (eh + 100));
            EXPECT_EQ(copy.bottom, first.bottom - i * (eh + 100));
            // The scale is in percent; 100 means the clones keep their size.
            EXPECT_EQ(design->findDesignEntry(design->getDesignAt(i))->getScale(), 100.0f);
        }
    }));
}

TEST_F(CUICEbyEndlessEbyTest, AGapLargerThanTheFillScalesNothing)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        endless->getModelScaleToFit()->setIntValue(1);
        endless->getModelRepeatCount()->setIntValue(80);
        // The 79 gaps alone would take 237000 units, so no height is left for the designs. The fit
        // scale falls back to 1 instead of becoming zero or negative.
        endless->getModelGap()->setIntValue(3000);
        EXPECT_EQ(endless->computeFitScale(), 1.0f);
        // Two repeats of room: the design is scaled up to fill.
        endless->getModelRepeatCount()->setIntValue(2);
        endless->getModelGap()->setIntValue(0);
        EXPECT_GT(endless->computeFitScale(), 1.0f);
        // Back to the values without room, to show that applyFillHoop uses the same fallback: all
        // 80 repeats are added at their original size.
        endless->getModelRepeatCount()->setIntValue(80);
        endless->getModelGap()->setIntValue(3000);
        endless->applyFillHoop();
        // 80 repeats of the unscaled design.
        EXPECT_EQ(design->getDesignCount(), 80);
        EXPECT_EQ(extentOf(0).getWidth(), 201);
        EXPECT_EQ(extentOf(0).getHeight(), 301);
    }));
}

TEST_F(CUICEbyEndlessEbyTest, MarkersPointAwayFromTheDesignWithHalfTheGap)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        // Measured before the markers are added, while the extent of the whole combination is
        // still that of the single design.
        const UEPI::CDesignRect e = design->getExtent(nullptr);
        // Position 2 lies above the design and position 6 below it. The markers are added in this
        // order, which makes them designs 1 and 2 after the loaded one.
        markersOnly({2, 6});
        endless->getModelGap()->setIntValue(200);
        endless->addEndlessMarkers();
        ASSERT_EQ(design->getDesignCount(), 3);
        const UEPI::CDesignRect above = extentOf(1);
        const UEPI::CDesignRect below = extentOf(2);
        // The tips lie 100 beyond the edges, the arrows 70 long with barbs of 50.
        EXPECT_EQ(above.top, e.top + 100);
        EXPECT_EQ(above.bottom, e.top + 30);
        EXPECT_EQ(above.getWidth(), 101);
        EXPECT_EQ(below.bottom, e.bottom - 100);
        EXPECT_EQ(below.top, e.bottom - 30);
        for (int i = 1; i <= 2; ++i) {
            SCOPED_TRACE(i);
            UEPI::IDesign* marker = design->getDesignAt(i);
            EXPECT_STREQ(marker->getName(), CUICEbyEndlessEby::kMarkerDesignName);
            UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
            marker->getStopLayerIterator(layers);
            // Brand and number of the thread identify a marker design in addition to its name; the
            // three colour parts are packed into one value to compare them with pure red.
            UEPI::IThreadData* thread = layers.get()->next()->getThreadData();
            EXPECT_STREQ(thread->getBrand(), "EndlessMarker");
            EXPECT_STREQ(thread->getNumber(), "1");
            EXPECT_EQ(thread->getRed() * 65536 + thread->getGreen() * 256 + thread->getBlue(), 0xFF0000);
        }
        // The highest marker chooses the link point; a new fill removes the markers.
        EXPECT_EQ(endless->getModelLinkPoint(6)->getIntValue(), 1);
        EXPECT_EQ(endless->getModelLinkPoint(0)->getIntValue(), 0);
        endless->initFillHoop();
        EXPECT_EQ(design->getDesignCount(), 1);
    }));
}

// For position 6 the start point is at the middle of the lower edge and the end point at the upper
// one. A gap of -100 means an overlap, which lifts the start by 100 units into the design; a gap
// of 0 or more leaves it on the edge.
TEST_F(CUICEbyEndlessEbyTest, OnlyAnOverlapMovesTheReferenceStartIntoTheDesign)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        const UEPI::CDesignRect e = design->getExtentWithoutBasting();
        struct Case {
            std::int32_t gap;
            std::int32_t startY;
        };
        for (const Case c : {Case{-100, e.bottom + 100}, Case{100, e.bottom}, Case{0, e.bottom}}) {
            SCOPED_TRACE(c.gap);
            endless->getModelGap()->setIntValue(c.gap);
            endless->selectReferenceLinkPoint(6);
            std::int32_t x = 0;
            std::int32_t y = 0;
            design->getBorderRefStartPoint(x, y);
            EXPECT_EQ(x, (e.left + e.right) / 2);
            EXPECT_EQ(y, c.startY);
            design->getBorderRefEndPoint(x, y);
            EXPECT_EQ(y, e.top);
        }
    }));
}

TEST_F(CUICEbyEndlessEbyTest, PositionZeroMakesNoMarkerAndTakesTheAutomaticPoints)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        const UEPI::CDesignRect e = design->getExtentWithoutBasting();
        // Records the automatic points first, as the values to be expected later.
        design->computeBorderRefPoints();
        std::int32_t autoX = 0;
        std::int32_t autoY = 0;
        design->getBorderRefStartPoint(autoX, autoY);
        std::int32_t endX = 0;
        std::int32_t endY = 0;
        design->getBorderRefEndPoint(endX, endY);
        // Plants a start point that is not the automatic one, so the comparison below can succeed
        // only if addEndlessMarkers computes the points anew.
        design->setBorderRefStartPoint(1, 1, false);
        markersOnly({0});
        endless->addEndlessMarkers();
        EXPECT_EQ(design->getDesignCount(), 1);
        std::int32_t x = 0;
        std::int32_t y = 0;
        design->getBorderRefStartPoint(x, y);
        EXPECT_EQ(x, autoX);
        EXPECT_EQ(y, autoY);
        design->getBorderRefEndPoint(x, y);
        EXPECT_EQ(x, endX);
        EXPECT_EQ(y, e.top);
        // Exactly one link point may be on, here the one for position 0.
        for (int i = 0; i < CUICEbyEndlessEby::kPositions; ++i) {
            EXPECT_EQ(endless->getModelLinkPoint(i)->getIntValue(), i == 0 ? 1 : 0) << i;
        }
    }));
}

// Values are cut towards zero before they are compared with the old one, and observers hear of a
// real change only. A change of the default is reported too, because it alters whether the model
// counts as selected.
TEST_F(CUICEbyEndlessEbyTest, TheIntegerModelsTruncateAndTellOnlyChanges)
{
    ASSERT_TRUE(onUi([&] {
        CUICEbyEndlessEby::CValue* gap = endless->getModelGap();
        EXPECT_EQ(gap->getMinimum(), -3000.0f);
        EXPECT_EQ(gap->getMaximum(), 3000.0f);
        int heard = 0;
        struct Counter : UIF::CUIFModelCB {
            explicit Counter(int& n) : count(n) {}
            void modelChanged() override { ++count; }
            int& count;
        } counter(heard);
        gap->addObserver(&counter);
        // -7.9 becomes -7 and is reported; -7.2 becomes -7 as well and is not.
        gap->setValue(-7.9f);
        gap->setValue(-7.2f);
        // Far above the maximum of 3000 and beyond a 32-bit integer. C++ leaves such a conversion
        // from float undefined, so the value has to be limited first. It counts as the second
        // change.
        gap->setValue(3.0e20f);
        EXPECT_EQ(heard, 2);
        EXPECT_TRUE(gap->isSelected());
        // Once the default equals the value, the model is no longer selected. This is the third
        // notification.
        gap->setDefaultValue(gap->getValue());
        EXPECT_FALSE(gap->isSelected());
        EXPECT_EQ(heard, 3);
        // The observer is a local object and must be removed before it goes out of scope, or the
        // model would keep a dangling pointer.
        gap->removeObserver(&counter);
        EXPECT_EQ(endless->getModelMarker(5)->getIntValue(), 1);
        EXPECT_EQ(endless->getModelMarker(7)->getIntValue(), 1);
        EXPECT_EQ(endless->getModelRepeatCount()->getIntValue(), 1);
    }));
}

class CUICEbyEndlessEbyPreviewTest : public CUICEbyEndlessEbyTest {
protected:
    void SetUp() override
    {
        CUICEbyEndlessEbyTest::SetUp();
        // The recording screen is installed before the target is created. TearDown goes the
        // opposite way: the target is released first, then the screen is detached while it still
        // exists.
        GkThing::SetScreen(&screen);
        ASSERT_TRUE(onUi([this] { target = std::make_unique<GkThing>(GkRectangle(0, 0, 479, 271), 1, 0); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] { target.reset(); }));
        GkThing::SetScreen(nullptr);
        CUICEbyEndlessEbyTest::TearDown();
    }
    // The lines of a colour that the preview draws.
    int linesOf(std::uint32_t colour)
    {
        int count = 0;
        for (const auto& shape : screen.shapes) {
            count += shape.kind == "line" && shape.colour.line == colour ? 1 : 0;
        }
        return count;
    }

    uicebytest::HoopScreen screen;
    std::unique_ptr<GkThing> target;
};

TEST_F(CUICEbyEndlessEbyPreviewTest, ThePreviewDrawsTheArrowsOfTheMarkersOn)
{
    ASSERT_TRUE(onUi([&] {
        oneDesignInHoop(2);
        markersOnly({2, 6});
        endless->getModelRepeatCount()->setIntValue(2);
        UIF::IUIFBitmapProvider* drawer = endless->getModelFillHoop()->getBitmapProvider();
        ASSERT_NE(drawer, nullptr);
        // The provider has no bitmap to offer, so the preview exists only through
        // drawWithoutBitmap.
        EXPECT_EQ(drawer->getBitmap(), nullptr);
        screen.take();
        drawer->drawWithoutBitmap(target.get());
        // Two arrows of nine lines each.
        EXPECT_EQ(linesOf(CUICEbyEndlessEby::kMarkerPreviewColor), 18);
        // A gap beyond the fill with scale-to-fit draws too, without dividing by a scale of 0.
        endless->getModelScaleToFit()->setIntValue(1);
        endless->getModelGap()->setIntValue(3000);
        // Empties the record again; otherwise the second drawing would add to the first and give
        // 36 lines instead of 18.
        screen.take();
        drawer->drawWithoutBitmap(target.get());
        EXPECT_EQ(linesOf(CUICEbyEndlessEby::kMarkerPreviewColor), 18);
    }));
}

} // namespace

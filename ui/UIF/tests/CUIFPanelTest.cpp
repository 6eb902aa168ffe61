// Panels: scrolling itself inside a lower parent (range, value, move), a new scroll model that
// fits, a tall picture scrolled inside the panel, replacing the model, and the pools of the
// pooled widget classes refusing a size that is not theirs.
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/tests/UbButtonsTestKit.h"

#include "gui_kit/screen/GkBitmap.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using UIF::CUIFPanel;
using UIF::CUIFValueModel;

// A 10 x 500 picture whose row y has the colour 0x000100 * (y / 2) + 0x40: each row pair its own.
class UbTallPicture : public UIF::IUIFBitmapProvider {
public:
    // The picture is filled once, row by row at index y * 10 + x, so 5000 pixels cover it without
    // padding between rows.
    UbTallPicture() : m_pixels(10U * 500U)
    {
        for (std::size_t y = 0; y < 500; ++y) {
            for (std::size_t x = 0; x < 10; ++x) {
                m_pixels[y * 10 + x] = rowColour(static_cast<int>(y));
            }
        }
        m_bitmap.flags = GkBitmap::kForeignPixels;
        m_bitmap.bitsPerPixel = 32;
        m_bitmap.width = 10;
        m_bitmap.height = 500;
        // The bitmap points into m_pixels, so the vector must keep its size and outlive every use
        // of the bitmap.
        m_bitmap.data = m_pixels.data();
    }
    const GkBitmap* getBitmap() override { return &m_bitmap; }
    // The division drops the remainder, so rows 50 and 51 both give 0x1940. The last row gives 249
    // = 0xF9, which still fits in the one byte above 0x40, so no two pairs share a colour.
    static std::uint32_t rowColour(int y) { return 0x00000100U * static_cast<std::uint32_t>(y / 2) + 0x40U; }

private:
    std::vector<std::uint32_t> m_pixels;
    GkBitmap m_bitmap;
};

using UbPanels = ubtest::WidgetSession;

TEST_F(UbPanels, APanelHigherThanItsParentScrollsOverTheOverhangAndOneThatFitsStays)
{
    auto* outer = place(new CUIFPanel(20, 10, 300, 272, 0, 0));
    auto* tall = new CUIFPanel(5, 7, 100, 400, 0, 0);
    auto* fits = new CUIFPanel(150, 7, 100, 100, 0, 0);
    outer->Add(tall, false);
    outer->Add(fits, false);

    CUIFValueModel* scroll = tall->getScrollModel();
    EXPECT_EQ(tall->getScrollModel(), scroll) << "made once";
    EXPECT_FLOAT_EQ(scroll->getMinimum(), 0.0F);
    // The range is the difference in height, 400 - 272 = 128; the panel's own offset of 7 inside
    // the parent is not added.
    EXPECT_FLOAT_EQ(scroll->getMaximum(), 128.0F);
    EXPECT_FLOAT_EQ(scroll->getValue(), 0.0F);
    scroll->setValue(100.0F);
    // Rectangles include their last pixel: left 20 + 5 = 25, right 25 + 99 = 124. A value of 100
    // moves the top from 17 up to -83.
    EXPECT_EQ(tall->RealRect(), GkRectangle(25, 10 + 7 - 100, 124, 10 + 7 - 100 + 399));
    scroll->setValue(0.0F);
    EXPECT_EQ(tall->RealRect(), GkRectangle(25, 17, 124, 416));

    CUIFValueModel* still = fits->getScrollModel();
    EXPECT_FLOAT_EQ(still->getMinimum(), 0.0F);
    // With no overhang the range is 0 to 1 rather than empty, and even the value 1 must not move
    // the panel.
    EXPECT_FLOAT_EQ(still->getMaximum(), 1.0F);
    EXPECT_FLOAT_EQ(still->getValue(), 0.0F);
    still->setValue(1.0F);
    EXPECT_EQ(fits->RealRect(), GkRectangle(170, 17, 269, 116));

    // Shown again, the overhanging panel starts at the top.
    scroll->setValue(50.0F);
    // Remove only detaches the panel: the same object and its scroll model go on being used after
    // it.
    outer->Remove(tall, false);
    outer->Add(tall, false);
    EXPECT_FLOAT_EQ(scroll->getValue(), 0.0F);
    EXPECT_EQ(tall->RealRect().top, 17);
}

TEST_F(UbPanels, ATallPictureScrollsUpByTheBitmapScrollModelsValueOverItsOverhang)
{
    auto* panel = new CUIFPanel(100, 20, 10, 200, 0, 0);
    auto* picture = new UbTallPicture;
    panel->getVisualAspect(UIF::CUIFVisualAspect::kNormal)
        ->bitmap()
        ->set(picture, UIF::CUIFPlacement(UIF::CUIFPlacement::kStart, 0, UIF::CUIFPlacement::kStart, 0, false));
    // The model is asked for before the panel is placed, and its range is read afterwards: 500
    // picture rows less 200 panel rows leave 300.
    CUIFValueModel* scroll = panel->getBitmapScrollModel();
    place(panel);
    EXPECT_FLOAT_EQ(scroll->getMaximum(), 300.0F);
    EXPECT_FLOAT_EQ(scroll->getMinimum(), 0.0F);
    EXPECT_EQ(pixel(105, 20), UbTallPicture::rowColour(0));
    // The panel covers screen rows 20 to 219, so its last row shows picture row 199.
    EXPECT_EQ(pixel(105, 219), UbTallPicture::rowColour(199));

    scroll->setValue(50.0F);
    run();
    EXPECT_EQ(pixel(105, 20), UbTallPicture::rowColour(50));
    // Both edges are needed to pin the offset, since rows come in equal pairs. One row too far
    // would still show row 50's colour at the top (row 51) but not row 249's at the bottom; one
    // row short would show at the top.
    EXPECT_EQ(pixel(105, 219), UbTallPicture::rowColour(249));
    EXPECT_EQ(pixel(105, 19), ubtest::SignalParent::kColour) << "nothing above the panel";
}

TEST_F(UbPanels, ANewModelIsHeldAndObservedAndTheOldOneLetGo)
{
    auto* panel = place(new CUIFPanel(10, 10, 50, 50, 0, 0));
    auto* model = new UIF::CUIFDefaultPresentationModel;
    // The test's own reference keeps the model alive past the panel, so that its count can still
    // be read at the end.
    model->addRef();
    panel->setModel(model);
    EXPECT_EQ(panel->getPresentationModel(), model);
    EXPECT_EQ(model->getCount(), 2);
    panel->setModel(nullptr);
    EXPECT_EQ(panel->getPresentationModel(), model) << "a panel always has a model";
    // The change is made on the model alone; the panel collapses because it observes it.
    model->setVisible(false);
    EXPECT_TRUE(panel->isCollapsed());
    // Taken out of the parent first, so that the parent is not left with a deleted child.
    parent->Remove(panel, false);
    delete panel;
    EXPECT_EQ(model->getCount(), 1);
    model->release();
}

using UbPoolDeathTest = uiftest::ServicesTest;

class UbBiggerPanel : public CUIFPanel {
public:
    using CUIFPanel::CUIFPanel;
    // Never read: the member is there to make the object larger than a CUIFPanel, whose allocation
    // it inherits.
    int extra = 0;
};
class UbBiggerActionButton : public UIF::CUIFActionButton {
public:
    using UIF::CUIFActionButton::CUIFActionButton;
    int extra = 0;
};
class UbBiggerValueButton : public UIF::CUIFValueButton {
public:
    using UIF::CUIFValueButton::CUIFValueButton;
    int extra = 0;
};

TEST_F(UbPoolDeathTest, APooledWidgetClassRefusesAnAllocationOfAnotherSize)
{
    // Each statement runs in a child process, so the exit it expects does not end the test. The
    // exit comes from the allocation, before the constructor or the delete is reached.
    EXPECT_EXIT(delete new UbBiggerPanel(0, 0, 1, 1, 0, 0), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt("CUIFPanel", 49));
    EXPECT_EXIT(delete new UbBiggerActionButton(0, 0, 1, 1, 0, 0), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt("CUIFActionButton", 47));
    EXPECT_EXIT(delete new UbBiggerValueButton(0, 0, 1, 1, 0, 0), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                uiftest::assertionAt("CUIFValueButton", 48));
}

} // namespace

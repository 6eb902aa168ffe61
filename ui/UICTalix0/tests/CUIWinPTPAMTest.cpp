// The production-test window: its layout is empty, so building it in a parent adds nothing and
// closing it, open or not, removes nothing; it hands out its owner's touch calibration; a window
// without an owner stops in the window itself.
#include "ui/UICTalix0/CUIWinPTPAM.h"

#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"

#include <gtest/gtest.h>

namespace ptpamwindowtest {

class ProductionTestWindow : public subappkeytest::SubAppFixture {
protected:
    // The presentation manager's children.
    int shownThings()
    {
        int count = 0;
        EXPECT_TRUE(onUi([&] {
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                ++count;
            }
        }));
        return count;
    }
};

} // namespace ptpamwindowtest

using namespace ptpamwindowtest;

TEST_F(ProductionTestWindow, BuildingAddsNothingAndClosingRemovesNothing)
{
    auto* service = bringUp<UICTalix0::CUISubAppService>(4, 0);
    const int before = shownThings();
    ASSERT_TRUE(onUi([&] {
        UICTalix0::CUIWinPTPAM* window = service->getProductionTestWindow();
        window->build(GkThing::GetPresentationManager());
        window->build(GkThing::GetPresentationManager());
        EXPECT_EQ(window->getRoot(), nullptr);
        EXPECT_EQ(window->getOwner(), service);
        EXPECT_EQ(window->getTouchCalibrationAction(), service->getCalibrateTouchAction());
        window->close();
        window->close();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownThings(), before);
    EXPECT_EQ(before, 0) << "the production test shows no screen";
}

TEST(ProductionTestWindowDeath, AWindowWithoutItsOwnerStopsInTheWindow)
{
    EXPECT_DEATH(UICTalix0::CUIWinPTPAM window(nullptr), "Assertion failed! \\(.*UICTalix0/CUIWinPTPAM\\.cpp:117\\)");
}

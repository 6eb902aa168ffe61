// The product's service sub-application on the real UI thread: each run mode shows its own window
// (the production test's shows nothing) and closes the other's, and the sub-mode model takes the sub-mode (the production test's default
// when it comes without one); the keys stay unbound.
#include "ui/UICTalix0/CUISubAppService.h"

#include "ui/UICTalix0/CUIWinPTPAM.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

#include <gtest/gtest.h>

#include <string>

namespace subappservicetest {

using UICTalix0::CUISubAppService;

class ServiceSubApp : public subappkeytest::SubAppFixture {};

TEST_F(ServiceSubApp, EachRunModeShowsItsWindowAndGivesTheSubModeModelItsSubMode)
{
    auto* service = bringUp<CUISubAppService>(2, 0, false);
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        bool serviceShown;
        bool productionTestShown;
        std::int32_t modelSubMode;
    };
    // In this order: each run mode closes the window of the one before.
    const Case cases[] = {
        {2, 27, true, false, 27},
        // The production test shows no screen of its own.
        {4, 0, false, false, 2},
        {4, 7, false, false, 7},
        {2, 0, true, false, 0},
        // Not the service's: nothing changes.
        {3, 5, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("run mode " + std::to_string(c.runMode) + ", sub-mode " + std::to_string(c.subMode));
        startRunMode(c.runMode, c.subMode);
        const GkThing* serviceWindow = nullptr;
        const GkThing* productionTestWindow = nullptr;
        std::int32_t modelSubMode = -1;
        ASSERT_TRUE(onUi([&] {
            serviceWindow = service->getServiceWindow()->getContent();
            productionTestWindow = service->getProductionTestWindow()->getRoot();
            modelSubMode = service->getModelSubMode()->getSubMode();
        }));
        EXPECT_EQ(onScreen(serviceWindow), c.serviceShown);
        EXPECT_EQ(onScreen(productionTestWindow), c.productionTestShown);
        if (c.runMode == 4) {
            EXPECT_EQ(dialogs(), 0) << "no service widget on the screen";
        }
        EXPECT_EQ(modelSubMode, c.modelSubMode);
    }
    heard();
    for (int code : subappkeytest::kBoundCodes) {
        press(code);
    }
    EXPECT_TRUE(heard().empty()) << "no key bindings";

    const GkThing* shown = nullptr;
    ASSERT_TRUE(onUi([&] { shown = service->getServiceWindow()->getContent(); }));
    bringDown();
    EXPECT_FALSE(onScreen(shown)) << "de-initialising closes the window";
}

} // namespace subappservicetest

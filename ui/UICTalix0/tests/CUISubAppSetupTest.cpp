// The product's setup sub-application on the real UI thread: the touch calibration instead of the
// setup window in the calibration run mode, the window in the setup run mode, and the keys it
// binds.
#include "ui/UICTalix0/CUISubAppSetup.h"

#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/CUISubAppService.h"

#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "ui/UICStp/UICStpSetupState.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace subappsetuptest {

using UICTalix0::CUISubAppSetup;

class SetupSubApp : public subappkeytest::SubAppFixture {};

TEST_F(SetupSubApp, TheCalibrationRunModeRunsTheTouchCalibrationAndTheSetupRunModeShowsTheWindow)
{
    struct Case {
        std::int32_t runMode;
        bool calibrates;
    };
    for (const Case& c : {Case{5, true}, Case{3, false}}) {
        SCOPED_TRACE("run mode " + std::to_string(c.runMode));
        const std::size_t callsBefore = pointing.touch.calls().size();
        auto* setup = bringUp<CUISubAppSetup>(c.runMode, 0);
        bool calibrationShown = false;
        bool startedByRunMode = false;
        const GkThing* window = nullptr;
        ASSERT_TRUE(onUi([&] {
            calibrationShown = setup->getCalibrateTouchAction()->getCalibrateWindow() != nullptr;
            startedByRunMode = setup->getCalibrateTouchAction()->isStartedByRunMode();
            window = setup->getWindow()->getRoot();
        }));
        EXPECT_EQ(calibrationShown, c.calibrates);
        EXPECT_EQ(startedByRunMode, c.calibrates) << "the calibration ends the run mode it was started for";
        EXPECT_EQ(pointing.touch.calls().size() - callsBefore, c.calibrates ? 2u : 0u) << "start and first point";
        EXPECT_EQ(window != nullptr, !c.calibrates);
        EXPECT_EQ(onScreen(window), !c.calibrates);

        bringDown();
        EXPECT_FALSE(onScreen(window)) << "de-initialising closes the window";
    }
}

TEST_F(SetupSubApp, ItsKeysAskForThePreviousRunModeOrSewing)
{
    UICStp::setSetupInitialized(false);
    bringUp<CUISubAppSetup>(3, 0);
    EXPECT_TRUE(UICStp::isSetupInitialized());
    struct Case {
        int code;
        std::vector<std::string> sent;
    };
    const std::string previousRunMode = std::to_string(MSBI::CMsgEnterPreviousRunMode::kId);
    const Case cases[] = {
        {18, {previousRunMode}},
        {21, {std::to_string(MSBI::CMsgEnterSewingMode::kId)}},
        {46, {previousRunMode}},
        {17, {}},
        {19, {}},
        {32, {}},
    };
    heard();
    for (const Case& c : cases) {
        press(c.code);
        EXPECT_EQ(heard(), c.sent) << "code " << c.code;
    }
}

TEST_F(SetupSubApp, EachSubApplicationDeletedBeforeItTookItsTerminateStepEndsItsThingsFirst)
{
    // Their things, the key delegator among them, end before the objects they use go: a use
    // after the end would fail under the sanitizers.
    bringUp<CUISubAppSetup>(3, 0);
    deleteBeforeTerminateIsTaken();
    bringUp<UICTalix0::CUISubAppService>(2, 0);
    deleteBeforeTerminateIsTaken();
    bringUp<UICTalix0::CUISubAppEmbroidery>(1, 0);
    deleteBeforeTerminateIsTaken();
}

} // namespace subappsetuptest

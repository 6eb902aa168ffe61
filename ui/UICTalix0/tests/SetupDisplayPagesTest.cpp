// The setup window's display-and-light page and its touch-calibration page, touched in the headless
// kit: the knobs that the page's rows hold while they are shown, the light deck that follows the
// light switch, the value button that resets the brightness unless it is the default, the saves,
// and the calibration page's back button, which marks the calibration done whether or not one ran.
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace setupdisplaytest {

using setupwintest::kSetupDeck;

std::uint16_t stpId(const char* name)
{
    return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name));
}

class SetupDisplayPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so its failure
        // has to be checked here before anything is built on it.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([&] {
            mainApp = std::make_unique<uitest::KnobMainApp>(m_knobLog);
            requests = std::make_unique<screentest::ParameterRequests>(
                std::initializer_list<std::uint16_t>{brightness, light, lightBrightness, calibrated});
        }));
    }
    void TearDown() override
    {
        // The window closes while the main application still exists; then the recorder and the
        // application are destroyed on the UI thread, where they were made, before the base is
        // torn down. The application has to go here, because m_knobLog is declared after it and
        // would otherwise be destroyed first.
        close();
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            mainApp.reset();
        }));
        setupwintest::SetupWindow::TearDown();
    }
    // Builds the parameter with false as its value and puts the wanted state in the temporary
    // value, so on and off differ in that alone.
    void announceLight(bool on)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(light, PARI::VariantPtr(new PARI::CVariant(false))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(on)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    std::vector<std::string> knobRuns()
    {
        std::vector<std::string> taken;
        // Swapping on the UI thread takes the entries and empties the log together, so each entry
        // is returned once.
        EXPECT_TRUE(onUi([&] { taken.swap(m_knobLog); }));
        return taken;
    }
    std::vector<std::string> parameterRequests() { return requests->since(); }
    // Gives -2 when the deck isn't found, -1 when it shows no widget, 1 for its second card and 0
    // for another widget. The null checks come first, as the comparison after them uses the deck.
    int lightCard()
    {
        int card = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget("card02display", "0.1.1.5"));
            card = deck == nullptr                                ? -2
                   : deck->currentWidget() == nullptr             ? -1
                   : deck->currentWidget() == deck->cardWidget(1) ? 1
                                                                  : 0;
        }));
        return card;
    }
    static std::string param(std::uint16_t id, int value) { return std::to_string(id) + "=" + std::to_string(value); }

    const std::uint16_t brightness = stpId("KVD_DISPLAY_BRIGHTNESS");
    const std::uint16_t light = stpId("KVD_SEWING_LIGHT_IS_ON");
    const std::uint16_t lightBrightness = stpId("KVD_SEWING_LIGHT_BRIGHTNESS");
    const std::uint16_t calibrated = stpId("SRC_CALIBRATION_PDC_DONE");
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<screentest::ParameterRequests> requests;

private:
    std::vector<std::string> m_knobLog;
};

TEST_F(SetupDisplayPages, TheDisplayPageHoldsBothKnobsWhileShownItsLightDeckFollowsTheSwitchAndLeavingSaves)
{
    announceLong(brightness, 80, 50, 0, 100);
    announceLong(lightBrightness, 60, 100, 0, 100);
    announceLight(false);
    open();
    // This read also empties the log, so the pushes checked below come from showing the page.
    EXPECT_TRUE(knobRuns().empty()) << "the main menu holds no knob";
    fresh();
    touch(140, 58);
    EXPECT_EQ(shown(kSetupDeck), 1);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(28)});
    const std::string push1 = "push 1 param " + std::to_string(brightness) + " 500 0";
    const std::string push2 = "push 2 param " + std::to_string(lightBrightness) + " 500 0";
    const std::vector<std::string> pushes = knobRuns();
    // The set leaves the order of the two pushes open; the count after it rules out a repeated
    // push, which a set would hide.
    EXPECT_EQ(std::set<std::string>(pushes.begin(), pushes.end()), (std::set<std::string>{push1, push2}));
    EXPECT_EQ(pushes.size(), 2U);

    // Light off: the light deck's empty card, so no brightness controls; on: at once.
    EXPECT_EQ(lightCard(), -1);
    announceLight(true);
    EXPECT_EQ(lightCard(), 1);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-display"));
    // The switch asks for the light off and saves on pen-up.
    touch(94, 119);
    // The light was announced on just before, so the switch asks for 0; comparing vectors also
    // fixes the order, the request before the save.
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(light, 0), "save"}));

    // The back button: the main menu, the knobs given back, and the page's hiding saves.
    touch(29, 145);
    EXPECT_EQ(shown(kSetupDeck), 0);
    const std::vector<std::string> pops = knobRuns();
    EXPECT_EQ(std::set<std::string>(pops.begin(), pops.end()), (std::set<std::string>{"pop 1", "pop 2"}));
    // The read after the switch already took that save, so this one comes from leaving the page.
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
    EXPECT_TRUE(fresh().empty());
}

TEST_F(SetupDisplayPages, TheBrightnessValueButtonResetsToTheDefaultAndDoesNothingAtTheDefault)
{
    open();
    touch(140, 58);
    struct Case {
        std::int32_t value;
        std::vector<std::string> sent;
    };
    // The default is 50: a reported 50 sends nothing, while 80 above it and 0 below it each ask
    // for 50 and then save. The 0 case shows that the bottom value is reset like any other.
    const Case cases[] = {{50, {}}, {80, {param(brightness, 50), "save"}}, {0, {param(brightness, 50), "save"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        announceLong(brightness, c.value, 50, 0, 100);
        // Drops what was recorded up to here, so the comparison sees just what the touch asked
        // for.
        parameterRequests();
        touch(148, 48);
        EXPECT_EQ(parameterRequests(), c.sent);
    }
}

TEST_F(SetupDisplayPages, TheCalibrationPagesBackButtonMarksTheCalibrationDoneSavesAndShowsTheMainMenu)
{
    open();
    fresh();
    touch(140, 135);
    EXPECT_EQ(shown(kSetupDeck), 2);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(27)});
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-touchcalibration"));
    // Clears what opening the page may have asked for, so the flag and the save below can be put
    // down to the back button.
    parameterRequests();
    touch(30, 148);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(calibrated, 1), "save"}))
        << "set even though no calibration ran";
    EXPECT_EQ(shown(kSetupDeck), 0);
}

} // namespace setupdisplaytest

// The setup window's signal tones, thread monitors, bobbin winder, colour themes and test scripts,
// touched in the headless kit: the tone rows that only the loudspeaker shows, the tone buttons that
// wrap from the last type to the first, the monitor boxes that follow their switches, the bobbin
// winder's knob and its change requests without a save, the themes twelve a page, and the factory
// test scripts, listed from their archive and run by a touch under a caption that names the
// archive as it is.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "gui_kit/testsupport/GkPng.h"
#include "platform/testsupport/BuildPaths.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace setuptonestest {

using setupwintest::kSetupDeck;

// Reads a whole file as raw bytes; the tests use it to copy factory archives onto the machine's
// drive. A file that cannot be opened gives an empty string, not an error.
std::string stpFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the archive bytes as they are, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Shared base of the small pages' tests. A test announces parameter values, touches the screen and
// compares what was asked for since the last look. A touch only records a request here: the
// parameter changes when the test announces the new value itself.
class SetupSmallPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so this one has
        // to check and stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        // Both recorders exist before a test opens the window, so knob pushes and requests are
        // caught from the first page on.
        ASSERT_TRUE(onUi([&] {
            mainApp = std::make_unique<uitest::KnobMainApp>(m_knobLog);
            requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{
                speaker, stitchTone, functionTone, fabricTone, lowerMonitor, upperMonitor, winderSpeed, style});
        }));
    }
    void TearDown() override
    {
        // Hiding the window still sends a save, so it is closed while both recorders are alive.
        // This also runs after a test that has already closed the window.
        close();
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            // The main app writes into m_knobLog, which is declared after it and so destroyed
            // before it. Dropping the app here keeps it from outliving its log.
            mainApp.reset();
        }));
        setupwintest::SetupWindow::TearDown();
    }
    void announceBool(std::uint16_t id, bool on)
    {
        // The parameter is constructed with false whatever is announced; the value wanted goes on
        // top as the temporary value.
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(false))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(on)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    // Gives only the requests since the previous call, in order. A call whose result is ignored
    // therefore clears the record ahead of the next touch.
    std::vector<std::string> parameterRequests() { return requests->since(); }
    std::vector<std::string> knobRuns()
    {
        // Swapping with an empty vector reads and clears the log in one step, on the UI side where
        // it is filled.
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(m_knobLog); }));
        return taken;
    }
    // Whether the deck of that row shows its card at the index (-1: none).
    int deckCard(const char* file, const char* key)
    {
        // Stays -2 when the row is no card deck, which tells that case from -1, a deck that shows
        // no card.
        int card = -2;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(file, key));
            ASSERT_NE(deck, nullptr) << file << " " << key;
            card = -1;
            for (std::size_t index = 0; index < deck->cardCount(); ++index) {
                // The deck is asked for its shown widget, not for an index, so the index is found
                // by comparing pointers. The null check keeps a card without a widget from
                // matching a deck that shows nothing.
                if (deck->currentWidget() != nullptr && deck->currentWidget() == deck->cardWidget(index)) {
                    card = static_cast<int>(index);
                }
            }
        }));
        return card;
    }
    // Whether a touch can use the widget of that row: shown and enabled.
    bool usable(const char* file, const char* key)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            // A failed ASSERT leaves only the lambda, and the method then returns false. The
            // failure is still recorded, so an EXPECT_FALSE on a missing row does not pass
            // unnoticed.
            ASSERT_NE(found, nullptr) << file << " " << key;
            on = found->isVisible() && found->isEnabled();
        }));
        return on;
    }
    bool selected(const char* file, const char* key)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            on = found->isSelected();
        }));
        return on;
    }
    // Builds the text in which a request is recorded, such as "17=3" for id 17 and value 3.
    // Switches appear as 1 and 0.
    static std::string param(std::uint16_t id, int value) { return std::to_string(id) + "=" + std::to_string(value); }

    // The ids are looked up while the fixture is constructed, because SetUp already passes all of
    // them to the request recorder.
    const std::uint16_t speaker = parameterId("KVD_AUDIO_OUTPUT_IS_ON");
    const std::uint16_t stitchTone = parameterId("KVD_AUDIO_SELECT_STITCH_BEEP_TYPE");
    const std::uint16_t functionTone = parameterId("KVD_AUDIO_SELECT_FUNCTION_BEEP_TYPE");
    const std::uint16_t fabricTone = parameterId("ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE");
    const std::uint16_t lowerMonitor = parameterId("KVD_LOWER_THREAD_MONITOR_IS_ON");
    const std::uint16_t upperMonitor = parameterId("KVD_UPPER_THREAD_MONITOR_IS_ON");
    const std::uint16_t winderSpeed = parameterId("KVD_BOBBIN_WINDER_SPEED");
    const std::uint16_t style = parameterId("KVD_GUI_STYLE");
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<screentest::ParameterRequests> requests;

private:
    // Filled by mainApp through the reference given in SetUp; read it through knobRuns().
    std::vector<std::string> m_knobLog;
};

// The screen points of the tone page's controls.
constexpr std::int16_t kToneX = 421, kStitchToneY = 53, kFunctionToneY = 140, kFabricToneY = 224;
constexpr std::int16_t kSpeakerX = 96, kSpeakerY = 137;

TEST_F(SetupSmallPages, TheToneRowsShowOnlyWhileTheLoudspeakerIsOnAndEachToneButtonWrapsToTheFirstType)
{
    announceBool(speaker, false);
    // The numbers after the id are the value, the default, the minimum and the maximum: here type
    // 1, default 1, range 0 to 3.
    announceLong(stitchTone, 1, 1, 0, 3);
    announceLong(functionTone, 2, 1, 0, 3);
    announceLong(fabricTone, 0, 0, 0, 3);
    open();
    // Drops what opening the window recorded, so that the next fresh() holds only what the tone
    // page announces.
    fresh();
    touch(220, 135);
    ASSERT_EQ(shown(kSetupDeck), 7);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(136)});

    // Off: the tone deck's empty card, and a touch where a tone button would be does nothing.
    EXPECT_NE(deckCard("card08audio", "0.1.1.1"), 1);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-audiooff"));
    parameterRequests();
    touch(kToneX, kStitchToneY);
    EXPECT_TRUE(parameterRequests().empty());
    // The switch asks for the loudspeaker on and saves; once it is on, all three rows show.
    touch(kSpeakerX, kSpeakerY);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(speaker, 1), "save"}));
    // Nothing answers the request in this test, so the switched-on value is announced by hand.
    announceBool(speaker, true);
    EXPECT_EQ(deckCard("card08audio", "0.1.1.1"), 1);
    for (const char* row : {"0.1.1.1.2.1.1", "0.1.1.1.2.2.1", "0.1.1.1.2.3.1"}) {
        EXPECT_TRUE(usable("card08audio", row)) << row;
    }
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-audio"));

    // Each tone button steps its type by one, from the last type back to the first, and saves.
    struct Case {
        std::uint16_t id;
        std::int16_t y;
        std::int32_t value;
        std::int32_t next;
    };
    // With the range 0 to 3, type 1 goes to 2, while type 3 is the last and goes to 0. Each button
    // is tried once inside the range and once at its end.
    const Case cases[] = {
        {stitchTone, kStitchToneY, 1, 2},     {stitchTone, kStitchToneY, 3, 0}, {functionTone, kFunctionToneY, 2, 3},
        {functionTone, kFunctionToneY, 3, 0}, {fabricTone, kFabricToneY, 0, 1}, {fabricTone, kFabricToneY, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.value));
        // Announcing the value anew makes each step start from the case's own value, not from the
        // type the previous touch asked for. The defaults stay as above: 0 for the fabric tone, 1
        // for the others.
        announceLong(c.id, c.value, c.id == fabricTone ? 0 : 1, 0, 3);
        parameterRequests();
        touch(kToneX, c.y);
        EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(c.id, c.next), "save"}));
    }

    // The back button shows the main menu; the page itself saves nothing more.
    touch(30, 145);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_TRUE(parameterRequests().empty());
}

TEST_F(SetupSmallPages, TheStitchAndFunctionTonesGoBackToTheirDefaultWhenHeldForHalfASecond)
{
    announceBool(speaker, true);
    // The values are chosen so that the step and the default differ: stitch goes from 3 to 0 with
    // default 1, function from 0 to 1 with default 2. A request for the default can then not be
    // mistaken for the step.
    announceLong(stitchTone, 3, 1, 0, 3);
    announceLong(functionTone, 0, 2, 0, 3);
    open();
    touch(220, 135);
    struct Case {
        std::uint16_t id;
        std::int16_t y;
        std::int32_t byDefault;
    };
    for (const Case& c : {Case{stitchTone, kStitchToneY, 1}, Case{functionTone, kFunctionToneY, 2}}) {
        SCOPED_TRACE(c.id);
        const std::int16_t y = c.y;
        parameterRequests();
        // The press steps the type (the last one wraps to the first); held for 500 ms, the type
        // goes back to its default; lifting the pen saves.
        ASSERT_TRUE(onUi([&] { kit->press(kToneX, y); }));
        ASSERT_TRUE(settleWithKit());
        // One request means the step alone; a save at the press would make it two.
        EXPECT_EQ(parameterRequests().size(), 1U);
        // A tick counts as 50 ms: nine ticks are 450 ms, just short of the limit, and the tenth
        // reaches 500 ms.
        ticks(9);
        EXPECT_TRUE(parameterRequests().empty()) << "not yet at 450 ms";
        ticks(1);
        EXPECT_EQ(parameterRequests(), std::vector<std::string>{param(c.id, c.byDefault)});
        ASSERT_TRUE(onUi([&] { kit->release(kToneX, y); }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
    }
}

TEST_F(SetupSmallPages, TheEyeButtonsSwitchTheirMonitorsAndTheBoxesShowWhichAreOn)
{
    // The two monitors start in opposite states, so that a box tied to the wrong switch would
    // show.
    announceBool(lowerMonitor, true);
    announceBool(upperMonitor, false);
    open();
    fresh();
    touch(300, 135);
    ASSERT_EQ(shown(kSetupDeck), 10);
    EXPECT_TRUE(fresh().empty()) << "the page announces no sub-mode";
    EXPECT_TRUE(selected("card11threadmonitors", "0.1.1.1"));
    EXPECT_FALSE(selected("card11threadmonitors", "0.1.1.2"));
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-threadmonitors"));

    parameterRequests();
    touch(320, 193);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(lowerMonitor, 0), "save"}));
    touch(320, 84);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(upperMonitor, 1), "save"}));
    announceBool(lowerMonitor, false);
    announceBool(upperMonitor, true);
    EXPECT_FALSE(selected("card11threadmonitors", "0.1.1.1"));
    EXPECT_TRUE(selected("card11threadmonitors", "0.1.1.2"));

    // The pictures beside the switches take turns every second.
    const int before = deckCard("card11threadmonitors", "0.1.1.1.2");
    // Twenty ticks of 50 ms are one second, a single change of picture. Waiting for two changes
    // could bring the first picture back and hide that anything moved.
    ticks(20);
    EXPECT_NE(deckCard("card11threadmonitors", "0.1.1.1.2"), before);

    touch(29, 148);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupSmallPages, TheBobbinWinderRowHoldsKnobOneInStepsOfFiveAndLeavesTheSaveToTheWindow)
{
    // The speed of 600 differs from the default of 400, so the value button's request can be told
    // from the current value.
    announceLong(winderSpeed, 600, 400, 200, 1000);
    open();
    // Clears the knob log, so that the check below sees only what the winder page pushes.
    knobRuns();
    touch(380, 58);
    ASSERT_EQ(shown(kSetupDeck), 11);
    EXPECT_EQ(knobRuns(), std::vector<std::string>{"push 1 param " + std::to_string(winderSpeed) + " 360 5"});
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-bobbinwinder"));

    // The value button goes back to the default, the slider follows the pen: requests, no save.
    parameterRequests();
    touch(148, 139);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{param(winderSpeed, 400)});
    touch(195, 139);
    const std::vector<std::string> dragged = parameterRequests();
    ASSERT_FALSE(dragged.empty());
    // The value depends on where the pen meets the slider, so only the start of each request is
    // checked: rfind from position 0 finds the text only at the very beginning. A "save" would
    // fail this too.
    for (const std::string& request : dragged) {
        EXPECT_EQ(request.rfind(std::to_string(winderSpeed) + "=", 0), 0U) << request;
    }

    touch(30, 146);
    EXPECT_EQ(shown(kSetupDeck), 0);
    EXPECT_EQ(knobRuns(), std::vector<std::string>{"pop 1"});
    EXPECT_TRUE(parameterRequests().empty()) << "the window saves when it is hidden";
    // Closed here and not left to TearDown, so that the save can still be read.
    close();
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{"save"});
}

// The first theme's button on the screen, and the next one to its right.
constexpr std::int16_t kThemeX = 121, kThemeY = 59, kThemeStep = 80;

TEST_F(SetupSmallPages, EachThemeButtonSelectsItsSkinAndSavesAndTheFactorySkinsNeedNoArrows)
{
    // The style value follows the theme's number: the first button asks for 101, the second for
    // 201, the fourteenth for 1401. Announcing 201 therefore marks the second button.
    announceLong(style, 201, 101, 101, 1403);
    open();
    fresh();
    touch(220, 58);
    ASSERT_EQ(shown(kSetupDeck), 9);
    EXPECT_TRUE(fresh().empty());
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-themes"));
    EXPECT_FALSE(usable("card10themes", "0.2"));
    EXPECT_FALSE(usable("card10themes", "0.3"));
    EXPECT_FALSE(selected("card10themes", "0.1.1"));
    EXPECT_TRUE(selected("card10themes", "0.1.2")) << "the current skin's button";

    parameterRequests();
    touch(kThemeX, kThemeY);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(style, 101), "save"}));
    touch(kThemeX + kThemeStep, kThemeY);
    // The style is still announced as 201, so this shows that touching the current skin's button
    // asks and saves as well.
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(style, 201), "save"}));
    touch(30, 147);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupSmallPages, WithMoreThanTwelveThemesTheArrowsMoveTheGridByTwelve)
{
    const std::string skin = stpFileBytes(std::filesystem::path(kvdtest::factoryDataDir()) / "work" / "ui_skin_1.zip");
    // Numbers 3 to 14 are copies of the first factory skin, put in place before the window opens.
    // With fourteen themes the grid has a full page of twelve and a second page of two.
    for (int number = 3; number <= 14; ++number) {
        machineRoot().put("work/ui_skin_" + std::to_string(number) + ".zip", skin);
    }
    announceLong(style, 101, 101, 101, 1403);
    open();
    touch(220, 58);
    ASSERT_EQ(shown(kSetupDeck), 9);
    const auto first = [&] {
        int index = -1;
        EXPECT_TRUE(onUi([&] { index = dynamic_cast<UIF::CUIFList*>(widget("card10themes", "0.1"))->firstIndex(); }));
        return index;
    };
    EXPECT_EQ(first(), 0);
    EXPECT_FALSE(usable("card10themes", "0.2"));
    EXPECT_TRUE(usable("card10themes", "0.3"));
    touch(439, 177);
    EXPECT_EQ(first(), 12);
    EXPECT_TRUE(usable("card10themes", "0.2"));
    EXPECT_FALSE(usable("card10themes", "0.3"));
    parameterRequests();
    // The second page starts at index 12, so the second button is index 13, the fourteenth theme.
    touch(kThemeX + kThemeStep, kThemeY);
    EXPECT_EQ(parameterRequests(), (std::vector<std::string>{param(style, 1401), "save"})) << "the 14th skin";
    touch(439, 100);
    EXPECT_EQ(first(), 0);
}

// Adds the script commands and the factory archive to the small pages' fixture. The window is not
// opened in SetUp, so a test can still replace the archive first.
class SetupScriptsPage : public SetupSmallPages {
protected:
    void SetUp() override
    {
        SetupSmallPages::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdWait::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        // The factory archive, on the drive where the machine keeps it.
        machineRoot().put("V/testscripts.zip",
                          stpFileBytes(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "testscripts.zip"));
    }
    // Returns the list's own model, not a copy, or null when the list holds another kind of model.
    // The window must be open.
    UICUtil::CUIModelFileContainer* scripts()
    {
        UICUtil::CUIModelFileContainer* list = nullptr;
        EXPECT_TRUE(onUi([&] {
            auto* widgetList = dynamic_cast<UIF::CUIFList*>(widget("card09scripts", "0.2"));
            ASSERT_NE(widgetList, nullptr);
            list = dynamic_cast<UICUtil::CUIModelFileContainer*>(widgetList->getValueModel());
        }));
        return list;
    }
    std::string entryText(std::size_t index)
    {
        std::string text;
        // Fetched before the block below, since scripts() enters onUi itself.
        UICUtil::CUIModelFileContainer* list = scripts();
        EXPECT_TRUE(onUi([&] {
            ASSERT_NE(list, nullptr);
            // Entries are looked up by value, and an entry's value is its index in the list.
            UIF::CUIFPresentationModel* entry = list->entryForValue(static_cast<float>(index));
            ASSERT_NE(entry, nullptr);
            text = entry->getTextProvider()->getText();
        }));
        return text;
    }
};

TEST_F(SetupScriptsPage, TheFactoryScriptsAreListedAndATouchRunsOne)
{
    open();
    fresh();
    // The page is chosen by its card number, not by a touch on the menu.
    selectCard(kSetupDeck, 8);
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(1)});
    ASSERT_NE(scripts(), nullptr);
    ASSERT_EQ(scripts()->getFileCount(), 2U);
    EXPECT_EQ(entryText(0), "tracecheck.xml") << "the archive's names are read in small letters";
    EXPECT_EQ(entryText(1), "waitcheck.xml");
    EXPECT_FALSE(usable("card09scripts", "0.3")) << "two entries fit on the page";
    EXPECT_FALSE(usable("card09scripts", "0.4"));
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSetup-testscripts"));

    // The waiting script runs until its entry is touched again.
    touch(220, 59);
    EXPECT_EQ(entryText(1), "waitcheck.xml: " + std::string(UICUtil::CUIModelFileContainer::kRunningText));
    // The second touch also ends the script, so none is left running when the page is left.
    touch(220, 59);
    EXPECT_EQ(entryText(1), "waitcheck.xml");
    touch(445, 251);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupScriptsPage, TheArrowsPageBySixAndTheCaptionNamesTheArchiveWhateverItHolds)
{
    std::vector<platest::ZipMember> seven;
    // Seven entries are one more than a page of six. The scripts are empty because only their
    // names are looked at.
    for (int n = 1; n <= 7; ++n) {
        seven.push_back({"check" + std::to_string(n) + ".xml", "<?xml version=\"1.0\"?><root></root>"});
    }
    machineRoot().put("V/testscripts.zip", platest::makeZip(seven));
    open();
    selectCard(kSetupDeck, 8);
    ASSERT_EQ(scripts()->getFileCount(), 7U);
    const auto first = [&] {
        int index = -1;
        EXPECT_TRUE(onUi([&] { index = dynamic_cast<UIF::CUIFList*>(widget("card09scripts", "0.2"))->firstIndex(); }));
        return index;
    };
    EXPECT_FALSE(usable("card09scripts", "0.3"));
    EXPECT_TRUE(usable("card09scripts", "0.4"));
    touch(456, 136);
    // The second page starts at index 6 and holds check7.xml alone.
    EXPECT_EQ(first(), 6);
    EXPECT_EQ(entryText(6), "check7.xml");
    EXPECT_TRUE(usable("card09scripts", "0.3"));
    EXPECT_FALSE(usable("card09scripts", "0.4"));

    // Against the page with the factory's two scripts: other entries, the same caption.
    gktest::Picture factory;
    ASSERT_TRUE(gktest::readPng((std::filesystem::path(kvdtest::checkoutDir()) / "ui" / "UICTalix0" / "tests" /
                                 "reference" / "CUIWinSetup-testscripts.png")
                                    .string(),
                                factory));
    const gktest::Picture paged = picture();
    // Both pictures must have the same size before the loop reads them with the same coordinates.
    ASSERT_EQ(paged.width, factory.width);
    ASSERT_EQ(paged.height, factory.height);
    int captionDiffers = 0;
    int listDiffers = 0;
    for (int y = 0; y < factory.height; ++y) {
        for (int x = 0; x < factory.width; ++x) {
            const bool differs = factory.At(x, y) != paged.At(x, y);
            // The whole && chain is the condition of the ?:, so a pixel adds one only if it
            // differs and lies in the area. The caption is x 5 to 391 from y 233 down, the list x
            // below 434 and y below 232; other pixels are not counted.
            captionDiffers += differs && x >= 5 && x < 392 && y >= 233 ? 1 : 0;
            listDiffers += differs && x < 434 && y < 232 ? 1 : 0;
        }
    }
    // Proves that the two pictures really show different lists; without it, an unchanged caption
    // would say little.
    EXPECT_GT(listDiffers, 0) << "other entries";
    EXPECT_EQ(captionDiffers, 0) << "the caption names the archive, not its content";
    touch(456, 97);
    EXPECT_EQ(first(), 0);
}

} // namespace setuptonestest

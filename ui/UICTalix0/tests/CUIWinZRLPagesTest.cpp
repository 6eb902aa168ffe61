// The stitch-regulator window at work, reached by touches: the frame (open twice, close and open,
// the unreached needle-position page, the tutorial's end and its knobs), the left and back panels
// (needle indicator for a second, needle stop, back buttons' help), the sewing screen (sub-mode
// switch, continuous and shot mode, securing button by sub-mode and shot mode, the stitch list),
// the function selection and its pages, the knob stacks of each page, and every screen drawn as its
// reference picture.
#include "ui/UICTalix0/tests/ZrlWindowFixture.h"

#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/testsupport/UiMainApp.h"

#include <algorithm>
#include <functional>

namespace zrlwindowtest {

// A float parameter with its default, limits and TEMP value, as the parameter service reports it.
inline PARI::ParameterConstPtr zrlFloat(const char* name, float value, float byDefault, float minimum, float maximum)
{
    // The constructor takes the default and the limits; the current value is added afterwards as
    // the TEMP value. The parameter can be changed only until it is handed out as a pointer to
    // const.
    PARI::ParameterPtr parameter(new PARI::CParameter(
        sewWinParam(name), PARI::VariantPtr(new PARI::CVariant(byDefault)),
        PARI::VariantPtr(new PARI::CVariant(minimum)), PARI::VariantPtr(new PARI::CVariant(maximum))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

inline PARI::ParameterConstPtr zrlText(const char* name, const std::string& value, const std::string& byDefault)
{
    // A text parameter has a default but no limits.
    PARI::ParameterPtr parameter(
        new PARI::CParameter(sewWinParam(name), PARI::VariantPtr(new PARI::CVariant(byDefault))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// The window over a plain straight stitch on a 5.5 mm machine, in sub-mode 6 with continuous mode,
// the audio output on, the needle and plate "STANDARD" fitted.
class ZrlWindowPages : public ZrlWindowScreen {
protected:
    // Screen points of the controls.
    static constexpr std::int16_t kWidthX = 121, kWidthY = 27;  // left panel, stitch width
    static constexpr std::int16_t kLengthX = 38, kLengthY = 95; // left panel, stitch length
    static constexpr std::int16_t kFeedDogX = 43, kFeedDogY = 243;
    static constexpr std::int16_t kNeedleStopX = 45, kNeedleStopY = 28;
    // What this point does depends on what is shown: it opens the selection from the sewing
    // screen, closes it again, or leaves a function page. Tests therefore check the page or card
    // after touching it.
    static constexpr std::int16_t kInfoX = 205, kInfoY = 135; // info, close info and back buttons
    // The tests reach the tension, safety and pressure buttons from the function selection, after
    // a touch on the info button.
    static constexpr std::int16_t kTensionX = 436, kTensionY = 51;
    static constexpr std::int16_t kSafetyX = 436, kSafetyY = 108;
    static constexpr std::int16_t kPressureX = 436, kPressureY = 222;
    static constexpr std::int16_t kSwitchX = 278, kSwitchY = 181;
    static constexpr std::int16_t kMode1X = 334, kMode2X = 390, kModeY = 181;
    static constexpr std::int16_t kSecuringX = 334, kSecuringY = 238;
    static constexpr std::int16_t kCancelX = 453, kCancelY = 242;      // tutorial page
    static constexpr std::int16_t kNeedleX = 175 + 175, kNeedleY = 94; // needle page overview

    // The parameters are given before a test opens the window, so its tree is built with known
    // values. Tests change single ones later with set(), flag() or report().
    void SetUp() override
    {
        ZrlWindowScreen::SetUp();
        struct Setting {
            const char* name;
            float value, byDefault, minimum, maximum;
        };
        // The columns are value, default, minimum and maximum. Every row starts at its default,
        // which is why the length page's reset is found disabled without further setup.
        const Setting settings[] = {
            {"SEW_SCALE_X", 3.5F, 3.5F, 0.0F, 5.5F},        {"SEW_SCALE_Y", 2.5F, 2.5F, 0.0F, 5.0F},
            {"SEW_OFFSET_X", 0, 0, -2.75F, 2.75F},          {"KVD_FEED_DOG_IS_UP", 1, 1, 0, 1},
            {"ZRL_NEEDLE_STOP_POSITION_IS_UP", 0, 0, 0, 1}, {"ZRL_SHOTMODE_IS_ENABLED", 0, 0, 0, 1},
            {"KVD_AUDIO_OUTPUT_IS_ON", 1, 1, 0, 1},         {"ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE", 1, 1, 0, 2},
            {"ZRL_INSERT_SECURING_STITCHES", 0, 0, 0, 1},   {"SEW_INSERT_SECURING_STITCHES", 0, 0, 0, 1},
            {"SEW_THREAD_TENSION", 0.5F, 0.5F, 0.0F, 1.0F}, {"SEW_THREAD_TENSION_OFFSET", 0, 0, -1, 1},
            {"KVD_PRESSER_FOOT_PRESSURE", 0, 0, -1, 1},
        };
        for (const Setting& s : settings) {
            announce(zrlFloat(s.name, s.value, s.byDefault, s.minimum, s.maximum));
        }
        // These three are announced as null parameters, that is, known but without a value.
        for (const char* name : {"SEW_ELEMENT_POINTER_INDEX", "KVD_NEEDLE_WIDTH_RANGE", "SEW_MULTI_PATTERN_MOVE"}) {
            announce(uicutiltest::nullParameter(sewWinParam(name)));
        }
        // The machine's and the foot's range are given together; the slider test later changes
        // both to 9 mm in the same way.
        report(sewwindowtest::sewWinMachineRange(5.5));
        report(sewwindowtest::sewWinFootRange(5.5));
        report(uicutiltest::tempParameter(sewWinParam("KVD_NEEDLE_AVAILABLE_NAMES"),
                                          std::vector<std::string>{"STANDARD", "TWIN", "PUNCH"}));
        report(uicutiltest::tempParameter(sewWinParam("KVD_STITCH_PLATE_AVAILABLE_NAMES"),
                                          std::vector<std::string>{"STANDARD", "STRAIGHT", "CUT"}));
        report(zrlText("KVD_NEEDLE_NAME", "STANDARD", "STANDARD"));
        report(zrlText("KVD_STITCH_PLATE_NAME", "STANDARD", "STANDARD"));
    }
    void TearDown() override
    {
        // The knob map goes last, after the window is destroyed and the screen has run, so that
        // knob pops caused by the closing still have it to go to.
        EXPECT_TRUE(onUi([&] {
            requests.reset();
            window.reset();
            screen->run();
            mainApp.reset();
        }));
        ZrlWindowScreen::TearDown();
    }
    // Replaces the default and the limits along with the value, so a caller has to repeat them
    // even if only the value changes.
    void set(const char* name, float value, float byDefault, float minimum, float maximum)
    {
        report(zrlFloat(name, value, byDefault, minimum, maximum));
    }
    // Gives a default of 0, which fits the needle stop and shot mode flags it is used for. A flag
    // whose default is 1 in SetUp, such as the feed dog's, would get another default this way.
    void flag(const char* name, bool on) { set(name, on ? 1.0F : 0.0F, 0, 0, 1); }
    // The change requests of one or two parameters ("<id>=<value>") and the saves from now on.
    void listen(const char* name, const char* other = nullptr)
    {
        const std::uint16_t first = sewWinParam(name);
        // Without a second name this repeats the first, but it is not used then: the recorder is
        // made from one id.
        const std::uint16_t second = other != nullptr ? sewWinParam(other) : first;
        ASSERT_TRUE(onUi([&] {
            // The old recorder is destroyed before the new one is made; a plain assignment would
            // build the new one while the old still listens.
            requests.reset();
            requests =
                other != nullptr
                    ? std::make_unique<screentest::ParameterRequests>(
                          std::initializer_list<std::uint16_t>{first, second})
                    : std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{first});
        }));
    }
    // What was heard since the last listen.
    std::vector<std::string> asked()
    {
        // Needs a listen() before it, since requests is null until then. Reading does not clear
        // the list, so a second call returns the same entries and any new ones.
        std::vector<std::string> heard;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { heard = requests->heard(); }));
        return heard;
    }
    static std::string request(const char* name, int value)
    {
        // Builds the text that the recorder is expected to hold for a whole-number value, for
        // instance the id followed by "=1" for a flag to be switched on.
        return std::to_string(sewWinParam(name)) + "=" + std::to_string(value);
    }
    // The sub-modes that entering run mode 6 asked for.
    std::vector<std::int32_t> regulatorRequests()
    {
        // Picks these messages out of all that the recorder has kept since the start. A test that
        // wants only the new ones notes the size first and compares what comes after it.
        std::vector<std::int32_t> modes;
        EXPECT_TRUE(settle());
        for (const MSBI::IMsg* message : recorder.kept()) {
            if (const auto* mode = dynamic_cast<const MSBI::CMsgEnterStitchRegulatorMode*>(message)) {
                modes.push_back(mode->getSubMode());
            }
        }
        return modes;
    }
    // The knob map that notes the pushes and pops, from now on.
    void recordKnobs()
    {
        // Called before open() so that the knobs pushed while the tree is built are noted too.
        ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(knobLog); }));
    }
    std::vector<std::string> knobRuns()
    {
        // The swap empties the log, so each call returns the runs since the last one. Calling it
        // and dropping the result is how tests discard the knob runs of their preparation.
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(knobLog); }));
        return taken;
    }
    static std::vector<std::string> pushesOf(const std::vector<std::string>& runs)
    {
        std::vector<std::string> pushes;
        // The filter keeps the entries that begin with "push" and leaves their order, which tells
        // which push lies on top.
        std::copy_if(runs.begin(), runs.end(), std::back_inserter(pushes),
                     [](const std::string& run) { return run.rfind("push", 0) == 0; });
        return pushes;
    }
    static std::string push(int knob, const char* name, const char* a, const char* b)
    {
        // The last two arguments are texts, so they are compared exactly as the log writes them:
        // "0.025" is not turned into a float and back.
        return "push " + std::to_string(knob) + " param " + std::to_string(sewWinParam(name)) + " " + a + " " + b;
    }
    void tutorial(bool active)
    {
        ASSERT_TRUE(onUi([&] {
            // The tutorial and the selection type are models of the sewing control, not
            // parameters, so they are set directly on the UI thread and the screen is run at once.
            app->getControl()->getModelTutorialIsActive()->setValue(active ? 1.0F : 0.0F);
            screen->run();
        }));
    }
    void selectionType(float type)
    {
        ASSERT_TRUE(onUi([&] {
            app->getControl()->getModelPatternSelectionType()->setValue(type);
            screen->run();
        }));
    }
    // The same key can exist several times in a screen file's widgets; nth picks one, counted from
    // 0. A widget that is not found reads as false, just like an inactive one.
    bool active(const std::string& file, const std::string& key, int nth = 0)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            on = found != nullptr && found->isActive();
        }));
        return on;
    }
    bool selected(const std::string& file, const std::string& key, int nth = 0)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            on = found != nullptr && found->isSelected();
        }));
        return on;
    }
    std::string help(const std::string& file, const std::string& key, int nth = 0)
    {
        std::string page = "?";
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            // Keeps two cases apart: "?" means that the widget was not found, an empty text that
            // it has no help page.
            page = found == nullptr ? "?" : found->getHelpPage() == nullptr ? "" : found->getHelpPage();
        }));
        return page;
    }

    std::unique_ptr<screentest::ParameterRequests> requests;
    // Declared before the knob map that is made with it, so it is destroyed after the map.
    std::vector<std::string> knobLog;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
};

TEST_F(ZrlWindowPages, OpeningTwiceBuildsOneTreeAndCloseThenOpenShowsTheSewingScreen)
{
    open();
    UIF::CUIFWidget* first = nullptr;
    ASSERT_TRUE(onUi([&] {
        first = window->getRoot();
        window->open(GkThing::GetPresentationManager());
        EXPECT_EQ(window->getRoot(), first) << "the second open builds nothing";
        // Counted in the same UI call, before screen->run() handles the queue; afterwards the
        // request for the redraw would be gone.
        EXPECT_EQ(GkThing::GetMessageQueue()->PendingCount(), 1) << "it only asks for a redraw";
        screen->run();
    }));
    ASSERT_NE(first, nullptr);
    // The function selection, then a function page.
    touch(kInfoX, kInfoY);
    touch(kTensionX, kTensionY);
    EXPECT_EQ(page(), 2);
    close();
    EXPECT_FALSE(window->isOpen());
    // The second close finds no tree and has to be harmless.
    close();
    open();
    EXPECT_EQ(page(), 0);
    // The function selection was open before the close, so card 0 shows that the new tree does not
    // take over the old one's state.
    EXPECT_EQ(card("sewing", "0.1"), 0) << "a new tree starts on the sewing screen";
}

TEST_F(ZrlWindowPages, TheNeedlePositionPageIsReachedByNoControlButShowsWhenItsCardIsSet)
{
    open();
    // Every control that opens a page, from the sewing screen and from the function selection.
    struct Path {
        std::vector<std::pair<std::int16_t, std::int16_t>> touches;
        int page;
    };
    // The order of the rows matters. The tension page is opened from the selection and its back
    // button returns there, so the safety and pressure rows below it find the selection open and
    // need no info touch.
    const Path paths[] = {{{{kWidthX, kWidthY}}, 4},     {{{kLengthX, kLengthY}}, 5},
                          {{{kFeedDogX, kFeedDogY}}, 6}, {{{kInfoX, kInfoY}, {kTensionX, kTensionY}}, 2},
                          {{{kSafetyX, kSafetyY}}, 3},   {{{kPressureX, kPressureY}}, 7}};
    for (const Path& p : paths) {
        SCOPED_TRACE(p.page);
        for (const auto& [x, y] : p.touches) {
            touch(x, y);
        }
        EXPECT_EQ(page(), p.page);
        touch(kInfoX, kInfoY); // the back button of the page
        // Page 0 is the sewing deck, which covers both the sewing screen and the function
        // selection.
        EXPECT_EQ(page(), 0);
    }
    // Card value 1 is the needle-position page. None of the touches above led to it, so the deck
    // is set by hand.
    setDeck(kFrame, kPageDeck, 1.0F);
    EXPECT_TRUE(drawn("needleposition", "0.7"));
    EXPECT_EQ(help("panels", "0.2", 0), "w4861");
    touch(kInfoX, kInfoY);
    EXPECT_EQ(page(), 0) << "its back button leads to the sewing screen";
}

TEST_F(ZrlWindowPages, ATutorialThatEndsComesBackOnTheSewingScreenAndGivesTheKnobsBack)
{
    recordKnobs();
    open();
    touch(kWidthX, kWidthY);
    ASSERT_EQ(page(), 4);
    // Drops the pushes made by opening the window and the width page, so that the next reading
    // starts with the tutorial.
    knobRuns();
    tutorial(true);
    EXPECT_EQ(card(kFrame, kTutorialDeck), 1);
    EXPECT_EQ(card("tutorial", "0.1"), 0) << "the hourglass first";
    ticks(1);
    EXPECT_EQ(card("tutorial", "0.1"), 1) << "the help page one tick later";
    // Knob 1 scrolls the help page 20 pixels a step, knob 2 40.
    const std::vector<std::string> scrolls = {"push 1 value 0 20", "push 2 value 0 40"};
    EXPECT_EQ(pushesOf(knobRuns()), scrolls);

    touch(kCancelX, kCancelY);
    EXPECT_EQ(card(kFrame, kTutorialDeck), 0);
    EXPECT_EQ(page(), 0) << "the sewing screen, not the width page";
    const std::vector<std::string> back = knobRuns();
    // One pop for each knob takes away the help page's scrolling.
    EXPECT_EQ(std::count(back.begin(), back.end(), "pop 1"), 1);
    EXPECT_EQ(std::count(back.begin(), back.end(), "pop 2"), 1);
    // The width page's own push is missing here because the window comes back on the sewing
    // screen, where just the two panel knobs are pushed.
    EXPECT_EQ(pushesOf(back),
              (std::vector<std::string>{push(2, "SEW_SCALE_Y", "460", "0"), push(1, "SEW_SCALE_X", "380", "0")}));
}

TEST_F(ZrlWindowPages, EachPagePushesItsKnobsSoThatTheOnesInForceAreTheTablesAndPopsThemAgain)
{
    recordKnobs();
    open();
    const std::string panel2 = push(2, "SEW_SCALE_Y", "460", "0");
    const std::string panel1 = push(1, "SEW_SCALE_X", "380", "0");
    // Here pushes holds the end of the log in push order, the last entry for a knob being the one
    // in force. On the width page the panel's pushes come after the page's own; on the tension
    // page the page's two come last and cover the panel's.
    struct Case {
        const char* name;
        std::vector<std::pair<std::int16_t, std::int16_t>> touches;
        std::vector<std::string> pushes;
    };
    const Case cases[] = {
        {"width page", {{kWidthX, kWidthY}}, {push(1, "SEW_SCALE_X", "380", "0"), panel2, panel1}},
        // The callout's a = 380 lies under the panel's 460.
        {"length page", {{kLengthX, kLengthY}}, {push(2, "SEW_SCALE_Y", "380", "0"), panel2, panel1}},
        {"tension page",
         {{kInfoX, kInfoY}, {kTensionX, kTensionY}},
         {panel2, panel1, push(1, "SEW_THREAD_TENSION", "0", "0.025"), push(2, "SEW_THREAD_TENSION", "0", "0.025")}},
        {"pressure page", {{kPressureX, kPressureY}}, {panel2, panel1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [x, y] : c.touches) {
            touch(x, y);
        }
        // Clears the log, so that the next reading holds nothing but what hiding the page causes.
        knobRuns();
        // The page shown afresh: hidden and shown again through the busy card.
        ASSERT_TRUE(onUi([&] {
            window->getModelValue()->setValue(1.0F);
            screen->run();
        }));
        const std::vector<std::string> hidden = knobRuns();
        EXPECT_TRUE(pushesOf(hidden).empty());
        // Hiding has to pop as many entries as the page had in force: three on the width page,
        // four on the tension page, two on the pressure page.
        EXPECT_EQ(hidden.size(), c.pushes.size()) << "every push popped";
        ASSERT_TRUE(onUi([&] {
            window->getModelValue()->setValue(0.0F);
            screen->run();
        }));
        // The page deck starts again on the sewing deck, which shows the function selection.
        for (const auto& [x, y] : c.touches) {
            // The info touch is left out because the selection is still open after the busy card;
            // touching it again would close the selection and the tension button would not be
            // reached.
            if (x != kInfoX) {
                touch(x, y);
            }
        }
        std::vector<std::string> runs = knobRuns();
        std::vector<std::string> pushes = pushesOf(runs);
        // The sewing deck is shown first and pushes its own knobs before the page is opened, so
        // the log can be longer than the expected list. Only its end is compared.
        ASSERT_GE(pushes.size(), c.pushes.size());
        EXPECT_EQ(std::vector<std::string>(pushes.end() - static_cast<std::ptrdiff_t>(c.pushes.size()), pushes.end()),
                  c.pushes);
        touch(kInfoX, kInfoY);
        EXPECT_EQ(page(), 0);
    }
}

TEST_F(ZrlWindowPages, TheNeedleIndicatorShowsForASecondAfterEachChangeAndTheNeedleStopToggles)
{
    open();
    EXPECT_FALSE(active("panels", "0.1.1.5"));
    set("SEW_OFFSET_X", 1.0F, 0, -2.75F, 2.75F);
    EXPECT_TRUE(active("panels", "0.1.1.5"));
    // 15 ticks are 0.75 s, so one tick is 0.05 s and the second ends after 20 ticks.
    ticks(15);
    EXPECT_TRUE(active("panels", "0.1.1.5"));
    // A second change within the second starts it again.
    set("SEW_OFFSET_X", 1.2F, 0, -2.75F, 2.75F);
    ticks(15);
    EXPECT_TRUE(active("panels", "0.1.1.5")) << "1.5 s after the first change, 0.75 s after the second";
    // Now 21 ticks, or 1.05 s, have passed since the second change, just over the second.
    ticks(6);
    EXPECT_FALSE(active("panels", "0.1.1.5"));

    // The needle stop: each touch asks for the other value.
    listen("ZRL_NEEDLE_STOP_POSITION_IS_UP");
    touch(kNeedleStopX, kNeedleStopY);
    // A touch only asks for the new value; the report here plays the service's answer. Without it
    // the second touch would ask for 1 again.
    flag("ZRL_NEEDLE_STOP_POSITION_IS_UP", true);
    touch(kNeedleStopX, kNeedleStopY);
    EXPECT_EQ(asked(), (std::vector<std::string>{request("ZRL_NEEDLE_STOP_POSITION_IS_UP", 1),
                                                 request("ZRL_NEEDLE_STOP_POSITION_IS_UP", 0)}));
}

TEST_F(ZrlWindowPages, TheBackButtonsHelpPageIsW4861OnEveryPageButTheNeedlePage)
{
    open();
    // The back panels in the order of the page deck's cards 2 to 8.
    const char* const expected[] = {"w4861", "w4861", "", "w4861", "w4861", "w4861", "w4861"};
    // The index is the page number less one: nth 2 is page 3, the needle and plate page, whose
    // back button has no help page. The message counts the deck's cards from one.
    for (int nth = 0; nth < 7; ++nth) {
        EXPECT_EQ(help("panels", "0.2", nth), expected[nth]) << "card " << nth + 2;
    }
}

TEST_F(ZrlWindowPages, TheSubModeSwitchEntersTheOtherSubModeAndIsOnlyThereInRunModeSix)
{
    open();
    struct Case {
        std::int32_t runMode, subMode;
        // A value of -1 means that the deck shows no card. The inner deck is checked only if the
        // outer one shows its card, so the inner value of the last row is not used.
        int outer, inner; // shown cards of the run-mode deck and its sub-mode deck
        std::vector<std::int32_t> asked;
    };
    const Case cases[] = {
        {6, 6, 0, 0, {5}},
        {6, 5, 0, 1, {6}},
        {6, 3, 0, -1, {}},
        {0, 6, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        runMode(c.runMode, c.subMode);
        EXPECT_EQ(card("sewing", "0.1.1.3.1.2.2"), c.outer);
        if (c.outer == 0) {
            EXPECT_EQ(card("sewing", "0.1.1.3.1.2.2.1.1"), c.inner);
        }
        // The recorded requests add up over the rows, so the ones made by this touch are those
        // after the old size.
        const std::size_t before = regulatorRequests().size();
        touch(kSwitchX, kSwitchY);
        const std::vector<std::int32_t> all = regulatorRequests();
        EXPECT_EQ(std::vector<std::int32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.asked);
    }
    // Pattern-selection type 5 disables both buttons.
    runMode(6, 6);
    // The last row left run mode 0, where the switch is not shown. Mode 6/6 is restored first, so
    // that the buttons are there and only the selection type can stop them.
    selectionType(5.0F);
    EXPECT_FALSE(enabled("sewing", "0.1.1.3.1.2.2.1.1.1.1"));
    EXPECT_FALSE(enabled("sewing", "0.1.1.3.1.2.2.1.1.2.1"));
    const std::size_t before = regulatorRequests().size();
    touch(kSwitchX, kSwitchY);
    EXPECT_EQ(regulatorRequests().size(), before);
}

TEST_F(ZrlWindowPages, EitherModeButtonTogglesShotModeAndTheSecuringButtonFollowsSubModeAndShotMode)
{
    open();
    // "1" is highlighted in continuous mode; pressing it (or "2") switches to shot mode.
    EXPECT_FALSE(selected("sewing", "0.1.1.3.1.2.3"));
    listen("ZRL_SHOTMODE_IS_ENABLED");
    // The parameter is not reported between the touches, so the window still sees continuous mode
    // and both buttons ask for 1.
    touch(kMode1X, kModeY);
    touch(kMode2X, kModeY);
    EXPECT_EQ(asked(),
              (std::vector<std::string>{request("ZRL_SHOTMODE_IS_ENABLED", 1), request("ZRL_SHOTMODE_IS_ENABLED", 1)}));

    struct Case {
        std::int32_t subMode;
        bool shot;
        const char* toggles; // the parameter the securing button asks for, or none
    };
    const Case cases[] = {
        {6, false, nullptr},
        {6, true, "ZRL_INSERT_SECURING_STITCHES"},
        {5, false, "SEW_INSERT_SECURING_STITCHES"},
        {5, true, "SEW_INSERT_SECURING_STITCHES"},
        {3, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subMode) + (c.shot ? " shot" : " continuous"));
        runMode(6, c.subMode);
        flag("ZRL_SHOTMODE_IS_ENABLED", c.shot);
        EXPECT_EQ(drawn("sewing", "0.1.1.3.1.2.7.1.1.2.1"), c.subMode == 6 && c.shot);
        EXPECT_EQ(drawn("sewing", "0.1.1.3.1.2.7.2.1"), c.subMode == 5);
        // Listening starts after the mode and the flag are set, so the list holds just what the
        // securing touch asks for.
        listen("ZRL_INSERT_SECURING_STITCHES", "SEW_INSERT_SECURING_STITCHES");
        touch(kSecuringX, kSecuringY);
        // The expected value is always 1: both securing parameters start at 0 and the requests are
        // never reported back as changes.
        EXPECT_EQ(asked(),
                  c.toggles == nullptr ? std::vector<std::string>{} : std::vector<std::string>{request(c.toggles, 1)});
    }
}

TEST_F(ZrlWindowPages, TheBeepButtonStepsTheBeepTypeThenSavesAndIsAbsentWithoutAudio)
{
    open();
    listen("ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE");
    // The beep type starts at 1 in a range from 0 to 2, so one step asks for 2. Unlike the shot
    // mode buttons, this one also saves.
    touch(278, 238);
    EXPECT_EQ(asked(), (std::vector<std::string>{request("ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE", 2), "save"}));
    EXPECT_TRUE(drawn("sewing", "0.1.1.3.1.2.6.2.1"));
    report(uicutiltest::tempParameter(sewWinParam("KVD_AUDIO_OUTPUT_IS_ON"), false));
    EXPECT_FALSE(drawn("sewing", "0.1.1.3.1.2.6.2.1"));
    listen("ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE");
    // The same point is touched again: with the audio output off the button is not drawn and
    // nothing may be asked for.
    touch(278, 238);
    EXPECT_TRUE(asked().empty());
}

TEST_F(ZrlWindowPages, AFunctionPageOpenedFromTheSelectionLeadsBackToTheSelection)
{
    open();
    touch(kInfoX, kInfoY);
    EXPECT_EQ(card("sewing", "0.1"), 1);
    touch(kPressureX, kPressureY);
    EXPECT_EQ(page(), 7);
    // The pressure page changes nothing, wherever it is touched.
    listen("KVD_PRESSER_FOOT_PRESSURE");
    // The grid has 8 rows from y 20 to 230 and 8 columns from x 240 to 450, 64 touches in all. It
    // begins to the right of the back button at x 205, so the page has to stay open.
    for (std::int16_t y = 20; y < 260; y += 30) {
        for (std::int16_t x = 240; x < 470; x += 30) {
            touch(x, y);
        }
    }
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(page(), 7);
    touch(kInfoX, kInfoY);
    EXPECT_EQ(page(), 0);
    // page() is 0 for the selection and the sewing screen alike, so the card of the sewing deck
    // has to tell them apart.
    EXPECT_EQ(card("sewing", "0.1"), 1) << "the selection again, not the sewing screen";
    touch(kInfoX, kInfoY);
    EXPECT_EQ(card("sewing", "0.1"), 0);
}

TEST_F(ZrlWindowPages, TheWidthAndLengthPagesTouchAreasLeadBackAndTheSliderFollowsTheMachinesRange)
{
    open();
    struct Case {
        std::int16_t x, y;
        int page;
    };
    // The width button's touch area covers x 58 to 191, y 0 to 46; the length one the whole button.
    const Case cases[] = {{kWidthX, kWidthY, 4}, {80, 5, 4}, {kLengthX, kLengthY, 5}, {10, 60, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The page is opened with the button's usual point; the point under test is then touched
        // on the open page and has to lead back. The second row, 80 and 5, lies near the upper
        // edge of the width area.
        if (c.page == 4) {
            touch(kWidthX, kWidthY);
        } else {
            touch(kLengthX, kLengthY);
        }
        ASSERT_EQ(page(), c.page);
        touch(c.x, c.y);
        EXPECT_EQ(page(), 0);
    }
    touch(kWidthX, kWidthY);
    EXPECT_EQ(card("stitchwidth", "0.5"), 0) << "SW_SLIDER5 on a 5.5 mm machine";
    // The ranges are reported while the page is open, so the slider has to change without the page
    // being opened again.
    report(sewwindowtest::sewWinMachineRange(9.0));
    report(sewwindowtest::sewWinFootRange(9.0));
    EXPECT_EQ(card("stitchwidth", "0.5"), 1) << "SW_SLIDER9 on a 9 mm machine";
}

TEST_F(ZrlWindowPages, StepButtonsStopAtTheLimitsAndTheResetIsDisabledAtTheDefault)
{
    open();
    // The needle-position page: the left arrow at the minimum, then one step right.
    set("SEW_OFFSET_X", -2.75F, 0, -2.75F, 2.75F);
    setDeck(kFrame, kPageDeck, 1.0F);
    // The offset equals its minimum of -2.75, so there is no step left for the left arrow, while
    // the right one can still be used.
    EXPECT_FALSE(enabled("needleposition", "0.3"));
    EXPECT_TRUE(enabled("needleposition", "0.4"));
    listen("SEW_OFFSET_X");
    // The point is 409, 209, on the right arrow. Only the number of requests is checked, not the
    // value asked for.
    touch(384 + 25, 184 + 25);
    ASSERT_EQ(asked().size(), 1U);
    set("SEW_OFFSET_X", -2.55F, 0, -2.75F, 2.75F);
    EXPECT_TRUE(enabled("needleposition", "0.3"));
    // The length page's reset at the default does nothing.
    touch(kInfoX, kInfoY);
    touch(kLengthX, kLengthY);
    ASSERT_EQ(page(), 5);
    // The length is still 2.5, its default from SetUp, so the reset has nothing to do.
    EXPECT_FALSE(enabled("stitchlength", "0.9.1.2"));
    listen("SEW_SCALE_Y");
    // The point is 278, 120, on the disabled reset button.
    touch(241 + 7 + 30, 89 + 6 + 25);
    EXPECT_TRUE(asked().empty());
}

TEST_F(ZrlWindowPages, TheTensionPictureFollowsTheDeviationAndTheOffsetIndicatorItsSetting)
{
    open();
    touch(kInfoX, kInfoY);
    touch(kTensionX, kTensionY);
    ASSERT_EQ(page(), 2);
    // With limits 0 and 1 and a default of 0.5 the formula comes down to trunc(7 * tension): 0.14
    // gives 0.98 and card 0, 0.15 gives 1.05 and card 1, 0.5 gives 3.5 and card 3. Card 7 is
    // reached only at the maximum itself.
    struct Case {
        float tension;
        int card; // 0: THREAD_TENSION_CARD8 ... 7: THREAD_TENSION_CARD1
    };
    // Deviation -100 % at 0, 0 % at 0.5, +100 % at 1; card trunc(7 (p + 100) / 200).
    const Case cases[] = {{0.0F, 0}, {0.14F, 0}, {0.15F, 1}, {0.5F, 3}, {0.99F, 6}, {1.0F, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tension);
        set("SEW_THREAD_TENSION", c.tension, 0.5F, 0.0F, 1.0F);
        EXPECT_EQ(card("threadtension", "0.1.3"), c.card);
    }
    set("SEW_THREAD_TENSION", 0.5F, 0.5F, 0.0F, 1.0F);
    EXPECT_FALSE(enabled("threadtension", "0.1.5.1")) << "the reset at the default";
    // The offset is still at its default of 0 here, so its indicator is not drawn; 0.2 brings it
    // up below.
    EXPECT_FALSE(drawn("threadtension", "0.1.1.2.1"));
    set("SEW_THREAD_TENSION_OFFSET", 0.2F, 0, -1, 1);
    EXPECT_EQ(card("threadtension", "0.1.1"), 1);
    EXPECT_TRUE(drawn("threadtension", "0.1.1.2.1")) << "the offset away from its default";
}

TEST_F(ZrlWindowPages, TheNeedleListPagesByNineAndAChosenNeedleAlertsTheSafetyIcons)
{
    std::vector<std::string> names;
    // Twelve names fill one page of nine and leave N10 to N12 for the second. "STANDARD" is not
    // among them, so the list has no entry to mark as chosen.
    for (int i = 1; i <= 12; ++i) {
        names.push_back("N" + std::to_string(i));
    }
    report(uicutiltest::tempParameter(sewWinParam("KVD_NEEDLE_AVAILABLE_NAMES"), names));
    report(zrlText("KVD_NEEDLE_NAME", "STANDARD", "STANDARD"));
    open();
    touch(kInfoX, kInfoY);
    touch(kSafetyX, kSafetyY);
    ASSERT_EQ(page(), 3);
    touch(kNeedleX, kNeedleY);
    ASSERT_EQ(card("needleplate", "0.3"), 1);
    float value = 0;
    ASSERT_TRUE(onUi(
        [&] { value = dynamic_cast<UIF::CUIFList*>(widget("needleplate", "0.3.2.1"))->getValueModel()->getValue(); }));
    EXPECT_EQ(value, -1.0F) << "the fitted name is not in the list";
    // The first page has no previous one, so that button is disabled; after the touch on the next
    // button the two change roles.
    EXPECT_FALSE(enabled("needleplate", "0.3.2.2"));
    EXPECT_TRUE(enabled("needleplate", "0.3.2.3")) << "twelve needles: a next page";
    touch(175 + 184 + 25, 206 + 25);
    EXPECT_FALSE(enabled("needleplate", "0.3.2.3"));
    EXPECT_TRUE(enabled("needleplate", "0.3.2.2"));
    // The first entry of the second page is N10.
    listen("KVD_NEEDLE_NAME");
    touch(175 + 80 + 30, 18 + 30);
    // Choosing an entry closes the list and shows the overview again.
    EXPECT_EQ(card("needleplate", "0.3"), 0);
    EXPECT_EQ(asked().size(), 1U);
    // The choice is only a request until the name is reported. N10 then differs from the default
    // "STANDARD", which raises the alert on both icons.
    report(zrlText("KVD_NEEDLE_NAME", "N10", "STANDARD"));
    EXPECT_TRUE(selected("panels", "0.1", 7)) << "the back icon alerted";
    EXPECT_TRUE(selected("sewing", "0.1.2.2.1.2")) << "and the selection's needle-safety button";
    // Selection type 5: the pictures and entries disabled, the back icons still work.
    selectionType(5.0F);
    EXPECT_FALSE(enabled("needleplate", "0.3.1.2"));
    EXPECT_FALSE(enabled("needleplate", "0.3.2.1.1"));
    // The point 203, 132 lies on the back button, next to the info point used elsewhere.
    touch(178 + 25, 102 + 30);
    EXPECT_EQ(page(), 0);
}

TEST_F(ZrlWindowPages, EveryScreenDrawsAsItsReference)
{
    open();
    struct Case {
        const char* name;
        std::int32_t subMode;
        bool shot;
        // The touches count from the sewing screen, which the loop restores before every case.
        std::vector<std::pair<std::int16_t, std::int16_t>> touches; // from the sewing screen
    };
    const Case cases[] = {
        {"CUIWinZRL-sewing-zrl", 6, false, {}},
        {"CUIWinZRL-sewing-zrl-shot", 6, true, {}},
        {"CUIWinZRL-sewing-freehand", 5, false, {}},
        {"CUIWinZRL-sewing-freehand-shot", 5, true, {}},
        {"CUIWinZRL-selection", 6, false, {{kInfoX, kInfoY}}},
        {"CUIWinZRL-threadtension", 6, false, {{kInfoX, kInfoY}, {kTensionX, kTensionY}}},
        {"CUIWinZRL-needleplate", 6, false, {{kInfoX, kInfoY}, {kSafetyX, kSafetyY}}},
        {"CUIWinZRL-pressure", 6, false, {{kInfoX, kInfoY}, {kPressureX, kPressureY}}},
        {"CUIWinZRL-stitchwidth", 6, false, {{kWidthX, kWidthY}}},
        {"CUIWinZRL-stitchlength", 6, false, {{kLengthX, kLengthY}}},
        {"CUIWinZRL-feeddog", 6, false, {{kFeedDogX, kFeedDogY}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runMode(6, c.subMode);
        flag("ZRL_SHOTMODE_IS_ENABLED", c.shot);
        setDeck(kFrame, kPageDeck, 0.0F);
        // The page deck alone is not enough. The selection case leaves the sewing deck on the
        // selection, and the next case's info touch would then close it instead of opening it.
        setDeck("sewing", "0.1", 0.0F);
        for (const auto& [x, y] : c.touches) {
            touch(x, y);
        }
        EXPECT_TRUE(screentest::matchesScreen(screen->picture(), c.name));
    }
    // The needle-position page, set by hand.
    setDeck(kFrame, kPageDeck, 1.0F);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinZRL-needleposition"));
    // The tutorial page once its help page shows, and the busy card.
    tutorial(true);
    // One tick takes the tutorial from the hourglass to the help page, which is the state in the
    // reference picture.
    ticks(1);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinZRL-tutorial"));
    // The tutorial is ended before the busy card is set, so the last picture is taken without it.
    tutorial(false);
    ASSERT_TRUE(onUi([&] {
        window->getModelValue()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinZRL-busy"));
}

} // namespace zrlwindowtest

// The sewing window's needle-position page (screen 5) and thread-tension page (screen 6) with the
// real screen files over the real sewing sub-application: the arrows step their parameter and stop
// at its limits, the slider takes a touch at either end, the value display resets to the default
// and is disabled there, the callout travels with the value whoever changed it, the tension's
// picture follows its deviation from the default, the offset indicator shows only off its default,
// the knobs take the tension while the page is shown and the debug box shows only in debug mode.
#include "ui/UICTalix0/tests/SewingWindowFixture.h"

#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/widgets/CUIFBarGraph.h"
#include "ui/testsupport/UiMainApp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

using namespace sewwindowtest;

namespace sewpagestest {

// A float parameter with its default, limits and TEMP value, as the parameter service reports it.
inline PARI::ParameterConstPtr sewPageFloat(const char* name, float value, float byDefault, float minimum,
                                            float maximum)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(
        sewwindowtest::sewWinParam(name), PARI::VariantPtr(new PARI::CVariant(byDefault)),
        PARI::VariantPtr(new PARI::CVariant(minimum)), PARI::VariantPtr(new PARI::CVariant(maximum))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

// Notes the change requests of one parameter, "<value>" with up to four decimals (floats) or the
// text (strings).
class SewPageRequests : public partest::ChangeRequests {
public:
    explicit SewPageRequests(std::uint16_t id) : partest::ChangeRequests({id}) {}
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            std::string text = "?";
            if (!value.isNull() && value->getType() == PARI::CVariant::eString) {
                text = value->getString();
            } else if (!value.isNull()) {
                char number[32];
                std::snprintf(number, sizeof number, "%.4g", static_cast<double>(value->getFloat()));
                text = number;
            }
            return text;
        });
    }
};

} // namespace sewpagestest

// Screens 5 and 6 with the needle position at 0 in -2..2 (default 0) and the tension at its
// default 0.5 in 0..1.
class SewingNeedleTensionPages : public sewwindowtest::SewingWindowPanels {
protected:
    static constexpr float kScreenNeedle = 4.0F;
    static constexpr float kScreenTension = 5.0F;
    // The tension bar's bottom edge on the screen: y 25 of the slider, 22 of the bar, 175 tall.
    static constexpr double kTensionBarBottom = 25 + 22 + 175;

    void SetUp() override
    {
        sewwindowtest::SewingWindowPanels::SetUp();
        offset(0.0F);
        tension(0.5F);
        announce(sewpagestest::sewPageFloat("SEW_THREAD_TENSION_OFFSET", 0.0F, 0.0F, -0.5F, 0.5F));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([&] { requests.reset(); }));
        sewwindowtest::SewingWindowPanels::TearDown();
    }
    void offset(float value) { report(sewpagestest::sewPageFloat("SEW_OFFSET_X", value, 0.0F, -2.0F, 2.0F)); }
    void tension(float value) { report(sewpagestest::sewPageFloat("SEW_THREAD_TENSION", value, 0.5F, 0.0F, 1.0F)); }
    // Screen 1 directly; a page by touches from screen 1: the info button opens the functions
    // dialog (unless it is open), whose button of the page opens it.
    void show(float screenCard)
    {
        if (screenCard == 0.0F) {
            setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
            return;
        }
        setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
        if (card("screen01", "0.1") != 1) {
            touch(144 + 39 + 22, 101 + 4 + 30);
        }
        // The function area at x 200: needle position 42,83; tension 210,26; security 210,83;
        // presser foot 210,140 (50 × 50 each).
        struct Button {
            float screenCard;
            std::int16_t x, y;
        };
        constexpr Button kButtons[] = {{4.0F, 242, 83}, {5.0F, 410, 26}, {6.0F, 410, 83}, {7.0F, 410, 140}};
        for (const Button& button : kButtons) {
            if (button.screenCard == screenCard) {
                touch(static_cast<std::int16_t>(button.x + 25), static_cast<std::int16_t>(button.y + 25));
            }
        }
        ASSERT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), static_cast<int>(screenCard));
    }
    // Records the change requests of the parameter from now on.
    void listen(const char* name)
    {
        ASSERT_TRUE(onUi([&] { requests = std::make_unique<sewpagestest::SewPageRequests>(sewWinParam(name)); }));
    }
    std::vector<std::string> asked()
    {
        EXPECT_TRUE(settle());
        return requests->take();
    }
    bool enabled(const std::string& file, const std::string& key)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            on = found != nullptr && found->isEnabled();
        }));
        return on;
    }
    bool selected(const std::string& file, const std::string& key)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            on = found != nullptr && found->isSelected();
        }));
        return on;
    }
    // The widget's centre on the screen, where a follower may have moved it.
    std::pair<int, int> centre(const std::string& file, const std::string& key)
    {
        std::pair<int, int> at{-1000, -1000};
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            ASSERT_NE(found, nullptr);
            const GkRectangle real = found->RealRect();
            at = {(real.left + real.right) / 2, (real.top + real.bottom) / 2};
        }));
        return at;
    }
    // Shown and not collapsed by a model that is not visible.
    bool drawn(const std::string& file, const std::string& key)
    {
        bool shown = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            shown = found != nullptr && found->HasStatus(GkThing::kVisible) && !found->isCollapsed();
        }));
        return shown;
    }

    std::unique_ptr<sewpagestest::SewPageRequests> requests;
};

TEST_F(SewingNeedleTensionPages, TheNeedleArrowsStepByAFifthAndStopAtTheLimits)
{
    open();
    show(kScreenNeedle);
    listen("SEW_OFFSET_X");
    // The left arrow at 265,184, the right one at 384,184.
    struct Case {
        float from;
        std::int16_t x;
        std::vector<std::string> asked;
        bool left, right; // the arrows' enabling at the value
    };
    const Case cases[] = {
        {0.0F, 290, {"-0.2"}, true, true},   {-1.8F, 290, {"-2"}, true, true}, {-2.0F, 290, {}, false, true},
        {-2.0F, 409, {"-1.8"}, false, true}, {2.0F, 409, {}, true, false},     {1.0F, 409, {"1.2"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.x));
        offset(c.from);
        EXPECT_EQ(enabled("screen05", "0.1"), c.left);
        EXPECT_EQ(enabled("screen05", "0.2"), c.right);
        touch(c.x, 209);
        EXPECT_EQ(asked(), c.asked);
    }
    // At the minimum the left arrow shows its disabled picture.
    offset(-2.0F);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen5-left"));
    // Without pattern selection neither arrow takes a touch.
    offset(0.0F);
    ASSERT_TRUE(onUi([&] {
        app->getControl()->getModelPatternSelectionType()->setValue(5.0F);
        screen->run();
    }));
    EXPECT_FALSE(enabled("screen05", "0.1"));
    touch(409, 209);
    EXPECT_TRUE(asked().empty());
}

TEST_F(SewingNeedleTensionPages, AHeldArrowRepeatsItsStepEveryFourHundredMilliseconds)
{
    open();
    show(kScreenNeedle);
    listen("SEW_OFFSET_X");
    // Each request is answered as the parameter service does, so that the next step starts there.
    const auto answered = [&] {
        std::vector<std::string> heard = asked();
        if (!heard.empty()) {
            offset(std::stof(heard.back()));
        }
        return heard;
    };
    ASSERT_TRUE(onUi([&] { screen->press(409, 209); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(answered(), std::vector<std::string>{"0.2"}) << "the pen-down steps once";
    ticks(7);
    EXPECT_TRUE(answered().empty()) << "before 400 ms";
    ticks(1);
    EXPECT_EQ(answered(), std::vector<std::string>{"0.4"});
    ticks(8);
    EXPECT_EQ(answered(), std::vector<std::string>{"0.6"});
    ASSERT_TRUE(onUi([&] {
        screen->release(409, 209);
        screen->run();
    }));
    ticks(8);
    EXPECT_TRUE(answered().empty()) << "released, the arrow stops";
}

TEST_F(SewingNeedleTensionPages, TheSlidersTakeTheValueUnderThePenFromEndToEnd)
{
    open();
    show(kScreenNeedle);
    listen("SEW_OFFSET_X");
    // The 165-pixel bar at 267,95: its left edge the minimum, its right edge the maximum.
    struct Case {
        std::int16_t x;
        float value;
    };
    const Case cases[] = {{267, -2.0F}, {431, 2.0F}, {349, 0.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        touch(c.x, 120);
        const std::vector<std::string> heard = asked();
        ASSERT_FALSE(heard.empty());
        EXPECT_NEAR(std::stof(heard.back()), c.value, 0.05F);
    }
    // The tension's slider stands upright: the 182-pixel bar at 357,44 of the screen has the maximum
    // at its top edge and the minimum at its bottom edge.
    show(kScreenTension);
    listen("SEW_THREAD_TENSION");
    struct Height {
        std::int16_t y;
        float value;
    };
    const Height upright[] = {{44, 1.0F}, {225, 0.0F}, {135, 0.5F}};
    for (const Height& c : upright) {
        SCOPED_TRACE(c.y);
        touch(202 + 155 + 26, c.y);
        const std::vector<std::string> heard = asked();
        ASSERT_FALSE(heard.empty());
        EXPECT_NEAR(std::stof(heard.back()), c.value, 0.01F);
    }
}

TEST_F(SewingNeedleTensionPages, TheNeedleCalloutTravelsWithTheValueAndResetsItToTheDefault)
{
    open();
    // Changed on another screen, the callout stands at the new value once the page shows.
    offset(1.25F);
    show(kScreenNeedle);
    // The bar inside the slider spans 164 pixels from x 268 of the page.
    const auto callout = [&] { return centre("screen05", "0.6").first; };
    EXPECT_NEAR(callout(), 268 + 164 * 0.8125, 1);
    EXPECT_TRUE(selected("screen05", "0.6")) << "off its default: the selected callout";
    EXPECT_TRUE(enabled("screen05", "0.6.2"));
    listen("SEW_OFFSET_X");
    const std::pair<int, int> reset = centre("screen05", "0.6.2");
    touch(static_cast<std::int16_t>(reset.first), static_cast<std::int16_t>(reset.second));
    EXPECT_EQ(asked(), std::vector<std::string>{"0"});
    offset(0.0F);
    EXPECT_NEAR(callout(), 268 + 82, 1);
    EXPECT_FALSE(selected("screen05", "0.6"));
    EXPECT_FALSE(enabled("screen05", "0.6.2")) << "at its default the reset takes no touch";
    touch(350, 40);
    EXPECT_TRUE(asked().empty());
    offset(-1.0F);
    EXPECT_NEAR(callout(), 268 + 164 * 0.25, 1);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen5"));
}

TEST_F(SewingNeedleTensionPages, TheTensionPictureFollowsTheDeviationFromTheDefault)
{
    open();
    show(kScreenTension);
    // Deviation in percent of the way from the default (0.5) to the limit: card = trunc(7 × (d + 100)
    // / 200); card 0 shows THREAD_TENSION_CARD8, card 7 THREAD_TENSION_CARD1.
    struct Case {
        float value;
        int card;
    };
    const Case cases[] = {
        {0.5F, 3},  {0.0F, 0},   {0.14F, 0},  {0.15F, 1}, {0.425F, 2}, {0.43F, 3},
        {0.57F, 3}, {0.575F, 4}, {0.975F, 6}, {1.0F, 7},  {0.35F, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tension(c.value);
        EXPECT_EQ(card("screen06", "0.2.2"), c.card);
    }
}

TEST_F(SewingNeedleTensionPages, TheTensionPageStepsResetsAndDrawsAtAndOffItsDefault)
{
    open();
    show(kScreenTension);
    // At the default: the callout's plain picture, no offset indicator, the reset disabled, and the
    // callout's centre at the default's height on the 175-pixel bar (y 22 + 25 of panel 0.2).
    EXPECT_FALSE(selected("screen06", "0.2.4"));
    EXPECT_FALSE(drawn("screen06", "0.1.2.1"));
    EXPECT_FALSE(enabled("screen06", "0.2.4.3"));
    EXPECT_NEAR(centre("screen06", "0.2.4").second, kTensionBarBottom - 175 * 0.5, 3);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen6-default"));

    listen("SEW_THREAD_TENSION");
    touch(202 + 210 + 25, 39 + 25);
    EXPECT_EQ(asked(), std::vector<std::string>{"0.525"});
    touch(202 + 210 + 25, 182 + 25);
    EXPECT_EQ(asked(), std::vector<std::string>{"0.475"});

    // Off the default, with a setup offset: the selected callout, the offset in yellow, the reset.
    tension(0.8F);
    report(sewpagestest::sewPageFloat("SEW_THREAD_TENSION_OFFSET", 0.2F, 0.0F, -0.5F, 0.5F));
    EXPECT_TRUE(selected("screen06", "0.2.4"));
    EXPECT_EQ(card("screen06", "0.1"), 1);
    EXPECT_TRUE(drawn("screen06", "0.1.2.1"));
    EXPECT_TRUE(enabled("screen06", "0.2.4.3"));
    EXPECT_NEAR(centre("screen06", "0.2.4").second, kTensionBarBottom - 175 * 0.8, 3);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen6-off"));
    const std::pair<int, int> reset = centre("screen06", "0.2.4.3");
    touch(static_cast<std::int16_t>(reset.first), static_cast<std::int16_t>(reset.second));
    EXPECT_EQ(asked(), std::vector<std::string>{"0.5"});

    // At the maximum the up arrow stops and is disabled.
    tension(1.0F);
    EXPECT_FALSE(enabled("screen06", "0.2.5"));
    EXPECT_TRUE(enabled("screen06", "0.2.6"));
    touch(202 + 210 + 25, 39 + 25);
    EXPECT_TRUE(asked().empty());
}

TEST_F(SewingNeedleTensionPages, TheKnobsChangeTheTensionWhileItsPageIsShown)
{
    std::vector<std::string> log;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(log); }));
    const auto runs = [&] {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(log); }));
        return taken;
    };
    open();
    // The functions dialog open, as the page's button leaves it.
    show(kScreenTension);
    show(0.0F);
    runs();
    // Screen 1 gives the knobs back, then the tension page's left panel takes them and its knob
    // picture, shown after it, lays the tension on top: one detent is 1/32 of a turn of 0.025.
    show(kScreenTension);
    std::vector<std::string> shown = runs();
    const std::vector<std::string> onTop = {"push 1 param 14 0 0.025", "push 2 param 14 0 0.025"};
    ASSERT_GE(shown.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()), onTop);
    const std::vector<std::string> leftPanel = {"push 1 param 215 380 0", "push 2 param 216 460 0"};
    std::vector<std::string> pushes;
    for (const std::string& run : shown) {
        if (run.rfind("push", 0) == 0) {
            pushes.push_back(run);
        }
    }
    EXPECT_EQ(pushes, (std::vector<std::string>{leftPanel[0], leftPanel[1], onTop[0], onTop[1]}));
    // Back on screen 1, each knob's stack holds the left panel's mapping alone again.
    show(0.0F);
    std::vector<std::string> back = runs();
    EXPECT_EQ(std::count(back.begin(), back.end(), "pop 1"), 2);
    EXPECT_EQ(std::count(back.begin(), back.end(), "pop 2"), 2);
    EXPECT_EQ(std::vector<std::string>(back.end() - 2, back.end()), leftPanel);
    close();
    ASSERT_TRUE(onUi([&] {
        window.reset();
        screen->run();
        mainApp.reset();
    }));
}

TEST_F(SewingNeedleTensionPages, TheDebugBoxShowsTheRawValuesOnlyInDebugMode)
{
    open();
    show(kScreenTension);
    EXPECT_FALSE(drawn("screen06", "0.2.8")) << "not without debug mode";
    // The developer word as the welcome text turns debug mode on.
    report(uicutiltest::tempParameter(UICI::IUIWinAdapter::kWelcomeTextId,
                                      std::string(UICI::IUIWinAdapter::kDefaultDeveloperText)));
    EXPECT_TRUE(drawn("screen06", "0.2.8"));
    // Each row of a raw value shows once its parameter has one.
    EXPECT_FALSE(drawn("screen06", "0.2.8.4"));
    report(sewpagestest::sewPageFloat("KVD_THREAD_TENSION", 0.55F, 0.5F, 0.0F, 1.0F));
    report(uicutiltest::tempParameter(sewWinParam("KVD_THREAD_TENSION_ADJUSTMENT"), std::int32_t{3}));
    EXPECT_TRUE(drawn("screen06", "0.2.8.4"));
    EXPECT_TRUE(drawn("screen06", "0.2.8.3"));
    EXPECT_TRUE(drawn("screen06", "0.2.8.2"));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen6-debug"));
}

// A bar graph's follower moves the first widget with its id among the bar's siblings, then among the
// siblings of each ancestor in turn; one that finds none moves nothing. Every follower of the window
// finds its widget, and on pages 5 and 6 it is the callout.
TEST_F(SewingNeedleTensionPages, EveryFollowerOfTheWindowFindsTheWidgetItMoves)
{
    const CScreenLibrary::CWindow* screens = nullptr;
    ASSERT_TRUE(onUi([&] { screens = loaded(); }));
    ASSERT_NE(screens, nullptr);
    const std::vector<CScreenLibrary::CNode>& nodes = screens->nodes();
    // The first node with the id among the children of the parent, then of each ancestor's parent.
    const auto follows = [&](std::size_t bar, std::int32_t id) -> std::int32_t {
        for (std::int32_t level = nodes[bar].parent; level >= 0;
             level = nodes[static_cast<std::size_t>(level)].parent) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (nodes[i].parent == level && i != bar && screens->layoutNode(nodes[i]).id == id) {
                    return static_cast<std::int32_t>(i);
                }
            }
        }
        return -1;
    };
    std::map<std::string, std::string> found; // "<file> <key>" of the bar -> key of the widget moved
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UICTalix0::CScreenNode& row = screens->layoutNode(nodes[i]);
        for (const UICTalix0::CScreenSetting& setting : row.settings) {
            if (setting.kind != UICTalix0::ScreenSettingKind::follower || setting.args.empty()) {
                continue;
            }
            const std::string& file = screens->parts()[static_cast<std::size_t>(nodes[i].part)].layout->file();
            const std::string bar = std::filesystem::path(file).stem().string() + " " + row.key;
            const std::int32_t moved = follows(i, static_cast<std::int32_t>(setting.args[0].number));
            EXPECT_GE(moved, 0) << bar << " finds no widget with id " << setting.args[0].number;
            found[bar] = moved >= 0 ? screens->layoutNode(nodes[static_cast<std::size_t>(moved)]).key : "";
        }
    }
    EXPECT_EQ(found["screen05 0.3.1"], "0.6");
    EXPECT_EQ(found["screen06 0.2.1.2"], "0.2.4");
}

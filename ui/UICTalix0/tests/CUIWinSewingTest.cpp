// The sewing window with its real screen files, built into the headless kit's screen on the UI
// thread over a real sewing sub-application and its sewing UI controller: the files load with
// every name bound and the left panel fifteen times; the window builds one tree, rebuilds it with
// every deck at its first card, and asserts on a null sub-application; the frame's decks follow the
// busy and tutorial models and the screen deck's card actions; the left panel, the main screen, the
// help page and the wait card behave as their screens say; the stitch catalogue picks its cards by
// category and selection type, types numbers on its keypad and pages its lists.
#include "ui/UICTalix0/tests/SewingWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/testsupport/UiMainApp.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

using namespace sewwindowtest;

TEST_F(SewingWindowScreen, ScreenFilesLoadWithEveryNameBoundAndTheLeftPanelFifteenTimes)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* screens = nullptr;
    std::size_t tableSize = 0;
    ASSERT_TRUE(onUi([&] {
        tableSize = window->screenNames().size();
        screens = loaded();
    }));
    ASSERT_NE(screens, nullptr) << capture.text();
    EXPECT_EQ(screens->form(), UICTalix0::ScreenForm::inplace);
    EXPECT_TRUE(screens->picturesShared());
    EXPECT_TRUE(screenaudit::audited("CUIWinSewing", *screens));
    int leftPanels = 0;
    for (const CScreenLibrary::CPart& part : screens->parts()) {
        for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
            leftPanels += node.kind == UICTalix0::ScreenNodeKind::component && node.ref == "LeftPanel" ? 1 : 0;
        }
    }
    EXPECT_EQ(leftPanels, 15);
    const screentest::ScreenResources resources = screentest::screenResources(*screens);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(resources.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
}

// Every list of the catalogue and of the store and delete pages pages by its number of item
// buttons (the folder list holds its two page buttons as children after its six items).
TEST_F(SewingWindowScreen, EachListOfTheCatalogueAndTheStorePagesStepsByItsItemButtons)
{
    const CScreenLibrary::CWindow* screens = nullptr;
    ASSERT_TRUE(onUi([&] { screens = loaded(); }));
    ASSERT_NE(screens, nullptr);
    // file:key -> (step, children)
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> lists;
    for (const CScreenLibrary::CPart& part : screens->parts()) {
        const std::vector<UICTalix0::CScreenNode>& nodes = part.layout->nodes();
        const std::string file = std::filesystem::path(part.layout->file()).stem().string();
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            if (nodes[index].kind != UICTalix0::ScreenNodeKind::list) {
                continue;
            }
            std::int64_t step = -1;
            for (const UICTalix0::CScreenSetting& setting : nodes[index].settings) {
                if (setting.kind == UICTalix0::ScreenSettingKind::scrollStep && !setting.args.empty()) {
                    step = static_cast<std::int64_t>(setting.args.front().number);
                }
            }
            const auto children = std::count_if(nodes.begin(), nodes.end(), [index](const UICTalix0::CScreenNode& n) {
                return n.parent == static_cast<std::int32_t>(index);
            });
            lists[file + ":" + nodes[index].key] = {step, children};
        }
    }
    const std::map<std::string, std::pair<std::int64_t, std::int64_t>> expected = {
        {"catalogue:0.1.1.2.1.1.1", {6, 6}}, // personal patterns
        {"catalogue:0.1.1.2.1.2.1", {4, 4}}, // personal folders
        {"catalogue:0.2.1.1.1", {9, 9}},     // stitches
        {"catalogue:0.2.1.2.1", {6, 8}},     // folders, with their page buttons
        {"catalogue:0.2.1.4.1", {15, 15}},   // letters
        {"screen03:0.1", {5, 5}},            // load list
        {"screen04:0.1", {5, 5}},            // delete list
        {"screen17:0.1", {4, 4}},            // combination store list
        {"screen18:0.1", {11, 11}},          // personal store list, its first cell under the store bar
        {"screen19:0.1", {12, 12}},          // personal delete list
    };
    for (const auto& [list, shape] : expected) {
        SCOPED_TRACE(list);
        const auto found = lists.find(list);
        ASSERT_NE(found, lists.end());
        EXPECT_EQ(found->second, shape) << "(step, children)";
    }
}

TEST(SewingWindowDeath, ANullSubApplicationIsAProgrammingError)
{
    EXPECT_DEATH(CUIWinSewing window(nullptr), "Assertion failed! \\(.*UICTalix0/CUIWinSewing\\.cpp:130\\)");
}

TEST_F(SewingWindowScreen, OpeningTwiceBuildsOneTreeAndReopeningStartsEveryDeckAtItsFirstCard)
{
    open();
    UIF::CUIFWidget* first = nullptr;
    int roots = 0;
    ASSERT_TRUE(onUi([&] {
        first = window->getRoot();
        window->open(GkThing::GetPresentationManager());
        EXPECT_EQ(window->getRoot(), first) << "the second open builds nothing";
        EXPECT_EQ(GkThing::GetMessageQueue()->PendingCount(), 1) << "it only asks for a redraw";
        screen->run();
        for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            roots += child == first ? 1 : 0;
        }
    }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 0) << "screen 1";

    // Another screen, the functions dialog: reopened, every deck of the window starts over.
    setDeck("CUIWinSewing", "0.1.1.1.1.1", 4.0F);
    setDeck("screen01", "0.1", 1.0F);
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 4);
    close();
    EXPECT_FALSE(window->isOpen());
    close();
    open();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 0);
    EXPECT_EQ(card("screen01", "0.1"), 0);
}

// The sub-application's end closes the window at once: its terminate step then deletes the models
// the widgets held, and a tree left for the screen's next message would still hold them.
TEST_F(SewingWindowScreen, ClosingAtOnceLetsGoOfTheSubApplicationsModelsBeforeItReturns)
{
    std::int32_t before = 0;
    ASSERT_TRUE(onUi([&] { before = app->getControl()->getStitchSnapshotCombination()->getCount(); }));
    open();
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFValueModel* snapshot = app->getControl()->getStitchSnapshotCombination();
        EXPECT_GT(snapshot->getCount(), before) << "the left panels hold the snapshot";
        window->closeAtOnce();
        EXPECT_FALSE(window->isOpen());
        EXPECT_EQ(snapshot->getCount(), before) << "no widget holds it any more";
        screen->run();
    }));
}

// A rehearsed build adds nothing to the screen and holds no model afterwards; the open that follows
// builds the window as ever, and a rehearsal while it is open touches nothing.
TEST_F(SewingWindowScreen, ARehearsedBuildLeavesNothingBehindAndTheOpenBuildsAsEver)
{
    std::int32_t before = 0;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFValueModel* snapshot = app->getControl()->getStitchSnapshotCombination();
        before = snapshot->getCount();
        window->rehearseBuild();
        EXPECT_FALSE(window->isOpen());
        EXPECT_EQ(GkThing::GetPresentationManager()->FirstChild(), nullptr);
        EXPECT_EQ(snapshot->getCount(), before) << "no widget holds the snapshot";
    }));
    open();
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 0) << "screen 1";
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* root = window->getRoot();
        const std::int32_t held = app->getControl()->getStitchSnapshotCombination()->getCount();
        EXPECT_GT(held, before);
        window->rehearseBuild();
        EXPECT_EQ(window->getRoot(), root);
        EXPECT_EQ(app->getControl()->getStitchSnapshotCombination()->getCount(), held);
    }));
}

TEST_F(SewingWindowScreen, TheFrameFollowsBusyAndTutorialAndCardActionsPickTheScreen)
{
    open();
    EXPECT_EQ(card("CUIWinSewing", "0.1"), 0) << "idle: the sewing screens";
    ASSERT_TRUE(onUi([&] {
        app->getModelValue()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_EQ(card("CUIWinSewing", "0.1"), 1) << "busy: the wait card";
    ASSERT_TRUE(onUi([&] {
        app->getModelValue()->setValue(0.0F);
        app->getControl()->getModelTutorialIsActive()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_EQ(card("CUIWinSewing", "0.1"), 0);
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1"), 1) << "the tutorial: the help page";

    // The stitch-width button's card action shows screen 11 whatever screen was shown before.
    ASSERT_TRUE(onUi([&] {
        app->getControl()->getModelTutorialIsActive()->setValue(0.0F);
        screen->run();
    }));
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1"), 0);
    for (float from : {0.0F, 6.0F, 19.0F}) {
        SCOPED_TRACE(from);
        setDeck("CUIWinSewing", "0.1.1.1.1.1", from);
        ASSERT_TRUE(onUi([&] {
            auto* button = dynamic_cast<UIF::CUIFClickable*>(widget("leftpanel", "0.1.1.1.1.1.1.1.10"));
            ASSERT_NE(button, nullptr);
            button->click();
            screen->run();
        }));
        EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 10);
    }
}

TEST_F(SewingWindowPanels, TheLeftPanelShowsTheLayoutOfThePatternAndScreenOneDrawsAsItsReferences)
{
    open();
    struct Case {
        const char* name; // the reference picture, none for null
        sewwindowtest::SewWinStitch stitch;
        int mode;     // deck 0.1.1: single 0, combination 1
        int length;   // deck 0.1.1.1.1: without 0, with length control 1
        int width;    // deck 0.1.1.1.1.1.1: 5.5 mm 0, 9 mm 1, none -1
        int segments; // deck 0.1.1.1.1.2.1: manual buttonhole 0, length control 1
    };
    const Case cases[] = {
        {"CUIWinSewing-screen1-5mm5", {5.5, -1, false, false}, 0, 0, 0, -2},
        {"CUIWinSewing-screen1-9mm", {9.0, -1, false, false}, 0, 0, 1, -2},
        {nullptr, {11.0, -1, false, false}, 0, 0, -1, -2},
        {"CUIWinSewing-screen1-manualbuttonhole", {9.0, 1, true, false}, 0, 1, -2, 0},
        {"CUIWinSewing-screen1-lengthcontrol", {9.0, 1, false, false}, 0, 1, -2, 1},
        // What the combination's stitch strips draw depends on what earlier tests of the
        // combination preview leave in the process: its picture leaves them out.
        {"CUIWinSewing-screen1-combination", {9.0, -1, false, true}, 1, -2, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : c.stitch.combination ? "combination" : "11 mm");
        stitch(c.stitch);
        EXPECT_EQ(card("leftpanel", "0.1.1"), c.mode);
        if (c.length != -2) {
            EXPECT_EQ(card("leftpanel", "0.1.1.1.1"), c.length);
        }
        if (c.width != -2) {
            EXPECT_EQ(card("leftpanel", "0.1.1.1.1.1.1"), c.width);
        }
        if (c.segments != -2) {
            EXPECT_EQ(card("leftpanel", "0.1.1.1.1.2.1"), c.segments);
        }
        if (c.name != nullptr) {
            gktest::Picture shown = screen->picture();
            if (c.stitch.combination) {
                // The combination's strip (48 x 225 at 65,44) and the narrow one (38 x 229 at
                // 102,42) painted over in magenta.
                for (int y = 42; y < 42 + 229 && y < shown.height; ++y) {
                    for (int x = 65; x < 102 + 38 && x < shown.width; ++x) {
                        shown.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) +
                                     static_cast<std::size_t>(x)] = 0x00FF00FFU;
                    }
                }
            }
            EXPECT_TRUE(screentest::matchesScreen(shown, c.name));
        }
    }
}

TEST_F(SewingWindowPanels, ALengthControlModeWithoutACardOfItsOwnShowsTheOverallLength)
{
    open();
    stitch({9.0, 1, false, false});
    report(uicutiltest::tempParameter(sewWinParam("SEW_SHOW_LENGTH_TYPE"), std::int32_t{2}));
    const char* modeDeck = "0.1.1.1.1.2.1.2.1.11.3.2";
    EXPECT_EQ(card("leftpanel", "0.1.1.1.1.2.1.2.1.11"), 2);
    struct Case {
        std::int32_t mode;
        int card;
    };
    // Cards: 1 automatic length, 5 recording, 3 entered length, 2 stitch counter, 6 recording,
    // 7 tapering, 200 the overall length, which every mode without a card shows too.
    const Case cases[] = {{1, 0}, {5, 1}, {3, 2}, {2, 3}, {6, 4}, {7, 5}, {200, 6}, {4, 6}, {0, 6}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        report(uicutiltest::tempParameter(UICSew::CUICSewModelHasLengthControlFeature::kLengthControlMode, c.mode));
        EXPECT_EQ(card("leftpanel", modeDeck), c.card);
    }
}

TEST_F(SewingWindowPanels, TheNeedleStopButtonFlipsItsParameterAtEveryTouch)
{
    open();
    const std::uint16_t needleStop = sewWinParam("SEW_NEEDLE_STOP_POSITION_IS_UP");
    stitch({5.5, -1, false, false});
    // The receiver lives on the UI thread, where the requests arrive.
    std::unique_ptr<sewwindowtest::SewWinRequests> requests;
    ASSERT_TRUE(onUi([&] { requests = std::make_unique<sewwindowtest::SewWinRequests>(needleStop); }));
    for (bool up : {false, true}) {
        report(sewwindowtest::sewWinLimited(needleStop, up ? 1.0F : 0.0F, 0.0F, 1.0F));
        touch(45, 28);
        EXPECT_EQ(requests->take(), std::vector<std::string>{std::to_string(needleStop) + "=" + (up ? "0" : "1")});
    }
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(SewingWindowPanels, TheNeedleLabelShowsForOneSecondAfterEachChangeOfTheNeedlePosition)
{
    open();
    stitch({9.0, -1, false, false});
    const std::uint16_t offset = sewWinParam("SEW_OFFSET_X");
    const auto active = [&] {
        bool shown = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* label = widget("leftpanel", "0.1.1.1.1.1.1.2.9");
            shown = label != nullptr && label->isActive();
        }));
        return shown;
    };
    EXPECT_FALSE(active());
    report(uicutiltest::tempParameter(offset, 1.0F));
    EXPECT_TRUE(active());
    ticks(15);
    EXPECT_TRUE(active());
    // A second change within the second keeps it another second.
    report(uicutiltest::tempParameter(offset, 2.0F));
    ticks(15);
    EXPECT_TRUE(active()) << "restarted by the second change";
    ticks(5);
    EXPECT_FALSE(active());
}

TEST_F(SewingWindowPanels, TheMainScreenShowsItsTabsTheDeleteButtonAndTheCaseFilterByItsModels)
{
    open();
    // The combination's delete button at 197,218.
    for (bool combination : {true, false, true}) {
        report(sewwindowtest::sewWinLimited(sewWinParam("SEW_MODE_IS_COMBINATION"), combination ? 1.0F : 0.0F, 0.0F,
                                            1.0F));
        EXPECT_EQ(onScreen("screen01", "0.1.1.5.2.1"), combination);
    }
    // The tab picture of the category, none for a category without a tab. The case switch belongs to
    // the alphabets, and the factory alphabets hold no small letters: the switch stays hidden there,
    // does not filter the catalogue and does not take a touch.
    struct Case {
        float category;
        int tab;
        bool capitals;
    };
    const Case cases[] = {{1, 0, false}, {3, 2, false},  {2, 1, false},  {4, 3, false},  {3, 2, false},
                          {6, 4, false}, {0, -1, false}, {5, -1, false}, {15, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* tabs = deck("screen01", "0.1.1.3.1.2");
            ASSERT_NE(tabs, nullptr);
            tabs->getValueModel()->setValue(c.category);
            screen->run();
        }));
        // The catalogue opens the category's folder; the switch shown sets the filter.
        drainDevices();
        ASSERT_TRUE(onUi([&] { screen->run(); }));
        drainDevices();
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* tabs = deck("screen01", "0.1.1.3.1.2");
            const float category = tabs->getValueModel()->getValue();
            ASSERT_EQ(category, c.category) << "the category model took the value";
            EXPECT_EQ(shownCard(tabs), c.tab);
            screen->touch(197 + 25, 2 + 21);
            EXPECT_EQ(shownCard(deck("screen01", "0.1.1.6.1")), 0) << "the switch took no touch";
            const PARI::ParameterConstPtr& filter = app->getControl()->getCatalogCategory()->getFilterParameter();
            EXPECT_EQ(!filter.isNull(), c.capitals);
            if (!filter.isNull()) {
                EXPECT_EQ(filter->getId(), sewWinParam("SEW_PATTERN_IS_UPPERCASE_CHARACTER"));
                EXPECT_EQ(filter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 1);
            }
        }));
    }
}

TEST_F(SewingWindowPanels, TheInfoButtonsOpenAndCloseTheFunctionsDialog)
{
    open();
    touch(144 + 39 + 22, 101 + 4 + 30);
    EXPECT_EQ(card("screen01", "0.1"), 1);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen1-functions"));
    // The dialog's info button returns also for a pattern with length control.
    stitch({9.0, 1, false, false});
    touch(144 + 38 + 22, 101 + 2 + 30);
    EXPECT_EQ(card("screen01", "0.1"), 0);
}

TEST_F(SewingWindowPanels, TheHelpPageOpensAfterOneTickOfHourglassAndCancelKeepsTheScreen)
{
    open();
    setDeck("CUIWinSewing", "0.1.1.1.1.1", 6.0F);
    const auto tutorial = [&](float value) {
        ASSERT_TRUE(onUi([&] {
            app->getControl()->getModelTutorialIsActive()->setValue(value);
            screen->run();
        }));
    };
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        tutorial(1.0F);
        EXPECT_EQ(card("CUIWinSewing", "0.1.1.1"), 1);
        EXPECT_EQ(card("help", "0.1"), 0) << "the hourglass";
        ticks(1);
        EXPECT_EQ(card("help", "0.1"), 1) << "the page";
        ticks(3);
        EXPECT_EQ(card("help", "0.1"), 1) << "and there it stays";
        if (opening == 0) {
            EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-help"));
            tutorial(1.0F); // the key again: off
            EXPECT_EQ(card("CUIWinSewing", "0.1.1.1"), 0);
        }
    }
    touch(428 + 25, 212 + 30);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(app->getControl()->getModelTutorialIsActive()->getValue(), 0.0F); }));
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1"), 0);
    EXPECT_EQ(card("CUIWinSewing", "0.1.1.1.1.1"), 6) << "the screen shown before the help page";
}

TEST_F(SewingWindowPanels, TheWaitCardCoversTheScreenWhileTheSubApplicationIsBusy)
{
    open();
    ASSERT_TRUE(onUi([&] {
        app->getModelValue()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_EQ(card("CUIWinSewing", "0.1"), 1);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-wait"));
}

TEST_F(SewingWindowPanels, TheShownScreenOwnsTheKnobsAndGivesThemBackWhenItHides)
{
    std::vector<std::string> log;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(log); }));
    const auto runs = [&] {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(log); }));
        std::sort(taken.begin(), taken.end());
        return taken;
    };
    // The left panel: knob 1 the stitch width over 380 degrees, knob 2 the stitch length over 460.
    const std::vector<std::string> leftPanel = {"push 1 param 215 380 0", "push 2 param 216 460 0"};
    const std::vector<std::string> gone = {"pop 1", "pop 2"};
    open();
    EXPECT_EQ(runs(), leftPanel);
    // Screen 5 shows its own left panel once screen 1's has given the knobs back.
    setDeck("CUIWinSewing", "0.1.1.1.1.1", 4.0F);
    std::vector<std::string> changed = gone;
    changed.insert(changed.end(), leftPanel.begin(), leftPanel.end());
    EXPECT_EQ(runs(), changed);
    // The help page, once past its hourglass, scrolls by 20 pixels a step of knob 1 and twice as
    // far by knob 2.
    ASSERT_TRUE(onUi([&] {
        app->getControl()->getModelTutorialIsActive()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_EQ(runs(), gone);
    ticks(1);
    changed = {"push 1 value 0 20", "push 2 value 0 40"};
    EXPECT_EQ(runs(), changed);
    ASSERT_TRUE(onUi([&] {
        app->getControl()->getModelTutorialIsActive()->setValue(0.0F);
        screen->run();
    }));
    changed = gone;
    changed.insert(changed.end(), leftPanel.begin(), leftPanel.end());
    EXPECT_EQ(runs(), changed);
    close();
    ASSERT_TRUE(onUi([&] {
        window.reset();
        screen->run();
        mainApp.reset();
    }));
}

TEST_F(SewingWindowPanels, TheSegmentArrowsOfAManualButtonholeStepAndWrapAround)
{
    open();
    stitch({9.0, 1, true, false});
    const std::uint16_t segment = UICSew::CUICSewStitchSnapshotCombination::kElementSegmentIndex;
    std::unique_ptr<sewwindowtest::SewWinRequests> requests;
    ASSERT_TRUE(onUi([&] { requests = std::make_unique<sewwindowtest::SewWinRequests>(segment); }));
    struct Case {
        float from;
        std::int16_t x; // the left arrow at 60, the right one at 133
        const char* asked;
    };
    const Case cases[] = {{1, 158, "2"}, {3, 158, "0"}, {2, 85, "1"}, {0, 85, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.x));
        report(sewwindowtest::sewWinLimited(segment, c.from, 0.0F, 3.0F));
        touch(c.x, 243);
        EXPECT_EQ(requests->take(), std::vector<std::string>{std::to_string(segment) + "=" + c.asked});
    }
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

// The combination page (screen 2), the stored-combination load and delete lists (screens 3 and 4)
// and the store and delete lists (screens 17 to 19), reached on the real controller with stored
// entries in its folders.
class SewingWindowLists : public SewingWindowPanels {
protected:
    static constexpr float kScreenDeckCombination = 1.0F;
    static constexpr float kScreenDeckLoad = 2.0F;
    static constexpr float kScreenDeckDelete = 3.0F;
    static constexpr float kScreenDeckStoreCombination = 16.0F;
    static constexpr float kScreenDeckStorePersonal = 17.0F;
    static constexpr float kScreenDeckDeletePersonal = 18.0F;

    UICSew::CUICSewControl* sewControl() const { return app->getControl(); }
    void show(float screenCard) { setDeck("CUIWinSewing", "0.1.1.1.1.1", screenCard); }
    int screenCard() { return card("CUIWinSewing", "0.1.1.1.1.1"); }
    bool inState(UICSew::CUICSewControl::EControlState state)
    {
        bool active = false;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { active = sewControl()->isInControlState(state); }));
        return active;
    }
    // Entries "<prefix>1".."<prefix>n" in the folder, listed by the controller's catalog.
    void stored(const char* folder, UICUtil::CUIStorageDeviceCatalog* catalog, const char* prefix, int count,
                bool pictures = false)
    {
        std::vector<std::pair<std::string, std::vector<PARI::ParameterConstPtr>>> entries;
        for (int i = 1; i <= count; ++i) {
            std::vector<PARI::ParameterConstPtr> properties;
            if (pictures) {
                properties.push_back(sewctltest::pictureParam());
            }
            entries.emplace_back(prefix + std::to_string(i), properties);
        }
        makeEntries(folder, entries);
        reopen(catalog, folder);
        drainDevices();
        ASSERT_TRUE(onUi([&] { screen->run(); }));
    }
    int entries(UICUtil::CUIStorageDeviceCatalog* catalog)
    {
        int count = -1;
        EXPECT_TRUE(onUi([&] { count = catalog->getEntryCount(); }));
        return count;
    }
    // The index of the first entry that the list of that file and key shows.
    int firstShown(const std::string& file, const std::string& key)
    {
        int first = -1;
        EXPECT_TRUE(onUi([&] {
            auto* list = dynamic_cast<UIF::CUIFList*>(widget(file, key));
            first = list != nullptr ? list->getFirstOffset() : -1;
        }));
        return first;
    }
    float saveState()
    {
        float value = -1;
        EXPECT_TRUE(onUi([&] { value = sewControl()->getModelSaveProgress()->getValue(); }));
        return value;
    }
};

TEST_F(SewingWindowLists, TheCombinationPageMirrorsAndRepeatsWithWrapAroundAndDeletesTheCombination)
{
    open();
    stitch({9.0, -1, false, true});
    const std::uint16_t mirror = sewWinParam("SEW_COMBINATION_MIRROR_HORIZONTAL");
    const std::uint16_t repeat = sewWinParam("SEW_COMBINATION_REPEAT_COUNT");
    // The combination's settings: not mirrored, sewn twice with one pattern of the last round left,
    // 123.46 mm long and 7 mm wide (shown rounded to 0.1).
    const auto withDefault = [](std::uint16_t id, float value, float fallback, float maximum) {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(),
                                                          PARI::VariantPtr(new PARI::CVariant(0.0F)),
                                                          PARI::VariantPtr(new PARI::CVariant(maximum))));
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(fallback)));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        return PARI::ParameterConstPtr(parameter);
    };
    report(uicutiltest::tempParameter(mirror, false));
    report(withDefault(repeat, 2, 1, 9));
    report(withDefault(sewWinParam("SEW_COMBINATION_REPEAT_REMAINDER"), 1, 0, 9));
    report(sewwindowtest::sewWinLimited(sewWinParam("SEW_COMBINATION_OVERALL_LENGTH"), 123.46F, 0, 1000));
    report(sewwindowtest::sewWinLimited(sewWinParam("SEW_COMBINATION_OVERALL_WIDTH"), 7.0F, 0, 9));
    show(kScreenDeckCombination);
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen2"));
    std::unique_ptr<sewwindowtest::SewWinRequests> mirrors;
    std::unique_ptr<sewwindowtest::SewWinRequests> repeats;
    ASSERT_TRUE(onUi([&] {
        mirrors = std::make_unique<sewwindowtest::SewWinRequests>(mirror);
        repeats = std::make_unique<sewwindowtest::SewWinRequests>(repeat);
    }));
    struct Case {
        const char* name;
        std::uint16_t id;
        float from, maximum;
        std::int16_t y; // the mirror button at 80, the repeat button at 144
        const char* asked;
    };
    const Case cases[] = {
        {"mirror off", mirror, 1, 1, 105, "0"},
        {"mirror on", mirror, 0, 1, 105, "1"},
        {"repeat up", repeat, 3, 9, 169, "4"},
        {"repeat wraps", repeat, 9, 9, 169, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(sewwindowtest::sewWinLimited(c.id, c.from, 0.0F, c.maximum));
        touch(347, c.y);
        sewwindowtest::SewWinRequests& heard = c.id == mirror ? *mirrors : *repeats;
        EXPECT_EQ(heard.take(), std::vector<std::string>{std::to_string(c.id) + "=" + c.asked});
    }
    // Held for 500 ms, the repeat button steps once at the touch and then resets the count to its
    // default.
    report(withDefault(repeat, 5, 1, 9));
    ASSERT_TRUE(onUi([&] { screen->press(347, 169); }));
    ticks(10);
    ASSERT_TRUE(onUi([&] { screen->release(347, 169); }));
    ASSERT_TRUE(settle());
    const std::string id = std::to_string(repeat) + "=";
    EXPECT_EQ(repeats->take(), (std::vector<std::string>{id + "6", id + "1"}));

    // Delete: the request to remove all patterns, then screen 1.
    sewing.take();
    touch(279, 139);
    EXPECT_EQ(screenCard(), 0);
    const std::vector<sewctltest::SewRequest> removes = sewing.take();
    ASSERT_EQ(removes.size(), 1U);
    EXPECT_LT(removes.front().index, 0) << "all patterns";
    ASSERT_TRUE(onUi([&] {
        mirrors.reset();
        repeats.reset();
    }));
}

TEST_F(SewingWindowLists, TheCombinationStripTakesBothKnobsUntilScreenOneGivesThemToTheLeftPanel)
{
    std::vector<std::string> log;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(log); }));
    const auto runs = [&] {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(log); }));
        std::sort(taken.begin(), taken.end());
        return taken;
    };
    const std::vector<std::string> leftPanel = {"push 1 param 215 380 0", "push 2 param 216 460 0"};
    open();
    EXPECT_EQ(runs(), leftPanel);
    // The strip's scroll range (10000 - 229 pixels) over 2000 degrees of either knob.
    show(kScreenDeckCombination);
    EXPECT_EQ(runs(), (std::vector<std::string>{"pop 1", "pop 2", "push 1 value 2000 0", "push 2 value 2000 0"}));
    ASSERT_TRUE(onUi([&] {
        auto* strip = widget("screen02", "0.8.1");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getHeight(), 10000);
    }));
    show(0.0F);
    std::vector<std::string> back = {"pop 1", "pop 2"};
    back.insert(back.end(), leftPanel.begin(), leftPanel.end());
    EXPECT_EQ(runs(), back);
    close();
    ASSERT_TRUE(onUi([&] {
        window.reset();
        screen->run();
        mainApp.reset();
    }));
}

TEST_F(SewingWindowLists, TheLoadAndDeleteListsPageByFiveAndPostTheirEvents)
{
    using Control = UICSew::CUICSewControl;
    open();
    combinationMode(true);
    UICUtil::CUIStorageDeviceCatalog* combinations = sewControl()->getCatalogMyCombination();
    // Five stored combinations fit one page: neither scroll button moves the list.
    stored("MyCombination", combinations, "Combi", 5);
    struct Page {
        float card;
        const char* file;
        std::int16_t cancelX;
    };
    for (const Page& page : {Page{kScreenDeckLoad, "screen03", 451}, Page{kScreenDeckDelete, "screen04", 452}}) {
        SCOPED_TRACE(page.file);
        show(page.card);
        touch(451, 165);
        EXPECT_EQ(firstShown(page.file, "0.1"), 0);
        touch(451, 105);
        EXPECT_EQ(firstShown(page.file, "0.1"), 0);
        touch(page.cancelX, 241);
        EXPECT_EQ(screenCard(), 0);
    }
    // Seven: the down button shows the sixth and seventh, the up button the first five again.
    stored("MyCombination", combinations, "More", 2);
    ASSERT_EQ(entries(combinations), 7);
    show(kScreenDeckLoad);
    EXPECT_TRUE(inState(Control::kLoadNewCombination));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen3"));
    touch(451, 165);
    EXPECT_EQ(firstShown("screen03", "0.1"), 5);
    touch(451, 165);
    EXPECT_EQ(firstShown("screen03", "0.1"), 5);
    touch(451, 105);
    EXPECT_EQ(firstShown("screen03", "0.1"), 0);
    touch(451, 165);
    // Touching the first row shown selects the sixth entry for the controller and leaves.
    sewing.take();
    touch(213, 31);
    drainDevices();
    EXPECT_EQ(screenCard(), 0);
    const std::vector<std::int32_t> loads = sewing.takeIds();
    EXPECT_FALSE(loads.empty()) << "the selected combination is loaded";

    // The delete list: its show begins the delete state; a touched row (no picture) is deleted at
    // once; cancel after deleting escapes and returns.
    show(kScreenDeckDelete);
    EXPECT_TRUE(inState(Control::kDeleteCombi));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen4"));
    touch(213, 31 + 52);
    drainDevices();
    EXPECT_EQ(screenCard(), 3) << "the row selects no other screen";
    EXPECT_EQ(entries(combinations), 6);
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(boxes->shown.empty()); }));
    touch(452, 241);
    EXPECT_FALSE(inState(Control::kDeleteCombi));
    EXPECT_EQ(screenCard(), 0);
}

TEST_F(SewingWindowLists, TheStoreListsShowEachSaveStateAndStoreANewEntryOrNothingWhenDeclined)
{
    using Control = UICSew::CUICSewControl;
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    UICUtil::CUIStorageDeviceCatalog* combinations = sewControl()->getCatalogMyCombination();
    stored("Personal", personal, "Mine", 2, true);
    stored("MyCombination", combinations, "Combi", 6, true);
    struct Page {
        const char* name;
        bool combination;
        float card;
        const char* file;
        UICUtil::CUIStorageDeviceCatalog* catalog;
        std::int16_t storeX, storeY; // the store button
        std::int16_t rowX, rowY;     // the first entry
        std::int16_t okX, okY;       // the OK button
        Control::EControlState state;
    };
    const Page pages[] = {
        {"screen17", true, kScreenDeckStoreCombination, "screen17", combinations, 216, 34, 213, 88, 31, 34,
         Control::kSaveCombi},
        {"screen18", false, kScreenDeckStorePersonal, "screen18", personal, 107, 65, 190, 62, 89, 53,
         Control::kSaveSingle},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        combinationMode(page.combination);
        const int before = entries(page.catalog);
        show(page.card);
        EXPECT_TRUE(inState(page.state));
        EXPECT_EQ(saveState(), 0.0F);
        EXPECT_EQ(card(page.file, "0.5"), 0) << "the store button";
        EXPECT_TRUE(screentest::matchesScreen(screen->picture(), std::string("CUIWinSewing-") + page.name + "-store"));
        // The writing card, as the controller shows it while an entry is written.
        ASSERT_TRUE(onUi([&] {
            sewControl()->getModelSaveProgress()->setValue(1.0F);
            screen->run();
        }));
        EXPECT_TRUE(
            screentest::matchesScreen(screen->picture(), std::string("CUIWinSewing-") + page.name + "-writing"));
        ASSERT_TRUE(onUi([&] {
            sewControl()->getModelSaveProgress()->setValue(0.0F);
            screen->run();
        }));

        // A touched entry with a picture asks first; declined, nothing is written and the page stays.
        ASSERT_TRUE(onUi([&] {
            boxes->shown.clear();
            boxes->results = {1};
        }));
        sewing.take();
        touch(page.rowX, page.rowY);
        drainDevices();
        ASSERT_TRUE(onUi([&] {
            ASSERT_EQ(boxes->shown.size(), 1U);
            EXPECT_EQ(boxes->shown.front().substr(0, 2), "11");
            EXPECT_EQ(page.catalog->getValue(), -1.0F) << "the selection is cleared";
        }));
        EXPECT_TRUE(sewing.take().empty()) << "nothing saved";
        EXPECT_EQ(saveState(), 0.0F);
        EXPECT_EQ(screenCard(), static_cast<int>(page.card));

        // The store button with nothing selected stores a new entry; the OK card then leads back.
        touch(page.storeX, page.storeY);
        drainDevices();
        ASSERT_TRUE(until([&] { return sewControl()->getModelSaveProgress()->getValue() == 2.0F; }));
        drainDevices();
        EXPECT_EQ(entries(page.catalog), before + 1);
        EXPECT_EQ(card(page.file, "0.5"), 2) << "the OK card";
        EXPECT_TRUE(screentest::matchesScreen(screen->picture(), std::string("CUIWinSewing-") + page.name + "-stored"));
        touch(page.okX, page.okY);
        EXPECT_EQ(screenCard(), 0);
        EXPECT_FALSE(inState(page.state));
    }
}

// The OK card presses its button by itself one tick (50 ms) after it is shown: the controller
// leaves its store state and screen 1 returns, without a touch.
TEST_F(SewingWindowLists, TheOkCardReturnsToScreenOneByItselfAfterOneTick)
{
    using Control = UICSew::CUICSewControl;
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    UICUtil::CUIStorageDeviceCatalog* combinations = sewControl()->getCatalogMyCombination();
    stored("Personal", personal, "Mine", 2, true);
    stored("MyCombination", combinations, "Combi", 3, true);
    struct Page {
        const char* file;
        bool combination;
        float card;
        std::int16_t storeX, storeY;
        Control::EControlState state;
    };
    const Page pages[] = {
        {"screen17", true, kScreenDeckStoreCombination, 216, 34, Control::kSaveCombi},
        {"screen18", false, kScreenDeckStorePersonal, 107, 65, Control::kSaveSingle},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        combinationMode(page.combination);
        show(page.card);
        touch(page.storeX, page.storeY);
        drainDevices();
        ASSERT_TRUE(until([&] { return sewControl()->getModelSaveProgress()->getValue() == 2.0F; }));
        drainDevices();
        ASSERT_TRUE(onUi([&] { screen->run(); }));
        ASSERT_EQ(card(page.file, "0.5"), 2) << "the OK card";
        EXPECT_EQ(screenCard(), static_cast<int>(page.card)) << "not before its tick";
        ticks(1);
        ASSERT_TRUE(onUi([&] { screen->run(); }));
        EXPECT_EQ(screenCard(), 0);
        EXPECT_FALSE(inState(page.state));
    }
}

TEST_F(SewingWindowLists, WithoutPatternSelectionOrWithAStuckWriteTheStoreControlsTakeNoTouchButCancelLeaves)
{
    using Control = UICSew::CUICSewControl;
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    stored("Personal", personal, "Mine", 1);
    show(kScreenDeckStorePersonal);
    ASSERT_TRUE(inState(Control::kSaveSingle));
    ASSERT_TRUE(onUi([&] {
        sewControl()->setPatternSelectionType(Control::kSelectionNotAllowed);
        screen->run();
    }));
    touch(107, 65);
    touch(190, 62);
    drainDevices();
    EXPECT_EQ(entries(personal), 1);
    EXPECT_EQ(saveState(), 0.0F);
    // A write that never completes leaves the hourglass shown; cancel still leaves the page.
    ASSERT_TRUE(onUi([&] {
        sewControl()->getModelSaveProgress()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_EQ(card("screen18", "0.5"), 1);
    touch(451, 241);
    EXPECT_EQ(screenCard(), 0);
    EXPECT_FALSE(inState(Control::kSaveSingle));
}

TEST_F(SewingWindowLists, ThePersonalDeleteListDeletesATouchedCellAndShowsItsDeleteButtonOnlyWhenOffered)
{
    using Control = UICSew::CUICSewControl;
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    stored("Personal", personal, "Mine", 3);
    show(kScreenDeckDeletePersonal);
    EXPECT_TRUE(inState(Control::kDeleteSingle));
    EXPECT_FALSE(onScreen("screen19", "0.4.2.1")) << "no delete button";
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-screen19"));
    ASSERT_TRUE(onUi([&] {
        sewControl()->getModelCombinationSaveFlag()->setValue(1.0F);
        screen->run();
    }));
    EXPECT_TRUE(onScreen("screen19", "0.4.2.1"));
    ASSERT_TRUE(onUi([&] {
        sewControl()->getModelCombinationSaveFlag()->setValue(0.0F);
        screen->run();
    }));
    // A cell without a picture is deleted without asking; the page stays.
    touch(94, 62);
    drainDevices();
    EXPECT_EQ(entries(personal), 2);
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(boxes->shown.empty()); }));
    EXPECT_EQ(screenCard(), static_cast<int>(kScreenDeckDeletePersonal));
    touch(451, 241);
    EXPECT_EQ(screenCard(), 0);
    EXPECT_FALSE(inState(Control::kDeleteSingle));
}

// A storage without free space: the store button shows the controller's message, writes nothing
// and the page stays with its store button.
TEST_F(SewingWindowLists, AFullStorageShowsItsMessageAndKeepsTheStorePage)
{
    using Control = UICSew::CUICSewControl;
    // The user space of the internal drive: none.
    announce(sewctltest::longParam(615, 0));
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    UICUtil::CUIStorageDeviceCatalog* combinations = sewControl()->getCatalogMyCombination();
    stored("Personal", personal, "Mine", 1);
    stored("MyCombination", combinations, "Combi", 1);
    struct Page {
        const char* file;
        bool combination;
        float card;
        UICUtil::CUIStorageDeviceCatalog* catalog;
        std::int16_t storeX, storeY;
        Control::EControlState state;
    };
    const Page pages[] = {
        {"screen17", true, kScreenDeckStoreCombination, combinations, 216, 34, Control::kSaveCombi},
        {"screen18", false, kScreenDeckStorePersonal, personal, 107, 65, Control::kSaveSingle},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        combinationMode(page.combination);
        show(page.card);
        ASSERT_TRUE(inState(page.state));
        sewing.take();
        touch(page.storeX, page.storeY);
        drainDevices();
        std::vector<std::string> texts;
        for (const sewctltest::SewRequest& request : sewing.take()) {
            EXPECT_FALSE(request.hasStream) << "nothing written";
            texts.push_back(request.text);
        }
        EXPECT_EQ(texts, std::vector<std::string>{Control::kNoStorageText});
        EXPECT_EQ(entries(page.catalog), 1);
        EXPECT_EQ(saveState(), 0.0F);
        EXPECT_EQ(card(page.file, "0.5"), 0) << "the store button";
        EXPECT_EQ(screenCard(), static_cast<int>(page.card));
        EXPECT_TRUE(inState(page.state));
        touch(451, 241);
        EXPECT_EQ(screenCard(), 0);
    }
}

// A fresh machine's user folders: two stored combinations and one personal pattern made from the
// factory stitches, listed by the load, delete and store pages; a stored combination loads.
class SewingWindowFactoryEntries : public SewingWindowLists {
protected:
    void SetUp() override
    {
        keepFactoryUserEntries = true;
        SewingWindowLists::SetUp();
    }
};

TEST_F(SewingWindowFactoryEntries, TheListsShowTheStoredEntriesAndDrawAsTheirReferences)
{
    open();
    UICUtil::CUIStorageDeviceCatalog* personal = sewControl()->getCatalogPersonal();
    UICUtil::CUIStorageDeviceCatalog* combinations = sewControl()->getCatalogMyCombination();
    reopen(combinations, "MyCombination");
    reopen(personal, "Personal");
    drainDevices();
    ASSERT_TRUE(onUi([&] { screen->run(); }));
    EXPECT_EQ(entries(combinations), 2);
    EXPECT_EQ(entries(personal), 1);
    const struct {
        const char* picture;
        bool combination;
        float card;
        const char* file;
    } pages[] = {
        {"screen3", true, kScreenDeckLoad, "screen03"},
        {"screen4", true, kScreenDeckDelete, "screen04"},
        {"screen17", true, kScreenDeckStoreCombination, "screen17"},
        {"screen18", false, kScreenDeckStorePersonal, "screen18"},
        {"screen19", false, kScreenDeckDeletePersonal, "screen19"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        combinationMode(page.combination);
        show(page.card);
        drainDevices();
        ASSERT_TRUE(onUi([&] { screen->run(); }));
        EXPECT_TRUE(
            screentest::matchesScreen(screen->picture(), std::string("CUIWinSewing-") + page.picture + "-factory"));
        show(0.0F);
        drainDevices();
    }
    // The first stored combination's row on the load list: the controller loads it.
    combinationMode(true);
    show(kScreenDeckLoad);
    sewing.take();
    touch(213, 31);
    drainDevices();
    EXPECT_EQ(screenCard(), 0);
    bool loaded = false;
    for (const sewctltest::SewRequest& request : sewing.take()) {
        loaded = loaded || request.hasStream;
    }
    EXPECT_TRUE(loaded) << "the stored combination is read";
}

// The stitch catalogue of the main screen (file catalogue.scr, at 253,2 on the screen).
class SewingCatalogue : public SewingWindowPanels {
protected:
    static constexpr std::int16_t kX = 253;
    static constexpr std::int16_t kY = 2;

    // Chooses the category as the tabs do, lets the catalogue open its folder, then sets the
    // selection type (none: the controller's).
    void show(float category, float type = -1.0F)
    {
        setDeck("screen01", "0.1.1.3.1.2", category);
        drainDevices();
        ASSERT_TRUE(onUi([&] { screen->run(); }));
        drainDevices();
        if (type >= 0.0F) {
            setDeck("catalogue", "0.2.1", type);
        }
        ASSERT_TRUE(onUi([&] { screen->run(); }));
    }
    float deckValue(const std::string& file, const std::string& key)
    {
        float value = -1.0F;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* found = deck(file, key);
            ASSERT_NE(found, nullptr) << key;
            value = found->getValueModel()->getValue();
        }));
        return value;
    }
    bool enabled(const std::string& key)
    {
        bool result = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget("catalogue", key);
            ASSERT_NE(found, nullptr) << key;
            result = found->isEnabled();
        }));
        return result;
    }
    std::string numberText()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = app->getControl()->getModelText()->getText(); }));
        return text;
    }
    // A key of the number keypad, whose panel lies 5 pixels below the catalogue's top.
    void key(std::int16_t x, std::int16_t y) { touch(kX + x + 25, kY + 5 + y + 21); }
};

TEST_F(SewingCatalogue, TheCardsFollowTheCategoryAndTheSelectionType)
{
    open();
    struct Case {
        float category;
        float type;
        int catalogue;     // card of the catalogue deck: 0 personal, 1 every other category
        const char* pages; // the deck of the pages
        int page;          // its shown card, -1 for none
    };
    const Case cases[] = {
        {1, 1, 1, "0.2.1", 0},
        {1, 2, 1, "0.2.1", 1},
        {3, 3, 1, "0.2.1", 3},
        {1, 4, 1, "0.2.1", 2},
        {1, 5, 1, "0.2.1", -1},
        {6, 1, 0, "0.1.1.2.1", 0},
        {6, 2, 0, "0.1.1.2.1", 1},
        // The personal deck has no card for letters and the keypad: its area stays empty.
        {6, 3, 0, "0.1.1.2.1", -1},
        {6, 4, 0, "0.1.1.2.1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.type);
        show(c.category, c.type);
        EXPECT_EQ(card("catalogue", "0"), c.catalogue);
        if (c.catalogue == 0) {
            setDeck("catalogue", "0.1.1", 1.0F); // the personal lists
        }
        EXPECT_EQ(card("catalogue", c.pages), c.page);
    }
}

TEST_F(SewingCatalogue, ThePersonalProgramStartsOnItsButtonsWhichOpenTheListsAndTheStoreScreens)
{
    open();
    struct Case {
        bool combination;
        std::int16_t y; // the button's top in the catalogue
        int lists;      // card of deck 0.1.1 after the touch
        float screen;   // value of the screen deck after the touch, -1: unchanged
    };
    const Case cases[] = {
        {false, 5, 1, -1}, {false, 71, 0, 17}, {false, 137, 0, 18}, {true, 5, 1, -1},
        {true, 71, 0, 2},  {true, 137, 0, 16}, {true, 203, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.combination << " " << c.y);
        setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
        report(sewwindowtest::sewWinLimited(sewWinParam("SEW_MODE_IS_COMBINATION"), c.combination ? 1.0F : 0.0F, 0.0F,
                                            1.0F));
        show(1);
        show(6);
        EXPECT_EQ(card("catalogue", "0.1.1.1.1"), c.combination ? 1 : 0);
        EXPECT_EQ(card("catalogue", "0.1.1"), 0) << "the buttons come first";
        touch(kX + 75 + 37, kY + c.y + 30);
        EXPECT_EQ(card("catalogue", "0.1.1"), c.lists);
        EXPECT_EQ(deckValue("CUIWinSewing", "0.1.1.1.1.1"), c.screen < 0 ? 0.0F : c.screen);
        if (c.screen >= 0) {
            // The list and store screens put the controller in their own state: their escape
            // leaves it, as the user's would.
            ASSERT_TRUE(onUi([&] { app->getActionEscape()->execute(0.0F); }));
            drainDevices();
            ASSERT_TRUE(onUi([&] { screen->run(); }));
        }
    }
    // Leaving the personal category and coming back starts on the buttons again.
    setDeck("CUIWinSewing", "0.1.1.1.1.1", 0.0F);
    show(6);
    touch(kX + 75 + 37, kY + 5 + 30);
    ASSERT_EQ(card("catalogue", "0.1.1"), 1);
    show(2);
    show(6);
    EXPECT_EQ(card("catalogue", "0.1.1"), 0);
}

TEST_F(SewingCatalogue, TheKeypadTypesANumberAndAnUnknownOneLeavesQuestionMarks)
{
    open();
    show(14, 4);
    ASSERT_EQ(card("catalogue", "0.2.1"), 2);
    EXPECT_EQ(numberText(), "");
    key(112, 143); // 9
    key(112, 143);
    key(56, 190); // 0
    key(0, 49);   // 1
    EXPECT_EQ(numberText(), "9901");
    key(112, 0); // backspace
    EXPECT_EQ(numberText(), "990");
    key(112, 189); // OK
    EXPECT_EQ(numberText(), "???");
    EXPECT_EQ(card("catalogue", "0.2.1"), 2) << "the keypad stays";
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-catalogue-keypad"));
    touch(kX + 53, kY + 5 + 21); // the display
    EXPECT_EQ(numberText(), "");
    key(56, 49); // 2
    show(1, 1);
    show(14, 4);
    EXPECT_EQ(numberText(), "") << "emptied when the keypad shows again";
}

TEST_F(SewingCatalogue, ThePageButtonsTurnWholePagesAndShowTheirDisabledLookAtTheEnds)
{
    open();
    // With the skin's option that keeps the page buttons of a list that fits on one page (without
    // it they are hidden). The eight factory practical stitches fit on the nine-button stitch page
    // but take two pages of six folders; the factory data hold no letters, so that page is empty.
    UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, true);
    struct Case {
        float category;
        float type;
        const char* list;
        const char* next;
        const char* previous;
        int nextPage; // the first entry shown after a touch on the next-page button
        const char* picture;
    };
    const Case cases[] = {
        {1, 1, "0.2.1.1.1", "0.2.1.1.3", "0.2.1.1.2", 0, "CUIWinSewing-catalogue-stitches"},
        {1, 2, "0.2.1.2.1", "0.2.1.2.1.8", "0.2.1.2.1.7", 6, nullptr},
        {3, 3, "0.2.1.4.1", "0.2.1.4.2", "0.2.1.4.3", 0, "CUIWinSewing-catalogue-letters"},
    };
    const auto first = [&](const char* list) {
        int offset = -1;
        EXPECT_TRUE(onUi([&] { offset = dynamic_cast<UIF::CUIFList*>(widget("catalogue", list))->getFirstOffset(); }));
        return offset;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        show(c.category, c.type);
        EXPECT_TRUE(onScreen("catalogue", c.next));
        EXPECT_TRUE(onScreen("catalogue", c.previous));
        EXPECT_EQ(enabled(c.next), c.nextPage != 0);
        EXPECT_FALSE(enabled(c.previous));
        if (c.picture != nullptr) {
            EXPECT_TRUE(screentest::matchesScreen(screen->picture(), c.picture));
        }
        touch(kX + 112 + 25, kY + 216 + 25); // the next page
        EXPECT_EQ(first(c.list), c.nextPage);
        if (c.nextPage != 0) {
            EXPECT_FALSE(enabled(c.next)) << "the last page";
            EXPECT_TRUE(enabled(c.previous));
            touch(kX + 56 + 25, kY + 216 + 25);
            EXPECT_EQ(first(c.list), 0);
        }
    }
}

// Every factory stitch's button shows the stitch's picture (its entry's KVD_THUMBNAIL, drawn by
// tools/make_stitch_catalogues.py from the stitch's points in the ink #303030), not its number
// alone: the practical, decorative and buttonhole pages (the fixture's personal program is empty;
// tools/tests checks that its factory entry carries a picture too).
TEST_F(SewingCatalogue, EveryFactoryStitchButtonShowsItsStitchPicture)
{
    open();
    // The category and its count of factory stitches; the page's buttons are 50 x 68, three in a
    // row 56 pixels apart, the rows 71 apart.
    const std::pair<float, int> cases[] = {{1, 8}, {2, 1}, {4, 1}};
    for (const auto& [category, entries] : cases) {
        SCOPED_TRACE(testing::Message() << "category " << category);
        show(category, 1);
        const gktest::Picture shown = screen->picture();
        for (int n = 0; n < entries; ++n) {
            SCOPED_TRACE(testing::Message() << "stitch " << n + 1);
            EXPECT_TRUE(onScreen("catalogue", "0.2.1.1.1." + std::to_string(n + 1)));
            const int left = kX + n % 3 * 56;
            const int top = kY + 2 + n / 3 * 71;
            int ink = 0;
            for (int y = top; y < top + 68; ++y) {
                for (int x = left; x < left + 50; ++x) {
                    ink += shown.At(x, y) == 0x303030U ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 40) << "the button at " << left << "," << top << " shows no stitch";
        }
    }
}

TEST_F(SewingCatalogue, TheFolderPageClearsTheCaseFilterAndListsEveryFolder)
{
    open();
    show(1, 1);
    ASSERT_TRUE(onUi([&] {
        UICUtil::CUIStorageDeviceCatalog* catalog = app->getControl()->getCatalogCategory();
        UICI::IUIAction* filter = catalog->createActionSetFilterProperty(
            uicutiltest::tempParameter(sewWinParam("SEW_PATTERN_IS_UPPERCASE_CHARACTER"), true));
        filter->addRef();
        filter->execute(0.0F);
        filter->release();
        ASSERT_FALSE(catalog->getFilterParameter().isNull());
    }));
    show(1, 2);
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(app->getControl()->getCatalogCategory()->getFilterParameter().isNull()); }));
    EXPECT_TRUE(screentest::matchesScreen(screen->picture(), "CUIWinSewing-catalogue-folders"));
}

TEST_F(SewingCatalogue, ThePersonalProgramDrawsAsItsReferences)
{
    open();
    struct Case {
        bool combination;
        float lists; // deck 0.1.1
        float type;
        const char* name;
    };
    const Case cases[] = {
        {false, 0, 1, "CUIWinSewing-catalogue-personal"},
        {true, 0, 1, "CUIWinSewing-catalogue-personal-combination"},
        {false, 1, 1, "CUIWinSewing-catalogue-personal-stitches"},
        {false, 1, 2, "CUIWinSewing-catalogue-personal-folders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(sewwindowtest::sewWinLimited(sewWinParam("SEW_MODE_IS_COMBINATION"), c.combination ? 1.0F : 0.0F, 0.0F,
                                            1.0F));
        show(6);
        setDeck("catalogue", "0.1.1.2.1", c.type);
        setDeck("catalogue", "0.1.1", c.lists);
        EXPECT_TRUE(screentest::matchesScreen(screen->picture(), c.name));
    }
}

TEST_F(SewingCatalogue, ATouchOnAStitchSelectsItsEntry)
{
    open();
    show(1, 1);
    touch(kX + 56 + 25, kY + 2 + 34); // the second stitch
    drainDevices();
    ASSERT_TRUE(onUi([&] { screen->run(); }));
    drainDevices();
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(app->getControl()->getCatalogCategory()->getSelectedIndex(), 1); }));
}

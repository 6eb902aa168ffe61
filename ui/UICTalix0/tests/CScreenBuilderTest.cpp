// The screen library and builder on small screens of their own (tests/screenfiles/<window>/):
// construction in pre-order and joining in post-order, status 0x8000 exactly on `*` widgets, the
// in-place and content forms, decks in select modes 1 and 2 (also above the maximum the build set)
// and animated decks, `card()` actions after a widget's own, list page buttons, a help panel's page
// and history buttons, a widget in a moved parent, a text with an invalid colour, looks against a
// reference picture, shared and own pictures (a shared one loaded once, one the skin lacks left
// empty and traced once), the language and theme lists' models, files, components and window-wide
// names, keys of a text-entry model and a list on a deck's model, timed actions and presses of
// other buttons, screens that do not load, and on the real UI thread the bindings to parameters,
// knobs and actions, model classes and pictures named by a parameter.
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CScreenName.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkReference.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace screenbuildertest {

using UICTalix0::Args;
using UICTalix0::CScreenLibrary;
using UICTalix0::CScreenName;
using UICTalix0::CScreenNameKind;
using UICTalix0::CScreenNames;

// A value model that notes the widgets observing it: the widget made with it.
class ProbeModel : public UIF::CUIFDefaultValueModel {
public:
    void addObserver(UIF::CUIFModelCB* observer) override
    {
        if (widget == nullptr) {
            widget = observer;
        }
        UIF::CUIFDefaultValueModel::addObserver(observer);
    }
    UIF::CUIFModelCB* widget = nullptr;
};

// An action that notes its number and the value of the window's first model when it runs.
class NoteAction : public UIF::IUIFActionCB {
public:
    NoteAction(std::vector<std::string>& notes, int number, UIF::CUIFValueModel& watched)
        : m_notes(notes), m_number(number), m_watched(watched)
    {
    }
    void run(UIF::CUIFWidget*) override
    {
        m_notes.push_back(std::to_string(m_number) + "@" + std::to_string(static_cast<int>(m_watched.getValue())));
    }

private:
    std::vector<std::string>& m_notes;
    int m_number;
    UIF::CUIFValueModel& m_watched;
};

// An action that notes its label when it runs.
class LabelAction : public UICI::IUIAction {
public:
    LabelAction(std::vector<std::string>& log, std::string label) : m_log(log), m_label(std::move(label)) {}
    void execute(float) override { m_log.push_back("run " + m_label); }

private:
    std::vector<std::string>& m_log;
    std::string m_label;
};

// A window base with the few accessors the test screens bind.
class TestWindow : public UICI::IUIWinAdapter {
public:
    TestWindow()
    {
        for (UIF::CUIFValueModel* model : {m_first, m_second, m_entries}) {
            model->addRef();
        }
        m_text->addRef();
        m_entries->setMaximum(5);
    }
    ~TestWindow() override
    {
        for (UIF::CUIFValueModel* model : {m_first, m_second, m_entries}) {
            model->release();
        }
        m_text->release();
        if (m_typed != nullptr) {
            m_typed->release();
        }
        if (m_log != nullptr) {
            m_log->terminate();
            m_log->release();
        }
    }
    void close() override { ++closes; }

    UIF::CUIFValueModel* first() { return m_first; }
    UIF::CUIFValueModel* second() { return m_second; }
    UIF::CUIFValueModel* entries() { return m_entries; }
    UIF::CUIFPresentationModel* text() { return m_text; }
    // Made on first use: a text-entry model needs a framework thread.
    UICUtil::CUIModelText* typed()
    {
        if (m_typed == nullptr) {
            m_typed = new UICUtil::CUIModelText;
            m_typed->addRef();
        }
        return m_typed;
    }
    ProbeModel* probe(int number)
    {
        // What has joined its parent by the time this widget is made: a child or item has a parent,
        // a card is listed by its deck (only the shown card is the deck's child).
        std::vector<UIF::CUIFWidget*> earlier;
        for (ProbeModel* probe : probes) {
            earlier.push_back(dynamic_cast<UIF::CUIFWidget*>(probe->widget));
        }
        std::vector<bool> joined;
        for (UIF::CUIFWidget* widget : earlier) {
            bool isCard = false;
            for (UIF::CUIFWidget* other : earlier) {
                auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(other);
                for (std::size_t i = 0; deck != nullptr && i < deck->cardCount(); ++i) {
                    isCard = isCard || deck->cardWidget(i) == widget;
                }
            }
            joined.push_back(widget != nullptr && (widget->Parent() != nullptr || isCard));
        }
        joinedWhenMade.push_back(joined);
        made.push_back(number);
        probes.push_back(new ProbeModel);
        return probes.back();
    }
    UIF::IUIFActionCB* note(int number) { return new NoteAction(notes, number, *m_first); }
    // A new model of the value for each request, as a model class the screens name.
    UIF::CUIFValueModel* valueOf(int value)
    {
        auto* model = new UIF::CUIFDefaultValueModel;
        model->setMaximum(10);
        model->setValue(static_cast<float>(value));
        return model;
    }
    UICI::IUIAction* stepper() { return m_stepper; }
    // A setup keyword's action: it notes the keyword and its words when it runs.
    UICI::IUIAction* keyword(const char* name, const UICTalix0::CScreenArgs& words)
    {
        std::string label = name;
        for (std::size_t i = 0; i < words.size(); ++i) {
            label += " " + std::string(words.text(i));
        }
        return new LabelAction(notes, label);
    }
    // Made on first use; counted by the window from then on.
    UICUtil::CUITraceLog* log()
    {
        if (m_log == nullptr) {
            m_log = new UICUtil::CUITraceLog;
            m_log->create();
            m_log->addRef();
        }
        return m_log;
    }

    int closes = 0;
    std::vector<int> made;
    std::vector<std::vector<bool>> joinedWhenMade;
    std::vector<ProbeModel*> probes; // held by their widgets
    std::vector<std::string> notes;

private:
    UIF::CUIFValueModel* m_first = new UIF::CUIFDefaultValueModel;
    UIF::CUIFValueModel* m_second = new UIF::CUIFDefaultValueModel;
    UIF::CUIFValueModel* m_entries = new UIF::CUIFDefaultValueModel;
    UIF::CUIFPresentationModel* m_text = new UIF::CUIFSimpleTextPresentationModel("Ready", false);
    UICUtil::CUIModelText* m_typed = nullptr;
    UICUtil::CUITraceLog* m_log = nullptr;
    UICI::IUIAction* m_stepper = nullptr;

public:
    // An action of the window for knob bindings; the window holds it.
    void setStepper(UICI::IUIAction* action)
    {
        action->addRef();
        m_stepper = action;
    }
    void dropStepper()
    {
        if (m_stepper != nullptr) {
            m_stepper->release();
            m_stepper = nullptr;
        }
    }
};

constexpr CScreenName<TestWindow> kTestNames[] = {
    {"first", CScreenNameKind::model, [](auto& w, Args) { return w.first(); }},
    {"second", CScreenNameKind::model, [](auto& w, Args) { return w.second(); }},
    {"entries", CScreenNameKind::model, [](auto& w, Args) { return w.entries(); }},
    {"text", CScreenNameKind::model, [](auto& w, Args) { return w.text(); }},
    {"textModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.typed()); }},
    {"probe", CScreenNameKind::model, [](auto& w, Args a) { return w.probe(a.integer(0)); }, 1},
    {"note", CScreenNameKind::action, [](auto& w, Args a) { return w.note(a.integer(0)); }, 1},
    {"stepper", CScreenNameKind::action, [](auto& w, Args) { return w.stepper(); }},
    // A model written by class name, made anew for each binding.
    {"CUIFProbeModel", CScreenNameKind::model, [](auto& w, Args a) { return w.probe(a.integer(0)); }, 1},
    {"ValueOf", CScreenNameKind::model, [](auto& w, Args a) { return w.valueOf(a.integer(0)); }, 1},
};

// A window that answers the setup keywords that name no model, and has a trace log.
constexpr CScreenName<TestWindow> kKeywordNames[] = {
    {"first", CScreenNameKind::model, [](auto& w, Args) { return w.first(); }},
    {"log", CScreenNameKind::model, [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.log()); }},
    {"saveParams", CScreenNameKind::action, [](auto& w, Args a) { return w.keyword("saveParams", a); }, -1},
    {"restoreParams", CScreenNameKind::action, [](auto& w, Args a) { return w.keyword("restoreParams", a); }},
    {"incParam", CScreenNameKind::action, [](auto& w, Args a) { return w.keyword("incParam", a); }, -1},
};

// A window without a text-entry model.
constexpr CScreenName<TestWindow> kNoTextNames[] = {
    {"first", CScreenNameKind::model, [](auto& w, Args) { return w.first(); }},
};

// The test screens' folder, a folder per window.
std::string testScreensFolder()
{
    return (std::filesystem::path(kvdtest::checkoutDir()) / "ui/UICTalix0/tests/screenfiles").string();
}

class ScreenBuilderTest : public uiftest::ServicesTest {
protected:
    ScreenBuilderTest() : names(kTestNames, window) {}
    void TearDown() override
    {
        for (UIF::CUIFWidget* root : roots) {
            delete root;
        }
        roots.clear();
        uiftest::ServicesTest::TearDown();
    }

    // A new tree of the window's screens, deleted after the test unless handed to the kit.
    UIF::CUIFWidget* build(const std::string& windowClass)
    {
        roots.push_back(library.build(windowClass, names, window));
        return roots.back();
    }
    // The tree on the kit's screen, which then owns it.
    UIF::CUIFWidget* show(const std::string& windowClass)
    {
        UIF::CUIFWidget* root = build(windowClass);
        roots.pop_back();
        kit.session().Manager().Add(root, true);
        kit.run();
        return root;
    }

    screentest::ScreenKit kit;
    TestWindow window;
    CScreenNames names;
    CScreenLibrary library{testScreensFolder()};
    std::vector<UIF::CUIFWidget*> roots;
};

// The widgets of a tree in pre-order (children in the order they were added: the kit keeps the
// newest child first).
void collectPreOrder(GkThing* thing, std::vector<UIF::CUIFWidget*>& out)
{
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) {
        out.push_back(widget);
    }
    std::vector<GkThing*> children;
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        children.insert(children.begin(), child);
    }
    for (GkThing* child : children) {
        collectPreOrder(child, out);
    }
}

TEST_F(ScreenBuilderTest, MakesWidgetsInPreOrderAndJoinsEachAfterItsSubtree)
{
    UIF::CUIFWidget* root = build("Order");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(window.made, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The parents in pre-order, as order.scr writes them; widget k has joined by the time widget
    // n is made exactly when k is not an ancestor of n.
    const int parents[] = {-1, 0, 1, 1, 3, 3, 0, 6, 6, 0};
    const auto isAncestor = [&parents](int k, int n) {
        for (int p = parents[n]; p >= 0; p = parents[p]) {
            if (p == k) {
                return true;
            }
        }
        return false;
    };
    for (int n = 0; n < 10; ++n) {
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE("widget " + std::to_string(k) + " when widget " + std::to_string(n) + " is made");
            EXPECT_EQ(window.joinedWhenMade[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)],
                      !isAncestor(k, n));
        }
    }
    // Every widget ended under its parent; 0x8000 exactly on the `*` widgets (the deck and the
    // list set it themselves, the builder takes it off the unmarked deck).
    for (int k = 1; k < 10; ++k) {
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(window.probes[static_cast<std::size_t>(k)]->widget);
        auto* parent = dynamic_cast<UIF::CUIFWidget*>(window.probes[static_cast<std::size_t>(parents[k])]->widget);
        ASSERT_NE(widget, nullptr);
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(parent);
        const bool underParent = widget->Parent() == parent ||
                                 (deck != nullptr && (deck->cardWidget(0) == widget || deck->cardWidget(1) == widget));
        EXPECT_TRUE(underParent) << "widget " << k;
    }
    const bool starred[] = {true, true, false, false, false, false, true, false, false, false};
    for (int k = 0; k < 10; ++k) {
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(window.probes[static_cast<std::size_t>(k)]->widget);
        EXPECT_EQ((widget->Status() & 0x8000) != 0, starred[k]) << "widget " << k;
    }
    // The rest of the row: help page, base name, card value.
    auto* panel = dynamic_cast<UIF::CUIFWidget*>(window.probes[1]->widget);
    EXPECT_STREQ(panel->getHelpPage(), "w0326");
    EXPECT_STREQ(root->getBitmapBaseName(), "_background");
    EXPECT_EQ(dynamic_cast<UIF::CUIFWidget*>(window.probes[4]->widget)->getCardValue(), 7.0F);
}

TEST_F(ScreenBuilderTest, ContentFormBuildsAFreshTreeEachTime)
{
    UIF::CUIFWidget* first = build("Order");
    UIF::CUIFWidget* second = build("Order");
    ASSERT_NE(first, second);
    std::vector<UIF::CUIFWidget*> a;
    std::vector<UIF::CUIFWidget*> b;
    collectPreOrder(first, a);
    collectPreOrder(second, b);
    EXPECT_EQ(a.size(), b.size());
    for (UIF::CUIFWidget* widget : a) {
        EXPECT_EQ(std::find(b.begin(), b.end(), widget), b.end());
    }
    // The second tree stands alone once the first has gone.
    delete first;
    roots.erase(roots.begin());
    EXPECT_EQ(window.made.size(), 20U);
    b.clear();
    collectPreOrder(second, b);
    EXPECT_EQ(b.size(), a.size());
}

TEST_F(ScreenBuilderTest, InPlaceFormAddsOneRootCentredOnItsParent)
{
    // A parent smaller than the window's root, on the screen.
    auto* parent = new UIF::CUIFPanel(40, 20, 400, 200, 0, 0);
    kit.session().Manager().Add(parent, true);
    UIF::CUIFWidget* root = nullptr;
    EXPECT_TRUE(library.buildInPlace("Files", names, window, *parent, root));
    ASSERT_NE(root, nullptr);
    UIF::CUIFWidget* kept = root;
    EXPECT_FALSE(library.buildInPlace("Files", names, window, *parent, root));
    EXPECT_EQ(root, kept);
    int children = 0;
    for (GkThing* child = parent->FirstChild(); child != nullptr; child = child->NextSibling()) {
        ++children;
        EXPECT_EQ(child, kept);
    }
    EXPECT_EQ(children, 1);
    // Half the differences of the sizes: (400 - 480) / 2 and (200 - 272) / 2.
    EXPECT_EQ(kept->getPosition().x, -40);
    EXPECT_EQ(kept->getPosition().y, -36);
}

TEST_F(ScreenBuilderTest, DecksChooseByCardValueAboveTheMaximumTheBuildSet)
{
    UIF::CUIFWidget* root = show("Decks");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    UIF::CUIFCardDeck* decks[4] = {nullptr, nullptr, nullptr, nullptr};
    int found = 0;
    for (UIF::CUIFWidget* widget : widgets) {
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget); deck != nullptr && found < 4) {
            decks[found++] = deck;
        }
    }
    ASSERT_GE(found, 2);
    // deck+2 on a minimum of 0; the values 20 and 30 lie above it.
    EXPECT_EQ(window.first()->getMaximum(), 2.0F);
    EXPECT_EQ(window.second()->getMaximum(), 2.0F);
    struct Case {
        float value;
        int mode1Card; // -1: no card
        int mode2Card;
    };
    // Each case follows the one before, so that "no card" is also checked after a card was shown.
    // Mode 2 falls back to the last card.
    const Case cases[] = {{20, 1, 1}, {5, -1, 2}, {30, 2, 2}, {10, 0, 0}, {11, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        window.first()->setValue(c.value);
        window.second()->setValue(c.value);
        kit.run();
        UIF::CUIFWidget* shown1 = decks[0]->currentWidget();
        UIF::CUIFWidget* shown2 = decks[1]->currentWidget();
        EXPECT_EQ(shown1, c.mode1Card < 0 ? nullptr : decks[0]->cardWidget(static_cast<std::size_t>(c.mode1Card)));
        EXPECT_EQ(shown2, decks[1]->cardWidget(static_cast<std::size_t>(c.mode2Card)));
    }
}

TEST_F(ScreenBuilderTest, AnimatedDecksStepThroughTheirCardsWhileShown)
{
    UIF::CUIFWidget* root = show("Decks");
    std::vector<UIF::CUIFCardDeck*> decks;
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    for (UIF::CUIFWidget* widget : widgets) {
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
            decks.push_back(deck);
        }
    }
    ASSERT_EQ(decks.size(), 4U);
    UIF::CUIFCardDeck& cycling = *decks[2];
    UIF::CUIFCardDeck& once = *decks[3];
    // Every 2 ticks of the kit: the cycling deck wraps (its second card is empty: the first blinks),
    // the other stops at its last card.
    const int cyclingCards[] = {0, -1, 0, -1};
    const int onceCards[] = {0, 1, 2, 2};
    for (int period = 0; period < 4; ++period) {
        SCOPED_TRACE(period);
        const int card = cyclingCards[period];
        EXPECT_EQ(cycling.currentWidget(), card < 0 ? nullptr : cycling.cardWidget(static_cast<std::size_t>(card)));
        EXPECT_EQ(cycling.getValueModel()->getValue(), period % 2 == 0 ? 0.0F : 1.0F);
        EXPECT_EQ(once.currentWidget(), once.cardWidget(static_cast<std::size_t>(onceCards[period])));
        kit.ticks(2);
    }
}

TEST_F(ScreenBuilderTest, CardActionsRunAfterTheWidgetsOwnAndPageButtonsMoveTheList)
{
    UIF::CUIFWidget* root = show("Wiring");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    UIF::CUIFCardDeck* deck = nullptr;
    UIF::CUIFList* list = nullptr;
    for (UIF::CUIFWidget* widget : widgets) {
        deck = deck != nullptr ? deck : dynamic_cast<UIF::CUIFCardDeck*>(widget);
        list = list != nullptr ? list : dynamic_cast<UIF::CUIFList*>(widget);
    }
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(list, nullptr);
    // The notes watch the first model, which no widget shows: both run before the deck turns.
    window.first()->setValue(0);
    kit.touch(30, 25);
    EXPECT_EQ(window.notes, (std::vector<std::string>{"1@0", "2@0"}));
    EXPECT_EQ(deck->getValueModel()->getValue(), 2.0F);
    EXPECT_EQ(deck->currentWidget(), deck->cardWidget(2));
    // pageNext shows the later entries, pageBack the earlier ones, by the scroll step.
    EXPECT_EQ(list->getFirstOffset(), 0);
    kit.touch(240, 170);
    EXPECT_EQ(list->getFirstOffset(), 2);
    kit.touch(240, 120);
    EXPECT_EQ(list->getFirstOffset(), 0);
}

TEST_F(ScreenBuilderTest, TimedActionsRunOnceAfterTheirTicksUnlessStoppedAndPressRunsAButtonsClicks)
{
    show("Timed");
    // A press keeps its place among the button's actions; its button comes later in the table.
    kit.touch(40, 230);
    EXPECT_EQ(window.notes, (std::vector<std::string>{"2@0", "3@0", "4@0"}));
    window.notes.clear();
    // Shown: 20 ms make one tick, 120 ms two; the pressed button's card action, which turns the deck
    // back, goes after its note.
    window.first()->setValue(1);
    kit.run();
    kit.ticks(1);
    EXPECT_EQ(window.notes, std::vector<std::string>{"5@1"});
    kit.ticks(1);
    EXPECT_EQ(window.notes, (std::vector<std::string>{"5@1", "1@1"}));
    EXPECT_EQ(window.first()->getValue(), 0.0F);
    kit.ticks(4);
    EXPECT_EQ(window.notes.size(), 2U) << "no repeat";
    // Hidden before its time: the button's timed press never comes.
    window.notes.clear();
    window.first()->setValue(1);
    kit.run();
    kit.ticks(1);
    window.first()->setValue(0);
    kit.run();
    kit.ticks(4);
    EXPECT_EQ(window.notes, std::vector<std::string>{"5@1"});
}

TEST_F(ScreenBuilderTest, AHelpPanelLoadsItsPageAndMovesThroughItsHistoryByItsButtons)
{
    hptest::HpPages pages;
    pages.page("first.htm", "<body>first</body>");
    pages.page("second.htm", "<body>second</body>");
    UIF::CUIFWidget* root = show("Help");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    UIF::CUIFHTMLPanel* panel = nullptr;
    for (UIF::CUIFWidget* widget : widgets) {
        panel = panel != nullptr ? panel : dynamic_cast<UIF::CUIFHTMLPanel*>(widget);
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCurrentPage(), "first.htm");
    panel->loadPage("second", true);
    kit.run();
    kit.touch(440, 30); // back
    EXPECT_EQ(panel->getCurrentPage(), "first.htm");
    kit.touch(440, 80); // forward
    EXPECT_EQ(panel->getCurrentPage(), "second.htm");
}

TEST_F(ScreenBuilderTest, AWidgetInAMovedParentTakesItsPlaceAtTheNextShow)
{
    UIF::CUIFWidget* root = build("Files");
    roots.pop_back();
    // The root is moved before it joins the screen: its subtree was laid out without it.
    root->setPosition(GkPosition(60, 40));
    kit.session().Manager().Add(root, true);
    kit.run();
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    ASSERT_GE(widgets.size(), 2U);
    // The deck at (20, 30) in the root.
    EXPECT_EQ(widgets[1]->RealRect().left, 60 + 20);
    EXPECT_EQ(widgets[1]->RealRect().top, 40 + 30);
}

TEST_F(ScreenBuilderTest, AButtonEnabledByAModelTakesTouchesOnlyWhileTheModelIsEnabled)
{
    show("Enabling");
    for (bool enabled : {false, true, false}) {
        SCOPED_TRACE(enabled);
        window.first()->setEnabled(enabled);
        kit.run();
        window.notes.clear();
        kit.touch(40, 30);
        EXPECT_EQ(window.notes.size(), enabled ? 1U : 0U);
    }
}

TEST_F(ScreenBuilderTest, ATextWithAnInvalidColourIsNotDrawn)
{
    show("Texts");
    const gktest::Picture shown = kit.picture();
    const auto countDark = [&shown](int top) {
        int dark = 0;
        for (int y = top; y < top + 40; ++y) {
            for (int x = 10; x < 210; ++x) {
                dark += shown.At(x, y) != 0x00FFFFFF ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_GT(countDark(10), 0) << "the model's text in black";
    EXPECT_EQ(countDark(60), 0) << "c(-): nothing but the fill";
}

TEST_F(ScreenBuilderTest, AnotherFilesTableJoinsAsACardAndReachesTheDeckByName)
{
    UIF::CUIFWidget* root = show("Files");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widgets.at(1));
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->cardCount(), 2U);
    deck->getValueModel()->setValue(1);
    kit.run();
    ASSERT_EQ(deck->currentWidget(), deck->cardWidget(1));
    // The button at (7, 9) of the card, in the deck at (20, 30).
    kit.touch(20 + 7 + 5, 30 + 9 + 5);
    EXPECT_EQ(deck->getValueModel()->getValue(), 0.0F);
    EXPECT_EQ(deck->currentWidget(), deck->cardWidget(0));
}

TEST_F(ScreenBuilderTest, DrawsTheLooksOfItsTable)
{
    show("Looks");
    EXPECT_TRUE(screentest::matchesScreen(kit.picture(), "Looks-all"));
}

// The rows of one look in one file share its aspects, made once per build; a widget that changes
// one of them takes its own copy, so the others keep the look. A row whose look differs, the same
// look in another file's table, and another build have aspects of their own.
TEST_F(ScreenBuilderTest, RowsOfOneLookShareItsAspectsUntilOneChangesThem)
{
    std::vector<UIF::CUIFWidget*> first;
    collectPreOrder(build("SharedLooks"), first);
    // The root, three buttons and the other file's button, which is its table's root.
    ASSERT_EQ(first.size(), 5U);
    const auto normalOf = [](UIF::CUIFWidget* widget) {
        return widget->findVisualAspect(UIF::CUIFVisualAspect::kNormal);
    };
    const auto selectedOf = [](UIF::CUIFWidget* widget) {
        return widget->findVisualAspect(UIF::CUIFVisualAspect::kSelected);
    };
    ASSERT_NE(normalOf(first[1]), nullptr);
    ASSERT_NE(selectedOf(first[1]), nullptr);
    EXPECT_EQ(normalOf(first[2]), normalOf(first[1]));
    EXPECT_EQ(selectedOf(first[2]), selectedOf(first[1]));
    EXPECT_NE(normalOf(first[3]), normalOf(first[1]));
    EXPECT_EQ(normalOf(first[3])->fillColor().getValue() & 0x00FFFFFFU, 0x00010203U);
    EXPECT_NE(normalOf(first[4]), normalOf(first[1])) << "the other file's row";
    EXPECT_EQ(normalOf(first[4])->fillColor().getValue(), normalOf(first[1])->fillColor().getValue());

    // A change of one widget's aspect stays its own.
    const UIF::CUIFVisualAspect* shared = normalOf(first[1]);
    const std::uint32_t fill = shared->fillColor().getValue();
    UIF::CUIFVisualAspect* own = first[1]->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
    own->fillColor().setRgb(250, 0, 0);
    EXPECT_NE(normalOf(first[1]), shared);
    EXPECT_EQ(normalOf(first[2]), shared);
    EXPECT_EQ(shared->fillColor().getValue(), fill);
    EXPECT_EQ(selectedOf(first[1]), selectedOf(first[2]));

    std::vector<UIF::CUIFWidget*> second;
    collectPreOrder(build("SharedLooks"), second);
    ASSERT_EQ(second.size(), 5U);
    EXPECT_NE(normalOf(second[2]), shared);
    EXPECT_EQ(normalOf(second[1]), normalOf(second[2]));
    EXPECT_EQ(normalOf(second[1])->fillColor().getValue(), fill);
}

// A named look inside a named look is found as the widget's own file finds it, and one that
// names itself ends; every build applies the same.
TEST_F(ScreenBuilderTest, NamedLooksInsideNamedLooksAreFoundAsTheWidgetsFileFindsThem)
{
    for (int round = 0; round < 2; ++round) {
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(build("NamedLooks"), widgets);
        ASSERT_EQ(widgets.size(), 4U);
        const auto colours = [](UIF::CUIFWidget* widget) {
            const UIF::CUIFVisualAspect* normal = widget->findVisualAspect(UIF::CUIFVisualAspect::kNormal);
            return normal == nullptr ? std::pair<std::uint32_t, std::uint32_t>(0xFFFFFFFFU, 0xFFFFFFFFU)
                                     : std::pair(normal->fillColor().getValue() & 0x00FFFFFFU,
                                                 normal->frameColor().getValue() & 0x00FFFFFFU);
        };
        EXPECT_EQ(colours(widgets[1]), std::pair(0x000000FFU, 0x00FF0000U)) << "the top file's edge";
        EXPECT_EQ(colours(widgets[3]), std::pair(0x000000FFU, 0x0000FF00U)) << "the other file's own edge";
        ASSERT_NE(widgets[2]->findVisualAspect(UIF::CUIFVisualAspect::kNormal), nullptr);
        EXPECT_EQ(widgets[2]->findVisualAspect(UIF::CUIFVisualAspect::kNormal)->frameStyle(), 2);
    }
}

TEST_F(ScreenBuilderTest, AScreenThatDiffersLeavesItsPictureAndTheDifferences)
{
    if (gktest::PictureUpdateAsked()) {
        GTEST_SKIP() << "rewriting references";
    }
    show("Looks");
    gktest::Picture changed = kit.picture();
    changed.pixels[static_cast<std::size_t>(5 * changed.width + 7)] ^= 0x00FFFFFF;
    const ::testing::AssertionResult result = screentest::matchesScreen(changed, "Looks-all");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("(7, 5)"), std::string::npos) << result.message();
    gktest::Picture difference;
    const std::filesystem::path actual = gktest::ActualPicturesFolder();
    ASSERT_TRUE(gktest::readPng((actual / "Looks-all-diff.png").string(), difference));
    EXPECT_EQ(difference.At(7, 5), 0x00FF0000U);
    EXPECT_NE(difference.At(8, 5), 0x00FF0000U);
    gktest::Picture drawn;
    ASSERT_TRUE(gktest::readPng((actual / "Looks-all.png").string(), drawn));
    EXPECT_EQ(drawn.pixels, changed.pixels);
}

TEST_F(ScreenBuilderTest, ComponentUsesBindTheirOwnValuesPlacesAndChanges)
{
    UIF::CUIFWidget* root = show("Components");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    // The root, the first use with its three widgets, the second without its mark.
    ASSERT_EQ(widgets.size(), 1U + 3U + 2U);
    EXPECT_STREQ(widgets[1]->getHelpPage(), "w0326");
    EXPECT_STREQ(widgets[4]->getHelpPage(), "w0001") << "the parameter's default";
    EXPECT_EQ(widgets[4]->RealRect().top, 60) << "the use's rectangle";
    EXPECT_EQ(widgets[5]->findVisualAspect(0)->fillColor().getValue() & 0x00FFFFFFU, 0x000000FFU) << "but";
    kit.touch(10 + 5 + 10, 10 + 5 + 10);
    kit.touch(10 + 5 + 10, 60 + 5 + 10);
    EXPECT_EQ(window.notes, (std::vector<std::string>{"1@0", "2@0"}));
}

TEST_F(ScreenBuilderTest, AModelTheWidgetCannotShowLeavesItWithItsOwn)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    UIF::CUIFWidget* root = show("Mismatch");
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(root, widgets);
    ASSERT_EQ(widgets.size(), 3U);
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widgets[1]);
    ASSERT_NE(deck, nullptr);
    EXPECT_NE(deck->getPresentationModel(), window.text());
    EXPECT_EQ(deck->currentWidget(), deck->cardWidget(0)) << "its own model at 0";
    EXPECT_NE(capture.text().find("Mismatch/mismatch.scr:9:"), std::string::npos) << capture.text();
}

// A fault of a component that the window shows twice is one record per build; the same fault at
// another place is a record of its own.
TEST_F(ScreenBuilderTest, AFaultOfAComponentShownTwiceIsTracedOncePerBuild)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    for (int round = 0; round < 2; ++round) {
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(build("SharedFault"), widgets);
        ASSERT_EQ(widgets.size(), 7U) << capture.text();
    }
    const std::string traced = capture.text();
    const auto count = [&traced](const std::string& place) {
        std::size_t found = 0;
        for (std::size_t at = traced.find(place); at != std::string::npos; at = traced.find(place, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("SharedFault/parts.scr:4:1: the model does not fit a CUIFCardDeck"), 2U) << traced;
    EXPECT_EQ(count("SharedFault/window.scr:12:1: the model does not fit a CUIFCardDeck"), 2U) << traced;
}

// A bitmap-stream factory that makes the list models of the installed languages and themes as
// plain value models, noting each, with a count of those that have gone.
class ChoiceFactory : public UIF::IUIFBitmapStreamFactory {
public:
    class Model : public UIF::CUIFDefaultValueModel {
    public:
        explicit Model(int& gone) : m_gone(gone) {}
        ~Model() override { ++m_gone; }

    private:
        int& m_gone;
    };

    ChoiceFactory() { setInstance(this); }
    ~ChoiceFactory() override { setInstance(nullptr); }

    UIF::CUIFValueModel* createLanguageModel() override { return note(languages); }
    UIF::CUIFValueModel* createThemeModel() override { return note(themes); }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        size = 0;
        return nullptr;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string&) override { return nullptr; }
    bool bitmapExists(const std::string&) override { return false; }
    void setLanguage(const std::string&) override {}

    std::vector<UIF::CUIFValueModel*> languages;
    std::vector<UIF::CUIFValueModel*> themes;
    int gone = 0;

private:
    UIF::CUIFValueModel* note(std::vector<UIF::CUIFValueModel*>& made)
    {
        made.push_back(new Model(gone));
        made.back()->setMaximum(3);
        return made.back();
    }
};

TEST_F(ScreenBuilderTest, LanguageAndThemeListsTakeNewModelsOfTheInstalledFactoryAtEachBuild)
{
    std::vector<UIF::CUIFList*> lists;
    {
        ChoiceFactory factory;
        for (int build = 0; build < 2; ++build) {
            std::vector<UIF::CUIFWidget*> widgets;
            collectPreOrder(this->build("Choices"), widgets);
            for (UIF::CUIFWidget* widget : widgets) {
                if (auto* list = dynamic_cast<UIF::CUIFList*>(widget)) {
                    lists.push_back(list);
                }
            }
        }
        ASSERT_EQ(lists.size(), 4U);
        ASSERT_EQ(factory.languages.size(), 2U);
        ASSERT_EQ(factory.themes.size(), 2U);
        for (int build = 0; build < 2; ++build) {
            SCOPED_TRACE("build " + std::to_string(build));
            EXPECT_EQ(lists[static_cast<std::size_t>(2 * build)]->getValueModel(),
                      factory.languages[static_cast<std::size_t>(build)]);
            EXPECT_EQ(lists[static_cast<std::size_t>(2 * build + 1)]->getValueModel(),
                      factory.themes[static_cast<std::size_t>(build)]);
        }
        // The trees hold the models: they go with the trees, not with the build.
        EXPECT_EQ(factory.gone, 0);
        for (UIF::CUIFWidget* root : roots) {
            delete root;
        }
        roots.clear();
        EXPECT_EQ(factory.gone, 4);
    }
    // Without a factory the lists keep their own models, and the model is traced as not made.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(build("Choices"), widgets);
    EXPECT_NE(dynamic_cast<UIF::CUIFList*>(widgets[1])->getValueModel(), nullptr);
    EXPECT_NE(capture.text().find("Choices/choices.scr:10:"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("Choices/choices.scr:13:"), std::string::npos) << capture.text();
}

// The provider of picture 1 (2) of a widget's normal look.
UIF::CUIFStreamedBitmapProvider* pictureOf(UIF::CUIFWidget& widget, bool second = false)
{
    const UIF::CUIFVisualAspect* aspect = widget.findVisualAspect(0);
    UIF::CUIFBitmapDescriptor* slot = aspect == nullptr ? nullptr
                                      : second          ? aspect->existingBitmap2()
                                                        : aspect->existingBitmap();
    return slot != nullptr ? dynamic_cast<UIF::CUIFStreamedBitmapProvider*>(slot->getProvider()) : nullptr;
}

TEST_F(ScreenBuilderTest, PicturesAreSharedOnlyWithWhiteTransparency)
{
    std::vector<UIF::CUIFWidget*> shared;
    collectPreOrder(build("Pictures"), shared);
    ASSERT_EQ(shared.size(), 5U);
    UIF::CUIFStreamedBitmapProvider* back = pictureOf(*shared[0]);
    UIF::CUIFStreamedBitmapProvider* knob = pictureOf(*shared[1]);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(back->hasTransparentColor()) << "listed opaque in the header";
    EXPECT_TRUE(knob->hasTransparentColor());
    // White pictures of the name share the listed provider, in either slot; another transparency
    // gets a provider of its own, so that it changes nothing for the others.
    EXPECT_EQ(pictureOf(*shared[2]), knob);
    EXPECT_EQ(pictureOf(*shared[4], true), knob);
    UIF::CUIFStreamedBitmapProvider* black = pictureOf(*shared[3]);
    ASSERT_NE(black, nullptr);
    EXPECT_NE(black, knob);
    EXPECT_NE(black->getTransparentColor(), knob->getTransparentColor());
    EXPECT_EQ(UIF::CUIFLoadableBitmapProvider::getProvider("KNOB"), knob);
    // Without `pictures shared` every use has its own provider, white transparent.
    std::vector<UIF::CUIFWidget*> own;
    collectPreOrder(build("PicturesOwn"), own);
    ASSERT_EQ(own.size(), 3U);
    ASSERT_NE(pictureOf(*own[1]), nullptr);
    EXPECT_NE(pictureOf(*own[1]), pictureOf(*own[2]));
    EXPECT_NE(pictureOf(*own[1]), knob);
    EXPECT_EQ(pictureOf(*own[1])->getTransparentColor(), knob->getTransparentColor());
}

// A picture table is resolved in its order before the rows: every use of a listed name shows the
// process's provider with the colour its last line set, which a later window sharing the name
// sets again.
TEST_F(ScreenBuilderTest, APictureTableSetsTheSharedProvidersInItsOrderBeforeTheRows)
{
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(build("PicturesTable"), widgets);
    ASSERT_EQ(widgets.size(), 5U);
    UIF::CUIFLoadableBitmapProvider* knob = UIF::CUIFLoadableBitmapProvider::getProvider("KNOB");
    EXPECT_EQ(pictureOf(*widgets[1]), knob);
    EXPECT_EQ(pictureOf(*widgets[2], true), knob);
    EXPECT_EQ(pictureOf(*widgets[3]), UIF::CUIFLoadableBitmapProvider::getProvider("STORE"));
    EXPECT_EQ(pictureOf(*widgets[4]), UIF::CUIFLoadableBitmapProvider::getProvider("GRIP"));
    UIF::CUIFLoadableBitmapProvider red("RED");
    red.setTransparentColor(255, 0, 0);
    UIF::CUIFLoadableBitmapProvider white("WHITE");
    white.setTransparentColor(255, 255, 255);
    EXPECT_EQ(knob->getTransparentColor(), red.getTransparentColor()) << "the later line of the name";
    EXPECT_EQ(pictureOf(*widgets[3])->getTransparentColor(), white.getTransparentColor());
    // A window that shares KNOB white sets it back for everyone.
    std::vector<UIF::CUIFWidget*> shared;
    collectPreOrder(build("Pictures"), shared);
    EXPECT_EQ(knob->getTransparentColor(), white.getTransparentColor());
}

TEST_F(ScreenBuilderTest, ASharedPictureLoadsOnceAndOneTheSkinLacksStaysEmpty)
{
    // KNOB is a magenta picture of 20 x 20; GONE is nowhere, and the source's placeholder (cyan)
    // must not stand in for it.
    std::vector<std::uint32_t> magenta(20U * 20U, 0x00FF00FFU);
    GkBitmap knob;
    knob.bitsPerPixel = 32;
    knob.width = 20;
    knob.height = 20;
    knob.flags = GkBitmap::kForeignPixels;
    knob.data = magenta.data();
    std::uint32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> tagged = UIF::CUIFStreamedBitmapProvider::encodeBmp(&knob, size);
    uiftest::BpFactory factory;
    factory.add("KNOB", "bmp", std::vector<std::uint8_t>(tagged.get() + 3, tagged.get() + size));
    factory.setMissing(uiftest::bpRaw32(20, 20, 0x0000FFFFU));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Two builds, each drawn: the second tree lies over the first.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE("build " + std::to_string(build));
        show("PicturesMissing");
        const gktest::Picture shown = kit.picture();
        EXPECT_EQ(shown.At(5, 5), 0x00FF00FFU) << "KNOB as picture 1";
        EXPECT_EQ(shown.At(30, 30), 0x00FF0000U) << "beside it the fill";
        EXPECT_EQ(shown.At(55, 5), 0x00FF00FFU) << "KNOB as picture 2";
        EXPECT_EQ(shown.At(105, 5), 0x000000FFU) << "GONE leaves its fill";
        EXPECT_EQ(shown.At(155, 5), 0x00FFFF00U) << "GONE in slot 2, opaque, leaves its fill";
    }
    // Two looks, two builds, one decoding; the missing name is traced once.
    EXPECT_EQ(factory.opens("KNOB"), 1);
    EXPECT_EQ(factory.opens("GONE"), 0);
    const std::string traced = capture.text();
    std::size_t warnings = 0;
    for (std::size_t at = traced.find("picture GONE"); at != std::string::npos;
         at = traced.find("picture GONE", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1U) << traced;
    EXPECT_EQ(traced.find("KNOB"), std::string::npos) << traced;
    UIF::CUIFLoadableBitmapProvider::unloadAll();
    UIF::CUIFWidget::flushDeferredRedraw();
}

// Screens that do not load: each fault is traced with its place, and the window builds its empty
// background root.
TEST_F(ScreenBuilderTest, SetupKeywordsGoToTheWindowsNameTableOrActOnTheModelTheyName)
{
    const CScreenNames keywords(kKeywordNames, window);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    roots.push_back(library.build("Keywords", keywords, window));
    std::vector<UIF::CUIFWidget*> widgets;
    collectPreOrder(roots.back(), widgets);
    ASSERT_EQ(widgets.size(), 4U);

    // The window's actions, made with the words written, run in the written order.
    widgets[1]->runActions();
    EXPECT_EQ(window.notes,
              (std::vector<std::string>{"run saveParams KVD_GUI_STYLE KVD_AUDIO_VOLUME", "run restoreParams",
                                        "run incParam KVD_GUI_STYLE 2 KVD_AUDIO_VOLUME -1"}));
    // The trace log's own snapshot and write: each takes a snapshot of the (empty) log.
    struct Changes : UIF::CUIFModelCB {
        void modelChanged() override { ++count; }
        int count = 0;
    } changes;
    window.log()->addObserver(&changes);
    widgets[2]->runActions();
    EXPECT_EQ(changes.count, 2);
    window.log()->removeObserver(&changes);
    // On another model none of the three is made: each is traced where it is written.
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("Keywords.scr:13:"), std::string::npos) << traced;
    std::size_t notMade = 0;
    for (std::size_t at = traced.find("the action is not made"); at != std::string::npos;
         at = traced.find("the action is not made", at + 1)) {
        ++notMade;
    }
    EXPECT_EQ(notMade, 3U) << traced;
    widgets[3]->runActions();
    EXPECT_EQ(window.notes.size(), 3U);
}

// A window read ahead on another thread is the window a load reads: the same tree of parts and
// nodes, the same picture table, built the same; the load takes the read's result and keeps it.
TEST_F(ScreenBuilderTest, AWindowReadAheadIsTheWindowTheLoadReads)
{
    const char* const classes[] = {"Order", "Files", "Components", "SharedLooks", "PicturesTable", "Choices"};
    CScreenLibrary ahead(testScreensFolder());
    for (const char* windowClass : classes) {
        ahead.preload(windowClass, CScreenNames(kTestNames));
    }
    // A second read ahead of a class being read changes nothing.
    ahead.preload("Order", CScreenNames(kTestNames));
    for (const char* windowClass : classes) {
        SCOPED_TRACE(windowClass);
        const CScreenLibrary::CWindow* read = library.load(windowClass, names);
        const CScreenLibrary::CWindow* taken = ahead.load(windowClass, names);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->form(), read->form());
        EXPECT_EQ(taken->pictureTable().size(), read->pictureTable().size());
        ASSERT_EQ(taken->parts().size(), read->parts().size());
        for (std::size_t part = 0; part < read->parts().size(); ++part) {
            EXPECT_EQ(taken->parts()[part].layout->file(), read->parts()[part].layout->file());
            EXPECT_EQ(taken->parts()[part].nodes, read->parts()[part].nodes);
            EXPECT_EQ(taken->parts()[part].refs, read->parts()[part].refs);
            EXPECT_EQ(taken->parts()[part].callNames, read->parts()[part].callNames);
            EXPECT_EQ(taken->parts()[part].callTexts, read->parts()[part].callTexts);
        }
        ASSERT_EQ(taken->nodes().size(), read->nodes().size());
        for (std::size_t node = 0; node < read->nodes().size(); ++node) {
            EXPECT_EQ(taken->nodes()[node].part, read->nodes()[node].part);
            EXPECT_EQ(taken->nodes()[node].node, read->nodes()[node].node);
            EXPECT_EQ(taken->nodes()[node].parent, read->nodes()[node].parent);
        }
        EXPECT_EQ(ahead.load(windowClass, names), taken) << "kept for every later load";
        // A class loaded is not read again.
        ahead.preload(windowClass, CScreenNames(kTestNames));
        EXPECT_EQ(ahead.load(windowClass, names), taken);
    }
    std::vector<UIF::CUIFWidget*> fromRead;
    std::vector<UIF::CUIFWidget*> fromAhead;
    collectPreOrder(build("Order"), fromRead);
    roots.push_back(ahead.build("Order", names, window));
    collectPreOrder(roots.back(), fromAhead);
    EXPECT_EQ(fromAhead.size(), fromRead.size());
    // A library that goes while a read runs waits for it.
    {
        CScreenLibrary gone(testScreensFolder());
        gone.preload("Components", CScreenNames(kTestNames));
    }
}

class ScreenLoadFailureTest : public ScreenBuilderTest {
protected:
    void SetUp() override
    {
        ScreenBuilderTest::SetUp();
        badFolder = std::filesystem::path(::testing::TempDir()) / ("screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(badFolder);
        UICUtil::registerUIActions();
    }
    void TearDown() override
    {
        UICI::CUIActionFactory::clear();
        std::filesystem::remove_all(badFolder);
        ScreenBuilderTest::TearDown();
    }
    void write(const std::string& windowClass, const std::string& file, const std::string& text)
    {
        std::filesystem::create_directories(badFolder / windowClass);
        std::ofstream(badFolder / windowClass / file) << text;
    }
    std::filesystem::path badFolder;
};

TEST_F(ScreenLoadFailureTest, TracesEachFaultWithItsPlaceAndBuildsAnEmptyBackground)
{
    const std::string head = "window W\nbase IUIWinAdapter\nform content\n\n"
                             "| Node | Kind | Rect | Model | Look | Actions and settings |\n|---|---|---|---|---|---|\n"
                             "| 0 | panel* | 0,0,480,272 | | | |\n";
    struct Case {
        const char* name;
        std::string row; // line 8 of the file
        const char* traced;
    };
    const Case cases[] = {
        {"unknown name", "| 0.1 | panel | 0,0,10,10 | W:nothing | | |\n", "no name W:nothing"},
        {"wrong count", "| 0.1 | panel | 0,0,10,10 | W:probe | | |\n", "W:probe takes 1 arguments"},
        {"action as model", "| 0.1 | panel | 0,0,10,10 | W:note(1) | | |\n", "W:note is no model"},
        {"unknown parameter", "| 0.1 | panel | 0,0,10,10 | P:NO_SUCH_PARAMETER | | |\n", "no parameter P:NO_SUCH"},
        {"unknown widget name", "| 0.1 | action button | 0,0,10,10 | | | click→card(Nowhere,1) |\n",
         "\"Nowhere\" names no widget"},
        {"unknown message class", "| 0.1 | action button | 0,0,10,10 | | | click→sendMsg(\"NOPE::CMsgNone\",\"\") |\n",
         "no message class \"NOPE::CMsgNone\""},
        {"unknown look", "| 0.1 | panel | 0,0,10,10 | | L:nowhere | |\n", "no look L:nowhere"},
        {"missing file", "| 0.1 | file nowhere | 0,0,10,10 | | | |\n", "no screen file \"nowhere\""},
        {"file in itself, twice", "| 0.1 | file W | 0,0,10,10 | | | |\n| 0.2 | file W | 0,0,10,10 | | | |\n",
         "nest too deep"},
        {"keyword the window lacks", "| 0.1 | action button | 0,0,10,10 | | | click→saveParams(KVD_GUI_STYLE) |\n",
         "the window has no name saveParams"},
        {"unknown list parameter", "| 0.1 | list | 0,0,10,10 | vec(NO_SUCH_LIST,KVD_NEEDLE_NAME,\"n_\") | | |\n",
         "no parameter NO_SUCH_LIST"},
        {"unknown picture parameter", "| 0.1 | panel | 0,0,10,10 | bmpOf(NO_SUCH_NAME,\"n_\") | | |\n",
         "no parameter NO_SUCH_NAME"},
        {"unknown class", "| 0.1 | panel | 0,0,10,10 | CUINoSuchModel(1) | | |\n", "no name CUINoSuchModel"},
        {"class with a wrong count", "| 0.1 | panel | 0,0,10,10 | CUIFProbeModel | | |\n",
         "CUIFProbeModel takes 1 arguments"},
        {"action by class name", "| 0.1 | panel | 0,0,10,10 | note(1) | | |\n", "note is no model"},
        {"enabling a panel", "| 0.1 | panel | 0,0,10,10 | | | enabledBy(W:first) |\n", "enabledBy belongs on a button"},
        {"enabled by an action", "| 0.1 | action button | 0,0,10,10 | | | enabledBy(W:note(1)) |\n",
         "W:note is no model"},
        {"deck model of a panel", "| 0.1 | panel | 0,0,10,10 | deck(0) | | |\n", "deck() is the model of a list only"},
        {"deck model of no deck", "| 0.1 | list | 0,0,10,10 | deck(0) | | |\n", "\"0\" names no card deck"},
        {"list step above its rows",
         "| 0.1 | list | 0,0,10,10 | | | scrollStep 2 |\n| 0.1.1 | action button | 0,0,10,10 | | | |\n",
         "scrollStep 2 is larger than the 1 rows of list 0.1"},
    };
    for (const Case& c : cases) {
        const std::string windowClass = std::string("W");
        std::filesystem::remove_all(badFolder);
        write(windowClass, "W.scr", head + c.row);
        // Read at the load, and read ahead on a thread of its own: the same faults, the same end.
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ahead ? ", read ahead" : ""));
            CScreenLibrary read(badFolder.string());
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            if (ahead) {
                read.preload(windowClass, CScreenNames(kTestNames));
            }
            EXPECT_EQ(read.load(windowClass, names), nullptr);
            const std::string traced = capture.text();
            EXPECT_NE(traced.find(c.traced), std::string::npos) << traced;
            EXPECT_LT(capture.lines().size(), 5U) << "a fault is traced once";
            EXPECT_NE(traced.find("W/W.scr:8:"), std::string::npos) << traced;
            EXPECT_NE(traced.find("the screens of W do not load"), std::string::npos) << traced;
        }
        // A read ahead traces nothing itself: it may run before the tracing does (the program
        // reads its first window's screens ahead of the start-up), and its faults are the load's.
        {
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            {
                CScreenLibrary untaken(badFolder.string());
                untaken.preload(windowClass, CScreenNames(kTestNames));
            }
            EXPECT_EQ(capture.text(), "") << c.name;
        }
        CScreenLibrary bad(badFolder.string());
        // The window still opens: an empty root of the screen's size with the background style.
        std::unique_ptr<UIF::CUIFWidget> empty(bad.build(windowClass, names, window));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->FirstChild(), nullptr);
        EXPECT_EQ(empty->getWidth(), 480);
        EXPECT_STREQ(empty->getBitmapBaseName(), "_background");
    }
    // A text key in a window without a text-entry model.
    std::filesystem::remove_all(badFolder);
    write("W", "W.scr", head + "| 0.1 | action button | 0,0,10,10 | | | click→addText \"a\" |\n");
    const CScreenNames noText(kNoTextNames, window);
    CScreenLibrary bad(badFolder.string());
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(bad.load("W", noText), nullptr);
        EXPECT_NE(capture.text().find("W/W.scr:8:"), std::string::npos) << capture.text();
        EXPECT_NE(capture.text().find("needs the window's model W:textModel"), std::string::npos) << capture.text();
    }
    // The keywords a window answers name parameters of the dictionary.
    const CScreenNames keywords(kKeywordNames, window);
    const char* const unknownParameters[] = {
        "| 0.1 | action button | 0,0,10,10 | | | click→incParam(KVD_GUI_STYLE, 1, NO_SUCH_ONE, 1) |\n",
        "| 0.1 | action button | 0,0,10,10 | | | click→saveParams(KVD_GUI_STYLE, NO_SUCH_ONE) |\n",
    };
    for (const char* row : unknownParameters) {
        SCOPED_TRACE(row);
        std::filesystem::remove_all(badFolder);
        write("W", "W.scr", head + row);
        CScreenLibrary unknown(badFolder.string());
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(unknown.load("W", keywords), nullptr);
        EXPECT_NE(capture.text().find("W/W.scr:8:"), std::string::npos) << capture.text();
        EXPECT_NE(capture.text().find("no parameter NO_SUCH_ONE"), std::string::npos) << capture.text();
    }
    // A list whose step is no larger than its rows loads, a step of 0 (no paging) included.
    for (const char* list :
         {"| 0.1 | list | 0,0,10,10 | | | scrollStep 0 |\n",
          "| 0.1 | list | 0,0,10,10 | | | scrollStep 1 |\n| 0.1.1 | action button | 0,0,10,10 | | | |\n"}) {
        SCOPED_TRACE(list);
        std::filesystem::remove_all(badFolder);
        write("W", "W.scr", head + list);
        CScreenLibrary good(badFolder.string());
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_NE(good.load("W", names), nullptr) << capture.text();
    }
    // A folder without a top file.
    CScreenLibrary none((badFolder / "nothing").string());
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(none.load("Missing", names), nullptr);
    EXPECT_NE(capture.text().find("no screen file starts the window Missing"), std::string::npos);
}

// On the real UI thread with a main application: parameters bind through the window's parameter
// adapters, knobs through the application's knob map, the close and set actions run, and a
// parameter button sends its change request.
class ScreenBindingsOnUiThread : public cmditest::Framework {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        cmditest::Framework::SetUp();
        ui = UUII::CUUIWinThread::instance();
        UICUtil::registerUIActions();
    }
    void TearDown() override
    {
        UICI::CUIActionFactory::clear();
        cmditest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }
    FwThread* ui = nullptr;
};

TEST_F(ScreenBindingsOnUiThread, BindsParametersKnobsAndActionsOfTheWindow)
{
    std::vector<std::string> log;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(runOn(ui, [&] {
        uitest::KnobMainApp mainApp(log);
        mainApp.knobs.noteMaking();
        TestWindow window;
        window.setStepper(new LabelAction(log, "stepper"));
        CScreenLibrary library(testScreensFolder());
        const CScreenNames names(kTestNames, window);
        std::unique_ptr<UIF::CUIFWidget> root(library.build("Bindings", names, window));
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(root.get(), widgets);
        ASSERT_EQ(widgets.size(), 4U);
        UIF::CUIFWidget& field = *widgets[1];
        UIF::CUIFWidget& button = *widgets[2];
        EXPECT_EQ(field.getPresentationModel(), window.getParamAdapter(335));
        EXPECT_EQ(log, (std::vector<std::string>{"make push 1 param 335 0 100", "make push 2 value 0.5 1", "make pop 1",
                                                 "make pop 2", "make push 1 action 2", "make pop 1"}));
        log.clear();
        field.runShowActions();
        field.runHideActions();
        button.runShowActions();
        EXPECT_EQ(log, (std::vector<std::string>{"push 1 param 335 0 100", "push 2 value 0.5 1", "pop 1", "pop 2",
                                                 "push 1 action 2"}));
        button.runActions();
        EXPECT_EQ(window.closes, 1);
        EXPECT_EQ(window.first()->getValue(), 3.0F);
        requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{335});
        widgets[3]->runActions();
        root.reset();
        window.dropStepper();
    }));
    ASSERT_TRUE(flush(ui));
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"335=201"});
    ASSERT_TRUE(runOn(ui, [&] { requests.reset(); }));
}

TEST_F(ScreenBindingsOnUiThread, ModelsOfParametersAndByClassNameFollowWhatTheyAreMadeOf)
{
    const auto list = static_cast<std::uint16_t>(PARI::CParamInfo::getId("KVD_NEEDLE_AVAILABLE_NAMES"));
    const auto name = static_cast<std::uint16_t>(PARI::CParamInfo::getId("KVD_NEEDLE_NAME"));
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<CScreenLibrary> library;
    std::unique_ptr<UIF::CUIFWidget> root;
    std::vector<UIF::CUIFWidget*> widgets;
    ASSERT_TRUE(runOn(ui, [&] {
        window = std::make_unique<TestWindow>();
        UIF::CUIFValueModel* first = window->first();
        first->setMinimum(0.0F);
        first->setMaximum(10.0F);
        first->setDefaultValue(4.0F);
        first->setValue(4.0F);
        library = std::make_unique<CScreenLibrary>(testScreensFolder());
        const CScreenNames names(kTestNames, *window);
        root.reset(library->build("Models", names, *window));
        ASSERT_NE(root, nullptr);
        // Pre-order: the root, the deck with its shown card, the list with its rows, the two panels.
        collectPreOrder(root.get(), widgets);
        ASSERT_EQ(widgets.size(), 8U);
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widgets[1]);
        ASSERT_NE(deck, nullptr);
        // The deviation from the default in percent of the way to the limit on its side, at once.
        struct Case {
            float value;
            std::size_t card;
        };
        for (const Case& c : {Case{4.0F, 1}, Case{10.0F, 2}, Case{0.0F, 0}, Case{7.0F, 1}, Case{1.0F, 0}}) {
            SCOPED_TRACE(c.value);
            first->setValue(c.value);
            EXPECT_EQ(deck->currentWidget(), deck->cardWidget(c.card));
        }
        // The class-named model was made with its argument for the last panel.
        EXPECT_EQ(window->made, std::vector<int>{7});
        EXPECT_EQ(widgets.back()->getPresentationModel(), window->probes.back());
        // The list and the picture panel follow the parameters that their words name.
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        sender.send(uicutiltest::tempParameter(list, std::vector<std::string>{"STANDARD", "TWIN", "PUNCH"}));
        sender.send(uicutiltest::tempParameter(name, std::string("TWIN")));
    }));
    ASSERT_TRUE(flush(ui));
    ASSERT_TRUE(runOn(ui, [&] {
        auto* needles = dynamic_cast<UIF::CUIFList*>(widgets[3]);
        ASSERT_NE(needles, nullptr);
        EXPECT_EQ(needles->getValueModel()->getMaximum(), 2.0F);
        EXPECT_EQ(needles->getValueModel()->getValue(), 1.0F) << "TWIN";
        UIF::IUIFTextProvider* text = widgets[6]->getPresentationModel()->getTextProvider();
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->getText(), "TWIN");
        root.reset();
        library.reset();
        window.reset();
    }));
}

TEST_F(ScreenBindingsOnUiThread, AKnobScrollsThePanelThatScrollNames)
{
    std::vector<std::string> log;
    ASSERT_TRUE(runOn(ui, [&] {
        uitest::KnobMainApp mainApp(log);
        mainApp.knobs.noteMaking();
        TestWindow window;
        CScreenLibrary library(testScreensFolder());
        const CScreenNames names(kTestNames, window);
        std::unique_ptr<UIF::CUIFWidget> root(library.build("Scroll", names, window));
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(root.get(), widgets);
        ASSERT_EQ(widgets.size(), 4U);
        auto* page = dynamic_cast<UIF::CUIFPanel*>(widgets[2]);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"make push 1 value 0 20", "make push 2 value 0 40", "make pop 1",
                                                 "make pop 2", "make push 1 value 0 5"}));
        // The page's own actions and the later button's name the page's one scroll model, whose
        // range is the page's overhang over its frame once it is laid out.
        UIF::CUIFValueModel* scroll = page->getScrollModel();
        EXPECT_EQ(mainApp.knobs.valueModels(), (std::vector<UIF::CUIFValueModel*>{scroll, scroll, scroll}));
        page->layout();
        EXPECT_EQ(scroll->getMaximum(), 200.0F);
    }));
}

// A widget names itself in set() and knob(): a bar graph's own value model is set and bound to
// the knob at each show, and a knob turned while it is bound moves that model.
TEST_F(ScreenBindingsOnUiThread, ABarGraphSetsAndBindsItsOwnValueModelWhenItNamesItself)
{
    std::vector<std::string> log;
    ASSERT_TRUE(runOn(ui, [&] {
        uitest::KnobMainApp mainApp(log);
        mainApp.knobs.noteMaking();
        TestWindow window;
        CScreenLibrary library(testScreensFolder());
        const CScreenNames names(kTestNames, window);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        std::unique_ptr<UIF::CUIFWidget> root(library.build("OwnModel", names, window));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(capture.text().find("CScreen"), std::string::npos) << capture.text();
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(root.get(), widgets);
        ASSERT_EQ(widgets.size(), 3U);
        auto* vertical = dynamic_cast<UIF::CUIFValueModel*>(widgets[1]->getPresentationModel());
        auto* horizontal = dynamic_cast<UIF::CUIFValueModel*>(widgets[2]->getPresentationModel());
        ASSERT_NE(vertical, nullptr);
        ASSERT_NE(horizontal, nullptr);
        EXPECT_NE(vertical, horizontal) << "each bar has its own model";
        EXPECT_EQ(mainApp.knobs.valueModels(), (std::vector<UIF::CUIFValueModel*>{vertical, horizontal}));
        EXPECT_EQ(log, (std::vector<std::string>{"make push 2 value 160 0", "make pop 2", "make push 1 value 160 0"}));
        log.clear();
        vertical->setValue(0.75F);
        horizontal->setValue(0.25F);
        widgets[1]->runShowActions();
        widgets[2]->runShowActions();
        EXPECT_EQ(vertical->getValue(), 0.0F);
        EXPECT_EQ(horizontal->getValue(), 1.0F);
        widgets[1]->runHideActions();
        EXPECT_EQ(log, (std::vector<std::string>{"push 2 value 160 0", "push 1 value 160 0", "pop 2"}));
    }));
}

TEST_F(ScreenBindingsOnUiThread, ModelClassesMakeANewModelPerWidgetAndAParameterNamesAPicture)
{
    ASSERT_TRUE(runOn(ui, [&] {
        TestWindow window;
        CScreenLibrary library(testScreensFolder());
        const CScreenNames names(kTestNames, window);
        std::unique_ptr<UIF::CUIFWidget> root(library.build("Classes", names, window));
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(root.get(), widgets);
        ASSERT_EQ(widgets.size(), 5U);
        std::vector<UIF::CUIFValueModel*> models;
        for (std::size_t i = 1; i <= 3; ++i) {
            models.push_back(dynamic_cast<UIF::CUIFValueModel*>(widgets[i]->getPresentationModel()));
            ASSERT_NE(models.back(), nullptr) << i;
        }
        EXPECT_EQ(models[0]->getValue(), 3.0F);
        EXPECT_EQ(models[1]->getValue(), 4.0F);
        EXPECT_NE(models[1], models[2]) << "one model per widget";
        EXPECT_NE(
            dynamic_cast<UICUtil::CUIBitmapStreamFactory::CModelParamToBitmap*>(widgets[4]->getPresentationModel()),
            nullptr);
    }));
}

// The "Keys" screen on the kit, built on the UI thread (a text-entry model needs a framework
// thread); the test runs there too.
class KeysOnUiThread : public ScreenBindingsOnUiThread {
protected:
    bool onKeys(const std::function<void(TestWindow&, screentest::ScreenKit&, UIF::CUIFWidget&)>& test)
    {
        return runOn(ui, [&test] {
            // The keys point to their texts in the library's layouts: the tree goes first.
            CScreenLibrary library(testScreensFolder());
            TestWindow window;
            screentest::ScreenKit kit;
            const CScreenNames names(kTestNames, window);
            UIF::CUIFWidget* root = library.build("Keys", names, window);
            kit.session().Manager().Add(root, true);
            kit.run();
            test(window, kit, *root);
        });
    }
};

TEST_F(KeysOnUiThread, TextKeysTypeIntoTheWindowsTextModel)
{
    ASSERT_TRUE(onKeys([](TestWindow& window, screentest::ScreenKit& kit, UIF::CUIFWidget&) {
        const UICUtil::CUIModelText& typed = *window.typed();
        // Each touch on the text so far: keys append their Latin-1 text, the euro key its seven
        // characters, backspace takes the last character or a whole reference, the field clears.
        struct Touch {
            const char* what;
            std::int16_t x;
            std::int16_t y;
            const char* text;
        };
        const Touch touches[] = {
            {"the key \"\xC6\"", 25, 65, "\xC6"},
            {"the euro key", 75, 65, "\xC6&#8364;"},
            {"the key \"\xC6\" again", 25, 65, "\xC6&#8364;\xC6"},
            {"backspace", 240, 25, "\xC6&#8364;"},
            {"backspace on the reference", 240, 25, "\xC6"},
            {"the field", 100, 25, ""},
            {"backspace on nothing", 240, 25, ""},
        };
        for (const Touch& touch : touches) {
            SCOPED_TRACE(touch.what);
            kit.touch(touch.x, touch.y);
            EXPECT_EQ(std::string(typed.getText()), touch.text);
        }
    }));
}

TEST_F(KeysOnUiThread, TheFieldDrawsTheEuroReferenceAsOneEuroSign)
{
    ASSERT_TRUE(onKeys([](TestWindow& window, screentest::ScreenKit& kit, UIF::CUIFWidget&) {
        const auto field = [&kit] {
            const gktest::Picture shown = kit.picture();
            std::vector<std::uint32_t> pixels;
            for (int y = 10; y < 40; ++y) {
                for (int x = 10; x < 210; ++x) {
                    pixels.push_back(shown.At(x, y));
                }
            }
            return pixels;
        };
        const std::vector<std::uint32_t> empty = field();
        kit.touch(75, 65);
        ASSERT_STREQ(window.typed()->getText(), "&#8364;");
        kit.run();
        const std::vector<std::uint32_t> reference = field();
        EXPECT_NE(reference, empty);
        // The kit's one-byte form of the euro sign.
        window.typed()->setText("\x80");
        kit.run();
        EXPECT_EQ(field(), reference);
    }));
}

TEST_F(KeysOnUiThread, AListOnADecksModelSelectsTheCardAndHighlightsItsEntry)
{
    ASSERT_TRUE(onKeys([](TestWindow& window, screentest::ScreenKit& kit, UIF::CUIFWidget& root) {
        std::vector<UIF::CUIFWidget*> widgets;
        collectPreOrder(&root, widgets);
        UIF::CUIFCardDeck* deck = nullptr;
        UIF::CUIFList* list = nullptr;
        for (UIF::CUIFWidget* widget : widgets) {
            deck = deck != nullptr ? deck : dynamic_cast<UIF::CUIFCardDeck*>(widget);
            list = list != nullptr ? list : dynamic_cast<UIF::CUIFList*>(widget);
        }
        ASSERT_NE(deck, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getValueModel(), deck->getValueModel());
        const auto selected = [list](int row) {
            UIF::CUIFWidget* item = nullptr;
            for (GkThing* child = list->FirstChild(); child != nullptr; child = child->NextSibling()) {
                auto* widget = dynamic_cast<UIF::CUIFWidget*>(child);
                if (widget != nullptr && widget->getPosition().x == row * 100) {
                    item = widget;
                }
            }
            return item != nullptr && item->getPresentationModel()->isSelected();
        };
        // Either side moves the other: the second button shows the second card, whose key types;
        // the model set from elsewhere moves the highlight back.
        EXPECT_TRUE(selected(0));
        EXPECT_FALSE(selected(1));
        kit.touch(10 + 100 + 45, 160 + 20);
        EXPECT_EQ(deck->currentWidget(), deck->cardWidget(1));
        EXPECT_FALSE(selected(0));
        EXPECT_TRUE(selected(1));
        kit.touch(25, 65);
        EXPECT_STREQ(window.typed()->getText(), "\"");
        deck->getValueModel()->setValue(0);
        kit.run();
        EXPECT_EQ(deck->currentWidget(), deck->cardWidget(0));
        EXPECT_TRUE(selected(0));
        EXPECT_FALSE(selected(1));
    }));
}

} // namespace screenbuildertest

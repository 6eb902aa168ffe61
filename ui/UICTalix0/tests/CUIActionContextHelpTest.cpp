// The context help with its real screen file, on the UI thread's window loop over the factory
// archives: the screen loads with every name bound (10 widgets, its 7 pictures, every picture and
// page in the archives); the help key's action opens the overlay over a small screen of helped
// widgets and a touch shows the page of the deepest helped widget under it; the history buttons,
// the knobs (bound to the page's scroll model while it is shown), Close and the key again; a page
// that does not load; and the overlay and a page against their reference pictures.
#include "ui/UICTalix0/CUIActionContextHelp.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace contexthelptest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIActionContextHelp;
using UIF::CUIFContextHelpDialog;
using HelpWindow = CUIActionContextHelp::CWinContextHelp;

// The installed picture and page source, except that it gives no help pages: as if the page
// archives could not be read. Installed and uninstalled on the UI thread.
class ChUnreadablePages : public UIF::IUIFBitmapStreamFactory {
public:
    explicit ChUnreadablePages(UIF::IUIFBitmapStreamFactory& real) : m_real(real) {}
    void install() { setInstance(this); }
    void uninstall()
    {
        if (getInstance() == this) {
            setInstance(&m_real);
        }
    }

    UIF::CUIFValueModel* createLanguageModel() override { return m_real.createLanguageModel(); }
    UIF::CUIFValueModel* createThemeModel() override { return m_real.createThemeModel(); }
    UIF::CUIFValueModel* createTextureModel() override { return m_real.createTextureModel(); }
    UIF::IUIFTextProvider* createHelpPage(const std::string&) override { return nullptr; }
    const char* getMissingBitmap(const std::string& name, int& size) override
    {
        return m_real.getMissingBitmap(name, size);
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) override
    {
        return m_real.openBitmapStream(name);
    }
    bool bitmapExists(const std::string& name) override { return m_real.bitmapExists(name); }
    void setLanguage(const std::string& name) override { m_real.setLanguage(name); }

private:
    UIF::IUIFBitmapStreamFactory& m_real;
};

// The help panel shown under the thing, or null (only the shown card of a deck is its child).
UIF::CUIFHTMLPanel* shownHelpPanel(GkThing* thing)
{
    if (auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(thing)) {
        return panel;
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (UIF::CUIFHTMLPanel* found = shownHelpPanel(child)) {
            return found;
        }
    }
    return nullptr;
}

// The points of the page card's buttons and of the knob picture.
constexpr std::int16_t kChButtonsX = 428 + 25;
constexpr std::int16_t kChBackY = 78 + 27;
constexpr std::int16_t kChForwardY = 138 + 27;
constexpr std::int16_t kChCloseY = 212 + 30;
constexpr std::int16_t kChKnobPictureY = 8 + 31;

class ContextHelp : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        // The window fixture's set-up with a loop that draws, over a machine root that serves the
        // factory archives, with the pictures and the looks as the main application makes them.
        uicutiltest::ModelFixture::SetUp();
        resources.openFiles("contexthelp");
        UUII::CUUIWinThread::instance()->startWinLoop(new uicutiltest::ScreenWindowLoop(running, drawn),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
        ASSERT_TRUE(onUi([this] { resources.start(ui, false); }));
        ASSERT_TRUE(resources.started());
        ASSERT_TRUE(onUi([this] {
            mainApp = std::make_unique<uitest::KnobMainApp>();
            action = new CUIActionContextHelp;
            action->addRef();
            buildScreen();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            CUIFContextHelpDialog::close();
            action->release();
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] { screen->Destroy(screen); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialogs(), 0);
        EXPECT_TRUE(onUi([this] {
            mainApp.reset();
            resources.stop();
        }));
        uicutiltest::WindowFixture::TearDown();
        resources.closeFiles();
    }

    // The screen beneath the help: a grey background; a button with the page "knobs" holding a
    // plain panel; two overlapping buttons ("w0326" added first, "w0219" over it); a button whose
    // page is in no archive.
    void buildScreen()
    {
        auto* background = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        background->getVisualAspect(0)->fillColor() = UIF::CUIFColor(0x00C8D0D8U);
        const auto button = [background](std::int16_t x, std::int16_t y, const char* page, std::uint32_t fill) {
            auto* made = new UIF::CUIFActionButton(x, y, 120, 60, 0, 0);
            made->setHelpPage(page);
            made->getVisualAspect(0)->frameStyle() = 4;
            made->getVisualAspect(0)->fillColor() = UIF::CUIFColor(fill);
            background->Add(made, false);
            return made;
        };
        UIF::CUIFActionButton* knobs = button(20, 20, "knobs", 0x00E0E0A0);
        auto* inner = new UIF::CUIFPanel(10, 10, 40, 40, 0, 0);
        inner->getVisualAspect(0)->fillColor() = UIF::CUIFColor(0x00A0A060U);
        knobs->Add(inner, false);
        button(200, 20, "w0326", 0x00A0C0E0);
        button(240, 50, "w0219", 0x00A0E0C0);
        button(20, 150, "w9999", 0x00E0A0A0);
        GkThing::GetPresentationManager()->Add(background, true);
        screen = background;
    }

    void helpKey()
    {
        ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
        ASSERT_TRUE(settle());
    }
    // A press and a release at the screen point, as the touch screen gives them.
    void touch(std::int16_t x, std::int16_t y)
    {
        for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
            ASSERT_TRUE(onUi([&] {
                GkMessage message(type);
                message.x = x;
                message.y = y;
                GkThing::GetMessageQueue()->Push(message);
            }));
            ASSERT_TRUE(settle());
        }
    }
    // "closed", "overlay", or "page <file>" with the page shown by the help panel.
    std::string state()
    {
        std::string text = "closed";
        EXPECT_TRUE(onUi([&] {
            CUIFContextHelpDialog* dialog = CUIFContextHelpDialog::getOpenDialog();
            if (dialog == nullptr) {
                return;
            }
            UIF::CUIFHTMLPanel* panel = shownHelpPanel(dialog);
            text = panel == nullptr ? "overlay" : "page " + panel->getCurrentPage();
        }));
        return text;
    }
    // Runs the work with the open help's window and its shown help panel (both non-null).
    template <class Work>
    void withPage(Work work)
    {
        ASSERT_TRUE(onUi([&] {
            CUIFContextHelpDialog* dialog = CUIFContextHelpDialog::getOpenDialog();
            ASSERT_NE(dialog, nullptr);
            auto* window = dynamic_cast<HelpWindow*>(dialog->getContextHelpWindow());
            UIF::CUIFHTMLPanel* panel = shownHelpPanel(dialog);
            ASSERT_NE(window, nullptr);
            ASSERT_NE(panel, nullptr);
            work(*window, *panel);
        }));
        ASSERT_TRUE(settle());
    }
    // The whole screen drawn afresh, as shown.
    gktest::Picture picture()
    {
        gktest::Picture shown;
        EXPECT_TRUE(onUi([&] { shown = uicutiltest::redrawnPicture(*drawn); }));
        return shown;
    }

    screentest::FactoryScreenResources resources;
    L32Screen* drawn = nullptr;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    CUIActionContextHelp* action = nullptr;
    GkThing* screen = nullptr;
};

} // namespace contexthelptest

using namespace contexthelptest;

TEST_F(ContextHelp, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    const CScreenLibrary::CWindow* loaded = nullptr;
    std::size_t tableSize = 0;
    std::set<std::string> missing;
    ASSERT_TRUE(onUi([&] {
        // A window of its own beside the process's library: its constructor builds the tree.
        HelpWindow window;
        const UICTalix0::CScreenNames names = window.screenNames();
        tableSize = names.size();
        loaded = CScreenLibrary::instance().load(HelpWindow::kScreenClass, names);
        delete window.getRoot();
    }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
    EXPECT_EQ(loaded->nodes().size(), 10U);
    EXPECT_TRUE(screenaudit::audited(HelpWindow::kScreenClass, *loaded));

    std::set<std::string> used;
    std::set<std::int32_t> namesUsed;
    for (const CScreenLibrary::CPart& part : loaded->parts()) {
        for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
            for (const UICTalix0::CScreenLookStep& step : look.steps) {
                for (const UICTalix0::CScreenLookItem& item : step.items) {
                    const bool isPicture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                           item.kind == UICTalix0::ScreenLookItemKind::picture2;
                    if (isPicture && !item.fromModel && !item.name.empty()) {
                        used.insert(item.name);
                    }
                }
            }
        }
        for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
            EXPECT_TRUE(node.help.empty()) << "the window has no help pages of its own";
        }
        namesUsed.insert(part.callNames.begin(), part.callNames.end());
    }
    const std::set<std::string> expected = {"CONTEXTHELP",        "SW_KNOB_SL_KNOB",    "SCROLLLEFTENABLED",
                                            "SCROLLLEFTDISABLED", "SCROLLRIGHTENABLED", "SCROLLRIGHTDISABLED",
                                            "BUTTON_CANCEL"};
    EXPECT_EQ(used, expected);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    ASSERT_TRUE(onUi([&] {
        for (const std::string& name : expected) {
            if (!resources.pictures().bitmapExists(name)) {
                missing.insert(name);
            }
        }
        for (const char* page : {"w4724.htm", "knobs.htm"}) {
            UIF::IUIFTextProvider* text = resources.pictures().createHelpPage(page);
            if (text == nullptr) {
                missing.insert(page);
                continue;
            }
            text->addRef();
            text->release();
        }
    }));
    EXPECT_TRUE(missing.empty()) << "not in the factory archives: " << *missing.begin();
}

TEST_F(ContextHelp, ATouchShowsThePageOfTheDeepestHelpedWidgetUnderIt)
{
    struct Case {
        std::int16_t x, y;
        const char* shown;
        const char* what;
    };
    const Case cases[] = {
        {35, 35, "page knobs.htm", "a plain panel inside a helped button: the button's page"},
        {100, 70, "page knobs.htm", "the helped button itself"},
        {280, 60, "page w0219.htm", "two overlapping siblings: the one added last"},
        {210, 30, "page w0326.htm", "the lower sibling outside the overlap"},
        {400, 240, "page w4724.htm", "no helped widget: the general page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        helpKey();
        ASSERT_EQ(state(), "overlay");
        touch(c.x, c.y);
        EXPECT_EQ(state(), c.shown);
        helpKey();
        EXPECT_EQ(state(), "closed") << "the key closes the open help";
    }
    helpKey();
    helpKey();
    EXPECT_EQ(state(), "closed") << "the key twice in a row leaves no help open";
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(ContextHelp, ATouchOnTheKnobPictureOfAShownPagePicksAgainFromTheScreenBeneath)
{
    helpKey();
    touch(35, 35);
    ASSERT_EQ(state(), "page knobs.htm");
    // The knob picture handles no touch: the dialog picks from the screen under it, where no
    // widget has a page, and the page view shows the newly picked page.
    touch(kChButtonsX, kChKnobPictureY);
    EXPECT_EQ(state(), "page w4724.htm");
    withPage([](HelpWindow& window, UIF::CUIFHTMLPanel& panel) {
        EXPECT_EQ(window.getModelMode()->getValue(), 1.0F);
        EXPECT_EQ(panel.getHistory(), std::vector<std::string>{"w4724.htm"}) << "a fresh history";
    });
}

TEST_F(ContextHelp, TheHistoryButtonsShowAsTheHistoryAllowsAndMoveThroughIt)
{
    helpKey();
    touch(400, 240);
    ASSERT_EQ(state(), "page w4724.htm");
    // Visible and enabled of the back button (No. 8), then of the forward button (No. 9).
    const auto buttons = [this] {
        std::vector<bool> states(4, false);
        withPage([&](HelpWindow&, UIF::CUIFHTMLPanel& panel) {
            GkThing* card = panel.Parent()->Parent();
            for (GkThing* child = card->FirstChild(); child != nullptr; child = child->NextSibling()) {
                auto* button = dynamic_cast<UIF::CUIFActionButton*>(child);
                const int y = button != nullptr ? button->getPosition().y : 0;
                if (y == 78 || y == 138) {
                    const std::size_t at = y == 78 ? 0 : 2;
                    states[at] = button->getPresentationModel()->isVisible();
                    states[at + 1] = button->getPresentationModel()->isEnabled();
                }
            }
        });
        return states;
    };
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, true})) << "one page: both hidden";
    // A link followed.
    withPage([](HelpWindow&, UIF::CUIFHTMLPanel& panel) { panel.loadPage("w4742.htm", true); });
    ASSERT_EQ(state(), "page w4742.htm");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, false})) << "back enabled, forward visible but disabled";
    touch(kChButtonsX, kChBackY);
    EXPECT_EQ(state(), "page w4724.htm");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true, true}));
    touch(kChButtonsX, kChForwardY);
    EXPECT_EQ(state(), "page w4742.htm");
}

TEST_F(ContextHelp, TheKnobsScrollTheShownPageAndAreGivenBackOnClose)
{
    uitest::KnobMap& knobs = mainApp->knobs;
    helpKey();
    EXPECT_TRUE(knobs.stack(1).empty() && knobs.stack(2).empty()) << "the overlay binds no knob";
    touch(35, 35);
    ASSERT_EQ(state(), "page knobs.htm");
    UIF::CUIFValueModel* scroll = nullptr;
    float maximum = 0.0F;
    withPage([&](HelpWindow&, UIF::CUIFHTMLPanel& panel) {
        scroll = panel.getScrollModel();
        maximum = scroll->getMaximum();
    });
    ASSERT_GT(maximum, 40.0F) << "the page is longer than the screen";
    ASSERT_EQ(knobs.stack(1).size(), 1U);
    ASSERT_EQ(knobs.stack(2).size(), 1U);
    EXPECT_EQ(knobs.stack(1).back().model, scroll);
    EXPECT_EQ(knobs.stack(2).back().model, scroll);
    EXPECT_EQ(knobs.stack(1).back().first, 0.0F);
    EXPECT_EQ(knobs.stack(2).back().first, 0.0F);
    std::vector<float> values;
    std::vector<int> tops;
    for (const auto& turn : {std::pair<std::uint16_t, int>{1, 1}, {2, 1}, {1, -1}}) {
        withPage([&](HelpWindow&, UIF::CUIFHTMLPanel& panel) {
            knobs.turn(turn.first, turn.second);
            values.push_back(scroll->getValue());
            tops.push_back(panel.RealRect().top);
        });
    }
    EXPECT_EQ(values, (std::vector<float>{20.0F, 60.0F, 40.0F})) << "knob 1 by 20, knob 2 by 40";
    EXPECT_EQ(tops, (std::vector<int>{-20, -60, -40})) << "the page moves up by the scroll value";

    touch(kChButtonsX, kChCloseY);
    EXPECT_EQ(state(), "closed") << "Close ends the help";
    EXPECT_TRUE(knobs.stack(1).empty()) << "knob 1 given back";
    EXPECT_TRUE(knobs.stack(2).empty()) << "knob 2 given back";
}

TEST_F(ContextHelp, APageThatDoesNotLoadLeavesThePanelEmptyAndCloseStillWorks)
{
    // The factory's answer for a page in no archive is a page that says so; a page the factory
    // cannot give at all (its archive unreadable) leaves the panel empty with an Error trace.
    struct Case {
        bool unreadable;
        bool built;
        const char* traced;
    };
    const Case cases[] = {{false, true, nullptr}, {true, false, "Failed to load HTM-Page: w9999.htm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable ? "unreadable" : "in no archive");
        ChUnreadablePages unreadable(resources.pictures());
        if (c.unreadable) {
            ASSERT_TRUE(onUi([&] { unreadable.install(); }));
        }
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        helpKey();
        touch(50, 170);
        EXPECT_EQ(state(), "page w9999.htm");
        withPage([&](HelpWindow&, UIF::CUIFHTMLPanel& panel) { EXPECT_EQ(panel.getRoot() != nullptr, c.built); });
        if (c.traced != nullptr) {
            EXPECT_NE(capture.text().find(c.traced), std::string::npos) << capture.text();
        }
        touch(kChButtonsX, kChCloseY);
        EXPECT_EQ(state(), "closed") << "Close ends the help";
        ASSERT_TRUE(onUi([&] { unreadable.uninstall(); }));
    }
}

TEST_F(ContextHelp, TheOverlayAndAPageDrawAsTheirReferences)
{
    helpKey();
    EXPECT_TRUE(screentest::matchesScreen(picture(), "contexthelp-overlay"));
    touch(400, 240);
    ASSERT_EQ(state(), "page w4724.htm");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "contexthelp-page"));
}

// The context help on the real desktop window (SDL's offscreen driver) with the UI thread's window
// loop: with the help open over a screen of buttons, a touch from the machine's pointing device
// on a button shows that button's help page in the help panel, read through the page factory; a
// touch on the bare background shows the general page.
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/IUIFWinContextHelp.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace chscreentest {

// The context-help window: a transparent root over the screen with the help panel on its right
// half, bound to the help model; a page chosen by the dialog shows the panel again, which loads
// the page.
class ChsHelpWindow : public UIF::IUIFWinContextHelp, public UIF::CUIFModelCB {
public:
    ChsHelpWindow()
        // A frame style the kit draws nothing for: the screen stays visible beneath.
        : m_root(new GkThing(GkRectangle(0, 0, 479, 271), 0, GkThing::kFrameMask)),
          m_panel(new UIF::CUIFHTMLPanel(240, 0, 240, 272, getModelHelp(), 0, 0))
    {
        m_root->RemoveStatus(GkThing::kSelectable);
        m_root->Add(m_panel, false);
        getModelMode()->addObserver(this);
    }
    ~ChsHelpWindow() override { getModelMode()->removeObserver(this); }
    GkThing* getRoot() override { return m_root; }
    void modelChanged() override
    {
        if (getModelMode()->getValue() != 1.0f) {
            return;
        }
        m_panel->Message(GkMessage(m_panel, GkMessage::kHide));
        m_panel->Message(GkMessage(m_panel, GkMessage::kShow));
        getModelMode()->setValue(0.0f); // the next page notifies again
    }
    UIF::CUIFHTMLPanel* panel() const { return m_panel; }

private:
    GkThing* m_root;
    UIF::CUIFHTMLPanel* m_panel;
};

// The help open over the screen; each touch waits until the help panel shows a page more.
class ContextHelpScreen : public uiftest::AdapterScreen {
protected:
    void touch(std::int16_t x, std::int16_t y)
    {
        std::size_t before = 0;
        ASSERT_TRUE(runOn(ui, [&] { before = pages->asked.size(); }));
        sendPointing(Pointing::kPressed, x, y);
        sendPointing(Pointing::kReleased, x, y);
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            std::size_t now = 0;
            return runOn(ui, [&] { now = pages->asked.size(); }) && now > before;
        }));
    }
    // The page the help panel shows and the last page it asked the factory for.
    std::string shown()
    {
        std::string page;
        EXPECT_TRUE(runOn(ui, [&] {
            EXPECT_EQ(window->panel()->getCurrentPage(), pages->asked.back());
            page = window->panel()->getCurrentPage();
        }));
        return page;
    }

    std::unique_ptr<hptest::HpPages> pages;
    ChsHelpWindow* window = nullptr;
};

} // namespace chscreentest

using namespace chscreentest;

TEST_F(ContextHelpScreen, ATouchedButtonShowsItsPageInTheHelpPanel)
{
    ASSERT_TRUE(runOn(ui, [&] {
        pages = std::make_unique<hptest::HpPages>();
        for (const char* name : {"w0117.htm", "w0100.htm", "w4724.htm"}) {
            pages->page(name, std::string("<html><body><p>Help page ") + name + "</p></body></html>");
        }
        GkPresentationManager* manager = adapter->getPresentationManager();
        auto* screen = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        screen->setHelpPage("w0100");
        auto* start = new UIF::CUIFActionButton(20, 40, 120, 60, 0, 0);
        start->setHelpPage("w0117");
        auto* bare = new GkThing(GkRectangle(20, 150, 139, 209), 0, GkThing::kFrameNone);
        screen->Add(start, false);
        manager->Add(screen, true);
        manager->Add(bare, true);
        window = new ChsHelpWindow;
        auto* dialog = new UIF::CUIFContextHelpDialog(window);
        ASSERT_TRUE(dialog->openIn(manager));
    }));

    touch(60, 70);
    EXPECT_EQ(shown(), "w0117.htm") << "the touched button's page";
    touch(200, 200);
    EXPECT_EQ(shown(), "w0100.htm") << "the screen's own page around the button";
    touch(60, 180);
    EXPECT_EQ(shown(), "w4724.htm") << "no page under the touch: the general page";

    ASSERT_TRUE(runOn(ui, [&] {
        UIF::CUIFContextHelpDialog::close();
        EXPECT_EQ(UIF::CUIFContextHelpDialog::getOpenDialog(), nullptr);
    }));
    ASSERT_TRUE(redrawn());
    ASSERT_TRUE(runOn(ui, [&] { pages.reset(); }));
}

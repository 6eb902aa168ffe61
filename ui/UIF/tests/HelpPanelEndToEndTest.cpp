// A help panel on the real desktop window (SDL's offscreen driver) with the UI thread's window
// loop and a page source standing in for the language archives: the panel shows a page with a
// link, a press and a release of the pointing device on the link load the linked page, and the
// screen's PNG copies equal the reference pictures kept beside the test, pixel for pixel.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkReference.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hpscreentest {

using UIF::CUIFHTMLPanel;
using UIF::CUIFVisualAspect;

::testing::AssertionResult matchesReference(const gktest::Picture& shown, const std::string& name)
{
    return gktest::MatchesReference(shown, "ui/UIF/tests/reference/" + name);
}

// The centre of the first link of the page, in screen coordinates.
GkPosition linkCentre(UIF::CUIFHTMLItem* item)
{
    if (dynamic_cast<CUIFHTMLPanel::CItemA*>(item) != nullptr) {
        const GkPosition at = item->getAbsolutePosition();
        return {static_cast<std::int16_t>(at.x + item->getWidth() / 2),
                static_cast<std::int16_t>(at.y + item->getHeight() / 2)};
    }
    for (UIF::CUIFHTMLItem* child : item->getChildren()) {
        const GkPosition found = linkCentre(child);
        if (found.x != 0 || found.y != 0) {
            return found;
        }
    }
    return {};
}

using HelpScreen = uiftest::AdapterScreen;

} // namespace hpscreentest

using namespace hpscreentest;

TEST_F(HelpScreen, APressAndReleaseOnALinkLoadTheLinkedPageAndTheScreenMatchesTheReferencePictures)
{
    std::unique_ptr<hptest::HpPages> pages;
    CUIFHTMLPanel* help = nullptr;
    ASSERT_TRUE(runOn(ui, [&] {
        pages = std::make_unique<hptest::HpPages>();
        pages->page("start.htm", "<html><body><p><b>Sewing help</b></p>"
                                 "Touch the <a href=\"help/second\">second page</a> to read on.<br>"
                                 "<ul><li>Needle &amp; thread<li type=square>Bobbin<li type=circle>Foot</ul>"
                                 "<table width=50%><tr><td bgcolor=yellow>left</td><td>right</td></tr></table>"
                                 "</body></html>");
        pages->page("second.htm", "<html><body bgcolor=silver><p>The <font color=red>second</font> page.</p>"
                                  "<font size=2>Small print</font></body></html>");
        auto* background = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        CUIFVisualAspect* look = background->getVisualAspect(CUIFVisualAspect::kNormal);
        look->fillColor() = UIF::CUIFColor(0xDC, 0xE4, 0xEC, 0);
        look->frameStyle() = 1;
        auto* sheet = new UIF::CUIFPanel(40, 20, 400, 232, 0, 0);
        look = sheet->getVisualAspect(CUIFVisualAspect::kNormal);
        look->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
        look->frameColor() = UIF::CUIFColor(0x20, 0x40, 0x70, 0);
        look->frameStyle() = 3;
        sheet->showHelpPage("start");
        help = dynamic_cast<CUIFHTMLPanel*>(sheet->FirstChild());
        background->AddToEnd(sheet, false);
        adapter->getPresentationManager()->Add(background, true);
    }));
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(redrawn());
    std::string page;
    GkPosition link;
    ASSERT_TRUE(runOn(ui, [&] {
        page = help->getCurrentPage();
        link = help->getRoot() != nullptr ? linkCentre(help->getRoot()) : GkPosition();
    }));
    EXPECT_EQ(page, "start.htm");
    ASSERT_GT(link.x, 40);
    EXPECT_TRUE(hpscreentest::matchesReference(copied("help-start.png"), "help-start.png"));

    sendPointing(Pointing::kPressed, link.x, link.y);
    sendPointing(Pointing::kReleased, link.x, link.y);
    ASSERT_TRUE(
        kvdtest::waitUntil([&] { return runOn(ui, [&] { page = help->getCurrentPage(); }) && page == "second.htm"; }));
    ASSERT_TRUE(redrawn());
    std::vector<std::string> history;
    ASSERT_TRUE(runOn(ui, [&] { history = help->getHistory(); }));
    EXPECT_EQ(history, (std::vector<std::string>{"start.htm", "second.htm"}));
    EXPECT_TRUE(hpscreentest::matchesReference(copied("help-second.png"), "help-second.png"));

    ASSERT_TRUE(runOn(ui, [&] { pages.reset(); }));
}

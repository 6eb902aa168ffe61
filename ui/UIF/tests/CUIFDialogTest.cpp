// Dialogs over the screen: a modal dialog ended by its content, stacked modeless dialogs that show
// each other again, and the context help: one at a time, and the page of the deepest widget with
// a help page under the touch.
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/IUIFWinContextHelp.h"
#include "ui/UIF/tests/UbButtonsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UIF::CUIFContextHelpDialog;
using UIF::CUIFDialog;

// A content thing that notes what it sees and removes itself on message 250.
class DlgContent : public GkThing {
public:
    static constexpr std::uint16_t kRemoveYourself = 250;
    static constexpr std::uint16_t kLook = 249;

    DlgContent(const GkRectangle& rect, int& deleted) : GkThing(rect, 0, kFrameNone), m_deleted(&deleted) {}
    // The count outlives whoever else notes the deletion.
    DlgContent(const GkRectangle& rect, std::shared_ptr<int> deleted)
        : GkThing(rect, 0, kFrameNone), m_deleted(deleted.get()), m_shared(std::move(deleted))
    {
    }
    ~DlgContent() override { ++*m_deleted; }

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == kRemoveYourself) {
            Destroy(this);
            return 0;
        }
        if (message.type == kLook && look) {
            look();
            return 0;
        }
        return GkThing::Message(message);
    }
    std::function<void()> look;

private:
    int* m_deleted;
    std::shared_ptr<int> m_shared;
};

class DlgDialogs : public ubtest::WidgetSession {
protected:
    GkPresentationManager& manager() { return kit->Manager(); }
    void post(GkThing* target, std::uint16_t type) { kit->Queue().Push(GkMessage(target, type)); }
    int deleted = 0;
};

TEST_F(DlgDialogs, AModalDialogEndsWhenItsContentRemovesItselfAndTheScreenComesBack)
{
    auto* content = new DlgContent(GkRectangle(0, 0, 99, 59), deleted);
    auto* dialog = new CUIFDialog(content);
    EXPECT_EQ(dialog->RealRect().Width(), 100);
    EXPECT_EQ(dialog->RealRect().Height(), 60);
    bool beneathShownInside = true;
    bool modalInside = false;
    content->look = [&] {
        beneathShownInside = parent->HasStatus(GkThing::kVisible);
        modalInside = dialog->isModal();
    };
    post(content, DlgContent::kLook);
    post(content, DlgContent::kRemoveYourself);

    EXPECT_EQ(dialog->showModalIn(&manager()), GkWindow::kClosed);
    EXPECT_FALSE(beneathShownInside) << "the screen beneath a dialog is hidden while it is open";
    EXPECT_TRUE(modalInside);
    EXPECT_TRUE(parent->HasStatus(GkThing::kVisible)) << "shown again when the dialog closed";
    EXPECT_EQ(manager().FirstChild(), parent);
    run();
    EXPECT_EQ(deleted, 1) << "the content destroyed itself";
    EXPECT_EQ(pixel(240, 136), ubtest::SignalParent::kColour) << "the whole screen is redrawn";
}

TEST_F(DlgDialogs, ClosingTheUpperOfTwoModelessDialogsShowsTheLowerOneOnly)
{
    int lowerDeleted = 0;
    auto* lowerContent = new DlgContent(GkRectangle(0, 0, 199, 99), lowerDeleted);
    auto* lower = new CUIFDialog(lowerContent);
    lower->openIn(&manager());
    auto* upperContent = new DlgContent(GkRectangle(0, 0, 49, 49), deleted);
    auto* upper = new CUIFDialog(upperContent);
    upper->openIn(&manager());
    EXPECT_FALSE(lower->HasStatus(GkThing::kVisible));
    EXPECT_EQ(upper->RealRect(), GkRectangle(215, 111, 264, 160)) << "centred on the screen";

    post(upperContent, DlgContent::kRemoveYourself);
    run();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(manager().FirstChild(), lower) << "the upper dialog is gone";
    EXPECT_TRUE(lower->HasStatus(GkThing::kVisible));
    EXPECT_TRUE(lowerContent->HasStatus(GkThing::kVisible));
    EXPECT_FALSE(parent->HasStatus(GkThing::kVisible)) << "the walk stops after the lower dialog";

    post(lowerContent, DlgContent::kRemoveYourself);
    run();
    EXPECT_TRUE(parent->HasStatus(GkThing::kVisible));
    EXPECT_EQ(manager().FirstChild(), parent);
}

// A context-help window whose root is a transparent thing over the whole screen; it notes the
// pages it is asked to show and its own end.
class DlgHelpWindow : public UIF::IUIFWinContextHelp {
public:
    explicit DlgHelpWindow(int& deleted)
        : m_deleted(deleted), m_rootDeleted(std::make_shared<int>(0)),
          m_root(new DlgContent(GkRectangle(0, 0, 479, 271), m_rootDeleted))
    {
        m_root->RemoveStatus(GkThing::kSelectable);
    }
    ~DlgHelpWindow() override { ++m_deleted; }
    GkThing* getRoot() override { return *m_rootDeleted == 0 ? m_root : nullptr; }

private:
    int& m_deleted;
    std::shared_ptr<int> m_rootDeleted;
    DlgContent* m_root;
};

// Counts the global click callbacks.
class DlgClicks : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget*) override { ++count; }
    int count = 0;
};

TEST_F(DlgDialogs, ASecondContextHelpClosesTheOpenOneAndIsGone)
{
    int firstDeleted = 0;
    auto* first = new CUIFContextHelpDialog(new DlgHelpWindow(firstDeleted));
    EXPECT_TRUE(first->openIn(&manager()));
    EXPECT_EQ(CUIFContextHelpDialog::getOpenDialog(), first);
    EXPECT_TRUE(parent->HasStatus(GkThing::kVisible)) << "the screen stays shown beneath the help";

    auto* second = new CUIFContextHelpDialog(new DlgHelpWindow(deleted));
    EXPECT_FALSE(second->openIn(&manager()));
    EXPECT_EQ(deleted, 1) << "the second dialog and its window are deleted at once";
    EXPECT_EQ(CUIFContextHelpDialog::getOpenDialog(), nullptr);
    run();
    EXPECT_EQ(firstDeleted, 1) << "the open one closed";
    EXPECT_EQ(manager().FirstChild(), parent);

    auto* third = new CUIFContextHelpDialog(new DlgHelpWindow(deleted));
    EXPECT_TRUE(third->openIn(&manager())) << "opens again once none is open";
    CUIFContextHelpDialog::close();
    run();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(CUIFContextHelpDialog::getOpenDialog(), nullptr);
}

TEST_F(DlgDialogs, ATouchShowsThePageOfTheDeepestWidgetWithOne)
{
    auto* panel = place(new UIF::CUIFPanel(10, 10, 200, 150, 0, 0));
    panel->setHelpPage("w0100");
    auto* button = new UIF::CUIFActionButton(20, 20, 60, 40, 0, 0);
    button->setHelpPage("w0117");
    auto* bare = new UIF::CUIFActionButton(100, 20, 60, 40, 0, 0);
    panel->Add(button, false);
    panel->Add(bare, false);
    // A plain panel inside a helped button: the walk descends into the button, and the panel
    // has no page of its own.
    auto* helped = place(new UIF::CUIFActionButton(250, 10, 100, 60, 0, 0));
    helped->setHelpPage("w0200");
    helped->Add(new UIF::CUIFPanel(10, 10, 40, 40, 0, 0), false);
    // Two overlapping siblings: the one added last comes first in the child list.
    auto* row = place(new UIF::CUIFPanel(250, 100, 200, 100, 0, 0));
    auto* under = new UIF::CUIFActionButton(0, 0, 100, 60, 0, 0);
    under->setHelpPage("w0301");
    auto* over = new UIF::CUIFActionButton(40, 20, 100, 60, 0, 0);
    over->setHelpPage("w0302");
    row->Add(under, false);
    row->Add(over, false);
    paintAll();
    auto* window = new DlgHelpWindow(deleted);
    auto* dialog = new CUIFContextHelpDialog(window);
    ASSERT_TRUE(dialog->openIn(&manager()));
    auto* clicks = new DlgClicks;
    clicks->addRef();
    UIF::CUIFWidget::addGlobalActionCB(clicks);

    struct Case {
        std::int16_t x, y;
        const char* found; // by the walk
        const char* page;  // shown
    };
    const std::vector<Case> cases = {
        {40, 40, "w0117", "w0117"},   // the button inside the panel
        {120, 40, "w0100", "w0100"},  // a button without a page inside the panel
        {50, 120, "w0100", "w0100"},  // the panel itself
        {400, 230, "", "w4724.htm"},  // the bare background
        {275, 35, "w0200", "w0200"},  // a plain panel inside a helped button
        {300, 130, "w0302", "w0302"}, // where two siblings overlap: the one added last
        {260, 110, "w0301", "w0301"}, // the other one outside the overlap
        {270, 185, "", "w4724.htm"},  // a panel without a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(dialog->findHelpPage(c.x, c.y), c.found);
        pointer(GkMessage::kPointerDown, c.x, c.y);
        pointer(GkMessage::kPointerUp, c.x, c.y);
        EXPECT_EQ(window->getModelHelp()->getPageName(), c.page);
        UIF::IUIFTextProvider* text = window->getModelHelp()->getTextProvider();
        ASSERT_NE(text, nullptr);
        text->addRef();
        EXPECT_STREQ(text->getText(), c.page);
        text->release();
        EXPECT_EQ(window->getModelMode()->getValue(), 1.0f) << "the view of the help panel is selected";
    }
    EXPECT_EQ(clicks->count, static_cast<int>(cases.size())) << "every touch clicks";
    UIF::CUIFWidget::removeGlobalActionCB(clicks);
    clicks->release();
    CUIFContextHelpDialog::close();
    run();
    EXPECT_EQ(deleted, 1);
}

TEST(CUIFContextHelpDialogDeathTest, ADialogWithoutAWindowStopsTheProgram)
{
    EXPECT_DEATH(delete new CUIFContextHelpDialog(nullptr), uiftest::assertionAt("CUIFContextHelpDialog"));
}

} // namespace

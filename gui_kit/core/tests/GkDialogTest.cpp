// Dialogs on a headless kit: the result message of a modeless dialog and its self-destruction,
// the apply button, the modal result, the title bar and the client area below it, the owner fixed
// at the first show, and the dialog shape the widget framework builds (no title, no owner, a
// raised frame, in front of the windows, run modally until one of its buttons).
#include "gui_kit/controls/GkPushButton.h"
#include "gui_kit/core/GkDialog.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

std::uint16_t ButtonSignal(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + 8);
}

// A window that keeps the dialog results that reach it.
class OwnerWindow : public GkWindow {
public:
    explicit OwnerWindow(const GkRectangle& rect) : GkWindow(rect, kFrameThin) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkDialog::kDialogResult) {
            results.push_back(message);
            return 0;
        }
        return GkWindow::Message(message);
    }

    std::vector<GkMessage> results;
};

// A dialog that tells when it is deleted.
class WatchedDialog : public GkDialog {
public:
    WatchedDialog(const GkRectangle& rect, const char* title, GkThing* owner, bool* deleted)
        : GkDialog(rect, title, owner, kFrameRaised), m_deleted(deleted)
    {
    }
    ~WatchedDialog() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

class GkDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = new OwnerWindow(GkRectangle(0, 0, 479, 271));
        session.Manager().Add(owner, true);
    }
    void Push(GkThing* target, std::uint16_t type) { session.Queue().Push(GkMessage(target, type)); }
    void Run() { session.Manager().Execute(); }

    gktest::KitSession session;
    OwnerWindow* owner = nullptr;
    bool deleted = false;
};

TEST_F(GkDialogTest, AModelessDialogReportsItsButtonAndClosesExceptOnApply)
{
    for (const std::uint16_t button : {1000, 1002, 1003, 1005, 1006, 1007, 1008}) {
        SCOPED_TRACE(button);
        owner->results.clear();
        deleted = false;
        auto* dialog = new WatchedDialog(GkRectangle(50, 50, 249, 149), nullptr, owner, &deleted);
        session.Manager().Add(dialog, true);
        dialog->Message(GkMessage(dialog, ButtonSignal(button)));
        ASSERT_EQ(owner->results.size(), 1U);
        EXPECT_EQ(owner->results[0].data, button);
        EXPECT_EQ(owner->results[0].source, dialog);
        EXPECT_EQ(owner->results[0].target, owner);
        EXPECT_EQ(dialog->Parent(), nullptr) << "it leaves the screen at once";
        EXPECT_FALSE(deleted) << "and is deleted after the current message";
        Run();
        EXPECT_TRUE(deleted);
    }

    auto* dialog = new WatchedDialog(GkRectangle(50, 50, 249, 149), nullptr, owner, &deleted);
    session.Manager().Add(dialog, true);
    owner->results.clear();
    dialog->Message(GkMessage(dialog, ButtonSignal(GkDialog::kApplyButton)));
    ASSERT_EQ(owner->results.size(), 1U);
    EXPECT_EQ(owner->results[0].data, GkDialog::kApplyButton);
    EXPECT_EQ(dialog->Parent(), &session.Manager());
    // A button id that is not a standard one is not a result.
    dialog->Message(GkMessage(dialog, ButtonSignal(1001)));
    EXPECT_EQ(owner->results.size(), 1U);
    EXPECT_EQ(dialog->Parent(), &session.Manager());
}

TEST_F(GkDialogTest, AModalDialogEndsExecuteWithItsButtonAndIgnoresApply)
{
    deleted = false;
    auto* dialog = new WatchedDialog(GkRectangle(50, 50, 249, 149), nullptr, owner, &deleted);
    Push(dialog, ButtonSignal(GkDialog::kApplyButton));
    Push(dialog, ButtonSignal(1005));
    EXPECT_EQ(dialog->Execute(), 1005);
    EXPECT_TRUE(owner->results.empty()) << "a modal dialog reports through Execute alone";
    EXPECT_FALSE(dialog->IsModal());
    Run();
    EXPECT_TRUE(deleted);
}

TEST_F(GkDialogTest, ATitleGivesATitleBarAboveTheClientAndMakesTheDialogMovable)
{
    GkDialog titled(GkRectangle(50, 50, 249, 149), "Settings", owner, GkThing::kFrameRaised);
    ASSERT_NE(titled.TitleBar(), nullptr);
    EXPECT_EQ(titled.TitleBar()->Type(), 2);
    EXPECT_TRUE(titled.HasStatus(GkThing::kMovable));
    // The raised frame leaves the client at 52; the 19 rows of the bar push it down.
    EXPECT_EQ(titled.ClientRect().top, 52 + 19);
    EXPECT_EQ(titled.Type(), GkDialog::kDialogThing);
    EXPECT_EQ(titled.GetColor(0), 0xC0C0C0U);

    GkDialog plain(GkRectangle(50, 50, 249, 149), nullptr, owner, GkThing::kFrameRaised);
    EXPECT_EQ(plain.TitleBar(), nullptr);
    EXPECT_FALSE(plain.HasStatus(GkThing::kMovable));
    EXPECT_EQ(plain.ClientRect().top, 52);

    // Removing the title bar gives its rows back to the client area.
    GkThing* bar = titled.TitleBar();
    titled.Remove(bar, false);
    EXPECT_EQ(titled.TitleBar(), nullptr);
    EXPECT_EQ(titled.ClientRect().top, 52);
    delete bar;
}

TEST_F(GkDialogTest, TheFirstShowFixesTheOwner)
{
    auto* other = new OwnerWindow(GkRectangle(10, 10, 200, 200));
    session.Manager().Add(other, true);
    auto* dialog = new GkDialog(GkRectangle(20, 20, 120, 120), nullptr, nullptr, GkThing::kFrameRaised);
    EXPECT_EQ(dialog->Owner(), nullptr);
    owner->Add(dialog, true);
    EXPECT_EQ(dialog->Owner(), owner);
    owner->Remove(dialog, false);
    other->Add(dialog, true);
    EXPECT_EQ(dialog->Owner(), owner);
    dialog->Message(GkMessage(dialog, ButtonSignal(1002)));
    EXPECT_EQ(owner->results.size(), 1U);
    EXPECT_TRUE(other->results.empty());
    Run();
}

TEST_F(GkDialogTest, TheWidgetFrameworkDialogRunsModallyInFrontUntilItsButton)
{
    // As the widget framework builds its dialogs: no rectangle, title or owner, a raised frame,
    // in front of the windows; it then sizes the dialog and runs it.
    auto* dialog = new GkDialog(nullptr, nullptr, GkThing::kFrameRaised);
    dialog->AddStatus(GkThing::kStaysInFront);
    EXPECT_EQ(dialog->TitleBar(), nullptr);
    EXPECT_FALSE(dialog->HasStatus(GkThing::kMovable));
    GkMessage place(dialog, GkMessage::kResize);
    place.rect = GkRectangle(100, 60, 299, 179);
    dialog->Message(place);
    dialog->Add(new GkPushButton(GkRectangle(120, 140, 199, 169), 1002, GkPushButton::kEnabled), false);

    session.Manager().Add(dialog, true);
    auto* later = new GkWindow(GkRectangle(0, 0, 300, 200), GkThing::kFrameThin);
    session.Manager().Add(later, true);
    EXPECT_EQ(session.Manager().FirstChild(), dialog) << "a window added later stays behind";

    // A press outside the dialog is dropped; the button's click ends the run with its id.
    for (const auto& [type, x, y] : {std::tuple<std::uint16_t, int, int>{GkMessage::kPointerDown, 10, 10},
                                     {GkMessage::kPointerUp, 10, 10},
                                     {GkMessage::kPointerDown, 150, 150},
                                     {GkMessage::kPointerUp, 150, 150}}) {
        GkMessage pointer(type);
        pointer.x = static_cast<std::int16_t>(x);
        pointer.y = static_cast<std::int16_t>(y);
        session.Queue().Push(pointer);
    }
    EXPECT_EQ(dialog->Execute(), 1002);
    EXPECT_EQ(dialog->Owner(), &session.Manager()) << "its parent at the first show";
    EXPECT_TRUE(owner->results.empty());
    EXPECT_EQ(dialog->Parent(), nullptr);
    Run();
    EXPECT_EQ(session.Manager().FirstChild(), later);
}

} // namespace

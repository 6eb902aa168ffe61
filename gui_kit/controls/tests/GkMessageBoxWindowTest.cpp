// The message window on a headless kit: its size from title, text, icon and buttons, the answer
// buttons' order, widths and places, where the icon and the text are drawn, the modal result of
// each button, the answer message to the owner of a window that is not run modally, and the title
// bar that follows the window's current state.
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkMessageBoxWindow.h"
#include "gui_kit/controls/GkWindowTitleBar.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t kBoxRaised = GkThing::kFrameRaised;

std::uint16_t BoxClick(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + GkThing::kSignalPressed);
}

// A window that keeps the answer messages that reach it.
class AnswerOwner : public GkWindow {
public:
    explicit AnswerOwner(const GkRectangle& rect) : GkWindow(rect, kFrameThin) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessageBoxWindow::kAnswer) {
            answers.push_back(message);
            return 0;
        }
        return GkWindow::Message(message);
    }

    std::vector<GkMessage> answers;
};

// A message window that tells when it is deleted.
class WatchedBox : public GkMessageBoxWindow {
public:
    WatchedBox(const char* title, const char* text, std::uint16_t style, GkThing* owner, bool* deleted)
        : GkMessageBoxWindow(title, text, style, nullptr, owner), m_deleted(deleted)
    {
    }
    ~WatchedBox() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// A solid 32-bit picture of the given size, standing for an icon.
class BoxIcon {
public:
    BoxIcon(std::uint16_t width, std::uint16_t height, std::uint32_t colour)
        : m_pixels(static_cast<std::size_t>(width) * height, colour)
    {
        m_bitmap.flags = GkBitmap::kForeignPixels;
        m_bitmap.bitsPerPixel = 32;
        m_bitmap.width = width;
        m_bitmap.height = height;
        m_bitmap.data = m_pixels.data();
    }
    const GkBitmap* Get() const { return &m_bitmap; }

private:
    std::vector<std::uint32_t> m_pixels;
    GkBitmap m_bitmap;
};

// The answer buttons of the window in the order of its children.
std::vector<GkCaptionButton*> BoxButtons(const GkThing& box)
{
    std::vector<GkCaptionButton*> found;
    for (GkThing* child = box.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* button = dynamic_cast<GkCaptionButton*>(child); button != nullptr) {
            found.push_back(button);
        }
    }
    return found;
}

class GkMessageBoxWindowTest : public ::testing::Test {
protected:
    int Width(const char* text, int fontIndex) const
    {
        return session.Screen().TextWidth(text, GkTextHolder::DefaultFont(fontIndex), -1);
    }
    int Height(const char* text, int fontIndex) const
    {
        return session.Screen().TextHeight(text, GkTextHolder::DefaultFont(fontIndex));
    }
    // The width of each answer button: "Cancel" in the buttons' font, plus 8.
    int ButtonWidth() const { return Width("Cancel", GkMessageBoxWindow::kButtonFontIndex) + 8; }
    int ButtonTextHeight() const { return Height("OK", GkMessageBoxWindow::kButtonFontIndex); }
    // Rows of a title bar: its bar height and the row it ends on.
    int TitleRows() const { return GkWindowTitleBar::HeightForFont(GkTextHolder::DefaultFont(1)->height) + 1; }

    void Click(const GkThing& thing)
    {
        const GkPosition centre = thing.CenterOf(&thing);
        for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
            GkMessage pointer(type);
            pointer.x = centre.x;
            pointer.y = centre.y;
            session.Queue().Push(pointer);
        }
    }
    void Run() { ASSERT_EQ(session.Manager().Execute(), GkMessage::kTerminate); }
    void PaintAll()
    {
        session.Screen().Invalidate(session.Manager().RealRect());
        session.Manager().Draw();
    }

    gktest::KitSession session;
};

TEST_F(GkMessageBoxWindowTest, AnOkOnlyWindowIsAsWideAsItsWidestPartWithTheButtonCentredAtTheBottom)
{
    struct Case {
        const char* title;
        const char* text;
        const char* widest;
    };
    // The text, the title and the button each decide the width once.
    const Case cases[] = {
        {"Error", "The picture could not be decoded", "text"},
        {"A rather long title for a box", "Bad", "title"},
        {nullptr, "!", "button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widest);
        GkMessageBoxWindow box(c.title, c.text, GkMessageBoxWindow::kOk | kBoxRaised, nullptr, nullptr);

        const int titleWidth = c.title != nullptr ? Width(c.title, GkWindowTitleBar::kTitleFontIndex) + 16 : 0;
        const int textWidth = Width(c.text, GkMessageBoxWindow::kTextFontIndex) + 16;
        const int width = std::max({titleWidth, textWidth, ButtonWidth()});
        const int widest = width == textWidth ? 0 : (width == titleWidth ? 1 : 2);
        EXPECT_STREQ(c.widest, widest == 0 ? "text" : (widest == 1 ? "title" : "button")) << "the case's premise";
        const GkRectangle& rect = box.RealRect();
        EXPECT_EQ(rect.right - rect.left, width);
        const int titleRows = c.title != nullptr ? TitleRows() : 0;
        EXPECT_EQ(rect.bottom - rect.top,
                  ButtonTextHeight() + 26 + titleRows + Height(c.text, GkMessageBoxWindow::kTextFontIndex) + 8);
        // Centred on the screen, as it has no owner.
        EXPECT_EQ(rect.left, (480 - (width + 1)) / 2);
        EXPECT_EQ(rect.top, (272 - rect.Height()) / 2);
        // The client area: inside the raised frame, below the title bar.
        EXPECT_EQ(box.ClientRect(),
                  GkRectangle(static_cast<std::int16_t>(rect.left + 2),
                              static_cast<std::int16_t>(rect.top + 2 + titleRows),
                              static_cast<std::int16_t>(rect.right - 2), static_cast<std::int16_t>(rect.bottom - 2)));
        EXPECT_EQ(box.TitleBar() != nullptr, c.title != nullptr);
        EXPECT_EQ(box.HasStatus(GkThing::kMovable), c.title != nullptr);

        const std::vector<GkCaptionButton*> buttons = BoxButtons(box);
        ASSERT_EQ(buttons.size(), 1U);
        EXPECT_EQ(buttons[0]->Id(), GkMessageBoxWindow::kOkId);
        EXPECT_STREQ(buttons[0]->GetText(), "OK");
        const GkRectangle& client = box.ClientRect();
        const int left = client.left + (client.Width() - ButtonWidth()) / 2;
        EXPECT_EQ(buttons[0]->RealRect(),
                  GkRectangle(static_cast<std::int16_t>(left),
                              static_cast<std::int16_t>(client.bottom - ButtonTextHeight() - 10),
                              static_cast<std::int16_t>(left + ButtonWidth()),
                              static_cast<std::int16_t>(client.bottom - 4)));
        EXPECT_EQ(box.Type(), GkWindow::kWindowThing);
    }
}

TEST_F(GkMessageBoxWindowTest, AllSixButtonsComeInOrderEquallyWideAndEightPixelsApart)
{
    GkMessageBoxWindow box(nullptr, nullptr, GkMessageBoxWindow::kButtonMask | GkThing::kFrameThin, nullptr, nullptr);
    const std::vector<GkCaptionButton*> buttons = BoxButtons(box);
    const std::vector<std::uint16_t> ids = {1002, 1006, 1007, 1005, 1008, 1003};
    const std::vector<std::string> captions = {"OK", "Yes", "No", "Abort", "Retry", "Cancel"};
    ASSERT_EQ(buttons.size(), ids.size());
    const int row = 6 * ButtonWidth() + 5 * 8;
    EXPECT_EQ(box.RealRect().right - box.RealRect().left, row) << "the row alone sets the width";
    const GkRectangle& client = box.ClientRect();
    int left = client.left + (client.Width() - row) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(buttons[i]->Id(), ids[i]);
        EXPECT_EQ(buttons[i]->GetText(), captions[i]);
        EXPECT_EQ(buttons[i]->RealRect().left, left);
        EXPECT_EQ(buttons[i]->RealRect().right - buttons[i]->RealRect().left, ButtonWidth());
        EXPECT_EQ(buttons[i]->RealRect().bottom, client.bottom - 4);
        EXPECT_TRUE(buttons[i]->Style() & GkPushButton::kEnabled);
        left += ButtonWidth() + 8;
    }

    // A few bits alone keep the table's order.
    GkMessageBoxWindow some(nullptr, "Go on?", GkMessageBoxWindow::kCancel | GkMessageBoxWindow::kYes, nullptr,
                            nullptr);
    const std::vector<GkCaptionButton*> two = BoxButtons(some);
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[0]->Id(), GkMessageBoxWindow::kYesId);
    EXPECT_EQ(two[1]->Id(), GkMessageBoxWindow::kCancelId);
    EXPECT_EQ(two[1]->RealRect().left - two[0]->RealRect().right, 8);
}

TEST_F(GkMessageBoxWindowTest, AnEmptyWindowIsEightyOnePixelsWideAndCentredInItsOwner)
{
    GkMessageBoxWindow empty(nullptr, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(empty.RealRect().right - empty.RealRect().left, 80);
    EXPECT_EQ(empty.RealRect().bottom - empty.RealRect().top, 26) << "no button: no button row";
    EXPECT_EQ(empty.FirstChild(), nullptr);
    EXPECT_EQ(empty.ButtonRowWidth(), 0);
    EXPECT_EQ(empty.ClientRect(), empty.RealRect()) << "no frame, no inset";

    // With an owner it is centred in the owner's client area, not on the screen.
    AnswerOwner owner(GkRectangle(100, 50, 399, 249));
    GkMessageBoxWindow owned(nullptr, nullptr, 0, nullptr, &owner);
    EXPECT_EQ(owned.RealRect(), GkRectangle(101 + (298 - 81) / 2, 51 + (198 - 27) / 2, 101 + (298 - 81) / 2 + 80,
                                            51 + (198 - 27) / 2 + 26));
    EXPECT_EQ(owned.Owner(), &owner);

    // The client area lies inside the frame of each style.
    const std::pair<std::uint16_t, int> insets[] = {{GkThing::kFrameNone, 0},
                                                    {GkThing::kFrameThin, 1},
                                                    {GkThing::kFrameRaised, 2},
                                                    {GkThing::kFrameRecessed, 2},
                                                    {GkThing::kFrameThick, 5}};
    for (const auto& [frame, inset] : insets) {
        SCOPED_TRACE(frame);
        GkMessageBoxWindow framed(nullptr, "Framed", static_cast<std::uint16_t>(frame | GkMessageBoxWindow::kOk),
                                  nullptr, nullptr);
        const GkRectangle& rect = framed.RealRect();
        EXPECT_EQ(framed.ClientRect(),
                  GkRectangle(static_cast<std::int16_t>(rect.left + inset), static_cast<std::int16_t>(rect.top + inset),
                              static_cast<std::int16_t>(rect.right - inset),
                              static_cast<std::int16_t>(rect.bottom - inset)));
    }

    // An empty title is no title.
    GkMessageBoxWindow untitled("", nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(untitled.TitleBar(), nullptr);
    EXPECT_EQ(untitled.FirstChild(), nullptr);
    EXPECT_EQ(untitled.RealRect().bottom - untitled.RealRect().top, 26);
}

TEST_F(GkMessageBoxWindowTest, TheTextIsCopiedOnlyWithTheOwnTextBit)
{
    char text[] = "Disk full";
    GkMessageBoxWindow copying(nullptr, text, GkMessageBoxWindow::kOk | GkMessageBoxWindow::kOwnText, nullptr, nullptr);
    GkMessageBoxWindow borrowing(nullptr, text, GkMessageBoxWindow::kOk, nullptr, nullptr);
    text[0] = 'R';
    EXPECT_STREQ(copying.GetText(), "Disk full");
    EXPECT_EQ(borrowing.GetText(), text);
    EXPECT_EQ(copying.GetFont(), GkTextHolder::DefaultFont(GkMessageBoxWindow::kTextFontIndex));
}

TEST_F(GkMessageBoxWindowTest, TheIconWidensTheWindowAndTheTextStartsRightOfIt)
{
    constexpr std::uint32_t kIconColour = 0x00D02020;
    const BoxIcon icon(32, 20, kIconColour);
    struct Case {
        const char* name;
        const GkBitmap* icon;
        const char* text;
    };
    const Case cases[] = {
        {"icon and text", icon.Get(), "Calibration failed!"},
        {"text alone", nullptr, "Calibration failed!"},
        {"icon alone", icon.Get(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new GkMessageBoxWindow("Touch", c.text, GkMessageBoxWindow::kOk | kBoxRaised, c.icon, nullptr);
        session.Manager().Add(box, false);
        PaintAll();
        const gktest::Picture shown = session.Shown();
        const GkRectangle client = box->ClientRect();
        const GkRectangle rect = box->RealRect();

        const int textWidth = c.text != nullptr ? Width(c.text, GkMessageBoxWindow::kTextFontIndex) + 16 : 0;
        const int textHeight = c.text != nullptr ? Height(c.text, GkMessageBoxWindow::kTextFontIndex) + 8 : 0;
        int width = std::max({Width("Touch", 1) + 16, textWidth, ButtonWidth()});
        int height = ButtonTextHeight() + 26 + TitleRows() + textHeight;
        if (c.icon != nullptr) {
            width = std::max(width, textWidth + 32 + 24);
            height += 20 + (c.text == nullptr ? 24 : 0);
        }
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);

        // The icon's top-left corner at 12, 12 in the client area.
        const std::uint32_t atIcon = shown.At(client.left + 12, client.top + 12);
        const std::uint32_t beforeIcon = shown.At(client.left + 11, client.top + 12);
        EXPECT_EQ(atIcon == kIconColour, c.icon != nullptr);
        EXPECT_EQ(beforeIcon, 0xC0C0C0U);
        EXPECT_EQ(shown.At(client.left + 12 + 31, client.top + 12 + 19) == kIconColour, c.icon != nullptr);

        if (c.text != nullptr) {
            // The text is where a probe of the same font puts it: right of the icon, level with
            // its middle, or centred in the client area without an icon.
            const GkPosition at =
                c.icon != nullptr
                    ? GkPosition(static_cast<std::int16_t>(client.left + 55),
                                 static_cast<std::int16_t>(client.top + 10 + 8))
                    : GkPosition(static_cast<std::int16_t>(client.left + (client.Width() - textWidth) / 2 + 8),
                                 static_cast<std::int16_t>(client.top + 8));
            const GkRectangle band(client.left, client.top, client.right, static_cast<std::int16_t>(at.y + textHeight));
            session.Manager().Remove(box, false);
            auto* probe = new gktest::TextProbe(rect, 0xC0C0C0, c.text, at, 0x000000,
                                                GkTextHolder::DefaultFont(GkMessageBoxWindow::kTextFontIndex));
            session.Manager().Add(probe, false);
            PaintAll();
            const gktest::Picture expected = session.Shown();
            int ink = 0;
            for (int y = band.top; y <= band.bottom; ++y) {
                for (int x = band.left; x <= band.right; ++x) {
                    const bool black = expected.At(x, y) == 0;
                    ASSERT_EQ(shown.At(x, y) == 0, black) << x << ", " << y;
                    ink += black ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 20);
            session.Manager().Remove(probe, false);
            delete probe;
            session.Manager().Add(box, false);
        }
        session.Manager().Remove(box, false);
        delete box;
    }
}

TEST_F(GkMessageBoxWindowTest, RunModallyItReturnsThePressedButtonAndLeaves)
{
    struct Case {
        std::uint16_t style;
        std::uint16_t pressed;
        bool addedFirst;
    };
    // As the touch calibration (not added first) and the bitmap provider (centred and added) run
    // it, then with several buttons.
    const Case cases[] = {
        {GkMessageBoxWindow::kOk | GkThing::kFrameThick, GkMessageBoxWindow::kOkId, false},
        {GkMessageBoxWindow::kOk | kBoxRaised, GkMessageBoxWindow::kOkId, true},
        {GkMessageBoxWindow::kButtonMask | kBoxRaised, GkMessageBoxWindow::kCancelId, false},
        {GkMessageBoxWindow::kButtonMask | kBoxRaised, GkMessageBoxWindow::kYesId, false},
        {GkMessageBoxWindow::kYes | GkMessageBoxWindow::kNo | kBoxRaised, GkMessageBoxWindow::kNoId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        bool deleted = false;
        auto* box = new WatchedBox("Touch Calibration", "Calibration failed!", c.style, nullptr, &deleted);
        if (c.addedFirst) {
            session.Manager().Center(box);
            session.Manager().Add(box, true);
        }
        GkThing* button = box->Find(c.pressed, false);
        ASSERT_NE(button, nullptr);
        // A press beside the window is dropped; the button's click ends the run.
        GkMessage beside(GkMessage::kPointerDown);
        session.Queue().Push(beside);
        Click(*button);
        EXPECT_EQ(box->Execute(), c.pressed);
        EXPECT_EQ(box->Parent(), nullptr);
        EXPECT_FALSE(deleted);
        Run();
        EXPECT_TRUE(deleted);
    }
}

TEST_F(GkMessageBoxWindowTest, NotRunModallyItAnswersItsOwnerAndDestroysItself)
{
    auto* owner = new AnswerOwner(GkRectangle(0, 0, 479, 271));
    session.Manager().Add(owner, true);
    struct Case {
        const char* name;
        bool ownerGiven;
        std::uint16_t id;
    };
    const Case cases[] = {
        {"owner given, OK", true, GkMessageBoxWindow::kOkId},
        {"owner given, Retry", true, GkMessageBoxWindow::kRetryId},
        {"parent becomes the owner, Abort", false, GkMessageBoxWindow::kAbortId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->answers.clear();
        bool deleted = false;
        auto* box = new WatchedBox("Question", "Really?", GkMessageBoxWindow::kButtonMask | kBoxRaised,
                                   c.ownerGiven ? owner : nullptr, &deleted);
        owner->Add(box, true);
        EXPECT_EQ(box->Owner(), owner);
        GkThing* button = box->Find(c.id, false);
        ASSERT_NE(button, nullptr);
        Click(*button);
        Run();
        ASSERT_EQ(owner->answers.size(), 1U);
        EXPECT_EQ(owner->answers[0].data, static_cast<std::int16_t>(BoxClick(c.id)));
        EXPECT_EQ(owner->answers[0].source, box);
        EXPECT_TRUE(deleted);
    }
    EXPECT_EQ(BoxClick(GkMessageBoxWindow::kOkId), 16168);

    // A close button's click (1000) ends it too; a click of another id does not.
    bool deleted = false;
    auto* box = new WatchedBox(nullptr, "Stop?", 0, owner, &deleted);
    owner->Add(box, true);
    owner->answers.clear();
    box->Message(GkMessage(box, BoxClick(1001)));
    EXPECT_TRUE(owner->answers.empty());
    EXPECT_EQ(box->Parent(), owner);
    box->Message(GkMessage(box, BoxClick(1000)));
    ASSERT_EQ(owner->answers.size(), 1U);
    EXPECT_EQ(owner->answers[0].data, static_cast<std::int16_t>(BoxClick(1000)));
    EXPECT_EQ(box->Parent(), nullptr);
    Run();
    EXPECT_TRUE(deleted);
}

TEST_F(GkMessageBoxWindowTest, TheTitleBarFitsTheWindowAtShowAndShowsWhetherItIsCurrent)
{
    auto* box = new GkMessageBoxWindow("Error", "Something went wrong with this", GkMessageBoxWindow::kOk | kBoxRaised,
                                       nullptr, nullptr);
    session.Manager().Add(box, true);
    const GkRectangle rect = box->RealRect();
    const GkRectangle bar = box->TitleBar()->RealRect();
    EXPECT_EQ(bar.left, rect.left + 2);
    EXPECT_EQ(bar.top, rect.top + 2);
    EXPECT_EQ(bar.bottom, box->ClientRect().top - 1) << "the bar ends where the client area starts";
    const int x = rect.right - 8;
    const int y = rect.top + 6;
    EXPECT_EQ(session.Shown().At(x, y), 0x0000BFU) << "current";

    // Another window in front makes it not current; the bar turns grey where it is still seen.
    auto* other = new GkWindow(GkRectangle(0, 0, static_cast<std::int16_t>(x - 4), 271), GkThing::kFrameThin);
    session.Manager().Add(other, true);
    Run();
    EXPECT_FALSE(box->HasStatus(GkThing::kCurrent));
    EXPECT_EQ(session.Shown().At(x, y), 0x808080U) << "not current";
}

} // namespace

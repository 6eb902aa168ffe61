// The exception pop-up with its real screen file, on the UI thread's window loop: the screen loads
// with every name bound (22 widgets, its pictures and help pages in the factory archives), the
// exception list scrolls two at a time, reports the list leaves out never open the window, each
// opening starts on the exceptions card, and the log card colours the trace lines by level.
#include "ui/UICTalix0/CUIWinExceptions.h"

#include "messaging/MSBI/CMsgException.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/ITraceControlMgr.h"
#include "messaging/TCSI/ITraceController.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICUtil/CUIModelExceptions.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace exceptionswindowtest {

using popupscreentest::isShown;
using popupscreentest::modelText;
using UICTalix0::CUIWinExceptions;

// A trace controller whose log holds the records given to it.
class ExcTraceController : public TCSI::ITraceController {
public:
    void drain() override {}
    void logSnapshot(std::vector<TCSI::CLogEntry>& entries) override
    {
        ++snapshots;
        entries.insert(entries.end(), records.begin(), records.end());
    }
    TCSI::CWriterHandle createLogToFileWriter(const char*) override { return {}; }
    TCSI::CWriterHandle createLogWriter() override { return {}; }
    TCSI::CWriterHandle createTraceWriter() override { return {}; }
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override { seconds = milliseconds = 0; }
    bool isLogToFileEnabled() const override { return false; }
    bool isConnected() const override { return false; }
    void onAssertionFailed(std::uint32_t, const char*, std::int32_t) override {}
    void waitForCompletion() override {}

    std::vector<TCSI::CLogEntry> records;
    int snapshots = 0;
};

class ExcTraceManager : public TCSI::ITraceControlMgr {
public:
    void initialize() override {}
    TCSI::ITraceController* getTraceController() override { return controller; }
    TCSI::ITraceController* controller = nullptr;
};

class ExceptionsScreen : public popupscreentest::PopupScreen {
protected:
    void SetUp() override
    {
        popupscreentest::PopupScreen::SetUp();
        previous = TCSI::ITraceControlMgr::peekInstance();
        manager.controller = &controller;
        TCSI::ITraceControlMgr::setInstance(&manager);
        ASSERT_TRUE(onUi([this] { model = new UICUtil::CUIModelExceptions(nullptr); }));
        ASSERT_TRUE(bringUp(*model));
        ASSERT_TRUE(onUi([this] { window = std::make_unique<CUIWinExceptions>(model, library.get()); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { window.reset(); }));
        ASSERT_TRUE(bringDown(*model));
        ASSERT_TRUE(onUi([this] { delete model; }));
        TCSI::ITraceControlMgr::setInstance(previous);
        popupscreentest::PopupScreen::TearDown();
    }
    void report(std::int32_t code, const std::string& text)
    {
        ASSERT_TRUE(onUi([&] { model->onMsgException(MSBI::CMsgException(2, code, text.c_str())); }));
        ASSERT_TRUE(settle());
    }
    bool isOpen() { return windowOpen(*window); }
    // On the UI thread: the widget of the open window's table row (2 up to 22), or null.
    UIF::CUIFWidget* rowHere(int number) { return windowRowHere(*window, number); }
    UIF::CUIFWidget* row(int number) { return windowRow(*window, number); }
    std::string rowText(int number)
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = modelText(rowHere(number)); }));
        return text;
    }
    int shownCard()
    {
        int card = -1;
        EXPECT_TRUE(onUi([&] { card = popupscreentest::shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(rowHere(2))); }));
        return card;
    }
    // "text1|text2|back|forward": the two exception items and the scroll buttons, each "-"
    // (hidden), "off" (shown, disabled) or "on".
    std::string exceptionsCard()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            const auto button = [](UIF::CUIFWidget* widget) -> std::string {
                return !isShown(widget) ? "-" : widget->isEnabled() ? "on" : "off";
            };
            text = modelText(rowHere(5)) + "|" + modelText(rowHere(6)) + "|" + button(rowHere(8)) + "|" +
                   button(rowHere(9));
        }));
        return text;
    }

    TCSI::ITraceControlMgr* previous = nullptr;
    ExcTraceController controller;
    ExcTraceManager manager;
    UICUtil::CUIModelExceptions* model = nullptr;
    std::unique_ptr<CUIWinExceptions> window;
};

} // namespace exceptionswindowtest

using namespace exceptionswindowtest;

TEST_F(ExceptionsScreen, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(*library, CUIWinExceptions::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(facts.nodes, 22U);
    const std::set<std::string> pictures = {
        "BUTTON_OK", "SCROLLUP", "SCROLL_UP_DISABLED", "SCROLLDOWN", "SCROLL_DOWN_DISABLED", "KVD_FATAL_ERROR", "ESC"};
    EXPECT_EQ(facts.pictures, pictures);
    EXPECT_EQ(facts.helpPages, (std::set<std::string>{"w0326", "w0219"}));
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    // The low-memory report's help page too.
    popupscreentest::expectPacked(pictures, {"w0326", "w0219", "w4742.htm"});
}

TEST_F(ExceptionsScreen, TheListShowsTwoExceptionsAtATimeAndScrollsByTwo)
{
    EXPECT_FALSE(isOpen());
    const struct {
        const char* text;
        const char* shown;
    } reports[] = {
        {"Motor overheated", "Motor overheated||-|-"},
        {"Needle stuck", "Motor overheated|Needle stuck|-|-"},
        {"Hoop lost", "Motor overheated|Needle stuck|off|on"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.text);
        report(5, r.text);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(exceptionsCard(), r.shown);
    }
    EXPECT_EQ(dialogs(), 1) << "later reports keep the one window";
    click(row(9));
    EXPECT_EQ(exceptionsCard(), "Hoop lost||on|off") << "the third alone in the first item";
    click(row(9));
    EXPECT_EQ(exceptionsCard(), "Hoop lost||on|off") << "never beyond the last";
    click(row(8));
    EXPECT_EQ(exceptionsCard(), "Motor overheated|Needle stuck|off|on");

    click(row(7));
    EXPECT_EQ(model->getEntryCount(), 0U) << "OK empties the list";
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(ExceptionsScreen, ReportsTheListLeavesOutNeverOpenTheWindow)
{
    // Condition violations, thread breaks and run-outs, a blocked main drive, and low memory
    // (which asks for its help box instead).
    for (std::int32_t code : {8, 19, 20, 28, 31}) {
        SCOPED_TRACE(code);
        report(code, "left out");
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(dialogs(), 0);
    }
    report(4, "listed");
    EXPECT_TRUE(isOpen());
}

TEST_F(ExceptionsScreen, AnInfoTextIsShownCutToItsFirst99Characters)
{
    // The machine's texts are ISO 8859-1: one byte a character, the accented one included.
    const std::string kept = std::string(98, 'x') + "\xE9";
    report(4, kept + "\xFCz");
    EXPECT_EQ(rowText(5), kept);
}

TEST_F(ExceptionsScreen, EachOpeningStartsOnTheExceptionsCardAndTheLogCardSnapshotsTheLog)
{
    controller.records = {TCSI::CLogEntry("SYM", 2, "drive stopped", "main", 1)};
    report(5, "first");
    EXPECT_EQ(shownCard(), 0);
    EXPECT_EQ(controller.snapshots, 0);
    click(row(10));
    EXPECT_EQ(shownCard(), 1) << "\"Log\" turns to the log card";
    EXPECT_EQ(controller.snapshots, 1) << "showing the log card takes a snapshot";
    EXPECT_NE(rowText(15).find("drive stopped"), std::string::npos);
    report(6, "second");
    EXPECT_EQ(shownCard(), 1) << "a new report leaves the card shown";

    // The list is emptied while the log card is shown; the next report opens on the exceptions card.
    ASSERT_TRUE(onUi([this] { model->getConfirmOKAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(isOpen());
    report(7, "third");
    EXPECT_EQ(shownCard(), 0);
    click(row(10));
    click(row(13));
    EXPECT_EQ(shownCard(), 0) << "ESC returns to the exceptions card";
    EXPECT_EQ(controller.snapshots, 2);
}

TEST_F(ExceptionsScreen, TheLogCardColoursFatalAndErrorLinesRedWarningsOrangeAndTheRestGrey)
{
    controller.records = {
        TCSI::CLogEntry("SYM", 1, "fatal", "main", 1), TCSI::CLogEntry("PAR", 2, "error", "main", 1),
        TCSI::CLogEntry("UIC", 3, "warning", "ui", 1), TCSI::CLogEntry("UIC", 4, "info", "ui", 1),
        TCSI::CLogEntry("UIC", 5, "detail", "ui", 1),
    };
    report(5, "shown");
    click(row(10));
    const gktest::Picture shown = picture();
    const std::uint32_t expected[] = {0xFF0000, 0xFF0000, 0xFF8000, 0xC0C0C0, 0xC0C0C0, 0xFFFF00};
    for (int line = 0; line < 6; ++line) {
        SCOPED_TRACE(line);
        // Right of the text, inside the item's frame; the sixth item has no entry and shows
        // nothing over the yellow card.
        const int x = 460;
        const int y = 3 + line * 36 + 18;
        const std::uint32_t pixel = shown.pixels[static_cast<std::size_t>(y * shown.width + x)] & 0xFFFFFFU;
        EXPECT_EQ(pixel, expected[line]);
    }
}

TEST_F(ExceptionsScreen, TheCardsDrawAsTheirReferences)
{
    controller.records = {
        TCSI::CLogEntry("SYM", 1, "main drive halted", "main", 1),
        TCSI::CLogEntry("PAR", 2, "parameter file damaged", "main", 1),
        TCSI::CLogEntry("UIC", 3, "picture missing", "ui", 1),
        TCSI::CLogEntry("UIC", 4, "window opened", "ui", 1),
        TCSI::CLogEntry("UIC", 4, "window closed", "ui", 1),
        TCSI::CLogEntry("UIC", 4, "key pressed", "ui", 1),
    };
    report(5, "Upper thread tension out of range");
    report(6, "Stitch plate sensor not answering");
    report(7, "Bobbin thread low");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinExceptions-exceptions"));
    click(row(10));
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinExceptions-log"));
}

// The UI application always passes its model; a window without one is a programming error.
TEST(ExceptionsWindowDeath, AWindowWithoutItsModelGoesToTheAssertionHandler)
{
    EXPECT_DEATH(CUIWinExceptions window(nullptr), "IUIWinExceptions\\.cpp:72");
}

#pragma once
// For the tests of the generated pop-ups that their bases open and close (exceptions, maintenance,
// clock): the UI thread's window loop drawing into a screen of the machine's size, the pictures and
// looks as the main application makes them, the factory screen files in a library of the test, and
// helpers that find, touch and draw what the open window shows.
// Thread: the test thread drives; the helpers run their work on the UI thread.
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class L32Screen;
class GkThing;
namespace UICTalix0 {
class CScreenLibrary;
class CScreenNames;
}
namespace UICUtil {
class DialogContentWindow;
}
namespace UIF {
class CUIFCardDeck;
class CUIFList;
class CUIFWidget;
} // namespace UIF

namespace popupscreentest {

// What a loaded window's files name: its pictures (without those taken from models), its help
// pages and the indexes of the name-table entries its calls use.
struct ScreenFacts {
    std::size_t nodes = 0;
    std::set<std::string> pictures;
    std::set<std::string> helpPages;
    std::set<std::int32_t> namesUsed;
};
// Loads the window's files with its names bound and audits them (ScreenAudit.h); false (with the
// facts empty) when they do not load.
bool loadScreen(UICTalix0::CScreenLibrary& library, const char* windowClass, const UICTalix0::CScreenNames& names,
                ScreenFacts& facts);
// Every picture is a member of the factory's picture archive and every page ("<page>.htm") of
// its help archive.
void expectPacked(const std::set<std::string>& pictures, const std::set<std::string>& pages);

// The widgets below the thing (itself excluded) in pre-order, as the screen file's rows number
// them from the root's first child: element i is row i + 2.
std::vector<UIF::CUIFWidget*> rowsBelow(GkThing* root);
// Whether the widget and all its ancestors are shown (in the tree, not hidden, and on the card
// their decks show).
bool isShown(UIF::CUIFWidget* widget);
// What the widget shows as its model's text ("" when none).
std::string modelText(UIF::CUIFWidget* widget);
// The index of the card the deck shows (-1: none).
int shownIndex(UIF::CUIFCardDeck* deck);

class PopupScreen : public uicutiltest::WindowFixture {
protected:
    PopupScreen();
    ~PopupScreen() override;
    void SetUp() override;
    void TearDown() override;

    // The whole screen drawn afresh, as shown.
    gktest::Picture picture();
    // A press and a release of the widget's clickable part, as a touch does.
    void click(UIF::CUIFWidget* widget);
    // Whether the window is open (asked on the UI thread).
    bool windowOpen(const UICUtil::DialogContentWindow& window);
    // On the UI thread: the widget of the open window's table row (2 up to the last one the
    // window's file numbers), or null.
    static UIF::CUIFWidget* windowRowHere(const UICUtil::DialogContentWindow& window, int number);
    // The same, asked on the UI thread.
    UIF::CUIFWidget* windowRow(const UICUtil::DialogContentWindow& window, int number);

    std::unique_ptr<UICTalix0::CScreenLibrary> library;

private:
    screentest::FactoryScreenResources m_resources;
    L32Screen* m_drawn = nullptr;
};

} // namespace popupscreentest

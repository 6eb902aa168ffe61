/*
 * Starts a UI thread that draws into a test screen, loads the factory screen files on it, and lets
 * a test look up, click and photograph the widgets of an open window. The free functions number a
 * widget tree, judge visibility and read model texts, and they touch the tree directly, so they
 * belong on the UI thread. The fixture's helpers wrap such work in onUi and hand the result back
 * through captured locals. Set-up opens the files, starts the loop, then makes the pictures and
 * the library; tear-down undoes this in reverse.
 */
#include "ui/UICTalix0/tests/PopupScreenKit.h"

#include "ui/UICTalix0/tests/ScreenAudit.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICUtil/DialogContentWindow.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cctype>
#include <filesystem>
#include <utility>

namespace popupscreentest {

namespace {

// Appends in pre-order. A child that is not a widget gets no row, but its descendants do. With A,
// a deck D of cards c0 and c1, and B added in that order, the rows become A, D, c0, c1, B, which a
// window numbers 2 to 6.
void popupCollectRows(GkThing* thing, std::vector<UIF::CUIFWidget*>& rows)
{
    // The kit keeps the children front first: the last added comes first.
    std::vector<GkThing*> children;
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        // Inserting at the front turns the kit's order round, so rows follow the order in which
        // children were added.
        children.insert(children.begin(), child);
    }
    for (GkThing* child : children) {
        if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(child)) {
            rows.push_back(widget);
        }
        // A deck's cards that are not shown are not its children: they follow from the deck.
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(child)) {
            for (std::size_t index = 0; index < deck->cardCount(); ++index) {
                UIF::CUIFWidget* card = deck->cardWidget(index);
                rows.push_back(card);
                popupCollectRows(card, rows);
            }
            // The shown card is also a child of the deck, so descending again would list it twice
            // and shift every later row.
            continue;
        }
        popupCollectRows(child, rows);
    }
}

} // namespace

bool loadScreen(UICTalix0::CScreenLibrary& library, const char* windowClass, const UICTalix0::CScreenNames& names,
                ScreenFacts& facts)
{
    // Cleared first, so a failed load cannot leave the facts of an earlier window behind.
    facts = ScreenFacts();
    const UICTalix0::CScreenLibrary::CWindow* loaded = library.load(windowClass, names);
    if (loaded == nullptr) {
        return false;
    }
    facts.nodes = loaded->nodes().size();
    // A defect found here fails the test but not the load: the facts are still filled and the
    // result is still true.
    EXPECT_TRUE(screenaudit::audited(windowClass, *loaded));
    screentest::ScreenResources found = screentest::screenResources(*loaded);
    facts.pictures = std::move(found.pictures);
    facts.helpPages = std::move(found.helpPages);
    facts.namesUsed = std::move(found.namesUsed);
    return true;
}

void expectPacked(const std::set<std::string>& pictures, const std::set<std::string>& pages)
{
    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const std::string& picture : pictures) {
        std::string member = picture;
        for (char& c : member) {
            // Pictures are compared in lower case, so "Arrow" is sought as "arrow.png"; page names
            // keep their case.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(graphics.count(member + ".png"), 1U) << picture;
    }
    const std::set<std::string> help = screentest::zipMemberNames((work / "ui_language_english.zip").string());
    for (const std::string& page : pages) {
        // Both spellings of a page are accepted: "intro" and "intro.htm" are each sought as
        // "intro.htm".
        const std::string member = page.size() > 4 && page.ends_with(".htm") ? page : page + ".htm";
        EXPECT_EQ(help.count(member), 1U) << page;
    }
}

std::vector<UIF::CUIFWidget*> rowsBelow(GkThing* root)
{
    std::vector<UIF::CUIFWidget*> rows;
    popupCollectRows(root, rows);
    return rows;
}

bool isShown(UIF::CUIFWidget* widget)
{
    GkThing* manager = GkThing::GetPresentationManager();
    for (GkThing* thing = widget; thing != nullptr; thing = thing->Parent()) {
        // Reaching the manager proves that the widget hangs in the live tree; the manager's own
        // status is not asked.
        if (thing == manager) {
            return true;
        }
        if (!thing->HasStatus(GkThing::kVisible)) {
            return false;
        }
        // A widget whose model is not visible collapses.
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
        UIF::CUIFPresentationModel* model = widget != nullptr ? widget->getPresentationModel() : nullptr;
        if (model != nullptr && !model->isVisible()) {
            return false;
        }
    }
    // The climb ended without meeting the manager: the widget is null or detached, as a card is
    // that its deck does not show.
    return false;
}

std::string modelText(UIF::CUIFWidget* widget)
{
    UIF::CUIFPresentationModel* model = widget != nullptr ? widget->getPresentationModel() : nullptr;
    UIF::IUIFTextProvider* provider = model != nullptr ? model->getTextProvider() : nullptr;
    const char* text = provider != nullptr ? provider->getText() : nullptr;
    return text != nullptr ? text : "";
}

int shownIndex(UIF::CUIFCardDeck* deck)
{
    // A null deck ends the loop before its first pass and gives -1.
    for (std::size_t index = 0; deck != nullptr && index < deck->cardCount(); ++index) {
        if (deck->cardWidget(index) == deck->currentWidget()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Defaulted here, where CScreenLibrary is complete: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
PopupScreen::PopupScreen() = default;
PopupScreen::~PopupScreen() = default;

void PopupScreen::SetUp()
{
    // The window fixture's set-up with a loop that draws, over a machine root that serves the
    // factory archives, with the pictures and the looks as the main application makes them.
    uicutiltest::ModelFixture::SetUp();
    m_resources.openFiles("popupscreen");
    UUII::CUUIWinThread::instance()->startWinLoop(new uicutiltest::ScreenWindowLoop(running, m_drawn),
                                                  SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
    // Both flags are awaited because the next step already hands work to the loop.
    ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
    ASSERT_TRUE(onUi([this] {
        m_resources.start(ui, false);
        // A fatal assertion inside start returns from start alone, so it has to be asked for here
        // before the library is made.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        library = std::make_unique<UICTalix0::CScreenLibrary>(
            (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
    }));
    // The return above leaves only the lambda; this check is what ends the set-up when the
    // resources did not start.
    ASSERT_TRUE(m_resources.started());
}

void PopupScreen::TearDown()
{
    // The library goes first, on the UI thread and while the resources it was made after still
    // exist.
    ASSERT_TRUE(onUi([this] { library.reset(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0);
    EXPECT_TRUE(onUi([this] { m_resources.stop(); }));
    uicutiltest::WindowFixture::TearDown();
    // The files were opened before the loop started and are closed only after the window fixture
    // has been torn down.
    m_resources.closeFiles();
}

gktest::Picture PopupScreen::picture()
{
    gktest::Picture shown;
    EXPECT_TRUE(onUi([&] {
        UIF::CUIFWidget::flushDeferredRedraw();
        GkPresentationManager* manager = GkThing::GetPresentationManager();
        // Marks the whole screen as stale, so that Draw repaints everything and not just what
        // changed since the last drawing.
        m_drawn->Invalidate(manager->RealRect());
        manager->Draw();
        shown = gktest::DisplayPicture(*m_drawn);
    }));
    return shown;
}

void PopupScreen::click(UIF::CUIFWidget* widget)
{
    bool done = false;
    ASSERT_TRUE(onUi([&] {
        // The cast also gives null for a null widget, so that case ends in the same failure
        // message.
        if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget)) {
            clickable->click();
            done = true;
        }
    }));
    // A failure returns from click only; the calling test runs on unless it checks for it.
    ASSERT_TRUE(done) << "not a clickable widget";
    ASSERT_TRUE(settle());
}

bool PopupScreen::windowOpen(const UICUtil::DialogContentWindow& window)
{
    bool open = false;
    EXPECT_TRUE(onUi([&] { open = window.isOpen(); }));
    return open;
}

UIF::CUIFWidget* PopupScreen::windowRowHere(const UICUtil::DialogContentWindow& window, int number)
{
    if (window.getContent() == nullptr) {
        return nullptr;
    }
    const auto rows = rowsBelow(window.getContent());
    // Row 1 is the content root itself, so row 2 is element 0. With five widgets below the root, 2
    // to 6 are found and 7 gives null.
    return number >= 2 && static_cast<std::size_t>(number - 2) < rows.size() ? rows[number - 2] : nullptr;
}

UIF::CUIFWidget* PopupScreen::windowRow(const UICUtil::DialogContentWindow& window, int number)
{
    UIF::CUIFWidget* widget = nullptr;
    EXPECT_TRUE(onUi([&] { widget = windowRowHere(window, number); }));
    return widget;
}

} // namespace popupscreentest

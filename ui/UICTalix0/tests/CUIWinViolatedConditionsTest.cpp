// The violated-conditions pop-up with its real screen file and the real list model, drawn into the
// headless screen kit (manual tick): the screen loads with every name bound (78 widgets, its
// picture set, every picture and help page in the factory archives), the window opens with the
// first condition, with the touch sound, and closes with the last, the condition deck and the hoop
// thumbnails follow the shown condition, the button deck follows the need for a confirmation, OK
// and Cancel answer the condition checks, the crystal card lends both knobs to its help page, the
// animations restart each time their card is shown, and the uses of a picture share the
// program's provider of its name unless it is opaque.
#include "ui/UICTalix0/CUIWinViolatedConditions.h"

#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/EConditionItem.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/CUIModelViolatedConditions.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vcwindowtest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinViolatedConditions;

// Notes the user's answers the list model sends, as "confirmed <item>" and "cancelled <item>".
class VcAnswers : public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver,
                  public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    // Both handlers write into one list through note(), so a test sees confirmations and
    // cancellations in the order in which they arrived.
    void onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message) override
    {
        note("confirmed " + std::to_string(message->getItem()));
    }
    void onMsgCCVConditionItemUserCancelled(CCVI::CMsgCCVConditionItemUserCancelled* message) override
    {
        note("cancelled " + std::to_string(message->getItem()));
    }
    // Hands over the answers noted so far and leaves the list empty, so a second call returns just
    // what came after the first. A test can thus check one touch at a time without filtering out
    // earlier answers.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> answers;
        answers.swap(m_answers);
        return answers;
    }

private:
    // Takes the lock itself, so a caller must not hold m_mutex already: a std::mutex cannot be
    // locked twice by the same thread.
    void note(const std::string& answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(answer);
    }
    // The tests call take() from their own body, outside onUi(), while the receivers are created
    // on the UI side; the lock keeps the swap and a push from meeting.
    std::mutex m_mutex;
    std::vector<std::string> m_answers;
};

// The sounds asked of the audio player.
class VcSounds : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
    }
    // Empties the list as it reads it, like the answers' take(): after one check has seen {4}, the
    // next one finds an empty list unless another sound was asked for.
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> sounds;
        sounds.swap(m_sounds);
        return sounds;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

// The picture provider of the widget's look in state 0, or null.
UIF::IUIFBitmapProvider* vcPictureOf(UIF::CUIFWidget* widget)
{
    // Each step passes a null on, so a missing widget, a widget without a look and a look without
    // a picture all end as null, and the caller needs a single check.
    const UIF::CUIFVisualAspect* aspect = widget != nullptr ? widget->getCurrentVisualAspect() : nullptr;
    UIF::CUIFBitmapDescriptor* picture = aspect != nullptr ? aspect->existingBitmap() : nullptr;
    return picture != nullptr ? picture->getProvider() : nullptr;
}

// The first card deck below the thing (itself included) that has that many cards; only the shown
// card of a deck is in the tree.
UIF::CUIFCardDeck* vcDeckWithCards(GkThing* thing, std::size_t cards)
{
    // Depth first, with the thing tested before its children, so an outer deck wins over one
    // inside its cards. The number of cards is what tells the decks apart: 38 for the conditions,
    // 4 for the hoop thumbnails, 2 for the presser foot's animation. Adding a card to the screen
    // file means changing these numbers here as well. The thing must not be null.
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(thing);
    if (deck != nullptr && deck->cardCount() == cards) {
        return deck;
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (UIF::CUIFCardDeck* found = vcDeckWithCards(child, cards)) {
            return found;
        }
    }
    return nullptr;
}

// Depth-first search for the first help page. It finds one just while the card holding it is
// shown, because a deck keeps its other cards out of the tree. The thing must not be null.
UIF::CUIFHTMLPanel* vcHelpPanel(GkThing* thing)
{
    if (auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(thing)) {
        return panel;
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (UIF::CUIFHTMLPanel* found = vcHelpPanel(child)) {
            return found;
        }
    }
    return nullptr;
}

// The decks on the root: the exclamation mark's and the buttons'.
constexpr std::int16_t kVcExclamationX = 14;
// Decks on the root are told apart by their x position, so moving one in the screen file means
// changing its constant here too.
constexpr std::int16_t kVcButtonDeckX = 330;

// Looks at the direct children and goes no deeper, so a deck inside a card that happens to have
// the same x is not taken for one of the root's.
UIF::CUIFCardDeck* vcRootDeckAt(GkThing* content, std::int16_t x)
{
    for (GkThing* child = content->FirstChild(); child != nullptr; child = child->NextSibling()) {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(child);
        if (deck != nullptr && deck->getPosition().x == x) {
            return deck;
        }
    }
    return nullptr;
}

// Compares widget pointers rather than card values, so it gives the card's place in the deck,
// counted from 0, and -1 if the current widget is none of the cards.
int vcShownIndex(const UIF::CUIFCardDeck& deck)
{
    for (std::size_t index = 0; index < deck.cardCount(); ++index) {
        if (deck.cardWidget(index) == deck.currentWidget()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Gives the value of the shown card, which for the condition and hoop decks is the item's number,
// not its place in the deck. A null deck and a deck without a shown card both give "none".
std::string vcShownValue(const UIF::CUIFCardDeck* deck)
{
    UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
    return card != nullptr ? std::to_string(static_cast<int>(card->getCardValue())) : "none";
}

std::string vcLowerCase(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The items the tests list; every one starts and ends fulfilled (the last states are
// process-wide).
constexpr CCVI::EConditionItem kVcItems[] = {CCVI::eAdequateSewingTool,
                                             CCVI::eZrlFootAttached,
                                             CCVI::eAttachEmbroideryModule,
                                             CCVI::eAttachEmbroideryHoop,
                                             CCVI::eAttachLargeHoop,
                                             CCVI::eDetachEmbroideryHoop,
                                             CCVI::eFeedDogLowered,
                                             CCVI::ePresserFootLowered,
                                             CCVI::ePresserFootRaised,
                                             CCVI::eCrystalFillLevelReached,
                                             CCVI::eAttachCorvoHoopToCalibrate,
                                             CCVI::eTiberHoopMiddle,
                                             CCVI::eMainShaftPositionSynchronized};

// Runs the real list model and window for each test and lets the test body act from outside
// through violate(), fulfil(), touch() and ticks(). Work on the window, kit and model goes through
// onUi(). An ASSERT inside a helper or a lambda ends just that function: the failure is recorded,
// but the test body runs on.
class ConditionsScreen : public uicutiltest::ModelFixture {
protected:
    // The order matters: files and fulfilled states first, then the kit, library and model on the
    // UI side, then bringUp() of the model, and last the window, which is given the model and the
    // library as plain pointers.
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        resources.openFiles("conditions");
        // Puts the items back to fulfilled before the model exists, so that nothing left over from
        // another test can open the window. An item used in a new test must be added to kVcItems,
        // or its state stays behind for the next one.
        for (CCVI::EConditionItem item : kVcItems) {
            state(item, true, false);
        }
        ASSERT_TRUE(onUi([this] {
            kit = std::make_unique<screentest::ScreenKit>();
            resources.start(ui, false);
            library = std::make_unique<CScreenLibrary>(
                (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
            mainApp = std::make_unique<uitest::KnobMainApp>();
            answers = std::make_unique<VcAnswers>();
            // A plain pointer because the model has to be brought down before it is deleted, and
            // deleted on the UI side; TearDown() does both.
            model = new UICUtil::CUIModelViolatedConditions(nullptr);
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(resources.started());
        ASSERT_TRUE(bringUp(*model));
        ASSERT_TRUE(onUi([this] { window = std::make_unique<CUIWinViolatedConditions>(model, library.get()); }));
    }
    // Undoes SetUp() from the end: the window goes first, while the model it was built on is still
    // up, then the model is brought down and deleted, then the kit and the resources follow. The
    // kit runs once more after the window is gone and again before it is destroyed itself.
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            window.reset();
            kit->run();
        }));
        EXPECT_TRUE(bringDown(*model));
        EXPECT_TRUE(onUi([this] {
            delete model;
            answers.reset();
            library.reset();
            kit->run();
            kit.reset();
            mainApp.reset();
            resources.stop();
        }));
        // The kit is already gone here, so these reports reach no screen; they just leave the
        // items fulfilled for the next test.
        for (CCVI::EConditionItem item : kVcItems) {
            state(item, true, false);
        }
        uicutiltest::ModelFixture::TearDown();
        resources.closeFiles();
    }

    // The condition checks' reports, as they send them; the screen then handles what they did.
    void state(CCVI::EConditionItem item, bool fulfilled, bool needsConfirmation)
    {
        ASSERT_TRUE(onUi([&] {
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(item, fulfilled,
                                                                                                  needsConfirmation);
        }));
        // Settling comes before the kit runs, so that the kit works on what the report has already
        // changed. Swapped round, a test could read the screen as it was before the report.
        ASSERT_TRUE(settle());
        runKit();
    }
    // Sends two messages, as a violated check does: first the state with its need for a
    // confirmation, then the violation itself. state() settles in between, so the need is known
    // when the item joins the list. For example violate(eFeedDogLowered, true) reports item 18 as
    // not fulfilled and needing confirmation, and then as violated.
    void violate(CCVI::EConditionItem item, bool needsConfirmation = false)
    {
        state(item, false, needsConfirmation);
        ASSERT_TRUE(onUi([&] { CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender().send(item); }));
        ASSERT_TRUE(settle());
        runKit();
    }
    // One message is enough here: the report that the item is fulfilled takes it off the list, and
    // the window closes if it was the last.
    void fulfil(CCVI::EConditionItem item) { state(item, true, false); }
    void runKit()
    {
        ASSERT_TRUE(onUi([this] {
            // state() also runs in SetUp() before the kit is created and in TearDown() after it is
            // destroyed, hence the check for null.
            if (kit != nullptr) {
                kit->run();
            }
        }));
    }
    void ticks(int count)
    {
        ASSERT_TRUE(onUi([&] { kit->ticks(count); }));
    }
    // Settles and runs the kit after the touch, so on return the answers have been noted and the
    // screen shows what they led to; take() and screen() can follow directly.
    void touch(std::int16_t x, std::int16_t y)
    {
        ASSERT_TRUE(onUi([&] { kit->touch(x, y); }));
        ASSERT_TRUE(settle());
        runKit();
    }
    // What is on screen: "closed", or the condition deck's card value, the hoop deck's card
    // value and the button deck's card ("item 16 hoop 16 buttons 0"; "none" for no card).
    std::string screen()
    {
        // The text stays "closed" unless the window is open and has a content tree, so a window
        // that is open without content reads as closed too.
        std::string text = "closed";
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* content = window->getContent();
            if (!window->isOpen() || content == nullptr) {
                return;
            }
            // The button deck is reported by the place of its card: 0 is Cancel alone, 1 has OK
            // beside it. A -1 or -2 in the text means no shown card or no deck at that x.
            UIF::CUIFCardDeck* buttons = vcRootDeckAt(content, kVcButtonDeckX);
            text = "item " + vcShownValue(vcDeckWithCards(content, 38)) + " hoop " +
                   vcShownValue(vcDeckWithCards(content, 4)) + " buttons " +
                   std::to_string(buttons != nullptr ? vcShownIndex(*buttons) : -2);
        }));
        return text;
    }
    // The shown card of the first deck of that many cards inside the condition area (-1: none
    // shown, -2: no such deck).
    int animation(std::size_t cards)
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* content = window->getContent();
            // Goes to the shown condition card first and searches from there, so that a deck on
            // the root with the same number of cards cannot be taken for the animation.
            UIF::CUIFCardDeck* conditions = content != nullptr ? vcDeckWithCards(content, 38) : nullptr;
            UIF::CUIFWidget* card = conditions != nullptr ? conditions->currentWidget() : nullptr;
            UIF::CUIFCardDeck* deck = card != nullptr ? vcDeckWithCards(card, cards) : nullptr;
            index = deck != nullptr ? vcShownIndex(*deck) : -2;
        }));
        return index;
    }
    // 0 while the mark is visible and another index while it has blinked off; -2 if there is no
    // content or no deck at that x.
    int exclamation()
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* content = window->getContent();
            UIF::CUIFCardDeck* deck = content != nullptr ? vcRootDeckAt(content, kVcExclamationX) : nullptr;
            index = deck != nullptr ? vcShownIndex(*deck) : -2;
        }));
        return index;
    }
    gktest::Picture picture()
    {
        gktest::Picture shown;
        EXPECT_TRUE(onUi([&] { shown = kit->picture(); }));
        return shown;
    }

    // TearDown() empties the pointers below by hand on the UI side. Left to the destructor of the
    // fixture, they would go in reverse order of declaration on the test's own thread, and after
    // the base class had been torn down.
    screentest::FactoryScreenResources resources;
    std::unique_ptr<screentest::ScreenKit> kit;
    std::unique_ptr<CScreenLibrary> library;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    std::unique_ptr<VcAnswers> answers;
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    std::unique_ptr<CUIWinViolatedConditions> window;
};

// The screen points of the buttons: OK (card 1, x 13) and Cancel (x 83) in the button deck at
// 330, 213.
constexpr std::int16_t kVcOkX = 330 + 13 + 30;
// Gives x 443, against 373 for OK. The last term moves the point from the button's own x to a
// place inside it, as the 25 does for y. Cancel answers here on card 0 as well, where a touch on
// the OK point does nothing.
constexpr std::int16_t kVcCancelX = 330 + 83 + 30;
constexpr std::int16_t kVcButtonY = 213 + 25;

} // namespace vcwindowtest

using namespace vcwindowtest;

TEST_F(ConditionsScreen, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    const CScreenLibrary::CWindow* loaded = nullptr;
    std::size_t tableSize = 0;
    ASSERT_TRUE(onUi([&] {
        // Loads the screen a second time with the names the window itself supplies, so the test
        // checks the real table. Its size is kept to prove further down that no entry goes unused.
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = library->load(CUIWinViolatedConditions::kScreenClass, names);
    }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
    EXPECT_TRUE(loaded->picturesShared());
    EXPECT_EQ(loaded->nodes().size(), 78U);
    EXPECT_TRUE(screenaudit::audited(CUIWinViolatedConditions::kScreenClass, *loaded));

    // Filled by one walk over the parts of the screen and compared afterwards, so a failure shows
    // the whole set and not just the first difference.
    std::set<std::string> pictureNames;
    std::set<std::int32_t> namesUsed;
    std::set<std::int32_t> conditionCards;
    std::set<std::int32_t> hoopCards;
    for (const CScreenLibrary::CPart& part : loaded->parts()) {
        for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
            for (const UICTalix0::CScreenLookStep& step : look.steps) {
                for (const UICTalix0::CScreenLookItem& item : step.items) {
                    const bool isPicture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                           item.kind == UICTalix0::ScreenLookItemKind::picture2;
                    // A picture that comes from the model or has an empty name has no fixed name
                    // to look up in the archives, so it is left out.
                    if (isPicture && !item.fromModel && !item.name.empty()) {
                        pictureNames.insert(item.name);
                    }
                }
            }
        }
        const std::vector<UICTalix0::CScreenNode>& nodes = part.layout->nodes();
        for (const UICTalix0::CScreenNode& node : nodes) {
            // A card belongs to the condition deck if its parent has the key "7"; a card value
            // under any other parent counts as a hoop card. The exact comparison with 16, 49, 50
            // and 51 below therefore also fails if a card value turns up somewhere unexpected. The
            // test for a parent comes first because a negative index must not reach the cast.
            if (node.hasCardValue && node.parent >= 0) {
                (nodes[static_cast<std::size_t>(node.parent)].key == "7" ? conditionCards : hoopCards)
                    .insert(node.cardValue);
            }
        }
        namesUsed.insert(part.callNames.begin(), part.callNames.end());
    }
    // clang-format off
    const std::set<std::string> expected = {
        "SWGBACKGROUND", "EXCLAMATION", "ARROW_SMALL_UP", "ARROW_SMALL_DOWN", "PRESSERFOOT_BIG", "ANIMATION_200",
        "ANIMATION_201", "ANIMATION_50", "ANIMATION_61", "ANIMATION_25", "ANIMATION_80", "ANIMATION_47",
        "ANIMATION_12", "ZRLFOOT", "ANIMATION_40", "UPPERTHREADMONITOR2", "UPPERTHREADMONITOR1", "ANIMATION_53",
        "ANIMATION_48", "ANIMATION_54", "ANIMATION_100", "ANIMATION_103", "REPOSITIONTOTIBERHOOPUPPER",
        "REPOSITIONTOTIBERHOOPMIDDLE", "REPOSITIONTOTIBERHOOPLOWER", "STITCH_PLATE_CUT", "SMILE", "QUINDARELHOOPS",
        "PRESSERFOOT_CRYSTAL", "PRESSERFOOT_PAINT", "ANIMATION_59", "PRESSERFOOTFITSNOTTOOPTIC", "ANIMATION_36",
        "LUNETHOOP_INFO", "TIBERHOOP_INFO", "CORVOHOOP_INFO", "BUTTON_CANCEL", "BUTTON_OK"};
    // clang-format on
    EXPECT_EQ(pictureNames, expected);
    // 38 condition items have a card, each once; the items without one have none.
    EXPECT_EQ(conditionCards.size(), 38U);
    // These 28 numbers and the 38 cards make 66 together, as many as there are from 0 to 65. Item
    // 12, eTiberHoopMiddle, is one of them, and other tests use it as the condition without a
    // card. Giving an item a card means taking it out here and raising the 38, also where the deck
    // is searched for by that number.
    for (std::int32_t none : {0,  11, 12, 13, 21, 27, 28, 30, 31, 36, 38, 40, 41, 42,
                              43, 44, 45, 46, 47, 52, 53, 54, 55, 60, 61, 62, 64, 65}) {
        EXPECT_EQ(conditionCards.count(none), 0U) << none;
    }
    EXPECT_EQ(hoopCards, (std::set<std::int32_t>{16, 49, 50, 51}));
    // Checks the table against its use: an entry that no part of the screen refers to has a count
    // of 0 and is reported by its index.
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }

    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const std::string& name : pictureNames) {
        // The screen names its pictures in capitals and the archive holds them in small letters
        // with an ending, so "SMILE" is looked up as "smile.png".
        EXPECT_EQ(graphics.count(vcLowerCase(name) + ".png"), 1U) << name;
    }
    EXPECT_EQ(screentest::zipMemberNames(work / "ui_language_english.zip").count("m22.htm"), 1U);
}

TEST_F(ConditionsScreen, TheFirstConditionIsShownTheNextMovesInAndTheLastCloses)
{
    EXPECT_EQ(screen(), "closed");
    violate(CCVI::eDetachEmbroideryHoop);
    EXPECT_EQ(screen(), "item 17 hoop none buttons 0") << "no hoop thumbnail but for 16, 49, 50, 51";
    // Item 16 joins behind item 17. The list keeps the order of arrival and the deck shows its
    // front, so nothing changes on screen until 17 is fulfilled.
    violate(CCVI::eAttachLargeHoop);
    EXPECT_EQ(screen(), "item 17 hoop none buttons 0") << "the first that arrived stays shown";
    UIF::CUIFWidget* firstTree = nullptr;
    ASSERT_TRUE(onUi([&] { firstTree = window->getContent(); }));
    fulfil(CCVI::eDetachEmbroideryHoop);
    EXPECT_EQ(screen(), "item 16 hoop 16 buttons 0") << "the next moves in";
    UIF::CUIFWidget* sameTree = nullptr;
    // The same pointer before and after shows that changing the condition switches cards in the
    // existing tree and does not build a new one.
    ASSERT_TRUE(onUi([&] { sameTree = window->getContent(); }));
    EXPECT_EQ(sameTree, firstTree) << "the window stayed open on its tree";

    // The hoop items and an item without a card.
    const struct {
        CCVI::EConditionItem item;
        const char* shown;
    } cases[] = {
        {CCVI::eAttachCorvoHoopToCalibrate, "item 51 hoop 51 buttons 0"},
        {CCVI::eAttachEmbroideryHoop, "item 14 hoop none buttons 0"},
        {CCVI::eAdequateSewingTool, "item 1 hoop none buttons 0"},
        {CCVI::eTiberHoopMiddle, "item none hoop none buttons 0"},
    };
    // Each pass begins and ends with item 16 alone on the list. With item 51 the list goes 16,
    // then 16 and 51, then 51, which is the moment checked, then 51 and 16, then 16 again. The new
    // item is added before the old one goes, so the list does not run empty and the window stays
    // open throughout.
    for (const auto& c : cases) {
        violate(c.item);
        fulfil(CCVI::eAttachLargeHoop);
        EXPECT_EQ(screen(), c.shown) << c.item;
        violate(CCVI::eAttachLargeHoop);
        fulfil(c.item);
        EXPECT_EQ(screen(), "item 16 hoop 16 buttons 0");
    }
    fulfil(CCVI::eAttachLargeHoop);
    EXPECT_EQ(screen(), "closed");
    ASSERT_TRUE(onUi([&] { kit->run(); }));

    // A new violation opens a new tree.
    violate(CCVI::eFeedDogLowered);
    EXPECT_EQ(screen(), "item 18 hoop none buttons 0");
}

TEST_F(ConditionsScreen, TheButtonDeckFollowsTheNeedForAConfirmationAndTheButtonsAnswer)
{
    violate(CCVI::eAttachEmbroideryModule);
    EXPECT_EQ(screen(), "item 5 hoop none buttons 0");
    // Item 5 is still the one shown and needs no confirmation; item 18 behind it does. The button
    // deck thus goes by the whole list and not by the shown condition.
    violate(CCVI::eFeedDogLowered, true);
    EXPECT_EQ(screen(), "item 5 hoop none buttons 1") << "the deck reads the need again as the list changes";

    touch(kVcOkX, kVcButtonY);
    // Just the item that needs a confirmation is confirmed; item 5, though it is the one on
    // screen, gets no answer.
    EXPECT_EQ(answers->take(), (std::vector<std::string>{"confirmed 18"}));
    EXPECT_EQ(screen(), "item 5 hoop none buttons 1") << "a confirmation leaves the list and the buttons";

    fulfil(CCVI::eFeedDogLowered);
    EXPECT_EQ(screen(), "item 5 hoop none buttons 0");
    touch(kVcOkX, kVcButtonY);
    // The earlier take() removed "confirmed 18", so an empty result here speaks for the second
    // touch alone.
    EXPECT_TRUE(answers->take().empty()) << "no OK button on card 0";

    violate(CCVI::eZrlFootAttached);
    touch(kVcCancelX, kVcButtonY);
    // Cancel answers for the whole list in order of arrival, first 5 and then 3, not just for the
    // shown condition. That empties the list, which closes the window.
    EXPECT_EQ(answers->take(), (std::vector<std::string>{"cancelled 5", "cancelled 3"}));
    EXPECT_EQ(screen(), "closed");
    EXPECT_EQ(model->getConditionCount(), 0U);
}

TEST_F(ConditionsScreen, TheCrystalCardLendsBothKnobsToItsHelpPage)
{
    uitest::KnobMap& knobs = mainApp->knobs;
    violate(CCVI::eAttachEmbroideryModule);
    EXPECT_TRUE(knobs.stack(1).empty() && knobs.stack(2).empty()) << "other cards bind no knob";

    // The new condition is added before the old one is fulfilled, so the window stays open and
    // only its card changes. The other way round it would close and open again, and the test would
    // no longer cover the change of cards.
    violate(CCVI::eCrystalFillLevelReached);
    fulfil(CCVI::eAttachEmbroideryModule);
    ASSERT_EQ(screen(), "item 59 hoop none buttons 0");
    UIF::CUIFValueModel* scroll = nullptr;
    std::string page;
    ASSERT_TRUE(onUi([&] {
        // If no panel is found, the ASSERT leaves just this lambda; the page name then stays empty
        // and the comparison after it fails as well.
        UIF::CUIFHTMLPanel* panel = vcHelpPanel(window->getContent());
        ASSERT_NE(panel, nullptr);
        scroll = panel->getScrollModel();
        // A panel without a root has no page in it yet, so the text says so instead of giving a
        // name that was merely asked for.
        page = panel->getRoot() != nullptr ? panel->getCurrentPage() : "(not loaded)";
    }));
    EXPECT_EQ(page, "m22.htm");
    // Both knobs must hold exactly one binding, to the same scroll model and with the same two
    // ends, 720 first and 0 second, so either knob moves the page.
    for (std::uint16_t knob : {1, 2}) {
        ASSERT_EQ(knobs.stack(knob).size(), 1U) << knob;
        EXPECT_EQ(knobs.stack(knob).back().model, scroll);
        EXPECT_EQ(knobs.stack(knob).back().first, 720.0F);
        EXPECT_EQ(knobs.stack(knob).back().second, 0.0F);
    }

    violate(CCVI::eAttachEmbroideryModule);
    fulfil(CCVI::eCrystalFillLevelReached);
    EXPECT_EQ(screen(), "item 5 hoop none buttons 0");
    // Empty stacks, and not just a different top entry, show that the bindings are removed with
    // the card and do not pile up each time it is shown.
    EXPECT_TRUE(knobs.stack(1).empty() && knobs.stack(2).empty()) << "hiding the page gives the knobs back";
}

TEST_F(ConditionsScreen, AnimationsCycleByTheirIntervalsAndRestartWhenShownAgain)
{
    violate(CCVI::ePresserFootRaised);
    ASSERT_EQ(screen(), "item 23 hoop none buttons 0");
    EXPECT_EQ(animation(2), 0);
    EXPECT_EQ(exclamation(), 0);
    // Counted from the opening: at 15 the foot is still on card 0, at 16 on card 1, at 18 the mark
    // goes off, at 32 the foot is back on card 0, and at 48 it is on card 1 again while the mark,
    // on since 36, is still visible. The two decks run on intervals of their own, 16 and 18 ticks.
    ticks(15);
    EXPECT_EQ(animation(2), 0);
    ticks(1);
    EXPECT_EQ(animation(2), 1) << "the foot moves every 16 ticks";
    ticks(2);
    EXPECT_NE(exclamation(), 0) << "the mark blinks off after 18 ticks (its empty card draws nothing)";
    ticks(14);
    EXPECT_EQ(animation(2), 0) << "from the last card back to the first";
    ticks(16);
    // The foot has to be on card 1 when its condition leaves. From card 0 the last check of this
    // test could not tell a restart from an animation that simply went on where it stopped.
    ASSERT_EQ(animation(2), 1);
    EXPECT_EQ(exclamation(), 0) << "and on again after 36";

    // Another condition takes the card's place, then the foot's card is shown again.
    violate(CCVI::ePresserFootLowered);
    fulfil(CCVI::ePresserFootRaised);
    ASSERT_EQ(screen(), "item 22 hoop none buttons 0");
    violate(CCVI::ePresserFootRaised);
    fulfil(CCVI::ePresserFootLowered);
    ASSERT_EQ(screen(), "item 23 hoop none buttons 0");
    EXPECT_EQ(animation(2), 0) << "the animation starts again at its first card";
}

TEST_F(ConditionsScreen, TheCardsAsDrawn)
{
    // A picture item with its hoop thumbnail.
    violate(CCVI::eAttachLargeHoop);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinViolatedConditions-hoop"));
    // An animated item at its second card.
    violate(CCVI::ePresserFootRaised);
    fulfil(CCVI::eAttachLargeHoop);
    ASSERT_EQ(screen(), "item 23 hoop none buttons 0");
    // 16 ticks bring the foot to its second card but stay two short of the 18 at which the
    // exclamation mark goes off. No further ticks follow, so the mark is visible in the later
    // pictures too.
    ticks(16);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinViolatedConditions-animation"));
    // The crystal help card.
    violate(CCVI::eCrystalFillLevelReached);
    fulfil(CCVI::ePresserFootRaised);
    ASSERT_EQ(screen(), "item 59 hoop none buttons 0");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinViolatedConditions-crystal"));
    // The text card of a condition that needs confirmation: OK beside Cancel.
    violate(CCVI::eMainShaftPositionSynchronized, true);
    fulfil(CCVI::eCrystalFillLevelReached);
    ASSERT_EQ(screen(), "item 48 hoop none buttons 1");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinViolatedConditions-ok"));
}

TEST_F(ConditionsScreen, ACardlessConditionCanStillBeCancelled)
{
    violate(CCVI::eTiberHoopMiddle);
    EXPECT_EQ(screen(), "item none hoop none buttons 0");
    // The answer comes from the list and not from the shown card, so item 12 can be cancelled
    // although the condition deck shows nothing for it.
    touch(kVcCancelX, kVcButtonY);
    EXPECT_EQ(answers->take(), (std::vector<std::string>{"cancelled 12"}));
    EXPECT_EQ(screen(), "closed");
}

TEST_F(ConditionsScreen, EachOpeningPlaysTheTouchSound)
{
    using UICUtil::CUIAudioOutputDevice;
    // Declared outside the lambdas because the device and the receiver are created and destroyed
    // on the UI side but used by the test body in between.
    std::unique_ptr<CUIAudioOutputDevice> device;
    std::unique_ptr<VcSounds> sounds;
    ASSERT_TRUE(onUi([&] {
        device = std::make_unique<CUIAudioOutputDevice>(nullptr);
        sounds = std::make_unique<VcSounds>();
        // The audio switched on, and beep type 4 chosen for a touch (sound event 0).
        PARI::CPublicParamSetPacker& beeps = device->getBeepTypes();
        // The set is given a clone, so what it holds does not depend on the temporary parameter.
        // Both settings are in place before the device is brought up and started.
        beeps.getParameterSet().insertParameter(
            PARI::ParameterPtr(uicutiltest::tempParameter(CUIAudioOutputDevice::kAudioOn, true)->clone()));
        beeps.getParameterSet().insertParameter(
            PARI::ParameterPtr(uicutiltest::tempParameter(86, std::int32_t{4})->clone()));
    }));
    ASSERT_TRUE(bringUp(*device));
    device->start();
    ASSERT_TRUE(settle());

    // Three changes to the list with one opening: item 5 opens the window, item 3 joins behind it,
    // and item 3 moves in when 5 is fulfilled. A sound for each change would leave more than one 4
    // in the list.
    violate(CCVI::eAttachEmbroideryModule);
    violate(CCVI::eZrlFootAttached);
    fulfil(CCVI::eAttachEmbroideryModule);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds->take(), (std::vector<std::int32_t>{4})) << "one sound for the opening, none for changes";
    fulfil(CCVI::eZrlFootAttached);
    ASSERT_EQ(screen(), "closed");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sounds->take().empty()) << "closing is silent";

    violate(CCVI::eZrlFootAttached);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen(), "item 3 hoop none buttons 0");
    EXPECT_EQ(sounds->take(), (std::vector<std::int32_t>{4})) << "the reopening plays the sound again";

    fulfil(CCVI::eZrlFootAttached);
    // The device is wound down in steps, with a settle() after deInitialize() and after
    // terminate(), and only then destroyed. This happens before the fixture's TearDown(), which
    // takes away the kit and the resources.
    ASSERT_TRUE(onUi([&] { device->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
    ASSERT_TRUE(settle());
    device->terminate();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        device.reset();
        sounds.reset();
    }));
}

TEST_F(ConditionsScreen, UsesOfAPictureShareItsProviderButTheOpaqueOnes)
{
    // Any condition would do: the tree exists only while the window is open. The cards examined
    // below are reached through cardWidget(), which also gives those that are not shown.
    violate(CCVI::eAttachEmbroideryModule);
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* content = window->getContent();
        UIF::CUIFCardDeck* hoops = vcDeckWithCards(content, 4);
        UIF::CUIFCardDeck* conditions = vcDeckWithCards(content, 38);
        ASSERT_TRUE(hoops != nullptr && conditions != nullptr);
        // "LUNETHOOP_INFO" on the hoop cards 16 and 49: the program's provider of that name, white
        // transparent.
        auto* lunet = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(vcPictureOf(hoops->cardWidget(0)));
        // One check for several cases: vcPictureOf() gives null for a missing widget, look or
        // picture, and the dynamic_cast gives null for that and for a provider of another type.
        ASSERT_NE(lunet, nullptr);
        // Compares addresses, not names: the same object behind both cards and behind
        // getProvider() is what proves that the provider is shared.
        EXPECT_EQ(vcPictureOf(hoops->cardWidget(1)), lunet);
        EXPECT_EQ(lunet, UIF::CUIFLoadableBitmapProvider::getProvider("LUNETHOOP_INFO"));
        EXPECT_TRUE(lunet->hasTransparentColor());
        EXPECT_EQ(lunet->getTransparentColor(), UIF::CUIFStreamedBitmapProvider::kWhite);
        // "ANIMATION_48" on the condition cards 16 and 49 sets no transparent colour: a provider
        // per use, so that a white set on the program's provider of that name never reaches it.
        auto* large = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(vcPictureOf(conditions->cardWidget(14)));
        // 14 and 21 are places in the deck, not item numbers; the cards there have the values 16
        // and 49. Reordering the cards in the screen file means changing these indices.
        auto* calibrate = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(vcPictureOf(conditions->cardWidget(21)));
        ASSERT_TRUE(large != nullptr && calibrate != nullptr);
        EXPECT_EQ(large->getName(), "ANIMATION_48");
        EXPECT_EQ(calibrate->getName(), "ANIMATION_48");
        // Equal names but different objects: with a shared provider the two checks of the name
        // would still pass and this one would fail.
        EXPECT_NE(large, calibrate);
        EXPECT_FALSE(large->hasTransparentColor());
        EXPECT_FALSE(calibrate->hasTransparentColor());
    }));
}

// The UI application always passes its list model; a window without one is a fault of the program.
TEST(ConditionsScreenDeath, AWindowWithoutAListModelGoesToTheAssertionHandler)
{
    // EXPECT_DEATH runs the statement in a child process and matches its error output against the
    // pattern, so the tests after it are not affected. The pattern includes a source line number,
    // 72, and has to change with the number that is printed. A plain TEST is enough, as the window
    // must not get as far as needing a kit or a library.
    EXPECT_DEATH(CUIWinViolatedConditions window(nullptr), "IUIWinViolatedConditions\\.cpp:72");
}

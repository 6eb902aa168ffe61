// The system-mode pop-up with its real screen file, on the UI thread's window loop: the screen
// loads with every name bound (80 widgets, its picture set, every picture and help page in the
// factory archives, every name of the window's table used), and the window follows the machine's
// system modes, key 600, its close buttons and the foot control's pairing on that screen.
#include "ui/UICTalix0/CUIWinSystemMode.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"

#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/WFCI/CMsgWFCAcceptNewFootControl.h"
#include "io/WFCI/CMsgWFCNewFootControlDetected.h"
#include "io/WFCI/CMsgWFCNewFootControlPedalPressed.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "platform/testsupport/BuildPaths.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace sysmodewindowtest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinSystemMode;

std::string lowerCase(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

class AcceptRecorder : public WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlReceiver {
public:
    void onMsgWFCAcceptNewFootControl(WFCI::CMsgWFCAcceptNewFootControl* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(message->getID() + (message->getAccept() ? ":accept" : ":reject"));
    }
    std::vector<std::string> heard()
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

// The first widget below the thing (itself included) whose style name is the name and that is
// shown on screen (its ancestors up to the screen are all in the tree), or null.
UIF::CUIFWidget* shownNamed(GkThing* thing, const char* name)
{
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (widget != nullptr && widget->getBitmapBaseName() != nullptr &&
        std::strcmp(widget->getBitmapBaseName(), name) == 0) {
        return widget;
    }
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (UIF::CUIFWidget* found = shownNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class SystemModeScreen : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        // The window fixture's set-up with a loop that draws, over a machine root that serves the
        // factory archives, with the pictures and the looks as the main application makes them.
        uicutiltest::ModelFixture::SetUp();
        resources.openFiles("sysmode");
        UUII::CUUIWinThread::instance()->startWinLoop(new uicutiltest::ScreenWindowLoop(running, drawn),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
        ASSERT_TRUE(onUi([this] { resources.start(ui, false); }));
        ASSERT_TRUE(resources.started());
        ASSERT_TRUE(onUi([this] {
            library = std::make_unique<CScreenLibrary>(
                (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
            window = std::make_unique<CUIWinSystemMode>(library.get());
            accepts = std::make_unique<AcceptRecorder>();
            // The sub-modes the UI application flags.
            for (std::int32_t subMode : {138, 144, 145, 147, 148, 149, 150, 151, 141, 142, 143, 152, 101}) {
                window->setSubModeFlag(subMode, true);
            }
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            window.reset();
            accepts.reset();
            library.reset();
        }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialogs(), 0);
        EXPECT_TRUE(onUi([this] { resources.stop(); }));
        uicutiltest::WindowFixture::TearDown();
        resources.closeFiles();
    }
    void systemMode(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(
            onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); }));
        ASSERT_TRUE(settle());
    }
    void key(std::int32_t code, bool pressed)
    {
        ASSERT_TRUE(onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(code, pressed); }));
        ASSERT_TRUE(settle());
    }
    // What is on screen: "closed", or "card N" for the main deck's card value, "card none" for the
    // background alone; on the machine-state card also its page (deck No. 11's card).
    std::string screen()
    {
        std::string text = "closed";
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* root = window->getContent();
            if (!window->isOpen() || root == nullptr) {
                return;
            }
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(root->FirstChild());
            UIF::CUIFWidget* card = deck != nullptr ? deck->currentWidget() : nullptr;
            if (card == nullptr) {
                text = "card none";
                return;
            }
            text = "card " + std::to_string(static_cast<int>(card->getCardValue()));
            auto* pages = dynamic_cast<UIF::CUIFCardDeck*>(card->FirstChild());
            if (card->getCardValue() == 156.0F && pages != nullptr) {
                for (std::size_t i = 0; i < pages->cardCount(); ++i) {
                    if (pages->cardWidget(i) == pages->currentWidget()) {
                        text += " page " + std::to_string(i);
                    }
                }
            }
        }));
        return text;
    }
    // Clicks the shown widget of that style name, as a touch does.
    void click(const char* name)
    {
        bool found = false;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* root = window->getContent();
            auto* clickable = dynamic_cast<UIF::CUIFClickable*>(root != nullptr ? shownNamed(root, name) : nullptr);
            found = clickable != nullptr;
            if (found) {
                clickable->click();
            }
        }));
        ASSERT_TRUE(found) << "no shown \"" << name << "\" button";
        ASSERT_TRUE(settle());
    }

    // The shown page's own next or previous button: No. 27, 38, 70, 37.
    void clickPage(bool next)
    {
        bool done = false;
        ASSERT_TRUE(onUi([&] {
            auto* root = window->getContent();
            auto* pages = dynamic_cast<UIF::CUIFCardDeck*>(
                dynamic_cast<UIF::CUIFCardDeck*>(root->FirstChild())->currentWidget()->FirstChild());
            // The dialog bar is the shown page's child named "_dialogbar"; its buttons at x 221 (next)
            // and 156 (previous) are those that switch pages.
            UIF::CUIFWidget* bar = shownNamed(pages->currentWidget(), "_dialogbar");
            for (GkThing* child = bar->FirstChild(); child != nullptr; child = child->NextSibling()) {
                auto* button = dynamic_cast<UIF::CUIFClickable*>(child);
                if (button != nullptr && button->getPosition().x == (next ? 221 : 156)) {
                    button->click();
                    done = true;
                }
            }
        }));
        ASSERT_TRUE(done);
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
    std::unique_ptr<CScreenLibrary> library;
    std::unique_ptr<CUIWinSystemMode> window;
    std::unique_ptr<AcceptRecorder> accepts;
};

// The real box; while one is open, `shown` is it (read on the UI thread).
class NotedBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** box) override
    {
        ++opened;
        const std::int32_t result = UICTalix0::CUIWinMsgBox::CFactory().create(type, text, parameter, &shown);
        if (box != nullptr) {
            *box = nullptr;
        }
        return result;
    }
    UICUtil::IUIWinMsgBox* shown = nullptr;
    int opened = 0;
};

} // namespace sysmodewindowtest

using namespace sysmodewindowtest;

TEST_F(SystemModeScreen, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    const CScreenLibrary::CWindow* loaded = nullptr;
    std::size_t tableSize = 0;
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = window->screenNames();
        tableSize = names.size();
        loaded = library->load(CUIWinSystemMode::kScreenClass, names);
    }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
    EXPECT_EQ(loaded->nodes().size(), 80U);
    EXPECT_TRUE(screenaudit::audited(CUIWinSystemMode::kScreenClass, *loaded));

    std::set<std::string> pictures;
    std::set<std::string> helpPages;
    std::set<std::int32_t> namesUsed;
    for (const CScreenLibrary::CPart& part : loaded->parts()) {
        for (const UICTalix0::CScreenLook& look : part.layout->looks()) {
            for (const UICTalix0::CScreenLookStep& step : look.steps) {
                for (const UICTalix0::CScreenLookItem& item : step.items) {
                    const bool picture = item.kind == UICTalix0::ScreenLookItemKind::picture1 ||
                                         item.kind == UICTalix0::ScreenLookItemKind::picture2;
                    if (picture && !item.fromModel && !item.name.empty()) {
                        pictures.insert(item.name);
                    }
                }
            }
        }
        for (const UICTalix0::CScreenNode& node : part.layout->nodes()) {
            if (!node.help.empty()) {
                helpPages.insert(node.help);
            }
        }
        namesUsed.insert(part.callNames.begin(), part.callNames.end());
    }
    const std::set<std::string> expected = {"SWGBACKGROUND",
                                            "ANIMATION_100",
                                            "LOCKED",
                                            "ESC",
                                            "SCROLLUP",
                                            "SCROLL_UP_DISABLED",
                                            "SCROLLDOWN",
                                            "SCROLL_DOWN_DISABLED",
                                            "NEXT_PAGE_ENABLED",
                                            "NEXT_PAGE_DISABLED",
                                            "PREVIOUS_PAGE_ENABLED",
                                            "PREVIOUS_PAGE_DISABLED",
                                            "ZRL_UPDA",
                                            "HOURGLASS_SMALL"};
    EXPECT_EQ(pictures, expected);
    EXPECT_EQ(helpPages, (std::set<std::string>{"w0326", "w0219"}));
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }

    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const std::string& picture : pictures) {
        EXPECT_EQ(graphics.count(lowerCase(picture) + ".png"), 1U) << picture;
    }
    const std::set<std::string> help = screentest::zipMemberNames(work / "ui_language_english.zip");
    for (const char* page : {"w0326", "w0219", "w4724"}) {
        EXPECT_EQ(help.count(std::string(page) + ".htm"), 1U) << page;
    }
}

TEST_F(SystemModeScreen, FlaggedSubModesChooseTheCardAndAnUnflaggedOneCloses)
{
    systemMode(1, 139);
    EXPECT_EQ(screen(), "closed") << "139 has a card but is not flagged";
    systemMode(1, 144);
    EXPECT_EQ(screen(), "card 144");
    systemMode(1, 147);
    EXPECT_EQ(screen(), "card 144") << "147 has no card: the deck keeps the cut-thread card";
    systemMode(1, 101);
    EXPECT_EQ(screen(), "card 101");
    systemMode(1, 0);
    EXPECT_EQ(screen(), "closed");
    EXPECT_EQ(dialogs(), 0);
    // Opened first on a flagged sub-mode without a card: the background alone.
    systemMode(1, 148);
    EXPECT_EQ(screen(), "card none");
}

TEST_F(SystemModeScreen, EachBuildSetsTheSubModeMaximumToItsMinimumPlusFive)
{
    float before = 0.0F;
    ASSERT_TRUE(onUi([&] { before = window->getModelSubMode()->getMaximum(); }));
    EXPECT_EQ(before, 156.0F);
    systemMode(1, 151);
    float minimum = -1.0F;
    float maximum = -1.0F;
    float value = -1.0F;
    ASSERT_TRUE(onUi([&] {
        minimum = window->getModelSubMode()->getMinimum();
        maximum = window->getModelSubMode()->getMaximum();
        value = window->getModelSubMode()->getValue();
    }));
    EXPECT_EQ(maximum, minimum + 5.0F);
    EXPECT_EQ(value, 151.0F) << "values above the maximum still select by card value";
    EXPECT_EQ(screen(), "card 151");
}

TEST_F(SystemModeScreen, KeySixHundredAndTheCloseButtonsOverTheLockedCard)
{
    key(600, true);
    EXPECT_EQ(screen(), "card 156 page 0") << "the machine-state view";
    key(600, false);
    EXPECT_EQ(screen(), "card 156 page 0") << "a released key does nothing";
    click("esc");
    EXPECT_EQ(screen(), "closed") << "no flagged sub-mode: the close button closes";

    systemMode(1, 151);
    EXPECT_EQ(screen(), "card 151");
    key(600, false);
    EXPECT_EQ(screen(), "card 151") << "a released key does nothing";
    key(600, true);
    EXPECT_EQ(screen(), "card 156 page 0");
    key(600, true);
    EXPECT_EQ(screen(), "card 156 page 0") << "the key keeps the view while a sub-mode is flagged";
    click("esc");
    EXPECT_EQ(screen(), "card 151") << "the close button returns to the locked card";
    EXPECT_EQ(dialogs(), 1);
}

TEST_F(SystemModeScreen, ThePageButtonsMoveBetweenTheMachineStatePages)
{
    key(600, true);
    ASSERT_EQ(screen(), "card 156 page 0");
    clickPage(true);
    EXPECT_EQ(screen(), "card 156 page 1");
    clickPage(true);
    EXPECT_EQ(screen(), "card 156 page 2");
    clickPage(false);
    EXPECT_EQ(screen(), "card 156 page 1");
    clickPage(false);
    EXPECT_EQ(screen(), "card 156 page 0");
}

TEST_F(SystemModeScreen, OnlyThePairingSubModeAcceptsThePedal)
{
    ASSERT_TRUE(onUi(
        [] { WFCI::CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedSender().send(std::string("FC-9")); }));
    ASSERT_TRUE(settle());
    const auto pedal = [this] {
        ASSERT_TRUE(onUi([] {
            using Sender = WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedSender;
            Sender().send(std::string("FC-9"));
        }));
        ASSERT_TRUE(settle());
    };
    systemMode(1, 151);
    pedal();
    EXPECT_TRUE(accepts->heard().empty());
    systemMode(1, 152);
    EXPECT_EQ(screen(), "card 151") << "152 has no card of its own";
    pedal();
    EXPECT_EQ(accepts->heard(), std::vector<std::string>{"FC-9:accept"});
}

// The picture with the rectangles (x, y, w, h) blanked: parts that change with the time or with
// the process's state, not with the screen file.
gktest::Picture blanked(gktest::Picture picture, std::initializer_list<std::array<int, 4>> areas)
{
    for (const std::array<int, 4>& area : areas) {
        for (int y = area[1]; y < area[1] + area[3] && y < picture.height; ++y) {
            for (int x = area[0]; x < area[0] + area[2] && x < picture.width; ++x) {
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = 0;
            }
        }
    }
    return picture;
}

// The cards reached by the machine's messages, the key and the page buttons, against their
// reference pictures.
TEST_F(SystemModeScreen, TheCardsDrawAsTheirReferences)
{
    systemMode(1, 144);
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSystemMode-cutthread"));
    systemMode(1, 151);
    // The blinking decks step on the kit's timer, which runs in real time here: blanked.
    EXPECT_TRUE(screentest::matchesScreen(blanked(picture(), {{338, 244, 50, 27}}), "CUIWinSystemMode-locked"));
    systemMode(1, 101);
    EXPECT_TRUE(screentest::matchesScreen(blanked(picture(), {{206, 126, 60, 14}}), "CUIWinSystemMode-firmware"));
    systemMode(1, 0);
    ASSERT_EQ(screen(), "closed");
    key(600, true);
    ASSERT_EQ(screen(), "card 156 page 0");
    // The list shows the process's live observables (states, heap figures), and its scroll
    // buttons show while it can scroll: both are blanked, the rest of the page is compared.
    const gktest::Picture observables = blanked(picture(), {{5, 2, 470, 227}, {307, 233, 81, 36}});
    EXPECT_TRUE(screentest::matchesScreen(observables, "CUIWinSystemMode-observables"));
    clickPage(true);
    ASSERT_EQ(screen(), "card 156 page 1");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSystemMode-params"));
    clickPage(true);
    ASSERT_EQ(screen(), "card 156 page 2");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinSystemMode-tracks"));
}

// A touch on an entry of the parameter list opens the parameter box; while it is open the window
// goes (a run-mode change or key 600 closes it, a run-mode change may open it again with a new
// list), and the box is confirmed afterwards: its answer reaches the list's model, which the
// window's widgets still hold until the touch has been handled, and the change is asked for. The
// touch is the kit's, so that the box runs inside its handling as on the machine.
TEST_F(SystemModeScreen, AParameterBoxConfirmedAfterItsWindowWentAnswersThroughALiveModel)
{
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"a run-mode change closes the window", [this] { systemMode(1, 0); }, "closed"},
        {"key 600 closes the window", [this] { key(600, true); }, "closed"},
        {"a run-mode change closes it and a flagged one opens it again",
         [this] {
             systemMode(1, 0);
             systemMode(1, 144);
         },
         "card 144"},
    };
    auto* boxes = new NotedBoxes;
    ASSERT_TRUE(onUi([&] { UICUtil::IUIWinMsgBox::setFactory(boxes); }));
    const std::int32_t firstId = PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(0));
    ASSERT_GE(firstId, 0);
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{static_cast<std::uint16_t>(firstId)});
    }));
    ASSERT_TRUE(onUi([&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            uicutiltest::tempParameter(static_cast<std::uint16_t>(firstId), std::int32_t{7}));
    }));
    ASSERT_TRUE(settle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        systemMode(1, 0);
        key(600, true);
        clickPage(true);
        ASSERT_EQ(screen(), "card 156 page 1");
        const std::size_t requestsBefore = requests->requests().size();
        const int openedBefore = boxes->opened;
        // The first entry's row, the only one enabled (its value is known), touched through the
        // kit's queue.
        bool touched = false;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* root = window->getContent();
            UIF::CUIFList* list = nullptr;
            std::function<void(GkThing*)> findList = [&](GkThing* thing) {
                for (GkThing* child = thing->FirstChild(); child != nullptr && list == nullptr;
                     child = child->NextSibling()) {
                    if (auto* found = dynamic_cast<UIF::CUIFList*>(child);
                        found != nullptr && found->HasStatus(GkThing::kVisible)) {
                        list = found;
                    } else {
                        findList(child);
                    }
                }
            };
            findList(root);
            if (list == nullptr) {
                return;
            }
            for (GkThing* child = list->FirstChild(); child != nullptr && !touched; child = child->NextSibling()) {
                auto* row = dynamic_cast<UIF::CUIFClickable*>(child);
                if (row == nullptr || !row->HasStatus(GkThing::kVisible) || !row->isEnabled()) {
                    continue;
                }
                const GkRectangle rect = row->RealRect();
                for (std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
                    GkMessage pointer(type);
                    pointer.x = static_cast<std::int16_t>((rect.left + rect.right) / 2);
                    pointer.y = static_cast<std::int16_t>((rect.top + rect.bottom) / 2);
                    GkThing::GetMessageQueue()->Push(pointer);
                }
                touched = true;
            }
        }));
        ASSERT_TRUE(touched) << "no entry of the parameter list is shown";
        bool open = false;
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            EXPECT_TRUE(onUi([&] { open = boxes->shown != nullptr; }));
            return open;
        }));
        EXPECT_EQ(boxes->opened, openedBefore + 1);

        c.takeAway();
        EXPECT_EQ(screen(), c.shownAfter);
        ASSERT_TRUE(onUi([&] {
            ASSERT_NE(boxes->shown, nullptr) << "the box closed with its window";
            boxes->shown->setResult(UICUtil::IUIWinMsgBox::kResultConfirmed);
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { open = boxes->shown != nullptr; }));
        EXPECT_FALSE(open);
        ASSERT_TRUE(kvdtest::waitUntil([&] { return requests->requests().size() == requestsBefore + 1; }));
        EXPECT_EQ(requests->requests().back(), std::to_string(firstId) + "=7");
    }
    systemMode(1, 0);
    ASSERT_TRUE(onUi([&] {
        requests.reset();
        UICUtil::IUIWinMsgBox::deleteFactory();
        UICUtil::IUIWinMsgBox::setFactory(nullptr);
    }));
}

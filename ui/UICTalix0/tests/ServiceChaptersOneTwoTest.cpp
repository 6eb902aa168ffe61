// The service window's chapters 1 "Service Info" and 2 "Display" with the real screen files, built
// by the service sub-application on the real UI thread: navigation and the sub-modes the pages
// request, the rows' value texts as the parameters are reported, the editable fields through the
// text-entry box, the dealer data from the memory stick, the trace log, the language reset, the
// save and load pages following the test state, the 1f pages, and chapter 2's menu, its touch
// calibration with the sub-application's own action, the brightness page with knob 1 lent through
// the main application's knob map, the key lights and the sewing light; and the pages drawn as
// their reference pictures.
#include "ui/UICTalix0/CUIWinService.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "parameters/PARI/CCmdPARChangeParameter.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/ITraceControlMgr.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ServiceWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace servicechapters12test {

using popupscreentest::rowsBelow;
using popupscreentest::shownIndex;
using UICTalix0::CUISubAppService;
using UICTalix0::CUIWinService;

// The change requests of the parameters named at construction, as "<id>=<value>" (strings whole,
// numbers as integers), the save requests as "save" and the clearing of a parameter layer as
// "clear <layer>", in their order. Made and deleted on the UI thread.
class ScoRequests : public partest::ChangeRequests,
                    public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                    public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
public:
    explicit ScoRequests(std::initializer_list<std::uint16_t> ids)
    {
        for (std::uint16_t id : ids) {
            registerParameter(id, true);
        }
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string shown = "?";
        if (!value.isNull() && value->isString()) {
            shown = value->getString();
        } else if (!value.isNull() && value->isScalar()) {
            shown = std::to_string(value->getLong());
        }
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::to_string(parameter->getId()) + "=" + shown);
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back("save");
    }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back("clear " + std::to_string(message->getLayer()));
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_heard, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

// Stands for the generated message boxes: notes each box ("<type> <text> <id>=<value or empty>"),
// writes the entry into a parameter box and answers the result the test sets.
class ScoBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox**) override
    {
        std::string note = std::to_string(type) + " " + (text == nullptr ? "" : text);
        if (!parameter.isNull()) {
            const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            const bool empty = value.isNull() || !value->isString();
            note += " " + std::to_string(parameter->getId()) + "=" + (empty ? "empty" : value->getString());
            if (!entry.empty()) {
                parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(entry)));
            }
        }
        offered.push_back(note);
        return result;
    }
    std::vector<std::string> offered;
    std::string entry; // empty: the box leaves the text as it was
    std::int32_t result = UICUtil::IUIWinMsgBox::kResultConfirmed;
};

// Confirmations heard, "OK" or "Cancelled". Made and deleted on the UI thread.
class ScoConfirmations : public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
public:
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        heard.push_back(message->getConfirmation() == 0 ? "OK" : "Cancelled");
    }
    std::vector<std::string> heard;
};

// The LED switchings heard, "<LED> on" or "<LED> off", in their order. Made and deleted on the UI
// thread.
class ScoLeds : public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
public:
    void onMsgKICActivateLED(KICI::CMsgKICActivateLED* message) override
    {
        heard.push_back(std::to_string(message->getLEDID()) + (message->isActivate() ? " on" : " off"));
    }
    std::vector<std::string> heard;
};

// A trace controller whose log holds the records given to it.
class ScoTraceController : public TCSI::ITraceController {
public:
    void drain() override {}
    void logSnapshot(std::vector<TCSI::CLogEntry>& entries) override
    {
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
};

class ScoTraceManager : public TCSI::ITraceControlMgr {
public:
    void initialize() override {}
    TCSI::ITraceController* getTraceController() override { return &controller; }
    ScoTraceController controller;
};

class ServiceChaptersOneTwo : public servicewindowtest::ServiceWindowFixture {
protected:
    void SetUp() override
    {
        // A fixture that draws serves the factory archives' pictures and fonts on its own root.
        if (draws()) {
            resources.openFiles("usrvc12");
        }
        servicewindowtest::ServiceWindowFixture::SetUp();
        if (!draws()) {
            platform::setFactoryDataFolder(kvdtest::factoryDataDir());
            root = std::make_unique<fsatest::MachineFilesRoot>("usrvc12");
        }
        UICUtil::registerUIActions();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdMsg::registerClass();
        PARI::CCmdPARChangeParameter::registerClass();
        KICI::CMsgKICActivateLED::registerClass();
        PARI::CMsgPARSaveParameterSettings::registerClass();
        previousTrace = TCSI::ITraceControlMgr::peekInstance();
        TCSI::ITraceControlMgr::setInstance(&trace);
        boxes = new ScoBoxes;
        UICUtil::IUIWinMsgBox::setFactory(boxes);
        ASSERT_TRUE(onUi([this] {
            changes = new ScoRequests({75, 138, 254, 273, 284, 285, 286, 287, 322, 453, 467});
            confirmations = new ScoConfirmations;
            leds = new ScoLeds;
            if (draws()) {
                resources.start(ui, true);
            }
        }));
        if (draws()) {
            ASSERT_TRUE(resources.started());
        }
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] {
            delete changes;
            delete confirmations;
            delete leds;
            if (knob != nullptr) {
                knobs->removeEncoder(knob);
                knobs->terminate(); // deletes the map
                delete knob;
            }
            mainApp.reset();
            if (draws()) {
                resources.stop();
            }
        }));
        UICUtil::IUIWinMsgBox::deleteFactory();
        TCSI::ITraceControlMgr::setInstance(previousTrace);
        root.reset();
        if (!draws()) {
            platform::setFactoryDataFolder("");
        }
        servicewindowtest::ServiceWindowFixture::TearDown();
        if (draws()) {
            resources.closeFiles();
        }
    }
    // Whether the UI thread's loop draws into a screen, with the factory pictures and fonts.
    virtual bool draws() const { return false; }
    UUII::IUUIWinMsgAdapter* makeWindowLoop() override
    {
        return draws() ? new uicutiltest::ScreenWindowLoop(running, drawn)
                       : servicewindowtest::ServiceWindowFixture::makeWindowLoop();
    }
    // The machine root with the emulated stick's folder.
    fsatest::MachineFilesRoot& machineRoot() { return draws() ? resources.root() : *root; }
    // Knob 1 registered with the knob map of a main application, before the window is built.
    void withKnobOne()
    {
        ASSERT_TRUE(onUi([this] {
            knob = new UICUtil::CUIManualIncrementEncoder(1, nullptr);
            knobs = new UICUtil::CUIManualIncrementEncoder::CMIEMapAction;
            knobs->addEncoder(knob);
            mainApp = std::make_unique<uitest::MainApp>(knobs);
        }));
    }
    std::size_t knobBindings()
    {
        std::size_t count = 0;
        EXPECT_TRUE(onUi([&] { count = knob->getBindingCount(); }));
        return count;
    }
    // A turn of knob 1 by whole turns, applied to its binding at once.
    void turnKnob(std::int32_t turns)
    {
        ASSERT_TRUE(onUi([&] { knob->applyTicks(turns); }));
        ASSERT_TRUE(settle());
    }
    // The whole screen drawn afresh, as shown.
    gktest::Picture picture()
    {
        gktest::Picture shown;
        EXPECT_TRUE(onUi([&] { shown = uicutiltest::redrawnPicture(*drawn); }));
        return shown;
    }

    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    template <class Value>
    void report(std::uint16_t id, Value value)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    // A long parameter as its owner reports it, with its limits and default.
    void reportLimited(std::uint16_t id, std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                       std::int32_t byDefault)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id));
        parameter->setMinValue(PARI::VariantPtr(new PARI::CVariant(minimum)));
        parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(maximum)));
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(byDefault)));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    }

    // The chapter deck of chapter 1 (menu deck card 5) and the rows of one of its cards.
    UIF::CUIFCardDeck* chapterDeck()
    {
        return dynamic_cast<UIF::CUIFCardDeck*>(rowsBelow(menuDeck()->cardWidget(5)).at(0));
    }
    std::vector<UIF::CUIFWidget*> card(std::size_t index) { return rowsBelow(chapterDeck()->cardWidget(index)); }
    // Chapter 2's menu rows (below its chapter deck's only card).
    std::vector<UIF::CUIFWidget*> displayMenu()
    {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(rowsBelow(menuDeck()->cardWidget(2)).at(0));
        return rowsBelow(deck->cardWidget(0));
    }
    // "menu <card>" with ", chapter <card>" on chapter 1, or "page <sub-mode>".
    std::string screen() override
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            if (shownIndex(topDeck()) == 0) {
                const int menu = shownIndex(menuDeck());
                shown = "menu " + std::to_string(menu);
                if (menu == 5) {
                    shown += ", chapter " + std::to_string(shownIndex(chapterDeck()));
                }
            } else {
                UIF::CUIFWidget* page = testDeck()->currentWidget();
                shown = page == nullptr ? "empty" : "page " + std::to_string(static_cast<int>(page->getCardValue()));
            }
        }));
        return shown;
    }
    std::string textOf(const std::function<UIF::CUIFWidget*()>& find)
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = popupscreentest::modelText(find()); }));
        return text;
    }
    // The fixed text of the widget's normal look ("" when it has none).
    std::string captionOf(const std::function<UIF::CUIFWidget*()>& find)
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFVisualAspect* aspect = find()->getVisualAspect(0);
            UIF::CUIFTextDescriptor* descriptor = aspect != nullptr ? aspect->text() : nullptr;
            UIF::IUIFTextProvider* provider = descriptor != nullptr ? descriptor->getProvider() : nullptr;
            const char* shown = provider != nullptr ? provider->getText() : nullptr;
            text = shown != nullptr ? shown : "";
        }));
        return text;
    }
    bool enabled(const std::function<UIF::CUIFWidget*()>& find)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] { on = find()->isEnabled(); }));
        return on;
    }
    std::vector<std::string> takeConfirmations()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = std::exchange(confirmations->heard, {}); }));
        return taken;
    }
    std::vector<std::string> takeChanges()
    {
        EXPECT_TRUE(settle());
        return changes->take();
    }
    // Chapter 1 shown on the card given.
    void openChapter1Card(float index)
    {
        ASSERT_TRUE(onUi([&] {
            menuDeck()->getValueModel()->setValue(5.0F);
            chapterDeck()->getValueModel()->setValue(index);
        }));
        ASSERT_TRUE(settle());
    }

    screentest::FactoryScreenResources resources;
    L32Screen* drawn = nullptr;
    std::unique_ptr<fsatest::MachineFilesRoot> root;
    ScoTraceManager trace;
    TCSI::ITraceControlMgr* previousTrace = nullptr;
    ScoBoxes* boxes = nullptr;
    ScoRequests* changes = nullptr;
    ScoConfirmations* confirmations = nullptr;
    ScoLeds* leds = nullptr;
    UICUtil::CUIManualIncrementEncoder* knob = nullptr;
    UICUtil::CUIManualIncrementEncoder::CMIEMapAction* knobs = nullptr;
    std::unique_ptr<uitest::MainApp> mainApp;
};

// Rows of the chapter menu in creation order.
enum MenuRow : std::size_t {
    // clang-format off
    kBlank = 0, kEmpty1 = 1, kTileA = 2, kTileB, kTileC, kTileD, kTileJ, kLogCaption, kTileF, kTileH, kTileI,
    kTileG, kEmpty2, kEmpty3, kEmpty4, kTileE, kTitle, kEsc
    // clang-format on
};

TEST_F(ServiceChaptersOneTwo, ChapterOneTilesShowTheirCardsTileFRequestsItsSubModeAndOnlyTheSaveLoadCardRequestsIdle)
{
    enterService(1);
    touch([&] { return rowsBelow(menuDeck()->cardWidget(0)).at(10); }); // main menu tile "1"
    EXPECT_EQ(screen(), "menu 5, chapter 0");
    EXPECT_EQ(requests(), std::vector<std::string>{}) << "the chapter card and its menu request nothing";
    struct Case {
        std::size_t tile;
        int card;
        std::vector<std::string> sent; // by showing the card
    };
    const Case cases[] = {{kTileA, 5, {}}, {kTileB, 6, {}},
                          {kTileC, 7, {}}, {kTileD, 8, {}},
                          {kTileE, 9, {}}, {kTileG, 1, {"sub-mode 1"}},
                          {kTileH, 4, {}}, {kTileI, 3, {}},
                          {kTileJ, 2, {}}, {kTileG, 1, {"sub-mode 1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        touch([&] { return card(0).at(c.tile); });
        EXPECT_EQ(screen(), "menu 5, chapter " + std::to_string(c.card));
        EXPECT_EQ(requests(), c.sent);
        // Each page's ESC (the first ESC-looking button of the card) goes back and requests nothing.
        touch([&] {
            const std::vector<UIF::CUIFWidget*> rows = card(static_cast<std::size_t>(c.card));
            const std::size_t escRow = c.card == 1                  ? 2
                                       : c.card == 2                ? 9
                                       : c.card == 6                ? rows.size() - 1
                                       : c.card == 7 || c.card == 8 ? 6
                                       : c.card == 9                ? 6
                                                                    : 0;
            return rows.at(escRow);
        });
        EXPECT_EQ(screen(), "menu 5, chapter 0");
        EXPECT_EQ(requests(), std::vector<std::string>{});
    }
    // Blank and empty tiles and a read-out row do nothing.
    for (std::size_t inert : {kBlank, kEmpty1, kEmpty2, kEmpty3, kEmpty4}) {
        touch([&] { return card(0).at(inert); });
        EXPECT_EQ(screen(), "menu 5, chapter 0");
    }
    EXPECT_EQ(requests(), std::vector<std::string>{});
    // Tile "f" only asks; the menu stays until the machine enters the sub-mode, and comes back after.
    touch([&] { return card(0).at(kTileF); });
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 24"});
    EXPECT_EQ(screen(), "menu 5, chapter 0");
    machineIn(24);
    EXPECT_EQ(screen(), "page 24");
    machineIn(1);
    EXPECT_EQ(screen(), "menu 5, chapter 0");
    // ESC on the chapter menu shows the main menu, which requests Idle.
    touch([&] { return card(0).at(kEsc); });
    EXPECT_EQ(screen(), "menu 0");
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"});
}

TEST_F(ServiceChaptersOneTwo, ReadOutRowsShowTheAdaptersTextAndFollowAReportWhileShown)
{
    enterService(1);
    openChapter1Card(8.0F); // 1d: six counters, ESC, title
    const auto total = [&] { return card(8).at(0); };
    EXPECT_EQ(textOf(total), "") << "not reported yet: the caption alone";
    report(474, std::int32_t{1234567});
    EXPECT_EQ(textOf(total), "1234567") << "plain digits, reported while shown";

    openChapter1Card(7.0F); // 1c: the six operation times
    const std::pair<std::int32_t, const char*> times[] = {
        {0, "0:0"}, {59, "0:59"}, {60, "1:0"}, {125, "2:5"}, {600, "10:0"}};
    for (const auto& [minutes, shown] : times) {
        report(471, minutes); // KVD_TIME_SEWING, row 4
        EXPECT_EQ(textOf([&] { return card(7).at(3); }), shown);
    }
    openChapter1Card(9.0F); // 1e: the resolutions are rows 9 and 10
    report(446, 1.5F);
    report(447, 2.0F);
    EXPECT_EQ(textOf([&] { return card(9).at(8); }), "1.50");
    EXPECT_EQ(textOf([&] { return card(9).at(9); }), "2.00");
}

TEST_F(ServiceChaptersOneTwo, AnEditableFieldSendsItsTextOnlyWhenTheBoxIsConfirmed)
{
    enterService(1);
    report(453, std::string("01022020"));
    openChapter1Card(5.0F); // 1a: ESC, title, panel, purchase date, language
    const auto purchase = [&] { return card(5).at(3); };
    boxes->result = UICUtil::IUIWinMsgBox::kResultConfirmed;
    touch(purchase);
    EXPECT_EQ(boxes->offered.back(), "5  453=01022020");
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"453=01022020"}) << "confirmed unchanged: sent all the same";
    boxes->result = UICUtil::IUIWinMsgBox::kResultCancelled;
    boxes->entry = "12312024";
    touch(purchase);
    EXPECT_EQ(takeChanges(), std::vector<std::string>{}) << "cancelled: nothing";
    EXPECT_EQ(textOf(purchase), "01022020");
    // A technical line never reported starts empty (1b TechInfo, line 10).
    openChapter1Card(6.0F);
    boxes->result = UICUtil::IUIWinMsgBox::kResultConfirmed;
    boxes->entry = "new part";
    touch([&] {
        // Inner card 1's rows: title, lines 1 to 10.
        auto* inner = dynamic_cast<UIF::CUIFCardDeck*>(card(6).at(0));
        return rowsBelow(inner->cardWidget(1)).at(10);
    });
    EXPECT_EQ(boxes->offered.back(), "5  467=empty");
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"467=new part"});
}

TEST_F(ServiceChaptersOneTwo, PageOneBTurnsBetweenItsCardsAndKeepsTheCardWhileHidden)
{
    enterService(1);
    openChapter1Card(6.0F);
    const auto inner = [&] { return dynamic_cast<UIF::CUIFCardDeck*>(card(6).at(0)); };
    const auto buttons = [&] {
        const std::vector<UIF::CUIFWidget*> rows = card(6);
        return std::make_pair(rows.at(rows.size() - 3), rows.at(rows.size() - 2));
    };
    const auto state = [&] {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            shown = std::to_string(shownIndex(inner())) + (buttons().first->isEnabled() ? " prev" : "") +
                    (buttons().second->isEnabled() ? " next" : "");
        }));
        return shown;
    };
    EXPECT_EQ(state(), "0 next");
    touch([&] { return buttons().second; });
    EXPECT_EQ(state(), "1 prev");
    openChapter1Card(0.0F);
    openChapter1Card(6.0F);
    EXPECT_EQ(state(), "1 prev");
    touch([&] { return buttons().first; });
    EXPECT_EQ(state(), "0 next");
}

TEST_F(ServiceChaptersOneTwo, TheMemoryStickButtonFillsTheDealerDataFromTheStickFile)
{
    enterService(1);
    openChapter1Card(3.0F); // 1i: ESC, title, picture, stick button, panel, four rows
    const auto stick = [&] { return card(3).at(3); };
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        // The last line ends with the file: sent only when it is not empty.
        {"three lines in CR LF", "Miller\r\nBaker\r\n555 0100\r\n", {"284=Miller", "285=Baker", "286=555 0100"}},
        {"two lines", "Miller\nBaker", {"284=Miller", "285=Baker"}},
        {"blank lines are skipped", "\n\nMiller\r\n\r\nBaker\n", {"284=Miller", "285=Baker"}},
        {"CR alone ends a line", "A\rB\rC", {"284=A", "285=B", "286=C"}},
        {"more than four lines", "1\n2\n3\n4\n5\n6\n", {"284=1", "285=2", "286=3", "287=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machineRoot().put("PC_CARD/dealerdata.txt", c.file);
        touch(stick);
        EXPECT_EQ(takeChanges(), c.sent);
    }
    EXPECT_TRUE(boxes->offered.empty());
    std::filesystem::remove(machineRoot().path() / "PC_CARD" / "dealerdata.txt");
    touch(stick);
    EXPECT_EQ(takeChanges(), std::vector<std::string>{}) << "an unreadable file changes nothing";
    ASSERT_EQ(boxes->offered.size(), 1U);
    EXPECT_NE(boxes->offered[0].find("File dealerdata.txt not found!"), std::string::npos) << boxes->offered[0];
    // The rows show what the store reports back.
    report(284, std::string("Miller"));
    EXPECT_EQ(textOf([&] { return card(3).at(5); }), "Miller");
}

TEST_F(ServiceChaptersOneTwo, TheLogPageSnapshotsOnShowColoursBySeverityAndScrollsBySix)
{
    for (int index = 0; index < 14; ++index) {
        // Levels 1 fatal, 2 error, 3 warning, 4 and up information.
        trace.controller.records.emplace_back("UIC", index % 5 + 1, "entry " + std::to_string(index), "ui", 1);
    }
    enterService(1);
    openChapter1Card(2.0F); // list, six items, scroll up, scroll down, ESC, stick button
    const auto list = [&] { return dynamic_cast<UIF::CUIFList*>(card(2).at(0)); };
    const auto first = [&] {
        int offset = -1;
        EXPECT_TRUE(onUi([&] { offset = list()->getFirstOffset(); }));
        return offset;
    };
    const auto up = [&] { return card(2).at(7); };
    const auto down = [&] { return card(2).at(8); };
    // The list opens on its last entries; each scroll touch moves a whole page of six.
    EXPECT_EQ(first(), 12);
    EXPECT_FALSE(enabled(down));
    touch(up);
    EXPECT_EQ(first(), 6);
    touch(up);
    EXPECT_EQ(first(), 0);
    EXPECT_FALSE(enabled(up)) << "at the top";
    EXPECT_TRUE(enabled(down));
    std::vector<int> states;
    ASSERT_TRUE(onUi([&] {
        for (std::size_t item = 1; item <= 6; ++item) {
            states.push_back(card(2).at(item)->getVisualState());
        }
    }));
    // Fatal and error red (active, 4), warning orange (selected, 2), the rest grey (normal, 0).
    EXPECT_EQ(states, (std::vector<int>{4, 4, 2, 0, 0, 4}));
    EXPECT_NE(textOf([&] { return card(2).at(1); }).find("entry 0"), std::string::npos);
    touch(down);
    EXPECT_EQ(first(), 6);
    // A new show takes a new snapshot.
    trace.controller.records.resize(2);
    openChapter1Card(0.0F);
    openChapter1Card(2.0F);
    EXPECT_EQ(first(), 0);
    EXPECT_NE(textOf([&] { return card(2).at(2); }).find("entry 1"), std::string::npos);
    EXPECT_EQ(textOf([&] { return card(2).at(3); }), "");
}

TEST_F(ServiceChaptersOneTwo, TheLanguageResetSendsUndefinedAndSavesAndShowsItOnlyOnceReportedBack)
{
    enterService(1);
    report(138, std::string("English"));
    openChapter1Card(4.0F); // 1h: ESC, title, picture, panel, four rows, reset
    const auto reset = [&] { return card(4).at(8); };
    EXPECT_EQ(textOf(reset), "English");
    touch(reset);
    EXPECT_EQ(takeChanges(), (std::vector<std::string>{"138=Undefined", "save"}));
    EXPECT_EQ(textOf(reset), "English") << "not yet reported back";
    report(138, std::string("Undefined"));
    EXPECT_EQ(textOf(reset), "Undefined");
}

TEST_F(ServiceChaptersOneTwo, TheSaveAndLoadPagesShowTheCardOfTheTestStateAndSendStartStepAndConfirmations)
{
    struct Page {
        std::int32_t subMode;
        std::size_t confirmRow; // the wide confirm button
        std::size_t deckRow;    // the status deck
        const char* busy;       // the line while running and stepping
        const char* failed;
    };
    // Save: title, status deck (0 + ESC, 1, 2, 3 + OK, 4 + ESC), confirm, badge; load: title, confirm,
    // status deck, warning, badge.
    enterService(1);
    for (const Page& page : {Page{20, 10, 1, "Saving... Please wait!", "Failed to save settings!"},
                             Page{21, 1, 2, "Loading... Please wait!", "Failed to load settings!"}}) {
        SCOPED_TRACE(page.subMode);
        machineIn(page.subMode);
        // The service side reports the new sub-mode's test as not started.
        response(0);
        ASSERT_EQ(screen(), "page " + std::to_string(page.subMode));
        const auto status = [&] {
            int shown = -1;
            EXPECT_TRUE(onUi([&] {
                shown = shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(pageRows(page.subMode).at(page.deckRow)));
            }));
            return shown;
        };
        const auto confirm = [&] { return pageRows(page.subMode).at(page.confirmRow); };
        EXPECT_EQ(status(), 0);
        touch(confirm);
        EXPECT_EQ(requests(), std::vector<std::string>{"command 0"}) << "a start";
        // Running and stepping show the same line (cards 1 and 2 carry one caption).
        const auto statusLine = [&](std::size_t card) {
            return captionOf([&] {
                return dynamic_cast<UIF::CUIFCardDeck*>(pageRows(page.subMode).at(page.deckRow))->cardWidget(card);
            });
        };
        EXPECT_EQ(statusLine(1), page.busy);
        EXPECT_EQ(statusLine(2), page.busy);
        EXPECT_EQ(statusLine(4), page.failed);
        response(1);
        EXPECT_EQ(status(), 1);
        touch(confirm);
        EXPECT_EQ(requests(), std::vector<std::string>{"command 1"}) << "a step while running";
        response(2);
        EXPECT_EQ(status(), 2);
        response(3);
        EXPECT_EQ(status(), 3) << "passed";
        response(4);
        EXPECT_EQ(status(), 4) << "failed: the red line";
        touch([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(pageRows(page.subMode).at(page.deckRow));
            return rowsBelow(deck->cardWidget(4)).at(0);
        });
        EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"Cancelled"});
        machineIn(1);
        requests();
    }
}

TEST_F(ServiceChaptersOneTwo, TheOneFPagesOpenOnTheLubricationCardAndItsResetNeedsTheBarsOk)
{
    enterService(1);
    machineIn(24);
    ASSERT_EQ(screen(), "page 24");
    // Page rows: OK, 1f deck, ...
    const auto deck = [&] { return dynamic_cast<UIF::CUIFCardDeck*>(pageRows(24).at(1)); };
    const auto bar = [&] { return dynamic_cast<UIF::CUIFCardDeck*>(rowsBelow(deck()->cardWidget(0)).at(3)); };
    const auto shown = [&] {
        std::pair<int, int> cards;
        EXPECT_TRUE(onUi([&] { cards = {shownIndex(deck()), shownIndex(bar())}; }));
        return cards;
    };
    EXPECT_EQ(shown(), std::make_pair(0, 0));
    // "Reset Lubricate Stitches", then the bar's ESC: nothing changes.
    touch([&] { return rowsBelow(bar()->cardWidget(0)).at(0); });
    EXPECT_EQ(shown(), std::make_pair(0, 1));
    touch([&] { return rowsBelow(bar()->cardWidget(1)).at(0); });
    EXPECT_EQ(shown(), std::make_pair(0, 0));
    EXPECT_EQ(takeChanges(), std::vector<std::string>{});
    // Again, then OK: the lubrication count is reset and the bar returns.
    touch([&] { return rowsBelow(bar()->cardWidget(0)).at(0); });
    touch([&] { return rowsBelow(bar()->cardWidget(1)).at(1); });
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"254=0"});
    EXPECT_EQ(shown(), std::make_pair(0, 0));
    // Left on "1f) Service Check" with the bar open, the pages open again on their first state.
    touch([&] { return rowsBelow(bar()->cardWidget(0)).at(0); });
    ASSERT_TRUE(onUi([&] { deck()->getValueModel()->setValue(1.0F); }));
    ASSERT_TRUE(settle());
    machineIn(1);
    machineIn(24);
    EXPECT_EQ(shown(), std::make_pair(0, 0));
    // The OK button confirms.
    touch([&] { return pageRows(24).at(0); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"OK"});
}

TEST_F(ServiceChaptersOneTwo, ChapterTwosMenuRequestsIdleAndItsTilesTheirSubModesWithoutLeavingTheMenu)
{
    enterService(1);
    touch([&] { return rowsBelow(menuDeck()->cardWidget(0)).at(2); }); // main menu tile "2"
    EXPECT_EQ(screen(), "menu 2");
    // The chapter menu's show asks for Idle.
    EXPECT_EQ(requests(), (std::vector<std::string>{"sub-mode 1"}));
    // Rows: a, b, c, d, ESC, title, f, e (with three bars), g.
    const std::pair<std::size_t, int> tiles[] = {{0, 27}, {1, 28}, {2, 30}, {3, 29}, {6, 33}, {7, 34}, {11, 31}};
    for (const auto& [row, subMode] : tiles) {
        const std::size_t tileRow = row;
        touch([&] { return displayMenu().at(tileRow); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(subMode)});
        EXPECT_EQ(screen(), "menu 2");
    }
    std::size_t barsUnderE = 0;
    ASSERT_TRUE(onUi([&] { barsUnderE = rowsBelow(displayMenu().at(7)).size(); }));
    EXPECT_EQ(barsUnderE, 3U);
    machineIn(30);
    EXPECT_EQ(screen(), "page 30");
    machineIn(1);
    EXPECT_EQ(screen(), "menu 2");
    EXPECT_EQ(requests(), (std::vector<std::string>{"sub-mode 1"})) << "shown again: Idle again";
    touch([&] { return displayMenu().at(4); });
    EXPECT_EQ(screen(), "menu 0");
    // The dark and bright pages hold their OK button alone.
    for (int subMode : {29, 30}) {
        std::size_t rows = 0;
        ASSERT_TRUE(onUi([&] { rows = pageRows(subMode).size(); }));
        EXPECT_EQ(rows, 1U) << subMode;
    }
}

TEST_F(ServiceChaptersOneTwo, TheKeyLightsBurnWhileTheirButtonIsHeldAndTheSewingLightToggles)
{
    const auto led = [](std::int32_t id) {
        bool on = false;
        return KICI::CMsgKICActivateLED::getLastLEDState(id, on) ? (on ? "on" : "off") : "unknown";
    };
    enterService(1);
    ASSERT_TRUE(onUi([] {
        KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender sender;
        for (std::int32_t id : {2, 3, 4}) {
            sender.send(id, true);
        }
    }));
    ASSERT_TRUE(settle());
    machineIn(33);
    ASSERT_EQ(screen(), "page 33");
    EXPECT_EQ(std::string(led(2)) + led(3) + led(4), "onoffoff") << "the show switches 3 and 4 off, not 2";
    // Rows: title, OK, panel, badge, pattern end, green, red.
    const auto pen = [&](std::size_t row, bool down) {
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* button = pageRows(33).at(row);
            down ? button->runPenDownCBs(1, 1) : button->runPenUpCBs(1, 1);
        }));
        ASSERT_TRUE(settle());
    };
    pen(5, true);
    EXPECT_STREQ(led(4), "on") << "held";
    pen(5, false);
    EXPECT_STREQ(led(4), "off") << "lifted";
    pen(4, true);
    EXPECT_STREQ(led(2), "on");
    pen(4, false);
    EXPECT_STREQ(led(2), "off");
    touch([&] { return pageRows(33).at(1); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"OK"});

    // 2g: the light button steps the parameter with wrap-around; ESC sends only the cancel.
    machineIn(31);
    ASSERT_EQ(screen(), "page 31");
    report(322, false);
    touch([&] { return pageRows(31).at(4); });
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"322=1"});
    report(322, true);
    touch([&] { return pageRows(31).at(4); });
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"322=0"});
    touch([&] { return pageRows(31).at(3); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"Cancelled"});
    EXPECT_EQ(takeChanges(), std::vector<std::string>{});
    touch([&] { return pageRows(31).at(2); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"OK"});
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"save"});
}

TEST_F(ServiceChaptersOneTwo, PageTwoACalibratesWithTheSubApplicationsOwnActionAndOnlyItsOkRecordsTheCalibration)
{
    enterService(1);
    machineIn(27);
    ASSERT_EQ(screen(), "page 27");
    UICTalix0::CUIActionCalibrateTouch* owned = nullptr;
    ASSERT_TRUE(onUi([&] {
        owned = service->getCalibrateTouchAction();
        EXPECT_EQ(window()->getTouchCalibrationAction(), owned) << "the window hands out the one action";
    }));
    ASSERT_NE(owned, nullptr);
    const auto state = [&] {
        std::string name;
        EXPECT_TRUE(onUi([&] { name = owned->stateName(); }));
        return name;
    };
    // Rows: title, badge, Calibrate, OK, ESC.
    touch([&] { return pageRows(27).at(2); });
    EXPECT_EQ(state(), "point1") << "the button runs the sub-application's calibration";
    ASSERT_FALSE(pointing.touch.calls().empty());
    EXPECT_EQ(pointing.touch.calls().front(), "start");
    for (int point = 0; point < 3; ++point) {
        owned->onCalibrationPointDone(true);
        ASSERT_TRUE(settle());
    }
    owned->onCalibrationDone(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(screen(), "page 27") << "the page stays until the machine leaves the sub-mode";
    EXPECT_EQ(takeChanges(), std::vector<std::string>{}) << "run from the page, the calibration records nothing";
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{});

    touch([&] { return pageRows(27).at(4); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"Cancelled"});
    EXPECT_EQ(takeChanges(), std::vector<std::string>{}) << "ESC sends the cancel alone";
    touch([&] { return pageRows(27).at(3); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"OK"});
    EXPECT_EQ(takeChanges(), (std::vector<std::string>{"273=1", "save"}));
}

TEST_F(ServiceChaptersOneTwo, PageTwoBLendsKnobOneToTheBrightnessOnlyWhileShownAndItsButtonsStopAtTheLimits)
{
    withKnobOne();
    enterService(1);
    reportLimited(75, 50, 0, 100, 60); // KVD_DISPLAY_BRIGHTNESS
    EXPECT_EQ(knobBindings(), 0U);
    machineIn(28);
    ASSERT_EQ(screen(), "page 28");
    EXPECT_EQ(knobBindings(), 1U) << "the knob picture's show pushed a binding on knob 1";
    // Rows: title, badge, OK, ESC, frame, bar, minus, plus, default, knob picture, default mark.
    const auto bar = [&] { return pageRows(28).at(5); };
    const std::function<UIF::CUIFWidget*()> minus = [&] { return pageRows(28).at(6); };
    const std::function<UIF::CUIFWidget*()> plus = [&] { return pageRows(28).at(7); };
    EXPECT_EQ(textOf(bar), "50");
    // The knob works on the brightness parameter within its limits.
    turnKnob(-1);
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"75=0"});

    struct Case {
        std::int32_t value;
        bool minusOn, plusOn;
        const char* touched; // "minus" or "plus"
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {100, true, false, "minus", {"75=99"}},
        {100, true, false, "plus", {"75=100"}}, // clicked all the same: it stays, no wrap to 0
        {0, false, true, "plus", {"75=1"}},
        {0, false, true, "minus", {"75=0"}},
        {50, true, true, "plus", {"75=51"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        reportLimited(75, c.value, 0, 100, 60);
        EXPECT_EQ(enabled(minus), c.minusOn);
        EXPECT_EQ(enabled(plus), c.plusOn);
        touch(std::string(c.touched) == "minus" ? minus : plus);
        EXPECT_EQ(takeChanges(), c.sent);
    }
    touch([&] { return pageRows(28).at(8); });
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"75=60"}) << "Default sets the default value";

    // ESC: the cancel, then the temporary layer discarded; OK: the confirmation, then the save.
    touch([&] { return pageRows(28).at(3); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"Cancelled"});
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"clear 2"});
    touch([&] { return pageRows(28).at(2); });
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{"OK"});
    EXPECT_EQ(takeChanges(), std::vector<std::string>{"save"});

    // Leaving the page gives knob 1 back: a turn afterwards changes nothing.
    machineIn(1);
    EXPECT_EQ(knobBindings(), 0U);
    turnKnob(1);
    EXPECT_EQ(takeChanges(), std::vector<std::string>{});
    // Shown again, it takes the knob again, once.
    machineIn(28);
    EXPECT_EQ(knobBindings(), 1U);
}

TEST_F(ServiceChaptersOneTwo, ATapOnAKeyLightButtonSwitchesItsLedOnAndAtOnceOffAgain)
{
    enterService(1);
    machineIn(33);
    ASSERT_EQ(screen(), "page 33");
    ASSERT_TRUE(onUi([&] { leds->heard.clear(); }));
    // Rows: title, OK, panel, badge, pattern end, green, red. A tap: the pen down and up at once.
    const std::pair<std::size_t, const char*> buttons[] = {{5, "4"}, {6, "3"}, {4, "2"}};
    for (const auto& [row, led] : buttons) {
        SCOPED_TRACE(led);
        const std::size_t buttonRow = row;
        std::vector<std::string> heard;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* button = pageRows(33).at(buttonRow);
            button->runPenDownCBs(1, 1);
            button->runPenUpCBs(1, 1);
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { heard = std::exchange(leds->heard, {}); }));
        EXPECT_EQ(heard, (std::vector<std::string>{std::string(led) + " on", std::string(led) + " off"}));
        bool on = true;
        ASSERT_TRUE(KICI::CMsgKICActivateLED::getLastLEDState(std::stoi(led), on));
        EXPECT_FALSE(on);
    }
    EXPECT_EQ(takeConfirmations(), std::vector<std::string>{}) << "the light buttons confirm nothing";
}

// The pages drawn by the UI thread's loop with the factory pictures and fonts.
class ServiceChaptersOneTwoScreens : public ServiceChaptersOneTwo {
protected:
    bool draws() const override { return true; }
    void expectScreen(const std::string& name)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinService-" + name));
    }
};

// The chapter menus, 1i, the log, the save page and 2f and 2g are drawn by the end-to-end run of the
// real program; these are the other pages of the two chapters.
TEST_F(ServiceChaptersOneTwoScreens, TheChaptersPagesAreDrawnAsTheirReferencePictures)
{
    enterService(1);
    // The values as the parameter store reports them.
    // A row whose parameter has no value yet is hidden by its adapter: every row shown has one,
    // but for the three maintenance slots not yet used.
    const std::pair<std::uint16_t, const char*> texts[] = {{138, "English"},
                                                           {453, "01022020"},
                                                           {454, "3.0.1"},
                                                           {455, "1.2"},
                                                           {445, "2.1.0"},
                                                           {449, "4.0"},
                                                           {441, "ZRL-0042"},
                                                           {442, "C-7"},
                                                           {443, "05152019"},
                                                           {448, "B"},
                                                           {444, "1.1"},
                                                           {486, "Ann"},
                                                           {487, "Smith"},
                                                           {488, "555 0199"},
                                                           {489, "555 0123"},
                                                           {478, "Dealer A 03012021"},
                                                           {479, "Dealer B 11302022"}};
    for (const auto& [id, text] : texts) {
        report(id, std::string(text));
    }
    for (std::uint16_t line = 1; line <= 10; ++line) {
        report(static_cast<std::uint16_t>(457 + line), "Line " + std::to_string(line)); // SRC_TECHNICAL_INFO<line>
    }
    const std::pair<std::uint16_t, std::int32_t> numbers[] = {
        {457, 65536}, {456, 32768},   {468, 6125},    {469, 59},    {470, 600},    {471, 125},  {473, 0},
        {472, 61},    {474, 1234567}, {475, 1000000}, {477, 34567}, {476, 200000}, {490, 4321}, {491, 98765}};
    for (const auto& [id, number] : numbers) {
        report(id, number);
    }
    report(446, 1.5F);
    report(447, 2.0F);
    reportLimited(75, 50, 0, 100, 60); // KVD_DISPLAY_BRIGHTNESS

    const std::pair<float, const char*> chapterCards[] = {
        {5.0F, "1a"}, {6.0F, "1b-versions"}, {7.0F, "1c"}, {8.0F, "1d"}, {9.0F, "1e"}, {1.0F, "1g"}, {4.0F, "1h"}};
    for (const auto& [card, name] : chapterCards) {
        openChapter1Card(card);
        expectScreen(name);
    }
    openChapter1Card(6.0F);
    touch([&] {
        const std::vector<UIF::CUIFWidget*> rows = card(6);
        return rows.at(rows.size() - 2); // next page
    });
    expectScreen("1b-techinfo");

    machineIn(24);
    expectScreen("1f-lubricate");
    ASSERT_TRUE(onUi([&] { dynamic_cast<UIF::CUIFCardDeck*>(pageRows(24).at(1))->getValueModel()->setValue(1.0F); }));
    expectScreen("1f-check");
    machineIn(21);
    response(0);
    expectScreen("1g-load");

    const std::pair<std::int32_t, const char*> displayPages[] = {
        {27, "2a"}, {28, "2b"}, {30, "2-dark"}, {29, "2-bright"}, {34, "2e"}};
    for (const auto& [subMode, name] : displayPages) {
        machineIn(subMode);
        expectScreen(name);
    }
}

} // namespace servicechapters12test

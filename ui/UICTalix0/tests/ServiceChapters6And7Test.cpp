// The service window's chapters "6 Adjustments" and "7 Embroidery" with their real screen files, on
// the service sub-application and the real UI thread: the tiles request their sub-modes, the test
// pages show their buttons by the last test response, the confirmations run with the parameter
// changes, saves, TEMP clearing and resets of their buttons in order, the reset pages ask twice,
// and the embroidery pages follow the hoop model and step the correction offsets.
#include "ui/UICTalix0/CUIWinService.h"

#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/tests/UicEbyHoopSupport.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ServiceWindowFixture.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace servicechapters67test {

using popupscreentest::rowsBelow;
using UICTalix0::CUISubAppService;
using UICTalix0::CUIWinService;

// Parameter ids of the pages' changes and steps.
constexpr std::uint16_t kBalanceDone = 263;
constexpr std::uint16_t kUpperFeedDone = 326;
constexpr std::uint16_t kLmsDone = 264;
constexpr std::uint16_t kOffsetX = 133;
constexpr std::uint16_t kOffsetY = 134;
constexpr std::uint16_t kBalance = 161;
constexpr std::uint16_t kLmsSignalA = 189;
constexpr std::uint16_t kLmsSignalB = 190;

// What the pages ask of the service routine and the parameter store, in the order it arrives:
// "OK", "Cancelled", "change <id>=<value>", "save", "clear <layer>", "reset <scope>".
class SrvPageLog : public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                   public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                   public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                   public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                   public partest::ChangeRequests {
public:
    SrvPageLog()
    {
        for (std::uint16_t id : {kBalanceDone, kUpperFeedDone, kLmsDone, kOffsetX, kOffsetY, kBalance}) {
            registerParameter(id, true);
        }
    }
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        note(message->getConfirmation() == 0 ? "OK" : "Cancelled");
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { note("save"); }
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        note("clear " + std::to_string(message->getLayer()));
    }
    void onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* message) override
    {
        note("reset " + std::to_string(message->getAppScope()));
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        note("change " + std::to_string(parameter->getId()) + "=" +
             (value.isNull() || !value->isScalar() ? "?" : std::to_string(value->getLong())));
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_heard, {});
    }

private:
    void note(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

class ServiceChapters : public servicewindowtest::ServiceWindowFixture {
protected:
    void SetUp() override
    {
        servicewindowtest::ServiceWindowFixture::SetUp();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        UICUtil::registerUIActions();
        // Page 6c runs the standard archive's calibration script when it shows.
        root = std::make_unique<fsatest::MachineFilesRoot>("usrv67");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        // The hoops' geometry, which the hoop model loads for an attached hoop.
        hoops.factoryData = true;
        THM::CThreadMGR::instance()->registerThreadOwner(&hoops);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&hoops);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([this] {
            log = new SrvPageLog;
            hoop = new UICEby::CUICEbyModelHoop(ui);
            hoop->create();
        }));
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] {
            delete log;
            hoop->terminate();
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] { delete hoop; }));
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&hoops);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&hoops);
        zips.reset();
        root.reset();
        platform::setFactoryDataFolder("");
        servicewindowtest::ServiceWindowFixture::TearDown();
    }

    void enterService() { ServiceWindowFixture::enterService(1); }
    // The machine's run mode, which the confirmations ask for.
    void runMode(std::int32_t mode) { announceRunMode(mode, 1); }
    // A hoop status of the module: the hoop type (15 the Lunet hoop, 1 none) and both sensors.
    void hoopStatus(std::int32_t type, bool xOk, bool yOk)
    {
        ASSERT_TRUE(onUi([&] { EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(type, 1, 0, 0, xOk, yOk); }));
        ASSERT_TRUE(settle());
    }
    // A parameter value as the parameter store announces it.
    template <class Value>
    void announce(std::uint16_t id, Value value)
    {
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(uicutiltest::tempParameter(id, value));
        }));
        ASSERT_TRUE(settle());
    }
    // Row n of a page's or a menu card's screen data (the card's own panel is row 1).
    UIF::CUIFWidget* pageRow(std::int32_t subMode, std::size_t row) { return pageRows(subMode).at(row - 2); }
    UIF::CUIFWidget* menuRow(std::size_t card, std::size_t row) { return menuRows(card).at(row - 2); }

    template <class Find>
    bool drawnOnUi(Find find)
    {
        bool shown = false;
        EXPECT_TRUE(onUi([&] { shown = popupscreentest::isShown(find()); }));
        return shown;
    }
    template <class Find>
    bool enabledOnUi(Find find)
    {
        bool enabled = false;
        EXPECT_TRUE(onUi([&] { enabled = find()->isEnabled(); }));
        return enabled;
    }
    // Service commands as "command <n>", sub-mode requests as "sub-mode <n>" and the sewing settings
    // resets as "sewing reset <layer>".
    std::string request(const MSBI::IMsg& message) const override
    {
        if (const auto* reset = dynamic_cast<const MSBI::CMsgSewResetStitchSettings*>(&message)) {
            return "sewing reset " + std::to_string(reset->getLayer());
        }
        return ServiceWindowFixture::request(message);
    }
    std::vector<std::string> heard()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = log->take(); }));
        return taken;
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    uicebytest::NumberedHoops hoops;
    exmitest::RecordingExmMGR exceptions;
    SrvPageLog* log = nullptr;
    UICEby::CUICEbyModelHoop* hoop = nullptr;
};

TEST_F(ServiceChapters, TheAdjustmentMenusTilesRequestTheirSubModesAndItsEmptyTilesAndPageButtonsDoNothing)
{
    enterService();
    touch([&] { return menuRows(0).at(5); }); // main menu tile "6"
    ASSERT_EQ(screen(), "menu 4");
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"}) << "the chapter menu requests Idle";
    // Rows of the chapter menu's data: tile letter and sub-mode.
    const std::pair<std::size_t, int> tiles[] = {{6, 89},  {7, 90},  {8, 99},  {9, 6},   {10, 102}, {11, 96},
                                                 {12, 84}, {13, 78}, {14, 79}, {19, 83}, {21, 94}};
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.first);
        touch([&] { return menuRow(4, tile.first); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(tile.second)});
        EXPECT_EQ(screen(), "menu 4");
    }
    for (std::size_t row : {17U, 18U, 20U}) {
        touch([&] { return menuRow(4, row); });
    }
    EXPECT_TRUE(requests().empty()) << "empty tiles";
    EXPECT_FALSE(enabledOnUi([&] { return menuRow(4, 15); })) << "previous page";
    EXPECT_FALSE(enabledOnUi([&] { return menuRow(4, 16); })) << "next page";
    // Tile "n": the machine enters a sub-mode without a page.
    machineIn(6);
    EXPECT_EQ(screen(), "empty test panel");
    machineIn(1);
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"}) << "back on the chapter menu";
    // Tile "a" only shows page 6a; its tile asks for the test sewing, its ESC returns to the menu.
    touch([&] { return menuRow(4, 5); });
    EXPECT_EQ(screen(), "menu 9");
    EXPECT_TRUE(requests().empty());
    touch([&] { return menuRow(9, 3); });
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 88"});
    touch([&] { return menuRow(9, 2); });
    EXPECT_EQ(screen(), "menu 4");
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"});
    // ESC: the main menu.
    touch([&] { return menuRow(4, 4); });
    EXPECT_EQ(screen(), "menu 0");
}

TEST_F(ServiceChapters,
       ConfirmationsRunWithTheirParameterChangesSavesAndClearingInOrderAndOnlyInServiceSendAConfirmation)
{
    enterService();
    struct Case {
        std::int32_t subMode;
        std::size_t row;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {89, 2, {"OK", "change 263=1", "change 326=1", "save"}},
        {89, 3, {"Cancelled", "clear 2"}},
        {90, 6, {"OK", "change 264=1", "save"}},
        {90, 7, {"Cancelled", "clear 2"}},
        {83, 5, {"OK"}},
        {94, 3, {"OK", "save"}},
        {121, 3, {"OK", "save"}},
        {121, 4, {"Cancelled", "clear 2"}},
    };
    for (std::int32_t mode : {2, 4, 1}) {
        runMode(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(mode) + " page " + std::to_string(c.subMode) + " row " + std::to_string(c.row));
            machineIn(c.subMode);
            ASSERT_EQ(screen(), "page " + std::to_string(c.subMode));
            heard();
            touch([&] { return pageRow(c.subMode, c.row); });
            std::vector<std::string> expected = c.heard;
            if (mode == 1) {
                // Outside Service and ProductionTest no confirmation goes out; the rest still runs.
                expected.erase(expected.begin());
            }
            EXPECT_EQ(heard(), expected);
        }
    }
}

TEST_F(ServiceChapters, TestPagesOfferTheirConfirmationButtonsByTheLastTestResponse)
{
    enterService();
    // Per page the buttons looked at (data rows; nested rows of a status card written as the card's
    // row and the button's), and per response 0 to 4 which of them are drawn.
    struct Case {
        std::int32_t subMode;
        std::vector<std::size_t> rows;
        std::vector<std::string> drawnByState; // per state: one letter per row, "x" drawn, "-" not
    };
    const Case cases[] = {
        // 6c: OK always, ESC hidden while running or stepping.
        {90, {6, 7}, {"xx", "x-", "x-", "xx", "xx"}},
        // 6e: ESC of "Press Thread Cutter", ESC and OK of "Test done", ESC of "Test failed!".
        {84, {8, 12, 13, 15}, {"x---", "----", "----", "-xx-", "---x"}},
        // 6l and 6j: OK only once passed, ESC unless running or stepping.
        {78, {3, 4}, {"-x", "--", "--", "xx", "-x"}},
        {102, {4, 5}, {"-x", "--", "--", "xx", "-x"}},
        // 6o: its ESC.
        {100, {2}, {"x", "-", "-", "x", "x"}},
    };
    for (const Case& c : cases) {
        machineIn(c.subMode);
        for (std::int32_t state = 0; state <= 4; ++state) {
            SCOPED_TRACE("page " + std::to_string(c.subMode) + " state " + std::to_string(state));
            response(state);
            std::string shown;
            for (std::size_t row : c.rows) {
                shown += drawnOnUi([&] { return pageRow(c.subMode, row); }) ? "x" : "-";
            }
            EXPECT_EQ(shown, c.drawnByState[static_cast<std::size_t>(state)]);
        }
    }
    // A failed adjustment on 6j: only ESC, which cancels and drops the TEMP layer.
    machineIn(102);
    response(4);
    heard();
    touch([&] { return pageRow(102, 5); });
    EXPECT_EQ(heard(), (std::vector<std::string>{"Cancelled", "clear 2"}));
}

TEST_F(ServiceChapters, Page6cLightsEachLampWithItsSignalAndItsStartStopPictureWhileTheCalibrationRuns)
{
    enterService();
    machineIn(90);
    // Lamp A, lamp B and the start/stop picture: "x" in their selected (green, cyan) look.
    auto lit = [&] {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            for (std::size_t row : {10U, 13U, 20U}) {
                shown += pageRow(90, row)->isSelected() ? "x" : "-";
            }
        }));
        return shown;
    };
    EXPECT_EQ(lit(), "---");
    announce(kLmsSignalA, true);
    EXPECT_EQ(lit(), "x--");
    announce(kLmsSignalB, true);
    announce(kLmsSignalA, false);
    EXPECT_EQ(lit(), "-x-");
    const std::pair<std::int32_t, std::string> states[] = {{1, "-xx"}, {2, "-xx"}, {3, "-x-"}, {4, "-x-"}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.first);
        response(state.first);
        EXPECT_EQ(lit(), state.second);
    }
}

TEST_F(ServiceChapters, PagesStartAndStopTheirTestsAsShownAndTheirStatusDecksFollowTheResponse)
{
    enterService();
    // 6e starts when shown and stops when hidden; 6m restarts at every visit.
    machineIn(84);
    EXPECT_EQ(requests(), std::vector<std::string>{"command 0"});
    machineIn(1);
    EXPECT_EQ(requests(), (std::vector<std::string>{"command 2", "sub-mode 1"}));
    for (int visit = 0; visit < 2; ++visit) {
        machineIn(79);
        machineIn(1);
    }
    EXPECT_EQ(requests(), (std::vector<std::string>{"command 0", "sub-mode 1", "command 0", "sub-mode 1"}));
    // 6d: two touches before the machine answers both start; once running a touch stops.
    machineIn(83);
    touch([&] { return pageRow(83, 2); });
    touch([&] { return pageRow(83, 2); });
    EXPECT_EQ(requests(), (std::vector<std::string>{"command 0", "command 0"}));
    response(1);
    touch([&] { return pageRow(83, 2); });
    EXPECT_EQ(requests(), std::vector<std::string>{"command 2"});
    // 6o shown in the middle of an update shows "Updating..." at once.
    machineIn(1);
    response(1);
    machineIn(100);
    int card = 99;
    ASSERT_TRUE(onUi([&] {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(pageRow(100, 3));
        card = popupscreentest::shownIndex(deck);
    }));
    EXPECT_EQ(card, 1);
}

TEST_F(ServiceChapters, TheResetPagesResetOnlyAtTheSecondOkAndStartOverAtEveryVisit)
{
    enterService();
    struct Case {
        std::int32_t subMode;
        int scope;
        std::vector<std::string> busAfterReset;
    };
    const Case cases[] = {{96, 16, {}}, {99, 12, {"sewing reset 2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        machineIn(c.subMode);
        touch([&] { return pageRow(c.subMode, 7); }); // first OK: turns the deck
        EXPECT_TRUE(heard().empty());
        touch([&] { return pageRow(c.subMode, 2); }); // ESC between the two: nothing reset
        EXPECT_EQ(heard(), std::vector<std::string>{"Cancelled"});
        machineIn(1);
        machineIn(c.subMode);
        int card = 99;
        ASSERT_TRUE(
            onUi([&] { card = popupscreentest::shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(pageRow(c.subMode, 5))); }));
        EXPECT_EQ(card, 0) << "back on the first question";
        requests();
        touch([&] { return pageRow(c.subMode, 7); });
        touch([&] { return pageRow(c.subMode, 9); });
        EXPECT_EQ(heard(), (std::vector<std::string>{"reset " + std::to_string(c.scope), "Cancelled"}));
        EXPECT_EQ(requests(), c.busAfterReset);
        machineIn(1);
    }
}

TEST_F(ServiceChapters, TheEmbroideryChapterRequestsTheSubModesOfItsTilesAndShowsThe7aPages)
{
    enterService();
    showMenu(1);
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"});
    // Tiles k, l, o, n, m do nothing.
    for (std::size_t row : {5U, 6U, 7U, 18U, 20U}) {
        touch([&] { return menuRow(1, row); });
    }
    EXPECT_TRUE(requests().empty());
    // Data rows of the container (the chapter menu's rows follow its deck and card).
    const std::pair<std::size_t, int> tiles[] = {{4, 125},  {9, 116},  {10, 117}, {11, 118}, {12, 119},
                                                 {13, 120}, {14, 121}, {16, 124}, {17, 115}};
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.first);
        touch([&] { return menuRow(1, tile.first); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(tile.second)});
    }
    // b, i and j have no page.
    for (int subMode : {115, 124, 125}) {
        machineIn(subMode);
        EXPECT_EQ(screen(), "empty test panel") << subMode;
    }
    machineIn(1);
    requests();
    // Tile a: the 7a pages; their ESC shows the chapter menu again, which requests Idle.
    int card = 99;
    auto chapterCard = [&] {
        EXPECT_TRUE(onUi([&] { card = popupscreentest::shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(menuRow(1, 2))); }));
        return card;
    };
    touch([&] { return menuRow(1, 15); });
    EXPECT_EQ(chapterCard(), 1);
    EXPECT_TRUE(requests().empty());
    touch([&] { return menuRow(1, 34); });
    EXPECT_EQ(chapterCard(), 0);
    EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode 1"});
}

TEST_F(ServiceChapters, Page7dMarksTheAttachedHoopAndItsSensorsAndPage7hStepsTheOffsetsOnlyWithTheLunetHoop)
{
    enterService();
    machineIn(117);
    ASSERT_EQ(screen(), "page 117");
    // Row 7: the attached-hoop deck (card 1 the hoop row); row 10 the hoop row deck.
    auto hoopRow = [&] {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            auto* attached = dynamic_cast<UIF::CUIFCardDeck*>(pageRow(117, 7));
            auto* row = dynamic_cast<UIF::CUIFCardDeck*>(pageRow(117, 10));
            shown = popupscreentest::shownIndex(attached) != 1 || !popupscreentest::isShown(row)
                        ? "none"
                        : "hoop " + std::to_string(popupscreentest::shownIndex(row));
            shown += pageRow(117, 6)->isSelected() ? ", Y ok" : ", Y off";
        }));
        return shown;
    };
    EXPECT_EQ(hoopRow(), "none, Y off");
    struct Case {
        std::int32_t type;
        bool yOk;
        std::string shown;
    };
    const Case cases[] = {{15, true, "hoop 2, Y ok"},
                          {5, false, "hoop 1, Y off"},
                          {10, true, "hoop 3, Y ok"},
                          {13, true, "hoop 0, Y ok"},
                          {1, false, "none, Y off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        hoopStatus(c.type, true, c.yOk);
        EXPECT_EQ(hoopRow(), c.shown);
    }
    // 7h: the pad only with the Lunet hoop; a pad button steps the offsets that have a value.
    machineIn(121);
    auto padShown = [&] { return drawnOnUi([&] { return pageRow(121, 10); }); };
    EXPECT_FALSE(padShown());
    hoopStatus(15, true, true);
    EXPECT_TRUE(padShown());
    announce(kOffsetY, static_cast<std::int32_t>(10));
    heard();
    touch([&] { return pageRow(121, 10); }); // up-left: Y +5, then X -5, which has no value yet
    EXPECT_EQ(heard(), std::vector<std::string>{"change 134=15"});
    announce(kOffsetX, static_cast<std::int32_t>(-3));
    touch([&] { return pageRow(121, 17); }); // down-right: Y -5, X +5
    EXPECT_EQ(heard(), (std::vector<std::string>{"change 134=5", "change 133=2"}));
    hoopStatus(5, true, true);
    EXPECT_FALSE(padShown());
}

// Notes the turns it is run with: what knob 1 was bound to before page 6b showed.
class BalanceEarlierBinding : public UICI::IUIAction {
public:
    void execute(float argument) override { turns.push_back(argument); }
    std::vector<float> turns;
};

// Page 6b with a real knob 1 in the main application's knob map; the knob applies a turn once it
// has rested, on the fixture's manual tick.
class ServiceBalancePage : public ServiceChapters {
protected:
    static constexpr std::int32_t kTicksPerTurn = 24;

    void SetUp() override
    {
        ServiceChapters::SetUp();
        ASSERT_TRUE(onUi([this] {
            knob = new UICUtil::CUIManualIncrementEncoder(1, nullptr);
            map = new UICUtil::CUIManualIncrementEncoder::CMIEMapAction;
            map->addEncoder(knob);
            mainApp = std::make_unique<uitest::MainApp>(map);
            earlier = new BalanceEarlierBinding;
            earlier->addRef();
        }));
        ASSERT_TRUE(uicutiltest::ModelFixture::bringUp(*knob));
        knob->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        // The service window's knob actions go with the sub-application, before the map.
        bringDown();
        ASSERT_TRUE(onUi([this] { knob->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        knob->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            map->removeEncoder(knob);
            map->terminate(); // deletes the map
            delete knob;
            earlier->release();
            mainApp.reset();
        }));
        ServiceChapters::TearDown();
    }
    // The balance as its owner announces it: -10 to 10, 0 by default.
    void balance(std::int32_t value)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(kBalance));
        parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
        parameter->setMinValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{-10})));
        parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{10})));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        }));
        ASSERT_TRUE(settle());
    }
    // A turn of knob 1 by the ticks, then the rest that applies it.
    void turn(std::int32_t delta)
    {
        ASSERT_TRUE(onUi([&] {
            MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender().send(1, delta, kTicksPerTurn);
        }));
        ASSERT_TRUE(settle());
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0U);
        for (std::uint32_t t = 0; t < 100 / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    std::vector<float> earlierTurns()
    {
        std::vector<float> turns;
        EXPECT_TRUE(onUi([&] { turns.swap(earlier->turns); }));
        return turns;
    }
    // Minus, plus and reset of the gauge: "x" enabled, "-" not.
    std::string enabledButtons()
    {
        std::string shown;
        for (std::size_t row : {14U, 15U, 16U}) {
            shown += enabledOnUi([&] { return pageRow(89, row); }) ? "x" : "-";
        }
        return shown;
    }

    UICUtil::CUIManualIncrementEncoder* knob = nullptr;
    UICUtil::CUIManualIncrementEncoder::CMIEMapAction* map = nullptr;
    std::unique_ptr<uitest::MainApp> mainApp;
    BalanceEarlierBinding* earlier = nullptr;
};

TEST_F(ServiceBalancePage, TheGaugeButtonsStopAtTheEndsAndResetToTheDefaultAndNeitherWraps)
{
    enterService();
    balance(0);
    machineIn(89);
    ASSERT_EQ(screen(), "page 89");
    struct Case {
        std::int32_t value;
        std::string enabled; // minus, plus, reset
    };
    const Case cases[] = {{-10, "-xx"}, {-9, "xxx"}, {0, "xx-"}, {9, "xxx"}, {10, "x-x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        balance(c.value);
        EXPECT_EQ(enabledButtons(), c.enabled);
    }
    // One step each way from an end, and the reset asks for the default.
    heard();
    touch([&] { return pageRow(89, 14); });
    touch([&] { return pageRow(89, 16); });
    balance(-10);
    touch([&] { return pageRow(89, 15); });
    EXPECT_EQ(heard(), (std::vector<std::string>{"change 161=9", "change 161=0", "change 161=-9"}));
}

TEST_F(ServiceBalancePage, KnobOneSweepsTheRangeInAThirdOfATurnWhileThePageShowsAndIsGivenBackAfter)
{
    enterService();
    balance(-10);
    // Before the page knob 1 has a binding of its own.
    ASSERT_TRUE(onUi([&] {
        UICI::IUIAction* push = map->createPushAction(1, earlier, 1.0F);
        push->addRef();
        push->execute(0.0F);
        push->release();
    }));
    turn(6);
    EXPECT_EQ(earlierTurns(), std::vector<float>{0.25F});
    heard();

    machineIn(89);
    ASSERT_EQ(screen(), "page 89");
    EXPECT_EQ(knob->getBindingCount(), 2U);
    // 120 degrees sweep the range of 20 from one end to the other, and back.
    turn(kTicksPerTurn / 3);
    EXPECT_EQ(heard(), std::vector<std::string>{"change 161=10"});
    balance(10);
    turn(-kTicksPerTurn / 3);
    EXPECT_EQ(heard(), std::vector<std::string>{"change 161=-10"});
    // Three ticks make 7.5: -2.5 is truncated toward zero, and the half left over is carried into
    // the next turn, which builds on the value written.
    balance(-10);
    turn(3);
    turn(3);
    EXPECT_EQ(heard(), (std::vector<std::string>{"change 161=-2", "change 161=5"}));
    // Past the end the knob holds the parameter at its maximum.
    balance(5);
    turn(kTicksPerTurn);
    EXPECT_EQ(heard(), std::vector<std::string>{"change 161=10"});
    EXPECT_TRUE(earlierTurns().empty()) << "the page holds knob 1";

    // The page leaves: knob 1 turns what it turned before.
    machineIn(1);
    EXPECT_EQ(knob->getBindingCount(), 1U);
    turn(6);
    EXPECT_EQ(earlierTurns(), std::vector<float>{0.25F});
    EXPECT_TRUE(heard().empty());
}

} // namespace servicechapters67test

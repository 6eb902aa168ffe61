// The service window's chapters "3 Sensors" and "4 Signals" with their real screen files, built by
// the service sub-application on the real UI thread: the menus request their sub-modes, the pages
// show while the machine is in theirs (also those no tile requests), the pages that start their
// routine do so at every show, OK confirms (and on three sensor pages saves), the read-outs follow
// their parameters and models, the speaker page plays its test sound on the manual tick, and the
// start/stop and start/step buttons send the service command that the last response calls for.
#include "ui/UICTalix0/CUIWinService.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdConditional.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdCheckVariable.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "parameters/PARI/CCmdPARParameterToVariable.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParamInfo.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ServiceWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "io/VFM/CKeyCodeMap.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace servicesensorsignaltest {

using popupscreentest::rowsBelow;
using popupscreentest::shownIndex;
using UICTalix0::CUISubAppService;
using UICTalix0::CUIWinService;

// The virtual function of the start/stop key, which this machine's key-code map binds to key 213;
// the other key read-outs of page 4b name codes without a key.
constexpr int kStartStopFunction = 13;
constexpr int kStartStopKey = 213;

// The confirmations ("OK", "Cancelled") and the requests to save the parameter settings. Made
// and deleted on the UI thread.
class SspReceivers : public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                     public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        heard.push_back(message->getConfirmation() == 0 ? "OK" : "Cancelled");
    }
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings*) override { heard.push_back("save"); }
    std::vector<std::string> heard;
};

// The sounds asked of the audio player, from any thread.
class SspSounds : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_sounds, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

// What a widget shows now: its fill, its pictures and, when its look shows it, its model's text,
// as "fill r,g,b" (or "no fill"), " first NAME", " second NAME", " text T".
std::string shownLook(UIF::CUIFWidget* widget)
{
    const UIF::CUIFVisualAspect* aspect = widget->getCurrentVisualAspect();
    if (aspect == nullptr) {
        return "no look";
    }
    std::string shown = "no fill";
    if (aspect->fillColor().isSet()) {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        aspect->fillColor().getRgb(red, green, blue);
        shown = "fill " + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
    }
    const auto pictureName = [](UIF::CUIFBitmapDescriptor* picture) -> std::string {
        auto* named =
            picture != nullptr ? dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(picture->getProvider()) : nullptr;
        return named != nullptr ? named->getName() : "";
    };
    const std::string first = pictureName(aspect->existingBitmap());
    const std::string second = pictureName(aspect->existingBitmap2());
    if (!first.empty()) {
        shown += " first " + first;
    }
    if (!second.empty()) {
        shown += " second " + second;
    }
    const std::string text = aspect->existingText2() != nullptr ? popupscreentest::modelText(widget) : "";
    if (!text.empty()) {
        shown += " text " + text;
    }
    return shown;
}

class ServicePages : public servicewindowtest::ServiceWindowFixture {
protected:
    void SetUp() override
    {
        servicewindowtest::ServiceWindowFixture::SetUp();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        // The main menu's check-out action, as the main application registers it.
        UICUtil::registerUIActions();
        // The start/stop key's function on a key of its own, besides the fixture's keys.
        VFM::CKeyCodeMap::deleteInstance();
        VFM::CKeyCodeMap::createInstance([](VFM::CKeyCodeMap& map) {
            const std::string text =
                "<root><VFM::CKeyCodeMap ID=\"1\"><Entries><Element v=\"KeyCodeMapEntry\"><Priority>0 "
                "</Priority><ActivationOnPressed>1 </ActivationOnPressed><KeyCode><e>" +
                std::to_string(kStartStopKey) + " </e></KeyCode><VirtualFunctionCode>" +
                std::to_string(kStartStopFunction) +
                " </VirtualFunctionCode><XOR_Functions></XOR_Functions></Element></Entries></VFM::CKeyCodeMap>"
                "</root>";
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(map);
            return streamer.getStatus() == SERI::kStreamGood;
        });
        root = std::make_unique<fsatest::MachineFilesRoot>("usvsp");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        ASSERT_TRUE(onUi([this] { receivers = new SspReceivers; }));
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] { delete receivers; }));
        if (device) {
            ASSERT_TRUE(onUi([&] { device->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
            ASSERT_TRUE(settle());
            device->terminate();
            ASSERT_TRUE(settle());
            ASSERT_TRUE(onUi([&] {
                device.reset();
                sounds.reset();
            }));
        }
        zips.reset();
        root.reset();
        platform::setFactoryDataFolder("");
        servicewindowtest::ServiceWindowFixture::TearDown();
    }

    // The UI's audio output service, started before the window is built.
    void startAudio()
    {
        ASSERT_TRUE(onUi([&] {
            device = std::make_unique<UICUtil::CUIAudioOutputDevice>(nullptr);
            sounds = std::make_unique<SspSounds>();
        }));
        ASSERT_TRUE(uicutiltest::ModelFixture::bringUp(*device));
        device->start();
        ASSERT_TRUE(settle());
    }
    // The parameter's adapter hears the value, as from the parameter store.
    template <class Value>
    void parameter(const char* name, Value value)
    {
        const auto id = static_cast<std::uint16_t>(PARI::CParamInfo::getId(name));
        ASSERT_TRUE(
            onUi([&] { window()->getParamAdapter(id)->onParameterChanged(uicutiltest::tempParameter(id, value)); }));
        ASSERT_TRUE(settle());
    }
    // What the widget of the page shows now (see shownLook).
    std::string look(std::int32_t subMode, std::size_t row)
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] { shown = shownLook(pageRows(subMode).at(row)); }));
        return shown;
    }
    std::vector<std::string> commands()
    {
        std::vector<std::string> only;
        for (const std::string& item : requests()) {
            if (item.rfind("command", 0) == 0) {
                only.push_back(item);
            }
        }
        return only;
    }
    std::vector<std::string> takeHeard()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = std::exchange(receivers->heard, {}); }));
        return taken;
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    SspReceivers* receivers = nullptr;
    std::unique_ptr<UICUtil::CUIAudioOutputDevice> device;
    std::unique_ptr<SspSounds> sounds;
};

TEST_F(ServicePages, TheSensorMenusTilesRequestTheirSubModesAndThePageShowsOnlyOnceTheMachineIsInIt)
{
    enterService(1);
    touch([&] { return menuRows(0).at(3); }); // main menu tile "3"
    ASSERT_EQ(screen(), "menu 10");
    requests();
    // The sensor menu's rows: ESC, a, title, g, d, b, e, h.
    const std::pair<std::size_t, int> tiles[] = {{1, 40}, {3, 43}, {4, 44}, {5, 59}, {6, 66}, {7, 58}};
    for (const auto& [row, subMode] : tiles) {
        SCOPED_TRACE(subMode);
        const std::size_t tile = row;
        touch([&] { return menuRows(10).at(tile); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(subMode)});
        EXPECT_EQ(screen(), "menu 10");
        machineIn(subMode);
        EXPECT_EQ(screen(), "page " + std::to_string(subMode));
        machineIn(1);
        EXPECT_EQ(screen(), "menu 10") << "the menu deck kept the sensor menu";
        requests(); // page 3b's start
    }
    requests();
    touch([&] { return menuRows(10).at(0); });
    EXPECT_EQ(screen(), "menu 0");
}

TEST_F(ServicePages, TheSignalMenuRequestsIdleWhenShownItsTilesTheirSubModesAndItsEmptyTilesAndPageButtonsNothing)
{
    enterService(1);
    touch([&] { return menuRows(0).at(11); }); // main menu tile "4"
    ASSERT_EQ(screen(), "menu 3");
    EXPECT_EQ(requests(), (std::vector<std::string>{"sub-mode 1"})) << "the inner panel's show";
    // Rows: deck, inner panel, ESC, tile deck, its card, fifteen tiles, previous, next, title.
    const std::pair<std::size_t, int> tiles[] = {{5, 36},  {6, 37},  {7, 39},  {8, 49},  {9, 47},
                                                 {10, 38}, {11, 32}, {12, 51}, {14, 55}, {15, 48}};
    for (const auto& [row, subMode] : tiles) {
        SCOPED_TRACE(subMode);
        const std::size_t tile = row;
        touch([&] { return menuRows(3).at(tile); });
        EXPECT_EQ(requests(), std::vector<std::string>{"sub-mode " + std::to_string(subMode)});
    }
    for (std::size_t empty : {13, 16, 17, 18, 19}) {
        SCOPED_TRACE(empty);
        touch([&] { return menuRows(3).at(empty); });
        EXPECT_TRUE(requests().empty());
        EXPECT_EQ(screen(), "menu 3");
    }
    for (std::size_t pageButton : {20, 21}) {
        bool enabled = true;
        ASSERT_TRUE(onUi([&] { enabled = menuRows(3).at(pageButton)->isEnabled(); }));
        EXPECT_FALSE(enabled) << "the tile deck has one card";
    }
    // Back from a page the signal menu shows again and requests Idle again.
    machineIn(38);
    EXPECT_EQ(screen(), "page 38");
    requests();
    machineIn(1);
    EXPECT_EQ(screen(), "menu 3");
    EXPECT_EQ(requests(), (std::vector<std::string>{"sub-mode 1"}));
}

TEST_F(ServicePages, PagesReachedOnlyFromOutsideShowAndTheStartingPagesSendEStartAtEveryShow)
{
    enterService(1);
    struct Case {
        int subMode;
        bool startsOnShow;
    };
    // 45, 62, 46, 53 and 82 have no tile; 59, 45, 38, 39 and 46 start their routine.
    const Case cases[] = {{45, true},  {62, false}, {46, true},  {53, false}, {82, false}, {59, true},
                          {38, true},  {39, true},  {40, false}, {44, false}, {47, false}, {51, false},
                          {32, false}, {48, false}, {55, false}, {88, false}, {36, false}, {49, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        machineIn(1);
        commands();
        for (int show = 0; show < 2; ++show) {
            machineIn(c.subMode);
            EXPECT_EQ(screen(), "page " + std::to_string(c.subMode));
            EXPECT_EQ(commands(), c.startsOnShow ? std::vector<std::string>{"command 0"} : std::vector<std::string>{})
                << "show " << show;
            machineIn(1);
        }
    }
}

TEST_F(ServicePages, OkConfirmsTheTestAndOnPages3b3dAnd3hThenSavesTheSettings)
{
    enterService(1);
    struct Case {
        int subMode;
        std::size_t okRow;
        std::vector<std::string> heard;
    };
    const std::vector<std::string> ok = {"OK"};
    const std::vector<std::string> okThenSave = {"OK", "save"};
    const Case cases[] = {{40, 2, ok}, {59, 2, okThenSave}, {45, 2, ok}, {44, 2, okThenSave}, {66, 3, ok}, {43, 2, ok},
                          {62, 2, ok}, {58, 2, okThenSave}, {36, 2, ok}, {37, 1, ok},         {38, 2, ok}, {39, 2, ok},
                          {53, 1, ok}, {46, 2, ok},         {47, 1, ok}, {49, 8, ok},         {32, 2, ok}, {51, 1, ok},
                          {82, 3, ok}, {48, 1, ok},         {55, 3, ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        machineIn(c.subMode);
        takeHeard();
        touch([&] { return pageRows(c.subMode).at(c.okRow); });
        EXPECT_EQ(takeHeard(), c.heard);
        EXPECT_EQ(screen(), "page " + std::to_string(c.subMode)) << "the page stays until the sub-mode changes";
    }
    // The "7a" card's ESC and the loading notice's cancel.
    machineIn(53);
    touch([&] { return pageRows(53).at(4); });
    EXPECT_EQ(takeHeard(), std::vector<std::string>{"Cancelled"});
    machineIn(88);
    touch([&] { return pageRows(88).at(0); });
    EXPECT_EQ(takeHeard(), std::vector<std::string>{"Cancelled"});
}

TEST_F(ServicePages, SensorReadOutsFollowTheirParametersAndTheFeedDogRowShowsTheReverseSense)
{
    enterService(1);
    struct Case {
        int subMode;
        std::size_t row;
        const char* parameter;
        double value; // a Boolean parameter when 0 or 1 and boolean is set
        bool boolean;
        std::string shown;
    };
    const Case cases[] = {
        {40, 3, "KVD_THREADER_IS_ACTIVATED", 0, true, "fill 255,255,128 text 0"},
        {40, 3, "KVD_THREADER_IS_ACTIVATED", 1, true, "fill 0,255,0 text 1"},
        // Green with "ON" while the feed dog is down, pale yellow with "OFF" while it is up.
        {44, 3, "KVD_FEED_DOG_IS_UP", 0, true, "fill 0,255,0 second ON"},
        {44, 3, "KVD_FEED_DOG_IS_UP", 1, true, "fill 255,255,128 second OFF"},
        {45, 3, "SRC_LOWER_THREAD_SIGNAL_A", 1, true, "fill 0,255,0 second ON"},
        {45, 4, "SRC_LOWER_THREAD_SIGNAL_B", 0, true, "fill 255,255,128 second OFF"},
        {43, 3, "KVD_BOBBIN_WINDER_IS_ACTIVATED", 1, true, "fill 0,255,0 first ON second LOWER_BOBBIN"},
        {43, 3, "KVD_BOBBIN_WINDER_IS_ACTIVATED", 0, true, "fill 255,255,128 first OFF second LOWER_BOBBIN"},
        {59, 3, "SRC_VALUE", 3, false, "fill 0,255,0 text 3"},
        {59, 3, "SRC_VALUE", 2.5, false, "fill 0,255,0 text 2.50"},
        {59, 4, "KVD_PRESSER_FOOT_POSITION", 4, false, "fill 255,255,128 text 4.00"},
        {59, 5, "KVD_PFP_SENSOR_RESOLUTION", 0.05, false, "fill 255,255,128 text 0.050"},
        {66, 4, "KVD_PRESSER_FOOT_POSITION", 11, false, "no fill text 11.00"},
        // The knee-lever row has no value text: only its fill follows the value.
        {58, 3, "SRC_VALUE", 1, false, "fill 0,255,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.value));
        machineIn(c.subMode);
        if (c.boolean) {
            parameter(c.parameter, c.value != 0);
        } else {
            parameter(c.parameter, static_cast<float>(c.value));
        }
        EXPECT_EQ(look(c.subMode, c.row), c.shown);
    }
}

TEST_F(ServicePages, SignalReadOutsFollowTheirModelsOneSignalOfFiveTheKnobBarsStartAtZeroAndTheOpticDeckItsValue)
{
    enterService(1);
    machineIn(49);
    for (const char* name : {"SRC_PPRINT_1", "SRC_PPRINT_2", "SRC_PPRINT_4", "SRC_PPRINT_5"}) {
        parameter(name, false);
    }
    parameter("SRC_PPRINT_3", true);
    parameter("SRC_PPRINT_POSITION", 12.5F);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < 6; ++row) {
        rows.push_back(look(49, row));
    }
    const std::string off = "fill 255,255,128";
    EXPECT_EQ(rows,
              (std::vector<std::string>{off, off, "fill 0,255,0 second ON", off, off, "fill 255,255,128 text 12.50"}));
    machineIn(55);
    parameter("ZRL_PRESSER_FOOT_INSTALLED", true);
    EXPECT_EQ(look(55, 0), "fill 0,255,0 second ON");
    machineIn(46);
    parameter("SRC_UPPER_THREAD_DETECTED", true);
    EXPECT_EQ(look(46, 3), "fill 0,255,0 second ON");

    // The knob bars of 4a (rows: title, badge, OK, vertical bar, knob, horizontal bar, knob) start
    // at 0 at every show, whatever the knobs left on them.
    machineIn(36);
    const auto bars = [&] {
        std::vector<float> values;
        EXPECT_TRUE(onUi([&] {
            for (std::size_t row : {3, 5}) {
                UIF::CUIFPresentationModel* bar = pageRows(36).at(row)->getPresentationModel();
                values.push_back(dynamic_cast<UIF::CUIFValueModel*>(bar)->getValue());
            }
        }));
        return values;
    };
    EXPECT_EQ(bars(), (std::vector<float>{0.0F, 0.0F}));
    ASSERT_TRUE(onUi([&] {
        for (std::size_t row : {3, 5}) {
            dynamic_cast<UIF::CUIFValueModel*>(pageRows(36).at(row)->getPresentationModel())->setValue(0.5F);
        }
    }));
    EXPECT_EQ(bars(), (std::vector<float>{0.5F, 0.5F}));
    machineIn(1);
    machineIn(36);
    EXPECT_EQ(bars(), (std::vector<float>{0.0F, 0.0F}));

    // The optic deck shows the card of the value, none for 0 or above 9.
    machineIn(48);
    struct Case {
        std::int32_t value;
        int card; // -1: none
        std::size_t pieces;
    };
    const Case cases[] = {{1, 1, 8}, {0, -1, 0}, {7, 7, 5}, {10, -1, 0}, {5, 5, 11}, {9, 9, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        parameter("KVD_PRESSER_FOOT_OPTIC_RECOGNIZED", c.value);
        int card = -2;
        std::size_t pieces = 0;
        ASSERT_TRUE(onUi([&] {
            auto* optic = dynamic_cast<UIF::CUIFCardDeck*>(pageRows(48).at(3));
            ASSERT_NE(optic, nullptr);
            UIF::CUIFWidget* shown = optic->currentWidget();
            card = shown != nullptr ? static_cast<int>(shown->getCardValue()) : -1;
            pieces = shown != nullptr ? rowsBelow(shown).size() : 0;
        }));
        EXPECT_EQ(card, c.card);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST_F(ServicePages, TheFootControlPageShowsAKickBackInCyanAndTheBarAtZeroWithoutItsText)
{
    enterService(1);
    machineIn(39);
    struct Case {
        std::int32_t position;
        float bar;
        std::string barText;
        std::string kickBack;
    };
    // The cyan (0, 255, 255) goes through the colour setter's rule, which stores (160, 240, 245).
    // Below zero the model has no value text; the bar then draws the number of its value, 0.
    const Case cases[] = {{0, 0.0F, "0", "fill 255,255,128 first AS3-D1"},
                          {-5, 0.0F, "", "fill 160,240,245 first AS3-D1"},
                          {40, 40.0F, "40", "fill 255,255,128 first AS3-D1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        parameter("SRC_FOOT_CONTROL_POSITION", c.position);
        float bar = -1.0F;
        std::string text;
        ASSERT_TRUE(onUi([&] {
            auto* model = dynamic_cast<UIF::CUIFValueModel*>(pageRows(39).at(3)->getPresentationModel());
            ASSERT_NE(model, nullptr);
            bar = model->getValue();
            text = popupscreentest::modelText(pageRows(39).at(3));
        }));
        EXPECT_EQ(bar, c.bar);
        EXPECT_EQ(text, c.barText);
        EXPECT_EQ(look(39, 4), c.kickBack);
    }
}

TEST_F(ServicePages, AKeyWithoutAKeyShowsOffAndABoundKeyTurnsGreenWhilePressed)
{
    enterService(1);
    machineIn(37);
    // Rows: title, OK, inner panel, badge, then the keys 6, 7, 30, 13, 47, 35, 2, 44.
    bool enabled = true;
    ASSERT_TRUE(onUi([&] { enabled = pageRows(37).at(4)->isEnabled(); }));
    EXPECT_FALSE(enabled) << "code 6 has no key";
    EXPECT_EQ(look(37, 4), "no fill first OFF");
    EXPECT_EQ(look(37, 7), "fill 255,255,0 first STARTSTOPBUTTON");
    ASSERT_TRUE(keyRunners.runOn(keyThread, [&] { keys->send(kStartStopKey, true); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(look(37, 7), "fill 0,255,0 first STARTSTOPBUTTON");
    ASSERT_TRUE(keyRunners.runOn(keyThread, [&] { keys->send(kStartStopKey, false); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(look(37, 7), "fill 255,255,0 first STARTSTOPBUTTON");
}

TEST_F(ServicePages, ValueButtonsSendTheCommandOfTheLastResponseAndTheStatusDeckShowsIt)
{
    enterService(1);
    // 4j (start/stop): a second touch before the running report starts again; after it, stops.
    machineIn(51);
    commands();
    touch([&] { return pageRows(51).at(2); });
    touch([&] { return pageRows(51).at(2); });
    EXPECT_EQ(commands(), (std::vector<std::string>{"command 0", "command 0"}));
    response(1);
    touch([&] { return pageRows(51).at(2); });
    EXPECT_EQ(commands(), std::vector<std::string>{"command 2"});
    // 4g (start/step): idle starts, running and stepping step; the status deck shows the response.
    machineIn(47);
    struct Case {
        std::int32_t response;
        const char* touchSends;
        int statusCard; // -1: none, as the empty card 0 leaves the deck with nothing to show
    };
    const Case cases[] = {
        {0, "command 0", -1}, {1, "command 1", 1}, {2, "command 1", 2}, {3, "command 0", 3}, {4, "command 0", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        response(c.response);
        int card = -1;
        ASSERT_TRUE(onUi([&] { card = shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(pageRows(47).at(8))); }));
        EXPECT_EQ(card, c.statusCard);
        commands();
        touch([&] { return pageRows(47).at(2); });
        EXPECT_EQ(commands(), std::vector<std::string>{c.touchSends});
    }
}

TEST_F(ServicePages, TheSpeakerPagePlaysSoundOneEvery200MsUntilItsStopButtonIsHiddenAndReopensOnStart)
{
    startAudio();
    enterService(1);
    machineIn(32);
    // Rows: title, badge, OK, speaker deck, card 0, start, card 1, stop.
    const auto speakerCard = [&] {
        int card = -1;
        EXPECT_TRUE(onUi([&] { card = shownIndex(dynamic_cast<UIF::CUIFCardDeck*>(pageRows(32).at(3))); }));
        return card;
    };
    // The manual clock, one tick at a time, so that each re-armed timeout can expire in turn.
    const auto wait = [&](int ms) {
        for (std::uint32_t tick = 0; tick < static_cast<std::uint32_t>(ms) / ticks.getTickMs(); ++tick) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    };
    EXPECT_EQ(speakerCard(), 0);
    touch([&] { return pageRows(32).at(5); });
    EXPECT_EQ(speakerCard(), 1) << "the stop button replaces the start button";
    wait(1000);
    EXPECT_EQ(sounds->take(), (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
    // Stop: the hidden stop button switches the test sound off.
    touch([&] { return pageRows(32).at(7); });
    EXPECT_EQ(speakerCard(), 0);
    wait(1000);
    EXPECT_TRUE(sounds->take().empty());
    // Started again and the page left while it plays: the sound stops; the page reopens on start.
    touch([&] { return pageRows(32).at(5); });
    wait(400);
    EXPECT_EQ(sounds->take(), (std::vector<std::int32_t>{1, 1}));
    machineIn(1);
    wait(1000);
    EXPECT_TRUE(sounds->take().empty());
    machineIn(32);
    EXPECT_EQ(speakerCard(), 0);
}

// The same window drawn by the UI thread's loop over a screen of the machine's size, with the
// factory pictures, looks and the UI's fonts.
class ServicePagesOnScreen : public ServicePages {
protected:
    UUII::IUUIWinMsgAdapter* makeWindowLoop() override { return new uicutiltest::ScreenWindowLoop(running, drawn); }
    void SetUp() override
    {
        ServicePages::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([this] { resources.start(ui, true); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(resources.started());
    }
    void TearDown() override
    {
        bringDown();
        ASSERT_TRUE(onUi([this] { resources.stop(); }));
        ServicePages::TearDown();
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
};

TEST_F(ServicePagesOnScreen, TheSensorAndSignalMenusAndTheirPagesDrawAsTheirReferences)
{
    enterService(1);
    touch([&] { return menuRows(0).at(3); }); // main menu tile "3"
    ASSERT_EQ(screen(), "menu 10");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinService-sensors"));
    touch([&] { return menuRows(10).at(0); });
    touch([&] { return menuRows(0).at(11); }); // main menu tile "4"
    ASSERT_EQ(screen(), "menu 3");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinService-signals"));

    // Each page as the machine's sub-mode shows it, with plausible values of the parameters it
    // shows (a read-out whose parameter has no value yet stays hidden).
    struct Setting {
        const char* parameter;
        char kind; // 'b' Boolean, 'i' whole number, 'r' real
        double value;
    };
    struct Page {
        int subMode;
        const char* name;
        std::vector<Setting> settings;
    };
    const Page pages[] = {
        {40, "3a", {{"KVD_THREADER_IS_ACTIVATED", 'b', 1}}},
        {59,
         "3b",
         {{"SRC_VALUE", 'r', 2.5}, {"KVD_PRESSER_FOOT_POSITION", 'r', 4}, {"KVD_PFP_SENSOR_RESOLUTION", 'r', 0.05}}},
        {45,
         "3c",
         {{"SRC_LOWER_THREAD_SIGNAL_A", 'b', 1},
          {"SRC_LOWER_THREAD_SIGNAL_B", 'b', 0},
          {"SRC_LOWER_THREAD_SIGNAL_C", 'b', 0},
          {"SRC_VALUE", 'r', 3}}},
        {44, "3d", {{"KVD_FEED_DOG_IS_UP", 'b', 1}}},
        {66, "3e", {{"KVD_UPPER_FEED_IS_ACTIVATED", 'b', 1}, {"KVD_PRESSER_FOOT_POSITION", 'r', 11}}},
        {43, "3g", {{"KVD_BOBBIN_WINDER_IS_ACTIVATED", 'b', 0}}},
        {62, "presserfootposition", {{"KVD_PRESSER_FOOT_POSITION", 'r', 4}}},
        {58, "3h", {{"SRC_VALUE", 'r', 1}}},
        {36, "4a", {}},
        {37, "4b", {}},
        {38, "4c", {{"KVD_SSU_SLIDER_POS", 'i', 40}}},
        {39, "4d", {{"SRC_FOOT_CONTROL_POSITION", 'i', 40}}},
        {53, "7a", {}},
        {46, "4f", {{"SRC_UPPER_THREAD_DETECTED", 'b', 1}}},
        {47,
         "4g",
         {{"ZRL_X_POSITION", 'i', 120},
          {"ZRL_Y_POSITION", 'i', 90},
          {"ZRL_SURFACE", 'i', 80},
          {"ZRL_DIRECTION", 'r', 45}}},
        {49,
         "4h",
         {{"SRC_PPRINT_1", 'b', 0},
          {"SRC_PPRINT_2", 'b', 0},
          {"SRC_PPRINT_3", 'b', 1},
          {"SRC_PPRINT_4", 'b', 0},
          {"SRC_PPRINT_5", 'b', 0},
          {"SRC_PPRINT_POSITION", 'r', 12.5}}},
        {32, "4i", {}},
        {51, "4j", {}},
        {82, "4k", {}},
        {48, "4l", {{"KVD_PRESSER_FOOT_OPTIC_RECOGNIZED", 'i', 5}}},
        {55, "4m", {{"ZRL_PRESSER_FOOT_INSTALLED", 'b', 1}}},
        {88, "loading", {}}};
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        machineIn(page.subMode);
        ASSERT_EQ(screen(), "page " + std::to_string(page.subMode));
        for (const Setting& setting : page.settings) {
            if (setting.kind == 'b') {
                parameter(setting.parameter, setting.value != 0);
            } else if (setting.kind == 'i') {
                parameter(setting.parameter, static_cast<std::int32_t>(setting.value));
            } else {
                parameter(setting.parameter, static_cast<float>(setting.value));
            }
        }
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinService-") + page.name));
        machineIn(1);
    }
}

TEST_F(ServicePagesOnScreen, TheEmbroideryInterfaceCardShowsTheFailedLineOfItsScriptWhenTheModuleIsReportedMissing)
{
    // The factory's script archive, and the commands of its embroidery interface test.
    std::ifstream archive(std::filesystem::path(kvdtest::factoryDataDir()) / "V" / "servicescriptsstandard.zip",
                          std::ios::binary);
    ASSERT_TRUE(archive.good()) << "the build packs the archive into the factory data set";
    root->put("V/servicescriptsstandard.zip",
              std::string(std::istreambuf_iterator<char>(archive), std::istreambuf_iterator<char>()));
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdConditional::registerClass();
    CMDI::CCmdFail::registerClass();
    CMDI::CCmdWait::registerClass();
    CMDI::CCmdTrace::registerClass();
    CMDI::CCmdCheckVariable::registerClass();
    CMDI::CMsgCMDOutput::registerClass();
    PARI::CCmdPARParameterToVariable::registerClass();
    const auto moduleAttached = [&](bool attached) {
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(uicutiltest::tempParameter(
                static_cast<std::uint16_t>(PARI::CParamInfo::getId("EBY_MODULE_IS_ATTACHED")), attached));
        }));
        ASSERT_TRUE(settle());
    };
    const auto statusLine = [&] {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = popupscreentest::modelText(pageRows(53).at(3)); }));
        return text;
    };
    // The script runs on its session's thread: the manual clock goes on, one tick at a time, until
    // the run has ended.
    const auto runEnds = [&] {
        return kvdtest::waitUntil([&] {
            bool running = true;
            EXPECT_TRUE(onUi([&] { running = service->getScriptRunner()->isRunning(); }));
            if (running) {
                ticks.tick();
                EXPECT_TRUE(settle());
            }
            return !running;
        });
    };
    enterService(1);
    // The sub-application runs the script of the machine's sub-mode, which the page shows.
    startRunMode(2, 53);
    machineIn(53);
    // Rows: title, OK, start button, status line, ESC. Reported attached, the test writes its
    // steps and passes.
    moduleAttached(true);
    requests();
    touch([&] { return pageRows(53).at(2); });
    EXPECT_EQ(requests(), std::vector<std::string>{"command 0"});
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(statusLine(), "Successful!");
    // Reported missing, it fails at once, and the status line says so.
    moduleAttached(false);
    touch([&] { return pageRows(53).at(2); });
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(statusLine(), "Test failed!");
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinService-7a-failed"));
}

} // namespace servicesensorsignaltest

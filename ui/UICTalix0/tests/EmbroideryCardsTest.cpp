// The embroidery window's cards of design selection and saving, the design number, stitching, the
// position check, the hoop and start prompts and the stitch-out notices, with their real screen
// files over the package's real controller, catalog, combined design and drawer: touches on the
// built screen, the controller's screen number and models driven directly, the catalog answered by
// a device of the test, and the lamp messages and knob bindings recorded.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/tests/EbyEditTestSupport.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UICTalix0/tests/EbyWindowFixture.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ebycardstest {

using Lines = std::vector<std::string>;

// The console-lamp messages in their order, "<lamp>:<0|1>".
class EbyCardsLamps : public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
public:
    void onMsgKICActivateLED(KICI::CMsgKICActivateLED* message) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::to_string(message->getLEDID()) + ":" + (message->isActivate() ? "1" : "0"));
    }
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        Lines taken;
        taken.swap(m_heard);
        return taken;
    }

private:
    std::mutex m_mutex;
    Lines m_heard;
};

// A folder of designs "design1" ... with node indexes 1 ..., each read-only or not.
PCC::CatalogFolderPtr ebyCardsFolder(const std::string& name, int designs, bool readOnly = false)
{
    PCC::CatalogFolderPtr root = pcctest::makeRoot(name);
    for (int i = 1; i <= designs; ++i) {
        PCC::CatalogEntryPtr entry = pcctest::factoryOf(root).createEntry("design" + std::to_string(i));
        entry->setProperty(pcctest::longProperty(UICUtil::CUIStorageDeviceCatalog::kPropertyNodeIndex, i));
        entry->setProperty(
            PARI::ParameterPtr(new PARI::CParameter(78, PARI::VariantPtr(new PARI::CVariant(readOnly)))));
    }
    return root;
}

// A device of the test that reads each design as a small rectangle at once when the drawing of an
// entry asks for it (the entries' pictures are read while the screen waits); the catalog's own
// requests wait for the test, as the base class does.
class EbyCardsDevice : public uicutiltest::CatalogFakeDevice {
public:
    using CatalogFakeDevice::CatalogFakeDevice;
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        m_catalogClient.store(client);
        CatalogFakeDevice::openCatalog(client);
    }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        if (client == m_catalogClient.load()) {
            CatalogFakeDevice::openCatalogEntryReader(entry, client);
            return;
        }
        client->logicDeviceReceiveReader(
            SDDI::DeviceCatalogReaderPtr(new ebyedittest::ExpReader(ebyedittest::expRectangles(300, 200, 2))));
    }

private:
    std::atomic<SDDI::ILogicDeviceClientCB*> m_catalogClient{nullptr};
};

class EbyCards : public ebywintest::EmbroideryWindowFixture {
protected:
    void SetUp() override
    {
        ebywintest::EmbroideryWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The hoops that a loaded design is placed in.
        THM::CThreadMGR::instance()->registerThreadOwner(&m_hoops);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&m_hoops);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        build();
    }
    void TearDown() override
    {
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&m_hoops);
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_hoops);
        ebywintest::EmbroideryWindowFixture::TearDown();
    }

    // A new device of the name, handed out by its name from now on; it lives until the window's
    // sub-application is gone.
    EbyCardsDevice& newDevice(const char* name)
    {
        m_devices.push_back(std::make_unique<EbyCardsDevice>(name));
        devices->know(m_devices.back().get());
        return *m_devices.back();
    }
    // Touches the device button at the point and answers the catalog's request of a new device of
    // the name with the folder.
    void openDevice(const char* name, const PCC::CatalogFolderPtr& root, std::int16_t x, std::int16_t y)
    {
        EbyCardsDevice& device = newDevice(name);
        touch(x, y);
        ASSERT_TRUE(settleWithKit());
        ASSERT_NE(device.client(), nullptr) << device.getName() << " was not asked for";
        device.client()->logicDeviceReceiveFolder(root);
        ASSERT_TRUE(settleWithKit());
    }
    // The names of the pictures the widget of that row draws now, "first second" ("-" for none, a
    // dimmed picture marked "dimmed NAME").
    std::string shownPictures(const std::string& file, const std::string& key)
    {
        std::string names;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            const UIF::CUIFVisualAspect* aspect = found->getCurrentVisualAspect();
            ASSERT_NE(aspect, nullptr);
            const auto name = [](UIF::CUIFBitmapDescriptor* picture) -> std::string {
                auto* named = picture != nullptr
                                  ? dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(picture->getProvider())
                                  : nullptr;
                if (named == nullptr) {
                    return "-";
                }
                const bool dimmed = picture->getDrawMode() == UIF::CUIFBitmapDescriptor::kDimmed;
                return (dimmed ? "dimmed " : "") + named->getName();
            };
            names = name(aspect->existingBitmap()) + " " + name(aspect->existingBitmap2());
        }));
        return names;
    }
    std::string numberText()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            const char* typed = app->getControl()->getModelText()->getText();
            text = typed != nullptr ? typed : "";
        }));
        return text;
    }

private:
    ebyedittest::RectangleHoops m_hoops;
    std::vector<std::unique_ptr<EbyCardsDevice>> m_devices;
};

// ---- Selection and saving --------------------------------------------------------------------

TEST_F(EbyCards, TheSelectionCardPagesTheMachineFolderByEightAndOffersDeleteAndNumberAsTheFolderAllows)
{
    ASSERT_EQ(shownScreen(), 0) << "the controller starts on the design selection";
    const std::string card = "card00select";
    // No folder is open yet: no folder up, nothing to delete or to choose by number.
    EXPECT_FALSE(drawn(card, "14"));
    EXPECT_FALSE(drawn(card, "18"));
    EXPECT_FALSE(enabled(card, "19"));

    openDevice(UICEby::CUICEbyControl::kUserDesigns, ebyCardsFolder("EmbroideryUserDesigns", 9), 55, 30);
    EXPECT_TRUE(onUi([&] { EXPECT_TRUE(widget(card, "16")->isSelected()) << "the open device's button"; }));
    EXPECT_FALSE(drawn(card, "14")) << "the device's top folder has no parent";

    // Nine designs: the first eight, then one press forward shows the ninth in the first cell.
    EXPECT_EQ(firstShown(card, "5"), 0);
    EXPECT_FALSE(enabled(card, "2")) << "back at the first entry";
    EXPECT_TRUE(enabled(card, "3"));
    touch(450, 162);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(firstShown(card, "5"), 8);
    EXPECT_FALSE(enabled(card, "3"));
    touch(450, 88);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(firstShown(card, "5"), 0);
    EXPECT_FALSE(enabled(card, "2"));

    // What the open folder allows: deleting while it holds designs that are not read-only, and the
    // number keypad while it holds designs at all (the list has no "Empty" entry that would count).
    // The folders are on the stick and the machine by turns.
    struct Case {
        const char* what;
        const char* device;
        std::int16_t x;
        int designs;
        bool readOnly;
        bool deleteShown;
        bool numberEnabled;
    };
    const Case cases[] = {
        {"designs that may be deleted", UICEby::CUICEbyControl::kCardDevice, 158, 3, false, true, true},
        {"read-only designs", UICEby::CUICEbyControl::kUserDesigns, 55, 3, true, false, true},
        {"an empty folder", UICEby::CUICEbyControl::kCardDevice, 158, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDevice(c.device, ebyCardsFolder(c.device, c.designs, c.readOnly), c.x, 30);
        EXPECT_EQ(drawn(card, "18"), c.deleteShown);
        EXPECT_EQ(enabled(card, "18"), c.deleteShown);
        EXPECT_EQ(enabled(card, "19"), c.numberEnabled);
    }
}

TEST_F(EbyCards, TheStickButtonsShareOneDeviceModelAndShowOffWhileItIsDisabled)
{
    // The memory stick's button on the selection, the saving and both deletion cards, each at the
    // same point of the screen.
    struct Case {
        int screen;
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {0, "card00select", "17"},
        {2, "card02savedesign", "24"},
        {4, "card04deletewhilecreating", "0.4.2"},
        {5, "card05deletedesign", "0.4.2"},
    };
    const auto button = [&](const Case& c) {
        auto* found = dynamic_cast<UIF::CUIFActionButton*>(widget(c.file, c.key));
        EXPECT_NE(found, nullptr) << c.file << " " << c.key;
        return found;
    };
    // No stick is there, and the catalog's device-state model stays enabled, as it is for every
    // device: each card shows the stick's button, all on one model.
    UIF::CUIFPresentationModel* shared = nullptr;
    ASSERT_TRUE(onUi([&] { shared = button(cases[0])->getPresentationModel(); }));
    ASSERT_NE(shared, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        ASSERT_EQ(shownScreen(), c.screen);
        EXPECT_TRUE(onUi([&] { EXPECT_EQ(button(c)->getPresentationModel(), shared) << "one model for all cards"; }));
        EXPECT_EQ(shownPictures(c.file, c.key), "BUTTONDEVICENORMAL MEMORYSTICK");
    }
    // A touch asks the device manager for the stick, which does not answer; the catalog has chosen
    // the device, so every card shows the stick selected.
    devices->take();
    touch(158, 30);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(devices->take(), std::vector<std::string>{UICEby::CUICEbyControl::kCardDevice});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownPictures(c.file, c.key), "BUTTONDEVICESEL MEMORYSTICK");
    }

    // A disabled model in the catalog's place: "OFF" over the button's picture dimmed (the disabled
    // look is made from the normal one), and a touch asks for nothing.
    UIF::CUIFDefaultPresentationModel* disabled = nullptr;
    ASSERT_TRUE(onUi([&] {
        disabled = new UIF::CUIFDefaultPresentationModel;
        disabled->addRef();
        disabled->setEnabled(false);
        for (const Case& c : cases) {
            button(c)->setModel(disabled);
        }
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownPictures(c.file, c.key), "dimmed BUTTONDEVICENORMAL OFF");
        devices->take();
        touch(158, 30);
        ASSERT_TRUE(settleWithKit());
        EXPECT_TRUE(devices->take().empty());
    }
    ASSERT_TRUE(onUi([&] {
        for (const Case& c : cases) {
            button(c)->setModel(shared);
        }
        disabled->release();
    }));
}

TEST_F(EbyCards, TheSelectionCardShowsFolderUpInsideAFolderAndItLeadsBack)
{
    const std::string card = "card00select";
    PCC::CatalogFolderPtr root = ebyCardsFolder("EmbroideryUserDesigns", 2);
    PCC::CatalogFolderPtr sub = pcctest::factoryOf(root).createFolder("Flowers");
    pcctest::factoryOf(sub).createEntry("rose");
    openDevice(UICEby::CUICEbyControl::kUserDesigns, root, 55, 30);
    ASSERT_TRUE(onUi([&] { app->getStorageDeviceCatalog()->openFolder(sub); }));
    ASSERT_TRUE(settleWithKit());
    EXPECT_TRUE(drawn(card, "14"));
    touch(237, 30);
    ASSERT_TRUE(settleWithKit());
    EXPECT_FALSE(drawn(card, "14")) << "back in the top folder";
}

TEST_F(EbyCards, CancelLeavesTheDeletionOfTheSelectionInsideAFolderAndAfterGoingUp)
{
    // The machine's designs in a folder of their own, as the factory lays them out: the top
    // folder lists only the folder, which a touch on its cell opens.
    PCC::CatalogFolderPtr root = pcctest::makeRoot("EmbroideryUserDesigns");
    PCC::CatalogFolderPtr sub = pcctest::factoryOf(root).createFolder("Motive");
    PCC::CatalogEntryPtr design = pcctest::factoryOf(sub).createEntry("heart");
    design->setProperty(pcctest::longProperty(UICUtil::CUIStorageDeviceCatalog::kPropertyNodeIndex, 1));
    design->setProperty(PARI::ParameterPtr(new PARI::CParameter(78, PARI::VariantPtr(new PARI::CVariant(false)))));
    openDevice(UICEby::CUICEbyControl::kUserDesigns, root, 55, 30);
    touch(55, 113);
    ASSERT_TRUE(settleWithKit());
    ASSERT_TRUE(drawn("card00select", "14")) << "the folder is open";
    struct Case {
        const char* what;
        bool goUp;
    };
    const Case cases[] = {{"inside the folder", false}, {"after the folder up of the deletion", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(shownScreen(), 0);
        ASSERT_TRUE(drawn("card00select", "18")) << "the folder holds designs that may be deleted";
        touch(450, 30);
        ASSERT_TRUE(settleWithKit());
        ASSERT_EQ(shownScreen(), 4) << "the delete button leads to the deletion";
        if (c.goUp) {
            touch(237, 30);
            ASSERT_TRUE(settleWithKit());
            ASSERT_FALSE(drawn("card04deletewhilecreating", "0.1")) << "back in the top folder";
        }
        touch(450, 242);
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownScreen(), 0) << "cancel returns to the selection";
        EXPECT_TRUE(inState(UICEby::CUICEbyControl::kNewDesignSelect));
        EXPECT_EQ(drawn("card00select", "14"), !c.goUp) << "the folder the deletion left open";
    }
}

TEST_F(EbyCards, TheSavingCardKeepsTheNewDesignCellFirstWhileTheListPagesBySeven)
{
    loadDesign(true, 300, 200, 1);
    setScreen(2);
    ASSERT_EQ(shownScreen(), 2);
    const std::string card = "card02savedesign";
    openDevice(UICEby::CUICEbyControl::kMyDesign, ebyCardsFolder("MyDesign", 9), 55, 30);

    GkPosition cell{};
    ASSERT_TRUE(onUi([&] { cell = widget(card, "33")->getPosition(); }));
    EXPECT_EQ(firstShown(card, "25"), 0);
    EXPECT_TRUE(drawn(card, "33"));
    touch(450, 162);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(firstShown(card, "25"), 7) << "seven entries a page beside the fixed cell";
    EXPECT_TRUE(drawn(card, "33"));
    EXPECT_TRUE(drawn(card, "34"));
    ASSERT_TRUE(onUi([&] {
        const GkPosition now = widget(card, "33")->getPosition();
        EXPECT_EQ(now.x, cell.x);
        EXPECT_EQ(now.y, cell.y);
    }));
    // The gauge shows the open device's free space (the device of the test has a quarter free).
    ASSERT_TRUE(onUi([&] {
        auto* gauge = widget(card, "41");
        ASSERT_NE(gauge, nullptr);
        EXPECT_FLOAT_EQ(app->getStorageDeviceCatalog()->getFreeSpaceModel()->getValue(), 25.0F);
    }));
}

// ---- Design number ---------------------------------------------------------------------------

TEST_F(EbyCards, TheNumberCardSelectsAsItIsTypedMarksAnUnknownNumberAndEmptiesItsDisplay)
{
    openDevice(UICEby::CUICEbyControl::kUserDesigns, ebyCardsFolder("EmbroideryUserDesigns", 12), 55, 30);
    touch(388, 30);
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(shownScreen(), 1) << "the select-by-number button leads to the keypad";
    EXPECT_EQ(numberText(), "");

    // Keys of the keypad (at 196,19): digits from 1 at (0,49) in rows of three, 0 below 8.
    const auto key = [this](int digit) {
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        touch(static_cast<std::int16_t>(196 + column * 56 + 25), static_cast<std::int16_t>(19 + 49 + row * 47 + 21));
        ASSERT_TRUE(settleWithKit());
    };
    const auto selected = [this] {
        std::int32_t index = -2;
        EXPECT_TRUE(onUi([&] { index = app->getStorageDeviceCatalog()->getSelectedIndex(); }));
        return index;
    };
    key(1);
    key(2);
    EXPECT_EQ(numberText(), "12");
    // The designs are listed from node index 1 in the first row, so node index n is row n - 1.
    EXPECT_EQ(selected(), 11) << "node index 12 is selected as the 2 is typed";

    // OK on a number no design has: "???", which the next key replaces.
    key(9);
    EXPECT_EQ(numberText(), "129");
    touch(383, 237);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(numberText(), "???");
    key(3);
    EXPECT_EQ(numberText(), "3");
    EXPECT_EQ(selected(), 2);
    // A touch on the display empties it, as does backspace on the last digit.
    touch(249, 40);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(numberText(), "");
    key(7);
    touch(196 + 137, 19 + 21);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(numberText(), "");

    // Cancel returns to the selection; the next visit starts with an empty display.
    key(5);
    touch(448, 237);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(shownScreen(), 0);
    ASSERT_TRUE(onUi([&] { app->getControl()->getModelText()->setText("8"); }));
    touch(388, 30);
    ASSERT_TRUE(settleWithKit());
    ASSERT_EQ(shownScreen(), 1);
    EXPECT_EQ(numberText(), "") << "the display's show action empties it";
    // OK on a number a design has empties the display.
    key(4);
    touch(383, 237);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(numberText(), "");
}

// ---- Running ---------------------------------------------------------------------------------

TEST_F(EbyCards, TheRunningCardFollowsTheStopLayersTheBobbinLevelAndTheHoopWithoutARebuild)
{
    const std::string card = "card08running";
    loadDesign(true, 300, 200, 1);
    setScreen(8);
    ASSERT_EQ(shownScreen(), 8);
    UIF::CUIFWidget* root = nullptr;
    ASSERT_TRUE(onUi([&] { root = window->getRoot(); }));
    EXPECT_FALSE(drawn(card, "14")) << "one colour: no monochrome button";
    loadDesign(true, 300, 200, 2);
    EXPECT_TRUE(drawn(card, "14")) << "two colours: the monochrome button";
    loadDesign(true, 300, 200, 1);
    EXPECT_FALSE(drawn(card, "14"));

    // A low lower-bobbin level makes the warning blink every 15 ticks; a full one ends it at once.
    // The warning's empty phase and the deck's empty card show no card.
    const std::uint16_t bobbin = 337;
    announce(uicutiltest::tempParameter(bobbin, std::int32_t{90}));
    ASSERT_TRUE(settleWithKit());
    EXPECT_NE(shownCardOf(card, "8"), 1);
    announce(uicutiltest::tempParameter(bobbin, std::int32_t{10}));
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(shownCardOf(card, "8"), 1);
    const int phase = shownCardOf(card, "11");
    ticks(15);
    EXPECT_NE(shownCardOf(card, "11"), phase);
    ticks(15);
    EXPECT_EQ(shownCardOf(card, "11"), phase);
    announce(uicutiltest::tempParameter(bobbin, std::int32_t{90}));
    ASSERT_TRUE(settleWithKit());
    EXPECT_NE(shownCardOf(card, "8"), 1);

    // The draft-mode button for the hoops 3 and 4 only.
    struct Case {
        int hoop;
        int card;
    };
    for (const Case c : {Case{0, -1}, Case{1, -1}, Case{2, -1}, Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE("hoop " + std::to_string(c.hoop));
        ASSERT_TRUE(onUi([&] {
            app->getModelHoop()->setValue(static_cast<float>(c.hoop));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(card, "17"), c.card);
    }
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(window->getRoot(), root) << "nothing was rebuilt"; }));
}

// ---- Position check --------------------------------------------------------------------------

TEST_F(EbyCards, TheCheckCardBindsBothKnobsWhileShownAndListsTheDesignsFromTheBottomUp)
{
    Lines knobs;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] {
        window->close();
        mainApp = std::make_unique<uitest::KnobMainApp>(knobs);
    }));
    build();
    for (int i = 0; i < 5; ++i) {
        loadDesign(i == 0, 100 + 20 * i, 100, 1);
    }
    const std::string card = "card12checkpositions";
    setScreen(12);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(knobs, (Lines{"push 1 action 100", "push 2 action 100"}));
    knobs.clear();

    // Five designs and the design stack's entry for all of them (-1) in four cells, the first at
    // the bottom: the last design loaded is chosen, so the list shows designs 2 to 5 and cannot
    // go further up; the lower button steps back one entry a press down to the first, where it is
    // disabled.
    EXPECT_EQ(firstShown(card, "12"), 1);
    EXPECT_FALSE(enabled(card, "4"));
    for (const int first : {0, -1}) {
        touch(333, 170);
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(firstShown(card, "12"), first);
    }
    EXPECT_FALSE(enabled(card, "5"));
    EXPECT_TRUE(enabled(card, "4"));
    touch(333, 99);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(firstShown(card, "12"), 0);
    EXPECT_TRUE(enabled(card, "5"));

    setScreen(0);
    ASSERT_TRUE(settleWithKit());
    EXPECT_EQ(knobs, (Lines{"pop 1", "pop 2"})) << "leaving the card takes both bindings off";
    ASSERT_TRUE(onUi([&] {
        window->close();
        kit->run();
        mainApp.reset();
    }));
}

// ---- Prompts and notices ---------------------------------------------------------------------

TEST_F(EbyCards, TheStartPromptSwitchesLampThreeOffAndLampFourOnAndLeavesLampFourOnWhenHidden)
{
    std::unique_ptr<EbyCardsLamps> lamps;
    ASSERT_TRUE(onUi([&] { lamps = std::make_unique<EbyCardsLamps>(); }));
    // The lamp messages of each step, in the order they are sent: the children's show actions run
    // before their parent's, so showing the card sends the finger's "lamp 4 on", the finger deck's
    // "lamp 3 off", then the start picture's "lamp 4 on". At each empty phase the finger deck hides
    // (see NOTE 1), at each finger phase it shows again; hiding the card runs the deck's hide action
    // alone.
    struct Step {
        const char* what;
        int screen;     // the screen number set, or -1 for the finger deck's next phase
        int fingerCard; // the finger deck's shown card afterwards (-1: none, -2: not looked at)
        Lines lamps;
    };
    const Step steps[] = {
        {"card shown", 11, 0, {"4:1", "3:0", "4:1"}},  {"empty phase", -1, -1, {"4:0", "4:1"}},
        {"finger phase", -1, 0, {"4:1", "3:0"}},       {"empty phase again", -1, -1, {"4:0", "4:1"}},
        {"finger phase again", -1, 0, {"4:1", "3:0"}}, {"card hidden", 0, -2, {"4:1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.screen >= 0) {
            setScreen(static_cast<float>(step.screen));
            ASSERT_TRUE(settleWithKit());
        } else {
            ticks(15);
            ASSERT_TRUE(settle());
            EXPECT_TRUE(lamps->take().empty()) << "one tick before the phase ends";
            ticks(1);
            ASSERT_TRUE(settle());
        }
        if (step.fingerCard > -2) {
            EXPECT_EQ(shownCardOf("card11readytostart", "14"), step.fingerCard);
        }
        EXPECT_EQ(lamps->take(), step.lamps);
    }
    ASSERT_TRUE(onUi([&] { lamps.reset(); }));
}

TEST_F(EbyCards, TheBlinkingDecksStepAtTheirIntervalsAndRestartEachTimeTheirCardIsShown)
{
    // Each phase's card, in the order the deck steps through them; a phase whose card draws
    // nothing shows no card (-1).
    struct Case {
        int screen;
        const char* file;
        const char* deck;
        int interval;
        std::vector<int> phases;
    };
    const Case cases[] = {
        {10, "card10detecthoop", "5", 60, {0, 1, 2}},
        {11, "card11readytostart", "14", 16, {0, -1}},
        {14, "card14beginsecured", "4", 15, {0, -1}},
        {15, "card15designfinished", "8", 20, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        for (std::size_t step = 0; step <= c.phases.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int phase = c.phases[step % c.phases.size()];
            EXPECT_EQ(shownCardOf(c.file, c.deck), phase);
            ticks(c.interval - 1);
            EXPECT_EQ(shownCardOf(c.file, c.deck), phase) << "one tick early";
            ticks(1);
        }
        // Left in its second phase and shown again, it starts over.
        setScreen(9);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(shownCardOf(c.file, c.deck), c.phases.front());
    }
}

TEST_F(EbyCards, TheEscapeButtonsOfThePromptsAndNoticesRunTheControllersEscape)
{
    // From the design selection the controller's escape leads to the design editing (card 6), and
    // its new-design action back to a selection, so each button is tried from there.
    struct Case {
        int screen;
        std::int16_t x, y;
        int after;
    };
    const Case cases[] = {
        {14, 31, 145, 6}, // the escape button of the secured start
        {15, 29, 148, 6}, // the blinking OK mark, covered by the transparent button
        {19, 29, 149, 6}, // the hoop back from the threading position
        {11, 400, 40, 6}, // anywhere on the start prompt
        {0, 450, 242, 6}, // cancel of the selection
        {9, 240, 75, 9},  // the missing-hoop card has no button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.screen));
        runAction(app->getActionNewDesign());
        ASSERT_EQ(shownScreen(), 0);
        setScreen(static_cast<float>(c.screen));
        touch(c.x, c.y);
        ASSERT_TRUE(settleWithKit());
        EXPECT_EQ(screenNumber(), c.after);
    }
}

// ---- Reference pictures -----------------------------------------------------------------------

TEST_F(EbyCards, EachCardIsDrawnAsItsReferencePicture)
{
    // A small two-colour design in the hoop it is loaded into, on the machine's folder of three
    // designs; the settings of the running card as the parameter service reports them.
    loadDesign(true, 300, 200, 2);
    openDevice(UICEby::CUICEbyControl::kUserDesigns, ebyCardsFolder("EmbroideryUserDesigns", 3), 55, 30);
    announce(uicutiltest::tempParameter(std::uint16_t{337}, std::int32_t{90}));
    announce(uicutiltest::tempParameter(std::uint16_t{135}, false));
    announce(uicutiltest::tempParameter(std::uint16_t{410}, true));
    announce(uicutiltest::tempParameter(std::uint16_t{483}, false));
    announce(uicutiltest::tempParameter(std::uint16_t{131}, 4.5F));
    ASSERT_TRUE(settleWithKit());
    struct Case {
        int screen;
        const char* name;
    };
    const Case cases[] = {
        {0, "select"},
        {2, "save"},
        {1, "number"},
        {8, "running"},
        {12, "check"},
        {9, "nohoop"},
        {10, "detecthoop"},
        {11, "readytostart"},
        {14, "beginsecured"},
        {15, "designfinished"},
        {19, "threadingposition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setScreen(static_cast<float>(c.screen));
        ASSERT_TRUE(settleWithKit());
        ASSERT_EQ(shownScreen(), c.screen);
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinEmbroidery-") + c.name));
    }
}

} // namespace ebycardstest

// NOTE 1: a card deck counts as hidden while its current card draws nothing, so the finger deck
// hides at each empty phase and its hide action switches lamp 4 on again right after the empty
// card's show action switched it off; at the finger's phase the deck shows again (lamp 3 off,
// lamp 4 on). The lamp thus stays on, where the card's description has it blink with the finger:
// the deck's visibility rule belongs to the widget framework, which every screen shares, and the
// card keeps its widgets and lamp messages as they are described.

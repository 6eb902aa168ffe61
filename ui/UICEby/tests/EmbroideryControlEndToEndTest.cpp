// The embroidery controller's whole path in this process, as the user walks it: the real combined
// design, hoop model, drawer and endless embroidery, the design catalog on the machine's factory
// devices, the module played by a peer and time on the manual tick. A factory design is chosen by
// its number among the user designs and stitched out with basting (hoop detection, stitch data and
// the move to the start, progress reports, the basting layer's stop, a thread breakage, a skip of
// 10 and its undo, the design's end at its last layer); it is then saved as a new entry of
// "MyDesign", found listed with its picture and writable, and deleted after the confirmation. A new
// controller, started with the resume stitch 5 in the EEPROM and the stitch-out's snapshot on the
// machine, resumes the design at stitch 5.
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/tests/EbyControlTestSupport.h"
#include "ui/UICUtil/CUIModelText.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ebyctlendtoend {

using ebyctltest::ModulePeer;

class EmbroideryControlEndToEnd : public ebyctltest::ControlFixture {
protected:
    void SetUp() override
    {
        ebyctltest::ControlFixture::SetUp();
        // The saved entry's picture is drawn on the screen's bitmaps.
        GkThing::SetScreen(&screen);
    }
    void TearDown() override
    {
        if (drawer != nullptr) {
            EXPECT_TRUE(onUi([&] {
                if (control != nullptr) {
                    control->setDrawer(nullptr);
                }
                drawer->terminate();
                drawer = nullptr;
            }));
        }
        ebyctltest::ControlFixture::TearDown();
        GkThing::SetScreen(nullptr);
    }

    // Until the condition holds on the UI thread (the catalog answers from the persistence thread).
    bool waitFor(const std::function<bool()>& done)
    {
        return kvdtest::waitUntil([&] {
            bool reached = false;
            EXPECT_TRUE(onUi([&] { reached = done(); }));
            return reached;
        });
    }
    bool catalogIdleIn(const char* device, const char* folder)
    {
        const char* open = catalog->getDeviceName();
        return open != nullptr && std::string(open) == device &&
               std::string(catalog->getStateName()) == "idleCatalog" && !catalog->getCurrentFolder().isNull() &&
               catalog->getCurrentFolder()->getNodeName() == folder && catalog->getEntryCount() > 0;
    }
    // The controller and the drawer as the embroidery sub-application makes them.
    void bringUpWithCatalogAndDrawer()
    {
        bringUpControl();
        act([&] {
            catalog->setCatalogCB(control);
            // The drawer outlives a controller, as the sub-application's does.
            if (drawer == nullptr) {
                drawer = new UICEby::CUICEbyDrawer;
                ASSERT_TRUE(drawer->create());
                drawer->setCombinedDesign(design);
                drawer->setModelHoop(hoop);
            }
            control->setDrawer(drawer);
        });
    }
    std::int32_t viewMode()
    {
        std::int32_t mode = -1;
        EXPECT_TRUE(onUi([&] { mode = drawer->getViewMode(); }));
        return mode;
    }
    // The module reports the stitch it stands on and the remaining times; the controller's
    // counters and the design's current stitch follow.
    void reportAt(std::int32_t stitch, std::int32_t layerTime, std::int32_t totalTime, std::int32_t layer)
    {
        act([&] {
            ModulePeer::status(static_cast<std::uint32_t>(stitch), layerTime, totalTime,
                               static_cast<std::uint32_t>(layer));
        });
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(control->getCurrentStitchIndex(), stitch);
            EXPECT_EQ(design->getCurrentStitchIndex(), stitch);
            EXPECT_EQ(control->getLayerRemainingStitchingTime(), layerTime);
            EXPECT_EQ(control->getTotalRemainingStitchingTime(), totalTime);
        }));
    }
    // The one move of the hoop to a stitch sent since the last look, as its index.
    std::int32_t movedTo()
    {
        const std::vector<std::string> moves = peer->take("move");
        if (moves.size() != 1u) {
            ADD_FAILURE() << ::testing::PrintToString(moves);
            return -1;
        }
        return std::stoi(moves[0].substr(moves[0].find('@') + 1));
    }
    // From a stop page through the start prompt into running (the module's start report).
    void startAgain()
    {
        act([&] { control->ok(); });
        ASSERT_EQ(mode(), Control::kModeReadyToStart);
        act([&] { ModulePeer::started(); });
        ASSERT_EQ(mode(), Control::kModeRunning);
    }

    L32Screen screen{GkRectangle(0, 0, 479, 271)};
    UICEby::CUICEbyDrawer* drawer = nullptr;
};

TEST_F(EmbroideryControlEndToEnd, AUserDesignChosenByNumberIsStitchedOutSavedDeletedAndResumedAfterARestart)
{
    bringCatalogUp();
    bringUpWithCatalogAndDrawer();
    ASSERT_TRUE(inState(Control::kNewDesignSelect));

    // The user designs: on a fresh machine their own folder holds the folders of the devices below
    // it, with no "Empty" placeholder; the factory designs lie there, among them the motifs, whose
    // first design is chosen by the number typed.
    act([&] { control->openUserDesignFolder(); });
    ASSERT_TRUE(waitFor([&] { return catalogIdleIn(Control::kUserDesigns, Control::kUserDesigns); }));
    EXPECT_EQ(listed(), (std::vector<std::string>{"EbyAlphabets", "Motifs", "MyDesign"}));
    act([&] { catalog->openDevice("Motifs", PARI::ParameterConstPtr(), true); });
    ASSERT_TRUE(waitFor([&] { return catalogIdleIn("Motifs", "Motifs"); }));
    ASSERT_EQ(listed(), (std::vector<std::string>{"Heart.exp"}));
    act([&] { control->selectDesignByNumber(); });
    EXPECT_EQ(mode(), Control::kModeFindByNumber);
    act([&] {
        control->getModelText()->appendText("1");
        control->getModelText()->finish();
    });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));
    std::int32_t designStitches = 0;
    ASSERT_TRUE(onUi([&] {
        EXPECT_STREQ(control->getModelText()->getText(), "");
        ASSERT_EQ(design->getDesignCount(), 1);
        designStitches = design->getStitchCount(nullptr);
    }));
    ASSERT_GT(designStitches, 20);
    EXPECT_EQ(viewMode(), 0);

    // The stitch-out with basting stitches around the design: its own first stop layer.
    announce(UICEby::CUICEbyControl::CModelAddBastingStitches::kParameter, 1);
    ASSERT_TRUE(inState(Control::kEditDesign));
    peer->take();
    act([&] { control->stitchOut(); });
    EXPECT_EQ(mode(), Control::kModeDetectHoop);
    EXPECT_EQ(peer->take(), std::vector<std::string>{"detect"});
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    finishRecalculation();
    if (inState(Control::kStitchOutCheckDesignFitsIntoHoop)) {
        act([&] { control->ok(); });
    }
    ASSERT_EQ(mode(), Control::kModeStitchStopped);
    EXPECT_EQ(viewMode(), 5);
    std::int32_t layers = 0;
    std::int32_t allStitches = 0;
    std::int32_t designFirst = 0;
    std::int32_t bastingStitches = 0;
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(design->getDesignCount(), 2);
        EXPECT_STREQ(design->getDesignAt(0)->getName(), UICEby::CUICEbyCombinedDesign::kBastingStitchesName);
        layers = design->getStopLayerCount();
        allStitches = design->getStitchCount(nullptr);
        designFirst = design->getFirstStitchOfStopLayer(1);
        bastingStitches = design->getStopLayerStitchCount(0);
    }));
    ASSERT_EQ(layers, 2);
    ASSERT_GT(bastingStitches, 2);
    ASSERT_GE(designFirst, bastingStitches);
    ASSERT_GE(allStitches - designFirst, designStitches);
    {
        const std::vector<std::string> prepared = peer->take();
        const auto data = std::find(prepared.begin(), prepared.end(), "data " + std::to_string(allStitches));
        const auto allowed = std::find(prepared.begin(), prepared.end(), "allowed 1");
        const auto move = std::find_if(prepared.begin(), prepared.end(),
                                       [](const std::string& seen) { return seen.rfind("move ", 0) == 0; });
        ASSERT_NE(data, prepared.end()) << ::testing::PrintToString(prepared);
        ASSERT_NE(move, prepared.end()) << ::testing::PrintToString(prepared);
        EXPECT_NE(move->find("@0"), std::string::npos) << *move;
        EXPECT_LT(data, allowed) << ::testing::PrintToString(prepared);
    }

    // The basting layer: started, progress, its stop.
    act([&] { ModulePeer::started(); });
    EXPECT_EQ(mode(), Control::kModeRunning);
    EXPECT_EQ(viewMode(), 2);
    reportAt(bastingStitches / 2, 2, 9, 0);
    reportAt(bastingStitches - 1, 0, 8, 0);
    act([&] { ModulePeer::stopped(0); });
    EXPECT_EQ(mode(), Control::kModeLayerFinished);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(design->getCurrentStopLayerIndex(), 1); }));

    // The design's layer: a thread breakage, a skip of 10 confirmed by the module, its undo.
    startAgain();
    const std::int32_t broken = designFirst + 3;
    reportAt(broken, 5, 5, 1);
    act([&] { ModulePeer::stopped(4); });
    EXPECT_EQ(mode(), Control::kModeSkippingStitches);
    peer->take();
    act([&] { control->skipStitches(10); });
    EXPECT_EQ(movedTo(), broken + 10);
    reportAt(broken + 10, 3, 3, 1);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getSkipStitchCount(), 10);
        EXPECT_FALSE(control->isSkipInProgress());
    }));
    act([&] { control->undoSkipStitches(); });
    EXPECT_EQ(movedTo(), broken);
    reportAt(broken, 5, 5, 1);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getSkipStitchCount(), 0); }));

    // On to the design's end: its last layer's stop parks the hoop.
    startAgain();
    reportAt(allStitches - 1, 0, 0, 1);
    peer->take();
    act([&] { ModulePeer::stopped(1); });
    EXPECT_EQ(mode(), Control::kModeDesignFinished);
    EXPECT_EQ(peer->take("defined"), std::vector<std::string>{"defined 4"});

    // Back to editing: the module's run is refused before its design is cleared, and the basting
    // stitches go.
    announce(UICEby::CUICEbyControl::CModelAddBastingStitches::kParameter, 0);
    peer->take();
    act([&] { control->editDesign(); });
    EXPECT_EQ(mode(), Control::kModeEditDesign);
    {
        const std::vector<std::string> left = peer->take();
        ASSERT_GE(left.size(), 2u) << ::testing::PrintToString(left);
        EXPECT_EQ(left[0], "allowed 0");
        EXPECT_EQ(left[1], "data 0");
    }
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(design->getDesignCount(), 1); }));

    // Saved as a new entry of "MyDesign".
    act([&] { control->saveDesign(); });
    finishRecalculation();
    if (inState(Control::kRecalculateStitches)) {
        act([&] { control->ok(); });
    }
    ASSERT_TRUE(waitFor([&] {
        return control->isInState(Control::kSaveDesign) &&
               std::string(catalog->getDeviceName()) == Control::kMyDesign && !catalog->getCurrentFolder().isNull() &&
               std::string(catalog->getStateName()) == "idleCatalog";
    }));
    const std::vector<std::string> before = listed();
    act([&] { control->saveDesign(); });
    ASSERT_TRUE(waitFor([&] { return control->isInState(Control::kEditDesign); }));

    // Listed afterwards with its picture, writable.
    act([&] { control->deleteDesign(); });
    ASSERT_TRUE(waitFor([&] {
        return control->isInState(Control::kDeleteDesign) && std::string(catalog->getStateName()) == "idleCatalog" &&
               catalog->getEntryCount() == static_cast<std::int32_t>(before.size()) + 1;
    }));
    const std::vector<std::string> after = listed();
    std::int32_t row = -1;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (std::find(before.begin(), before.end(), after[i]) == before.end()) {
            row = static_cast<std::int32_t>(i);
        }
    }
    ASSERT_GE(row, 0) << ::testing::PrintToString(after);
    ASSERT_TRUE(onUi([&] {
        const PCC::CatalogNodePtr saved = catalog->getEntry(row);
        ASSERT_FALSE(saved.isNull());
        EXPECT_TRUE(PARI::CParameter::hasValue(saved->getProperty(Control::kThumbnail),
                                               PARI::CParameter::eTemporaryLayer, true))
            << "the entry's picture";
        const PARI::ParameterConstPtr readOnly = saved->getProperty(Control::kCatalogIsReadOnly);
        ASSERT_TRUE(PARI::CParameter::hasValue(readOnly, PARI::CParameter::eTemporaryLayer, true));
        EXPECT_FALSE(readOnly->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    }));

    // Deleted once the user confirms.
    boxes->shown.clear();
    boxes->results = {UICUtil::IUIWinMsgBox::kResultConfirmed};
    act([&] { catalog->setValue(static_cast<float>(row)); });
    ASSERT_TRUE(waitFor([&] {
        return catalog->getEntryCount() == static_cast<std::int32_t>(before.size()) &&
               std::string(catalog->getStateName()) == "idleCatalog";
    }));
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(boxes->shown, std::vector<std::int32_t>{Control::kBoxConfirmDelete});

    // A restart: the controller ends, the combination is empty again, the EEPROM holds stitch 5.
    uicitest::ConfirmProbe ended;
    act([&] {
        catalog->setCatalogCB(nullptr);
        control->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&ended)));
    });
    ASSERT_EQ(ended.done.load(), 1);
    act([&] {
        control->setDrawer(nullptr);
        control->terminate();
        control = nullptr;
    });
    act([&] {
        endless.reset();
        design->getUepCombinedDesign()->clear();
        design->notifyDesignChanged(true, 0);
    });
    setResumeWord(5);
    peer->take();
    bringUpWithCatalogAndDrawer();
    EXPECT_TRUE(inState(Control::kDetectingHoop)) << "the restored design's stitch-out starts at once";
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(design->getDesignCount(), 1);
        EXPECT_EQ(design->getStitchCount(nullptr), designStitches);
    }));
    act([&] { ModulePeer::hoopStatus(kHoopType); });
    finishRecalculation();
    if (inState(Control::kStitchOutCheckDesignFitsIntoHoop)) {
        act([&] { control->ok(); });
    }
    ASSERT_EQ(mode(), Control::kModeStitchStopped);
    const std::vector<std::string> moves = peer->take("move");
    ASSERT_FALSE(moves.empty());
    EXPECT_NE(moves.back().find("@5"), std::string::npos) << moves.back();
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getSkipStitchCount(), 5);
        EXPECT_EQ(design->getCurrentStitchIndex(), 5);
    }));
}

} // namespace ebyctlendtoend

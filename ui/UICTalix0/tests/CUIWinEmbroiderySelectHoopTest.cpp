// The hoop selection with its real screen file, opened by the embroidery sub-application's
// select-hoop action on the UI thread's drawing window loop: the screen loads with every name bound
// (17 widgets, its pictures and help pages in the factory archives, a picture provider of its own
// for each use, white drawn transparent); a tile chooses its hoop and closes the window, which then
// shows that tile selected when it opens again; ESC closes without a choice; the two module buttons
// ask the module for its park and bobbin-change positions and leave the window open; building
// while open and closing while closed do nothing.
#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"

#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "ui/UICEby/CUIActionEbySelectHoop.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/tests/UicEbyHoopSupport.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/PopupScreenKit.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace selecthooptest {

using UICTalix0::CUISubAppEmbroidery;
using UICTalix0::CUIWinEmbroiderySelectHoop;

// The positions the module is asked to move to, in order.
class HoopModuleMoves : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver {
public:
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        std::lock_guard lock(m_mutex);
        m_positions.push_back(message->getPositionId());
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> taken;
        taken.swap(m_positions);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_positions;
};

class HoopSelection : public subappkeytest::SubAppFixture {
protected:
    UUII::IUUIWinMsgAdapter* makeWindowLoop() override { return new uicutiltest::ScreenWindowLoop(running, drawn); }
    void SetUp() override
    {
        resources.openFiles("hoopselection");
        subappkeytest::SubAppFixture::SetUp();
        // The hoops' geometry as the machine reads it from the factory data, and an exception
        // manager for what the hoop model reports.
        hoops.factoryData = true;
        THM::CThreadMGR::instance()->registerThreadOwner(&hoops);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&hoops);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        // The actions by name, as the main application registers them.
        UICUtil::registerUIActions();
        ASSERT_TRUE(onUi([this] {
            resources.start(ui, true);
            EBYI::CMsgEBYMoveToDefinedPosition::registerClass();
            moves = std::make_unique<HoopModuleMoves>();
        }));
        ASSERT_TRUE(resources.started());
        embroidery = bringUp<CUISubAppEmbroidery>(1, 0);
        embroideryDialogs = dialogs();
    }
    void TearDown() override
    {
        bringDown();
        EXPECT_TRUE(onUi([this] {
            moves.reset();
            resources.stop();
        }));
        UICI::CUIActionFactory::clear();
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&hoops);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&hoops);
        subappkeytest::SubAppFixture::TearDown();
        resources.closeFiles();
    }

    // Runs the sub-application's select-hoop action, as the embroidery screen's button does.
    void selectHoop()
    {
        ASSERT_TRUE(onUi([this] { embroidery->getActionSelectHoop()->run(nullptr); }));
        ASSERT_TRUE(settle());
    }
    UIF::CUIFWidget* content()
    {
        UIF::CUIFWidget* shown = nullptr;
        EXPECT_TRUE(onUi([&] {
            CUIWinEmbroiderySelectHoop* made = embroidery->getHoopSelection();
            shown = made != nullptr ? made->getContent() : nullptr;
        }));
        return shown;
    }
    // Open: the window keeps its content and a dialog on the screen shows it.
    bool isOpen()
    {
        UIF::CUIFWidget* shown = content();
        return shown != nullptr && onScreen(shown);
    }
    // The widget of the open window's table row (2 up to 17).
    UIF::CUIFWidget* row(int number)
    {
        UIF::CUIFWidget* widget = nullptr;
        EXPECT_TRUE(onUi([&] {
            CUIWinEmbroiderySelectHoop* made = embroidery->getHoopSelection();
            if (made == nullptr || made->getContent() == nullptr) {
                return;
            }
            const auto rows = popupscreentest::rowsBelow(made->getContent());
            if (number >= 2 && static_cast<std::size_t>(number - 2) < rows.size()) {
                widget = rows[static_cast<std::size_t>(number - 2)];
            }
        }));
        return widget;
    }
    // A press and a release of the row's button, as a touch does.
    void touch(int number)
    {
        UIF::CUIFWidget* widget = row(number);
        bool done = false;
        ASSERT_TRUE(onUi([&] {
            if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget)) {
                clickable->click();
                done = true;
            }
        }));
        ASSERT_TRUE(done) << "row " << number << " is no button";
        ASSERT_TRUE(settle());
    }
    // The dialogs on the screen besides the embroidery window's.
    int hoopDialogs() { return dialogs() - embroideryDialogs; }
    float hoop()
    {
        float value = -2.0F;
        EXPECT_TRUE(onUi([&] { value = embroidery->getModelHoop()->getValue(); }));
        return value;
    }
    // The tiles' rows whose model is selected.
    std::vector<int> selectedTiles()
    {
        std::vector<int> selected;
        for (int tile : {3, 5, 7, 9, 11}) {
            UIF::CUIFWidget* widget = row(tile);
            EXPECT_TRUE(onUi([&] {
                UIF::CUIFPresentationModel* model = widget != nullptr ? widget->getPresentationModel() : nullptr;
                if (model != nullptr && model->isSelected()) {
                    selected.push_back(tile);
                }
            }));
        }
        return selected;
    }
    gktest::Picture picture()
    {
        gktest::Picture shown;
        EXPECT_TRUE(onUi([&] { shown = uicutiltest::redrawnPicture(*drawn); }));
        return shown;
    }

    screentest::FactoryScreenResources resources;
    uicebytest::NumberedHoops hoops;
    exmitest::RecordingExmMGR exceptions;
    L32Screen* drawn = nullptr;
    std::unique_ptr<HoopModuleMoves> moves;
    CUISubAppEmbroidery* embroidery = nullptr;
    int embroideryDialogs = 0;
};

// The rows the tests touch.
constexpr int kHoopTiber = 9;
constexpr int kHoopPark = 15;
constexpr int kHoopEsc = 16;
constexpr int kHoopBobbinChange = 17;

} // namespace selecthooptest

using namespace selecthooptest;

TEST_F(HoopSelection, ScreenFilesLoadWithEveryNameBoundAndEveryResourcePacked)
{
    popupscreentest::ScreenFacts facts;
    std::size_t tableSize = 0;
    bool loaded = false;
    selectHoop();
    ASSERT_TRUE(onUi([&] {
        const UICTalix0::CScreenNames names = embroidery->getHoopSelection()->screenNames();
        tableSize = names.size();
        loaded = popupscreentest::loadScreen(UICTalix0::CScreenLibrary::instance(),
                                             CUIWinEmbroiderySelectHoop::kScreenClass, names, facts);
    }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(facts.nodes, 17U);
    const std::set<std::string> pictures = {
        "SMALLHOOP", "MIDDLEHOOP",  "LARGEHOOP", "TIBERHOOP",
        "CORVOHOOP", "PARK_MODULE", "ESC",       "EBY_MODULE_TO_BOBBIN_CHANGE_POSITION"};
    EXPECT_EQ(facts.pictures, pictures);
    const std::set<std::string> pages = {"w4724", "w4728", "w0266", "w4729"};
    EXPECT_EQ(facts.helpPages, pages);
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(facts.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    popupscreentest::expectPacked(pictures, pages);

    // The dialog is the content's size, centred on the screen; each use of a picture has a
    // provider of its own, which draws white as transparent.
    ASSERT_TRUE(isOpen());
    UIF::CUIFWidget* tile = row(3);
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFWidget* root = embroidery->getHoopSelection()->getContent();
        EXPECT_EQ(root->getWidth(), 480);
        EXPECT_EQ(root->getHeight(), 272);
        UIF::IUIFBitmapProvider* normal = tile->getVisualAspect(0)->bitmap()->getProvider();
        UIF::IUIFBitmapProvider* selected = tile->getVisualAspect(2)->bitmap()->getProvider();
        ASSERT_NE(normal, nullptr);
        EXPECT_NE(normal, selected);
        auto* streamed = dynamic_cast<UIF::CUIFStreamedBitmapProvider*>(normal);
        ASSERT_NE(streamed, nullptr);
        EXPECT_TRUE(streamed->hasTransparentColor());
        EXPECT_EQ(streamed->getTransparentColor() & 0xFFFFFFU, 0xFFFFFFU);
    }));
}

TEST_F(HoopSelection, TheSelectHoopActionOpensTheWindowAndATileChoosesItsHoopAndCloses)
{
    EXPECT_EQ(hoop(), -1.0F) << "no hoop chosen yet";
    selectHoop();
    ASSERT_TRUE(isOpen());
    EXPECT_TRUE(selectedTiles().empty());
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroiderySelectHoop-open"));

    touch(kHoopTiber);
    EXPECT_EQ(hoop(), 3.0F);
    EXPECT_EQ(content(), nullptr);
    EXPECT_EQ(hoopDialogs(), 0) << "the dialog went with its content";

    // Opened again: new widgets, the chosen hoop's tile selected.
    selectHoop();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(selectedTiles(), std::vector<int>{kHoopTiber});
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinEmbroiderySelectHoop-tiber"));
    EXPECT_TRUE(moves->take().empty()) << "choosing a hoop moves nothing from this window";
}

TEST_F(HoopSelection, EscClosesWithoutAChoiceAndTheModuleButtonsKeepTheWindowOpen)
{
    const struct {
        const char* name;
        int touched;
        bool staysOpen;
        std::vector<std::int32_t> moves;
    } cases[] = {
        {"ESC", kHoopEsc, false, {}},
        {"park", kHoopPark, true, {4}},
        {"bobbin change", kHoopBobbinChange, true, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectHoop();
        ASSERT_TRUE(isOpen());
        touch(c.touched);
        EXPECT_EQ(isOpen(), c.staysOpen);
        EXPECT_EQ(hoop(), -1.0F) << "no hoop chosen";
        EXPECT_EQ(moves->take(), c.moves);
        ASSERT_TRUE(onUi([this] { embroidery->getHoopSelection()->close(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(hoopDialogs(), 0);
    }
}

TEST_F(HoopSelection, BuildingWhileOpenAndClosingWhileClosedDoNothing)
{
    selectHoop();
    UIF::CUIFWidget* first = content();
    ASSERT_NE(first, nullptr);
    selectHoop();
    EXPECT_EQ(content(), first) << "the open window is kept";
    EXPECT_EQ(hoopDialogs(), 1);

    ASSERT_TRUE(onUi([this] {
        CUIWinEmbroiderySelectHoop* made = embroidery->getHoopSelection();
        made->close();
        made->close();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(content(), nullptr);
    EXPECT_EQ(hoopDialogs(), 0);
}

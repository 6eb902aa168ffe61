#pragma once
// For the tests of the embroidery UI's combined design: the framework with the real UI thread and
// machine time on a manual tick, the real design services (their manager's combined design) and
// the real hoop factory, reading the factory hoops through the persistence of a fresh machine root
// made from the factory data set, with the storage devices of that root; a hoop model and a combined
// design brought through their life cycle on the UI thread; designs built from tables of points;
// followers and receivers that note what they hear.
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICI/IUIReactive.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDWin32/CHostFolderDevices.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ebytest {

using UICEby::CUICEbyCombinedDesign;

// One coordinate of a test design (design units, y up); function 1 is a jump.
struct Point {
    float x;
    float y;
    int function = 0;
};
// A stop layer: its points and its thread texts.
struct Layer {
    Layer() = default;
    // Not explicit: a table of points reads as the layer.
    Layer(std::vector<Point> layerPoints) : points(std::move(layerPoints)) {}

    std::vector<Point> points;
    std::string brand = "Default";
    std::string description;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// count stitches from (x, y) on, step (dx, dy) apart.
inline std::vector<Point> line(float x, float y, float dx, float dy, int count)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({x + dx * static_cast<float>(i), y + dy * static_cast<float>(i)});
    }
    return points;
}

inline UEPExp::CStopLayer* makeEbyLayer(const Layer& layer)
{
    auto* made = new UEPExp::CStopLayer;
    made->brand = layer.brand;
    made->description = layer.description;
    made->red = layer.red;
    made->green = layer.green;
    made->blue = layer.blue;
    UEPExp::CStitchCoord* last = nullptr;
    for (const Point& p : layer.points) {
        UEPExp::CStitchCoord* c = UEPExp::CStitchCoord::create();
        c->x = p.x;
        c->y = p.y;
        c->setFunction(static_cast<std::uint8_t>(p.function));
        last = made->append(last, c);
    }
    return made;
}

// A design of the layers, appended to the combination (the design services' own insertion, which
// tells the combined design nothing); answers it.
inline UEPI::IDesign* addDesign(CUICEbyCombinedDesign& design, const std::vector<Layer>& layers,
                                const char* name = nullptr)
{
    auto* combined = dynamic_cast<UEPExp::CCombinedDesign*>(design.getUepCombinedDesign());
    EXPECT_NE(combined, nullptr);
    auto* made = new UEPExp::CDesign;
    for (const Layer& layer : layers) {
        made->appendLayer(makeEbyLayer(layer));
    }
    if (name != nullptr) {
        made->setName(name);
    }
    combined->insertDesign(made, 0);
    return made;
}

// Notes what the combined design tells its followers: "changed <content> <reason>",
// "nearest <previous> <selected> <delta>", "layer <previous> <new>".
class DesignFollower : public UICEby::IUIEbyDesignCB {
public:
    void onDesignChanged(bool contentChanged, std::int32_t reason) override
    {
        heard.push_back("changed " + std::to_string(contentChanged ? 1 : 0) + " " + std::to_string(reason));
    }
    void onNearestStitchSelected(std::int32_t previous, std::int32_t selected, std::int32_t delta) override
    {
        heard.push_back("nearest " + std::to_string(previous) + " " + std::to_string(selected) + " " +
                        std::to_string(delta));
    }
    void onStopLayerSelected(std::int32_t previous, std::int32_t current) override
    {
        heard.push_back("layer " + std::to_string(previous) + " " + std::to_string(current));
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }
    std::vector<std::string> heard;
};

// The embroidery module's side of the two messages the combined design sends: keeps the last
// stitch data and notes each move "<x> <y> <index>". Made on the UI thread, which then delivers;
// registered from construction to destruction.
class ModuleSide
    : public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver {
public:
    void onMsgEBYStitchData(EBYI::CMsgEBYStitchData* message) override
    {
        ++dataCount;
        stitches = message->getStitches();
    }
    void onMsgEBYMoveHoopToPositionAndSetStitchIndex(EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex* message) override
    {
        moves.push_back(std::to_string(message->getPositionX()) + " " + std::to_string(message->getPositionY()) + " " +
                        std::to_string(message->getStitchIndex()));
    }
    int dataCount = 0;
    MMU::CRcPtr<EBYI::CEBYStitches> stitches;
    std::vector<std::string> moves;
};

using EbySteps = kvdtest::StepRecorder;

// The modal boxes: notes "<type>" per box and answers the next scripted result (confirmed when
// none is left).
class EbyBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* /*text*/, const PARI::ParameterPtr& /*parameter*/,
                        UICUtil::IUIWinMsgBox** box) override
    {
        if (box != nullptr) {
            *box = nullptr;
        }
        shown.push_back(type);
        if (results.empty()) {
            return UICUtil::IUIWinMsgBox::kResultConfirmed;
        }
        const std::int32_t result = results.front();
        results.erase(results.begin());
        return result;
    }
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> results;
};

// One answered request of the device manager.
struct DeviceRound : public SDDI::IDeviceNotificationCB {
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override { received = true; }
    std::atomic<bool> received{false};
};

class CombinedDesignFixture : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        // The manual tick drives the framework's timeouts and the message timers alike.
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        CatalogFixture::SetUp();
        makeRoot();
        devices = new SDD::CDeviceMGR;
        SDDI::IDeviceMGR::setInstance(devices);
        persistenceThread = new FwThread;
        persistenceThread->start();
        THM::CThreadMGR::instance()->registerThread(persistenceThread, "Persistence");
        persistence = std::make_unique<PLA::CPersistenceMGR>();
        persistence->setThread(persistenceThread);
        // The hoop factory loads the hoops through the installed persistence.
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(persistence.get());
        // The system manager takes the registration on the framework's main thread.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(m_runners.runOn(persistenceThread, [&] {
            persistence->doCreateSubSystem();
            EXPECT_TRUE(persistence->doReadConfiguration());
            EXPECT_TRUE(persistence->doResolveRelations());
            persistence->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return steps.done.load() + steps.failed.load() > 0; }));
        ASSERT_EQ(steps.failed.load(), 0);
        boxes = new EbyBoxes;
        UICUtil::IUIWinMsgBox::setFactory(boxes);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        bringHoopUp();
        ASSERT_TRUE(onUi([&] {
            design = new CUICEbyCombinedDesign;
            design->setModelHoop(hoop);
            ASSERT_TRUE(design->create());
            ASSERT_TRUE(design->resolveRelations());
            design->addDesignCB(&follower);
        }));
    }
    void TearDown() override
    {
        if (design != nullptr) {
            EXPECT_TRUE(onUi([&] {
                design->removeDesignCB(&follower);
                design->getUepCombinedDesign()->clear();
                design->terminate();
                design = nullptr;
            }));
        }
        if (hoop != nullptr) {
            bringHoopDown();
        }
        EXPECT_TRUE(settle());
        if (sticks != nullptr) {
            sticks->unregisterAndRelease(*devices);
            sticks.reset();
        }
        UEPI::IUepMGR::destroyInstance();
        UICUtil::IUIWinMsgBox::deleteFactory();
        if (persistence != nullptr) {
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] {
                persistence->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
            }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] { persistence->doTerminate(); }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [] {}));
            SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(persistence.get());
            EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
            persistence.reset();
        }
        // A catalog that went gives its device callbacks back after two rounds of the device
        // manager's requests: two rounds of the fixture's own, asked after it, end behind them.
        for (int round = 0; round < 2 && devices != nullptr; ++round) {
            DeviceRound probe;
            devices->getDeviceByName("", &probe);
            EXPECT_TRUE(kvdtest::waitUntil([&] { return probe.received.load(); })) << "device manager round " << round;
        }
        SDDI::IDeviceMGR::deleteInstance();
        CatalogFixture::TearDown();
        m_runners.clear();
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // The hoop model as the embroidery sub-application makes it, on the UI thread: a reactive UI
    // thing goes through its life-cycle steps, a plain model is held by one reference.
    template <class Hoop = UICEby::CUICEbyModelHoop>
    void bringHoopUp()
    {
        Hoop* made = nullptr;
        if constexpr (std::is_base_of_v<UICI::IUIReactive, Hoop>) {
            ASSERT_TRUE(onUi([&] { made = new Hoop(ui); }));
            hoop = made;
            ASSERT_TRUE(bringUp(*made));
        } else {
            ASSERT_TRUE(onUi([&] {
                made = new Hoop;
                made->UIF::CUIFValueModel::addRef();
            }));
            hoop = made;
        }
    }
    // After the combined design has let the model go.
    template <class Hoop = UICEby::CUICEbyModelHoop>
    void bringHoopDown()
    {
        Hoop* made = hoop;
        hoop = nullptr;
        if constexpr (std::is_base_of_v<UICI::IUIReactive, Hoop>) {
            EXPECT_TRUE(bringDown(*made));
            EXPECT_TRUE(onUi([&] { delete made; }));
        } else {
            EXPECT_TRUE(onUi([&] { made->UIF::CUIFValueModel::release(); }));
        }
    }

    // A fresh root holding the factory data set, as the program makes one at its first start.
    void makeRoot()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kvd-ebycd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const auto& entry : fs::directory_iterator(kvdtest::factoryDataDir())) {
            fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
        }
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            fs::create_directories(root / folder);
        }
        platform::setMachineRoot(root.string());
        FSAI::IAbstractFactory::setInstance(makeFileAccess());
        PLA::CFlashFileArchive::registerCreator();
        PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
    }

    // The host's file access, which a test may replace by one that tells other disk figures.
    virtual FSAI::IAbstractFactory* makeFileAccess() { return new FSAWin32::CFileAccessFactory; }

    // The memory sticks of the machine root ("PC_CARD", its backup folder, "EBY_PC_CARD"), made and
    // registered as the start-up does.
    void registerSticks()
    {
        sticks = std::make_unique<SDDWin32::CHostFolderDevices>();
        sticks->createAndRegister(*devices);
    }

    // The design services' combination the combined design wraps.
    UEPExp::CCombinedDesign& combination()
    {
        return *dynamic_cast<UEPExp::CCombinedDesign*>(design->getUepCombinedDesign());
    }

    // Delivers the parameter report on the UI thread, as the parameter service does.
    void announce(std::uint16_t id, std::int32_t value)
    {
        const PARI::ParameterConstPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }

    FwManualTickTimerFactory ticks;
    std::filesystem::path root;
    SDD::CDeviceMGR* devices = nullptr;
    std::unique_ptr<SDDWin32::CHostFolderDevices> sticks;
    FwThread* persistenceThread = nullptr;
    std::unique_ptr<PLA::CPersistenceMGR> persistence;
    EbySteps steps;
    EbyBoxes* boxes = nullptr;
    UICEby::CUICEbyModelHoop* hoop = nullptr;
    CUICEbyCombinedDesign* design = nullptr;
    DesignFollower follower;
    fwtest::ThreadRunners m_runners;
};

} // namespace ebytest

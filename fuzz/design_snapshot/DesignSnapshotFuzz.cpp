// Fuzz target: the embroidery UI's snapshot files "ebysnapshot.dat" (binary: version, design
// parameters, designs) and "ebysnapshot.xml" (XMLENV: version, hoop, position) in the working
// folder, which survive a restart under the machine root, read by the combined design's
// restoreSnapshot on a framework thread as the embroidery controller reads them at start.
//
// Input: bytes 0 and 1 give the length of the position file (little-endian, cut to what follows),
// then the position file, then the design file.
//
// Checks: no sanitizer report and no assertion; a combination restored, saved and restored again
// keeps its extent and its stop layers through a further save and restore.
#include "fuzz/common/FuzzEnvironment.h"
#include "framework/testsupport/StepRecorder.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwThread.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/CDesignRect.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IUepMGR.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "platform/testsupport/BuildPaths.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Designs of a few thousand stitches; larger inputs only take longer.
constexpr std::size_t kDsMaxInput = 1 << 15;

FwThread* g_dsThread = nullptr;
UICEby::CUICEbyCombinedDesign* g_dsDesign = nullptr;
std::filesystem::path g_dsWork;

using DsSteps = kvdtest::StepRecorder;

// The persistence of the hoop data, which the hoop model loads when a hoop is chosen, over the
// factory hoops copied into the machine root.
void dsStartPersistence(const std::filesystem::path& root)
{
    for (const auto& entry : std::filesystem::directory_iterator(kvdtest::factoryDataDir())) {
        std::filesystem::copy(entry.path(), root / entry.path().filename(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
    PLA::CFlashFileArchive::registerCreator();
    PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
    static DsSteps steps;
    FwThread* thread = kvdfuzz::makeWorkingThread("Persistence");
    // Never ended, as the framework is not: its end would meet the threads' end at process exit.
    static PLA::CPersistenceMGR& persistence = *new PLA::CPersistenceMGR;
    persistence.setThread(thread);
    // The persistence registers with the system manager, which takes it on the main thread.
    if (SYM::CSystemMGR::existingInstance() == nullptr) {
        SYM::CSystemMGR::createInstance();
    }
    SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
    kvdfuzz::drain(FwDefaultThread::instance(false));
    kvdfuzz::runOn(thread, [] {
        persistence.doCreateSubSystem();
        persistence.doReadConfiguration();
        persistence.doResolveRelations();
        persistence.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
    });
    kvdfuzz::settle(thread);
    if (!steps.done || steps.failed) {
        std::fprintf(stderr, "kvd-fuzz: the persistence does not start\n");
        std::abort();
    }
}

// Extent and stop-layer count of the combination.
std::string dsShape()
{
    const UEPI::CDesignRect r = g_dsDesign->getExtent(nullptr);
    return std::to_string(r.left) + ".." + std::to_string(r.right) + " " + std::to_string(r.bottom) + ".." +
           std::to_string(r.top) + " layers " + std::to_string(g_dsDesign->getStopLayerCount());
}

// The restore of the files, then the round trip of what it restored.
void dsRestore()
{
    g_dsDesign->restoreSnapshot();
    if (g_dsDesign->isEmpty()) {
        return;
    }
    g_dsDesign->saveSnapshot();
    g_dsDesign->restoreSnapshot();
    const std::string once = dsShape();
    g_dsDesign->saveSnapshot();
    g_dsDesign->restoreSnapshot();
    const std::string twice = dsShape();
    if (twice != once) {
        kvdfuzz::reportFinding("a saved combination restores otherwise", once, twice);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_dsWork = std::filesystem::path(kvdfuzz::installMachineRoot()) / "work";
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    dsStartPersistence(g_dsWork.parent_path());
    g_dsThread = kvdfuzz::makeWorkingThread("UI");
    UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kDsMaxInput) {
        return 0;
    }
    const std::size_t positionLength = std::min<std::size_t>(data[0] | std::size_t{data[1]} << 8, size - 2);
    kvdfuzz::writeInputFile((g_dsWork / UICEby::CUICEbyCombinedDesign::kSnapshotPositionFile).string(), data + 2,
                            positionLength);
    kvdfuzz::writeInputFile((g_dsWork / UICEby::CUICEbyCombinedDesign::kSnapshotDesignsFile).string(),
                            data + 2 + positionLength, size - 2 - positionLength);
    kvdfuzz::runOn(g_dsThread, [] {
        // A hoop model and a combined design as the sub-application makes them, for this input
        // alone: nothing of the UI's pools outlives the input.
        auto* hoop = new UICEby::CUICEbyModelHoop(g_dsThread);
        g_dsDesign = new UICEby::CUICEbyCombinedDesign;
        g_dsDesign->setModelHoop(hoop);
        g_dsDesign->create();
        g_dsDesign->resolveRelations();
        dsRestore();
        g_dsDesign->getUepCombinedDesign()->clear();
        g_dsDesign->terminate();
        g_dsDesign = nullptr;
        delete hoop;
    });
    // The hoop model goes once its thread has handled what it still holds.
    kvdfuzz::settle(g_dsThread);
    return 0;
}

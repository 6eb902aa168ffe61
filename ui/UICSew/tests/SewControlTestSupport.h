#pragma once
// For the tests of the sewing UI controller: the controller on the real UI thread over the real
// storage-device manager and the internal drive's devices of a fresh machine root made from the
// factory data set, machine time on a manual tick, a fake sewing side on the test bus that
// records the controller's requests (bus messages 24 to 36) and answers loads, inserts, replaces
// and removals with the combination's stitches (bus message 27), and a message-box factory that
// notes each box and answers what the test says.
#include "ui/UICSew/CUICSewControl.h"
#include "framework/testsupport/StepRecorder.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/tests/UicSewTestSupport.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "framework/BTI/CByteArray.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "messaging/MSBI/CMsgSewSaveCombination.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sewctltest {

using UICSew::CUICSewControl;

inline PARI::ParameterConstPtr longParam(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}
inline PARI::ParameterConstPtr boolParam(std::uint16_t id, bool value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}
inline PARI::ParameterConstPtr stringParam(std::uint16_t id, const std::string& value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}
// A small picture as a stored entry carries it.
inline PARI::ParameterConstPtr pictureParam()
{
    const char data[] = "bmp-picture";
    auto bytes = std::make_unique<BTI::CByteArray>(sizeof(data));
    std::copy(data, data + sizeof(data), bytes->getData());
    return PARI::ParameterConstPtr(
        new PARI::CParameter(CUICSewControl::kThumbnail, PARI::VariantPtr(new PARI::CVariant(std::move(bytes)))));
}

// One request of the controller as the sewing side (or the box handler) got it.
struct SewRequest {
    std::int32_t id = 0;
    bool hasStream = false;
    std::int32_t index = 0; // insert-after, replace or remove index
    std::string text;       // message-box text
};

// The sewing side: records bus messages 24 to 36 (not its own 27) and answers the combination
// requests with the combination's stitches, one pattern per pattern it holds.
class FakeSewingSide : public MSBI::CMsgHandler {
public:
    FakeSewingSide()
    {
        for (std::int32_t id = 24; id <= 36; ++id) {
            if (id != 27) {
                setAccepted(id, true);
            }
        }
    }
    const char* getHandlerName() const override { return "FakeSewingSide"; }
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        SewRequest request;
        request.id = message.getId();
        bool answer = true;
        std::int32_t patterns = m_patterns.load();
        if (const auto* load = dynamic_cast<const MSBI::CMsgSewLoadNewCombination*>(&message)) {
            request.hasStream = !load->getCatalogReader().isNull();
            patterns = 1;
        } else if (const auto* insert = dynamic_cast<const MSBI::CMsgSewLoadAndInsertCombination*>(&message)) {
            request.hasStream = !insert->getCatalogReader().isNull();
            request.index = insert->getInsertAfterIndex();
            ++patterns;
        } else if (const auto* replace = dynamic_cast<const MSBI::CMsgSewLoadCombinationAndReplacePattern*>(&message)) {
            request.hasStream = !replace->getCatalogReader().isNull();
            request.index = replace->getReplaceIndex();
        } else if (const auto* remove = dynamic_cast<const MSBI::CMsgSewRemovePatternFromCombination*>(&message)) {
            request.index = remove->getPatternIndex();
            patterns = request.index < 0 ? 0 : std::max(0, patterns - 1);
        } else if (const auto* save = dynamic_cast<const MSBI::CMsgSewSaveCombination*>(&message)) {
            request.hasStream = !save->getCatalogWriter().isNull();
            answer = false;
        } else if (const auto* box = dynamic_cast<const MSBI::CMsgUIMessageBox*>(&message)) {
            request.text = box->getMessage();
            answer = false;
        } else {
            answer = false;
        }
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        if (answer && answering) {
            sendStitches(patterns);
        }
    }
    // The stitches of a combination of that many patterns, as the sewing side sends them.
    void sendStitches(std::int32_t patterns)
    {
        m_patterns = patterns;
        std::vector<std::vector<uicsewtest::SewSteps>> combination(
            static_cast<std::size_t>(patterns), std::vector<uicsewtest::SewSteps>{{{0, 0}, {500, 2000}}});
        MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
        manager->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*uicsewtest::sewCombination(combination), true));
    }
    // The requests since the last call.
    std::vector<SewRequest> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<SewRequest> taken;
        taken.swap(m_requests);
        return taken;
    }
    // Their ids.
    std::vector<std::int32_t> takeIds()
    {
        std::vector<std::int32_t> ids;
        for (const SewRequest& request : take()) {
            ids.push_back(request.id);
        }
        return ids;
    }

    std::atomic<bool> answering{true};

private:
    std::mutex m_mutex;
    std::vector<SewRequest> m_requests;
    std::atomic<std::int32_t> m_patterns{0};
};

// The modal boxes: notes "<type> <text> <picture|->" and answers the next scripted result (0 when
// none is left). Runs on the UI thread.
class SewBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** box) override
    {
        if (box != nullptr) {
            *box = nullptr;
        }
        const bool picture = PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true);
        shown.push_back(std::to_string(type) + " " + (text != nullptr ? text : "") + " " + (picture ? "picture" : "-"));
        if (results.empty()) {
            return UICUtil::IUIWinMsgBox::kResultConfirmed;
        }
        const std::int32_t result = results.front();
        results.erase(results.begin());
        return result;
    }
    std::vector<std::string> shown;
    std::vector<std::int32_t> results;
};

using SewSteps = kvdtest::StepRecorder;

class SewControlFixture : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        CatalogFixture::SetUp();
        kit = std::make_unique<gktest::KitSession>();
        makeRoot();
        devices = new SDD::CDeviceMGR;
        SDDI::IDeviceMGR::setInstance(devices);
        persistenceThread = new FwThread;
        persistenceThread->start();
        persistence = std::make_unique<PLA::CPersistenceMGR>();
        persistence->setThread(persistenceThread);
        ASSERT_TRUE(m_runners.runOn(persistenceThread, [&] {
            persistence->doCreateSubSystem();
            EXPECT_TRUE(persistence->doReadConfiguration());
            EXPECT_TRUE(persistence->doResolveRelations());
            persistence->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return steps.done.load() + steps.failed.load() > 0; }));
        ASSERT_EQ(steps.failed.load(), 0);
        boxes = new SewBoxes;
        UICUtil::IUIWinMsgBox::setFactory(boxes);
        bus.subscribeMsgHandler(&sewing, 0);
    }
    void TearDown() override
    {
        if (control != nullptr) {
            bringControlDown();
        }
        bus.unsubscribeMsgHandler(&sewing);
        UICUtil::IUIWinMsgBox::deleteFactory();
        // The catalogs end on the UI thread once their last steps have run there, and their device
        // callbacks are deleted once the device manager has answered twice on its thread: both
        // threads run in turn until those chains have run out.
        if (persistenceThread != nullptr) {
            drainDevices();
            drainDevices();
        }
        if (persistence != nullptr) {
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] {
                persistence->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
            }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [&] { persistence->doTerminate(); }));
            EXPECT_TRUE(m_runners.runOn(persistenceThread, [] {}));
            persistence.reset();
        }
        SDDI::IDeviceMGR::deleteInstance();
        ASSERT_TRUE(onUi([] { UICSew::CUICSewStitchView::clearRegistry(); }));
        // The process-wide preview settings that tests change go back to their defaults.
        UICSew::CUICSewStitchSnapshot::s_enhancedPreview = false;
        UICSew::CUICSewStitchSnapshot::s_thumbnailWidth = 0;
        UICSew::CUICSewStitchSnapshot::s_thumbnailHeight = 0;
        kit.reset();
        CatalogFixture::TearDown();
        m_runners.clear();
        PLA::setDataErrorSink(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // The user's folders "Personal" and "MyCombination" of the root emptied and their classes
    // handing out ids from 1 again, as on a machine that never held their factory entries: the
    // tests that count entries or name their ids start from none.
    void emptyUserFolders()
    {
        for (const int folder : {10, 11}) {
            std::ofstream(root / "V" / "Import" / ("INTERN_SEW_STITCHES" + std::to_string(folder) + ".xml"),
                          std::ios::binary | std::ios::trunc)
                << "<root>\r\n<INTERN_SEW_STITCHES ID=\"" << folder
                << "\">\r\n<FolderEntries>\r\n</FolderEntries>\r\n</INTERN_SEW_STITCHES>\r\n</root>\r\n";
        }
        const std::filesystem::path catalog = root / "V" / "EmulatorTolvane300_V32.30.50_1.xml";
        std::string text;
        {
            std::ifstream in(catalog, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        for (const char* name : {"\"Personal\"", "\"MyCombination\""}) {
            const std::size_t at = text.find(std::string("<Name>") + name + "</Name>");
            ASSERT_NE(at, std::string::npos) << name;
            const std::size_t first = text.find("<e>", at) + 3;
            text.replace(first, text.find(' ', first) - first, "1");
        }
        std::ofstream(catalog, std::ios::binary | std::ios::trunc) << text;
    }
    // A fresh root holding the factory data set, as the program makes one at its first start
    // (with the user's folders emptied unless keepFactoryUserEntries is set before the set-up).
    void makeRoot()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kvd-sewctl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const auto& entry : fs::directory_iterator(kvdtest::factoryDataDir())) {
            fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
        }
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work"}) {
            fs::create_directories(root / folder);
        }
        if (!keepFactoryUserEntries) {
            emptyUserFolders();
        }
        platform::setMachineRoot(root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        PLA::CFlashFileArchive::registerCreator();
        PLA::setDataErrorSink([](std::int32_t, std::int32_t, const std::string&) {});
    }

    // Made, initialised and started on the UI thread as the sewing sub-app does; waits until the
    // four fixed catalogs show their devices.
    void bringControlUp()
    {
        ASSERT_TRUE(onUi([&] {
            control = new CUICSewControl(nullptr);
            ASSERT_TRUE(control->create());
            ASSERT_TRUE(control->resolveRelations());
            ASSERT_TRUE(control->startOnThread(ui));
        }));
        uicitest::ConfirmProbe step;
        control->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        control->start();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(until([&] {
            for (UICUtil::CUIStorageDeviceCatalog* catalog :
                 {control->getCatalogPersonal(), control->getCatalogMyCombination(),
                  control->getCatalogPatternFamilies(), control->getCatalogUtility()}) {
                if (catalog->getCurrentFolder().isNull() || std::string(catalog->getStateName()) != "idleCatalog") {
                    return false;
                }
            }
            return true;
        }));
    }
    void bringControlDown()
    {
        control->deInitialize(UICI::CUIConfirmationTokenHandle());
        ASSERT_TRUE(settle());
        control->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { delete control; }));
        control = nullptr;
        ASSERT_TRUE(settle());
    }

    // Until the requests on their way to the devices have been answered and the answers handled:
    // the UI thread, the storage-device manager's thread and the persistence thread, where the
    // internal devices work, run in turn.
    void drainDevices()
    {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(settle());
            if (FwThread* manager = devices != nullptr ? devices->getThread() : nullptr) {
                ASSERT_TRUE(m_runners.runOn(manager, [] {}));
            }
            ASSERT_TRUE(m_runners.runOn(persistenceThread, [] {}));
        }
        ASSERT_TRUE(settle());
    }
    // Until the predicate holds on the UI thread.
    bool until(const std::function<bool()>& predicate)
    {
        return kvdtest::waitUntil([&] {
            bool holds = false;
            EXPECT_TRUE(onUi([&] { holds = predicate(); }));
            return holds;
        });
    }
    // Until the catalog shows a folder and rests.
    bool shown(UICUtil::CUIStorageDeviceCatalog* catalog)
    {
        return until([&] {
            return !catalog->getCurrentFolder().isNull() && std::string(catalog->getStateName()) == "idleCatalog";
        });
    }
    // Until the controller is in the state and its catalogs rest.
    bool reaches(CUICSewControl::EControlState state)
    {
        return until([&] { return control->isInControlState(state); });
    }
    bool in(CUICSewControl::EControlState state)
    {
        bool active = false;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { active = control->isInControlState(state); }));
        return active;
    }
    // Delivers the parameter report on the UI thread, as the parameter service does.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    void combinationMode(bool on) { announce(boolParam(CUICSewControl::kModeIsCombination, on)); }
    // A change request as another part sends it to the parameter store.
    void request(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // The name of the selected node, "" for none.
    std::string selectedName()
    {
        std::string name;
        EXPECT_TRUE(onUi([&] {
            if (!control->getSelectedNode().isNull()) {
                name = control->getSelectedNode()->getNodeName();
            }
        }));
        return name;
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    // Waits until the sewing side got requests of these ids (in order), and takes them.
    std::vector<SewRequest> expectRequests(const std::vector<std::int32_t>& ids)
    {
        std::vector<SewRequest> got;
        kvdtest::waitUntil([&] {
            EXPECT_TRUE(settle());
            for (const SewRequest& request : sewing.take()) {
                got.push_back(request);
            }
            return got.size() >= ids.size();
        });
        std::vector<std::int32_t> gotIds;
        for (const SewRequest& request : got) {
            gotIds.push_back(request.id);
        }
        EXPECT_EQ(gotIds, ids);
        return got;
    }
    // Entries made on a device through a blocking catalog (the test thread), each with the
    // properties given.
    void makeEntries(const char* device,
                     const std::vector<std::pair<std::string, std::vector<PARI::ParameterConstPtr>>>& entries)
    {
        SDDI::CSynchronousStorageDeviceCatalog catalog(device);
        ASSERT_FALSE(catalog.getRootFolder().isNull()) << device;
        for (const auto& [name, properties] : entries) {
            SDDI::SharedParamSetPtr set(new SDDI::CSharedParamSet);
            for (const PARI::ParameterConstPtr& property : properties) {
                set->addParameter(property);
            }
            ASSERT_FALSE(catalog.createCatalogEntry(catalog.getRootFolder(), name, set).isNull()) << name;
        }
    }
    // Opens the catalog's device again, so that it lists what was made behind its back.
    void reopen(UICUtil::CUIStorageDeviceCatalog* catalog, const char* device)
    {
        ASSERT_TRUE(onUi([&] { catalog->openDevice(device, longParam(CUICSewControl::kCatalogNodeIndex, 0), false); }));
        ASSERT_TRUE(shown(catalog));
        ASSERT_TRUE(until([&] {
            catalog->rebuildList();
            return true;
        }));
    }

    // Whether the root keeps the stored combinations and the personal pattern of the factory data.
    bool keepFactoryUserEntries = false;
    FwManualTickTimerFactory ticks;
    std::unique_ptr<gktest::KitSession> kit;
    std::filesystem::path root;
    SDD::CDeviceMGR* devices = nullptr;
    FwThread* persistenceThread = nullptr;
    std::unique_ptr<PLA::CPersistenceMGR> persistence;
    SewSteps steps;
    FakeSewingSide sewing;
    SewBoxes* boxes = nullptr;
    CUICSewControl* control = nullptr;

private:
    fwtest::ThreadRunners m_runners;
};

} // namespace sewctltest

// Lettering and the stitch recalculation in this process on a fresh machine root: the factory font
// loads as a lettering design with the characters that the font folder's catalog names, and a
// text laid out from it
// is one stop layer whose moves each fit one record; a scaled design's recalculation request goes
// out on the machine's message bus as bus message 3 to a stand-in of the recalculation service,
// whose progress and result come back to the design on its recalculation thread and are applied.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/ILetteringData.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IUepMGR.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataProgress.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataResult.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

PCC::CatalogEntryPtr requiredEntryOf(SDDI::CSynchronousStorageDeviceCatalog& catalog, const std::string& name)
{
    const PCC::CatalogNodePtr node =
        catalog.getRootFolder().isNull() ? PCC::CatalogNodePtr() : catalog.getRootFolder()->findChild(name);
    if (node.isNull() || !node->isEntry()) {
        ADD_FAILURE() << "no entry " << name;
        return {};
    }
    return PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
}

// The factory font as the lettering reads it: through the font folder's entry, whose properties
// name the characters.
UEPI::IDesign* loadFactoryFont(UEPI::ICombinedDesign& combined)
{
    SDDI::CSynchronousStorageDeviceCatalog fonts("EbyAlphabets");
    PCC::CatalogEntryPtr entry = requiredEntryOf(fonts, "Block.exp");
    if (entry.isNull()) {
        return nullptr;
    }
    const MMU::CRcPtrConst<PARI::CParameter> isFont = entry->getProperty(46);
    EXPECT_TRUE(!isFont.isNull() && isFont->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    SDDI::DeviceCatalogReaderPtr reader = fonts.openReader(entry);
    EXPECT_FALSE(reader.isNull());
    return reader.isNull() ? nullptr
                           : combined.loadAndAddLetteringDesign(reader.get(), PCC::CatalogNodePtr(entry.get()), 0);
}

UEPI::IDesign* loadFromStick(UEPI::ICombinedDesign& combined, const std::string& name)
{
    SDDI::CSynchronousStorageDeviceCatalog card("EBY_PC_CARD");
    PCC::CatalogEntryPtr entry = requiredEntryOf(card, name);
    SDDI::DeviceCatalogReaderPtr reader = entry.isNull() ? SDDI::DeviceCatalogReaderPtr() : card.openReader(entry);
    EXPECT_FALSE(reader.isNull()) << name;
    return combined.loadAndAddDesign(reader.get(), PCC::CatalogNodePtr(entry.get()), 0);
}

// The moves of a design's walk: {dx, dy, function}.
std::vector<std::vector<int>> movesOf(UEPI::IDesign& design)
{
    std::vector<std::vector<int>> moves;
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    design.getStitchIterator(stitches);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (stitches.get()->getNextMove(dx, dy, function)) {
        moves.push_back({dx, dy, function});
    }
    return moves;
}

int stopLayersOf(UEPI::IDesign& design)
{
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design.getStopLayerIterator(layers);
    int count = 0;
    while (layers.get()->next() != nullptr) {
        ++count;
    }
    return count;
}

// A thread for the recalculations, from the machine's thread manager.
class RecalculationOwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "EBYRECALCTEST"; }
    std::uint32_t getDefaultPriority() const override { return 25; }
};

// The recalculation service as far as the test plays it: on the bus's thread it takes each request
// of bus message 3 and answers with a progress of 50 and a result of two stitches of 30 units.
class RecalculationService : public MSBI::CMsgHandler {
public:
    RecalculationService() { setAccepted(MSBI::CMsgEbyRecalculateStitchData::kId, true); }
    ~RecalculationService() override { leaveBusOnDestruction(); }
    const char* getHandlerName() const override { return "RecalculationService"; }
    void dispatchMsg(const MSBI::IMsg& message) override { message.accept(*this); }
    void onMsgEbyRecalculateStitchData(const MSBI::CMsgEbyRecalculateStitchData& message) override
    {
        MSBI::IMsgBus* bus = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance()->getMsgBus();
        for (const auto& request : message.getRequests()) {
            {
                std::lock_guard lock(m_mutex);
                m_records.push_back(request->getStitchData()->getCount());
                m_scales.push_back(request->getFloatPair().first);
            }
            MMU::CRcPtr<MSBI::CEbyStitchData> answer(new MSBI::CEbyStitchData(3));
            answer->setXStep(0, 30);
            answer->setXStep(1, 30);
            answer->setAttribute(2, 3);
            bus->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataProgress(50, request->getRequestNumber()));
            bus->sendMsg(new MSBI::CMsgEbyRecalculateStitchDataResult(request->getRequestNumber(), answer));
        }
    }
    std::vector<std::int32_t> records()
    {
        std::lock_guard lock(m_mutex);
        return m_records;
    }
    std::vector<float> scales()
    {
        std::lock_guard lock(m_mutex);
        return m_scales;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_records;
    std::vector<float> m_scales;
};

// Heard on the recalculation thread.
class HeardProgress : public UEPI::IUepProgressCB {
public:
    void onProgress(int percent) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back("progress " + std::to_string(percent));
    }
    void onFinished(bool success) override
    {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(success ? "finished" : "failed");
        m_changed.notify_all();
    }
    std::vector<std::string> waitForEnd()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kvdtest::kWaitBound, [this] {
            return !m_heard.empty() && (m_heard.back() == "finished" || m_heard.back() == "failed");
        });
        return m_heard;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_heard;
};

TEST(LetteringAndRecalculationEndToEnd, FactoryFontLaysOutAndAScaledDesignIsRecalculatedOverTheBus)
{
    apptest::TemporaryFolder folder("kvd-letter");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    const fs::path stick = fs::path(root) / platform::kEmbroideryCardFolder;
    fs::create_directories(stick);
    fs::copy_file(fs::path(kvdtest::factoryDataDir()) /
                      "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryTestDesigns/TestOneColour.exp",
                  stick / "One.exp");
    // Outlives the program: its threads may read their runners until the framework has ended.
    fwtest::ThreadRunners runners;
    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();

    UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance();
    ASSERT_NE(manager, nullptr);
    UEPI::ICombinedDesign& combined = *manager->getCombinedDesign();

    // The factory font: every character of the text has its glyph, and the text is one stop
    // layer whose moves each fit one record.
    UEPI::IDesign* lettering = loadFactoryFont(combined);
    ASSERT_NE(lettering, nullptr);
    UEPI::ILetteringData* text = lettering->getLetteringData();
    ASSERT_NE(text, nullptr);
    text->setText("KVD 2026, HELLO-WORLD!");
    EXPECT_STREQ(text->getText(), "KVD 2026, HELLO-WORLD!");
    EXPECT_EQ(stopLayersOf(*lettering), 1);
    const std::vector<std::vector<int>> moves = movesOf(*lettering);
    ASSERT_GT(moves.size(), 100u);
    int stitches = 0;
    for (const std::vector<int>& move : moves) {
        EXPECT_LE(std::abs(move[0]), 127);
        EXPECT_LE(std::abs(move[1]), 127);
        stitches += move[2] == 0 ? 1 : 0;
    }
    EXPECT_GT(stitches, 100);
    // 22 characters of 100 units, less the narrow ones (two blanks of 60, ", - !" of 30, 70 and 30).
    EXPECT_EQ(lettering->getExtent(false).right - lettering->getExtent(false).left, 100 * 17 + 2 * 60 + 30 + 70 + 30);
    text->setLayout(1, 0.5F);
    EXPECT_EQ(stopLayersOf(*lettering), 1);
    combined.removeDesign(lettering->getId());

    // A scaled design asks the service over the bus; its answer comes back on the recalculation
    // thread and replaces the design's stitches.
    RecalculationOwner owner;
    THM::CThreadMGR::instance()->registerThreadOwner(&owner);
    manager->setRecalculationThread(owner.getThread());
    RecalculationService service;
    service.subscribe(0);
    UEPI::IDesign* design = loadFromStick(combined, "One.exp");
    ASSERT_NE(design, nullptr);
    const std::size_t sourceMoves = movesOf(*design).size();
    UEPI::CTransformation doubling;
    doubling.scale(2.0, 2.0);
    design->transform(doubling);
    ASSERT_TRUE(design->isRecalculationNeeded());
    // The designs of a recalculation belong to its thread, as the embroidery UI's do to its own.
    HeardProgress heard;
    ASSERT_TRUE(runners.runOn(owner.getThread(), [&] { EXPECT_NE(combined.startRecalculation(&heard), nullptr); }));
    EXPECT_EQ(heard.waitForEnd(), (std::vector<std::string>{"progress 50", "finished"}));
    EXPECT_EQ(service.records(), std::vector<std::int32_t>{static_cast<std::int32_t>(sourceMoves)})
        << "the unscaled stitches, one record each and the end";
    EXPECT_EQ(service.scales(), std::vector<float>{2.0F});
    EXPECT_FALSE(design->isRecalculationNeeded());
    EXPECT_EQ(design->getExtent(true).right - design->getExtent(true).left, 30) << "the two answered stitches";

    ASSERT_TRUE(runners.runOn(owner.getThread(), [&] { combined.clear(); }));
    service.unsubscribe();
    manager->setRecalculationThread(nullptr);
    THM::CThreadMGR::instance()->unregisterThreadOwner(&owner);
    EXPECT_EQ(program.stop(), 0);
}

} // namespace

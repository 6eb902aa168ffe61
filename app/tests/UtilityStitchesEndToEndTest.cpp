// The stitch manager's utility stitches and the stitch export in the real program, run in this
// process on a fresh root: securing on demand starts a run of the on-position securing stitch that
// the stitch manager loads from the factory "Utility" through the storage-device manager (not the
// basic securing that a missing stitch leaves), and an export with SEW_GENERATE_EXP 1 writes its ".exp"
// entry into the folder of "MyDesign". The processor is the sewing controller's: the test does its
// work on that thread.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FactoryStitchReader.h"
#include "app/tests/ProgramInThisProcess.h"
#include "app/tests/SewingProcessorInThisProcess.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/testsupport/BuildPaths.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kCatalogNodeName = 76; // KVD_CATALOG_NODE_NAME
constexpr std::uint16_t kGenerateExp = 423;    // SEW_GENERATE_EXP
constexpr const char* kMyDesignFolder = "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign";

using apptest::practicalStitch;

// Makes the value the last delivered one of the parameter, as its owner's changed notice does.
void deliver(std::uint16_t id, std::int32_t value)
{
    PARI::CMsgPARParameterChanged message(
        PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
    MSGI::IMsgReceiverList nobody;
    message.deliver(nobody, 0);
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file()) {
            names.push_back(item.path().filename().string());
        }
    }
    return names;
}

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The program on a fresh root in Sewing, with its sewing controller's thread and the facade.
class UtilityStitchesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        program = std::make_unique<apptest::ProgramInThisProcess>(root);
        ASSERT_TRUE(program->reachedSewing()) << program->output();
        apptest::SewingProcessor processor;
        ASSERT_TRUE(apptest::waitForSewingProcessor(*program, processor));
        sewingThread = processor.thread;
        facade = processor.facade;
        // A stitch to sew: the program's own when it selected one at its start, else the straight
        // stitch of "Practical".
        onSewingThread([this] {
            std::string title;
            if (!facade->getCombinationTitle(title) || title.empty()) {
                USPI::CatalogReaderPtr stitch = practicalStitch("Straight stitch");
                ASSERT_FALSE(stitch.isNull());
                stitchManager()->loadStitchData(stitch);
            }
            ASSERT_TRUE(facade->getCombinationTitle(title));
            EXPECT_FALSE(title.empty());
        });
    }
    void TearDown() override
    {
        if (program != nullptr) {
            EXPECT_EQ(program->stop(), 0);
        }
        runners.clear();
    }

    void onSewingThread(const std::function<void()>& work)
    {
        ASSERT_TRUE(runners.runOn(sewingThread, work, std::chrono::seconds(120)));
    }
    static USP::CDov2003StitchManager* stitchManager() { return USP::CDov2003StitchManager::existingInstance(); }

    apptest::TemporaryFolder folder{"kvd-utility"};
    const std::string root = folder / "machine";
    std::unique_ptr<apptest::ProgramInThisProcess> program;
    USPI::IUniversalSewingProcessor* facade = nullptr;
    FwThread* sewingThread = nullptr;
    fwtest::ThreadRunners runners;
};

TEST_F(UtilityStitchesEndToEnd, SecuringOnDemandTakesItsRunFromTheFactoryUtility)
{
    std::string styleTitle;
    bool runStarted = false;
    std::vector<double> feeds;
    onSewingThread([&] {
        ASSERT_NE(stitchManager(), nullptr);
        const USPI::DualLayeredCommandPtr current =
            facade->getNewUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 2.0, 0.0);
        const USPI::DualLayeredCommandPtr second =
            facade->getNewUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 2.0, 0.0);
        facade->overrideSecuringCommands(current, second);
        runStarted = SWC::CSwcCommandSupplierAddOnStitches::getInstance()->isActive();
        // The style the run was compiled from, as the stitch manager keeps it.
        const USP::ElementPtr style = stitchManager()->getSecuringStitchOnPositionStyle();
        ASSERT_FALSE(style.isNull());
        style->getTitle(styleTitle);
        USP::CCommandList run;
        USP::CUspManager::instance()->getProcessor()->compileToDualLayeredCommands(style, run);
        for (std::size_t index = 0; index < run.size(); ++index) {
            feeds.push_back(run.at(index)->getMyFFY());
        }
    });
    EXPECT_EQ(styleTitle, "Securing on position");
    EXPECT_TRUE(runStarted) << program->output();
    ASSERT_FALSE(feeds.empty());
    EXPECT_EQ(feeds.size() % 2, 0u) << "two commands a repeat of the factory stitch's three actions";
    for (double feed : feeds) {
        EXPECT_EQ(feed, 0.0) << "on the spot";
    }
    // Neither a missing stitch nor a run without one.
    const std::string output = program->output();
    EXPECT_EQ(output.find("basic securing will be used instead"), std::string::npos) << output;
    EXPECT_EQ(output.find("no securing pattern"), std::string::npos) << output;
    EXPECT_EQ(output.find("no securing command"), std::string::npos) << output;
}

TEST_F(UtilityStitchesEndToEnd, AnExportWritesItsExpEntryIntoMyDesign)
{
    const std::string myDesign = root + "/" + kMyDesignFolder;
    // The folder holds its factory design; the export adds one file beside it.
    const std::vector<std::string> before = filesIn(myDesign);
    EXPECT_EQ(before, std::vector<std::string>{"MyDesign1.exp"});
    onSewingThread([this] {
        deliver(kGenerateExp, 1);
        facade->saveExpFile(true);
    });
    std::vector<std::string> files;
    for (const std::string& file : filesIn(myDesign)) {
        if (std::find(before.begin(), before.end(), file) == before.end()) {
            files.push_back(file);
        }
    }
    ASSERT_EQ(files.size(), 1u) << program->output();
    const std::string& name = files.front();
    EXPECT_EQ(name.substr(name.size() - 4), ".exp");
    const std::string bytes = contentsOf(myDesign + "/" + name);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x80\x81", 2)) << "ends with the end record";

    SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
    const PARI::ParameterConstPtr key(
        new PARI::CParameter(kCatalogNodeName, PARI::VariantPtr(new PARI::CVariant(name))));
    EXPECT_FALSE(catalog.findNode(catalog.getRootFolder(), key).isNull()) << "listed as the entry " << name;
    EXPECT_FALSE(std::filesystem::exists(root + "/work/" + name)) << "not in the working folder";
}

} // namespace

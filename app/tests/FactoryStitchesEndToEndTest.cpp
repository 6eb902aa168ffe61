// The factory stitches in the real program, run in this process on a fresh root: the sewing
// controller starts with the first stitch of "Practical"; a stitch read from that catalogue's
// entry loads through the processor's facade in single mode, activates and hands out its stitches,
// and a TEMP setting of it survives a switch to another stitch and back; a pattern number selects
// the stitch of the first catalogue that holds it. The processor is the sewing controller's: the
// test does its work on that thread.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FactoryStitchReader.h"
#include "app/tests/ProgramInThisProcess.h"
#include "app/tests/SewingProcessorInThisProcess.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/testsupport/BuildPaths.h"
#include "sewing_controller/SWCI/CMsgSWCSelectPattern.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using apptest::practicalStitch;

std::string combinationTitle(USPI::IUniversalSewingProcessor* facade)
{
    std::string title;
    facade->getCombinationTitle(title);
    return title;
}

struct Stitch {
    double needleX;
    double feedY;
};

// The next stitches of the selected combination from its start, as the sewing controller pulls
// them.
std::vector<Stitch> pullStitches(USPI::IUniversalSewingProcessor* facade, int count)
{
    std::vector<Stitch> stitches;
    EXPECT_TRUE(facade->rewind(-1, -1, -1));
    facade->moveCommandCursor(0, true);
    USPI::DualLayeredCommandPtr current =
        facade->getNewUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    for (int index = 0; index < count; ++index) {
        current = facade->getNextUspDualLayeredCommand(current);
        if (current.isNull()) {
            ADD_FAILURE() << "no command " << index;
            break;
        }
        stitches.push_back({current->getNeedleX(), current->getFabricFeedY()});
    }
    return stitches;
}

constexpr std::uint16_t kScaleX = 215; // SEW_SCALE_X, the user's width of a segment

// The TEMP value of the first segment's width; NaN without one.
double segmentWidth(USPI::IUniversalSewingProcessor* facade)
{
    const PARI::ParameterConstPtr width = facade->getControlInput(kScaleX, 0, 0, -1);
    if (width.isNull() || !width->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
        return std::nan("");
    }
    return width->getValue(PARI::CParameter::eTemporaryLayer, false)->getDouble();
}

// Sets the TEMP value of the first segment's width, as the user's change of the width does; false
// when the stitch has no width or the processor refuses the value.
bool setSegmentWidth(USPI::IUniversalSewingProcessor* facade, float value)
{
    const PARI::ParameterConstPtr current = facade->getControlInput(kScaleX, 0, 0, -1);
    if (current.isNull()) {
        return false;
    }
    PARI::ParameterPtr width = current->clone();
    width->setTempValue(value);
    USPI::SElementAddress segment;
    segment.pattern = 0;
    segment.segment = 0;
    return facade->setControlLinkValue(width, &segment, true, true, false, 2);
}

class FactoryStitchesEndToEnd : public ::testing::Test {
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
    }
    void TearDown() override
    {
        if (program != nullptr) {
            EXPECT_EQ(program->stop(), 0);
        }
        runners.clear();
    }
    // The title of the combination that the sewing controller started with, once it has one.
    std::string waitForStartStitch()
    {
        std::string started;
        EXPECT_TRUE(kvdtest::waitUntil(
            [&] {
                onSewingThread([&] { started = facade->isProcessed() ? combinationTitle(facade) : ""; });
                return !started.empty();
            },
            std::chrono::seconds(60)))
            << program->output();
        return started;
    }
    // The title of the selected combination.
    std::string selectedTitle()
    {
        std::string title;
        onSewingThread([&] { title = combinationTitle(facade); });
        return title;
    }
    // Runs the work on the sewing controller's thread.
    bool onSewingThread(const std::function<void()>& work)
    {
        return runners.runOn(sewingThread, work, std::chrono::seconds(120));
    }

    apptest::TemporaryFolder folder{"kvd-stitches"};
    std::string root = folder / "machine";
    std::unique_ptr<apptest::ProgramInThisProcess> program;
    FwThread* sewingThread = nullptr;
    USPI::IUniversalSewingProcessor* facade = nullptr;
    fwtest::ThreadRunners runners;
};

TEST_F(FactoryStitchesEndToEnd, APracticalStitchLoadsThroughTheFacadeAndKeepsItsTempSettingAcrossASwitch)
{
    // The start selection is made on the sewing controller's thread once sewing works.
    ASSERT_EQ(waitForStartStitch(), "Straight stitch");

    ASSERT_TRUE(onSewingThread([&] {
        facade->enterSingleMode();
        ASSERT_TRUE(facade->isSingleMode());
        const USPI::CatalogReaderPtr zigzag = practicalStitch("Zigzag");
        ASSERT_FALSE(zigzag.isNull());
        facade->loadStitchData(zigzag);
        ASSERT_TRUE(facade->isProcessed());
        EXPECT_EQ(combinationTitle(facade), "Zigzag");
        const std::uint16_t zigzagId = facade->getCombinationId();
        EXPECT_EQ(zigzagId, 102) << "the zigzag's object id in \"Practical\"";
        // Each stitch swings the needle by the zigzag's 3.5 mm, centred in the needle's range, and
        // feeds its 0.4 mm.
        const std::vector<Stitch> stitches = pullStitches(facade, 8);
        ASSERT_EQ(stitches.size(), 8u);
        for (std::size_t index = 0; index < stitches.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_NEAR(stitches[index].feedY, 0.4, 0.001);
            EXPECT_GE(stitches[index].needleX, -4.5);
            EXPECT_LE(stitches[index].needleX, 4.5);
            if (index > 0) {
                EXPECT_NEAR(std::fabs(stitches[index].needleX - stitches[index - 1].needleX), 3.5, 0.001);
                EXPECT_NEAR(stitches[index].needleX + stitches[index - 1].needleX, 0.0, 0.001);
            }
        }

        // A narrower zigzag, then the straight stitch and the zigzag again: the zigzag keeps it.
        ASSERT_TRUE(setSegmentWidth(facade, 0.2f));
        EXPECT_NEAR(segmentWidth(facade), 0.2, 0.001);
        facade->loadStitchData(practicalStitch("Straight stitch"));
        EXPECT_EQ(combinationTitle(facade), "Straight stitch");
        EXPECT_EQ(pullStitches(facade, 4).size(), 4u);
        facade->loadStitchData(practicalStitch("Zigzag"));
        EXPECT_EQ(facade->getCombinationId(), zigzagId);
        EXPECT_NEAR(segmentWidth(facade), 0.2, 0.001);
    }));
}

// The user value of a stitch saved into an XMLENV file entry, as the single mode saves it (its TEMP
// settings become USER ones), comes back when the entry is loaded.
TEST_F(FactoryStitchesEndToEnd, ASavedStitchKeepsItsUserWidthInAnXmlenvEntry)
{
    ASSERT_EQ(waitForStartStitch(), "Straight stitch");
    ASSERT_TRUE(onSewingThread([&] {
        facade->enterSingleMode();
        facade->loadStitchData(practicalStitch("Zigzag"));
        ASSERT_EQ(combinationTitle(facade), "Zigzag");
        ASSERT_TRUE(setSegmentWidth(facade, 0.2f));

        SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
        ASSERT_FALSE(catalog.getRootFolder().isNull());
        const PCC::CatalogEntryPtr entry = catalog.createCatalogEntry(
            catalog.getRootFolder(), "Narrow zigzag.xml", SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet()));
        ASSERT_FALSE(entry.isNull());
        const SDDI::DeviceCatalogWriterPtr writer = catalog.openWriter(entry);
        ASSERT_FALSE(writer.isNull());
        facade->saveCombinationAs(writer);

        facade->loadStitchData(practicalStitch("Straight stitch"));
        const SDDI::DeviceCatalogReaderPtr reader = catalog.openReader(entry);
        ASSERT_FALSE(reader.isNull());
        facade->loadStitchData(reader);
        ASSERT_EQ(combinationTitle(facade), "Zigzag");
        const PARI::ParameterConstPtr saved = facade->getControlInput(kScaleX, 0, 0, -1);
        ASSERT_FALSE(saved.isNull());
        ASSERT_TRUE(saved->hasLayerValue(PARI::CParameter::eUserLayer));
        EXPECT_NEAR(saved->getValue(PARI::CParameter::eUserLayer, false)->getDouble(), 0.2, 0.001);
    }));
}

TEST_F(FactoryStitchesEndToEnd, APatternNumberSelectsTheStitchOfTheCatalogueThatHoldsIt)
{
    ASSERT_EQ(waitForStartStitch(), "Straight stitch");
    struct Case {
        std::int32_t number;
        const char* title;
    };
    // A number that no catalogue holds leaves the stitch selected before.
    const Case cases[] = {
        {3, "3-step zigzag"}, {51, "4-step buttonhole"}, {101, "Satin"}, {999, "Satin"}, {2, "Zigzag"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(onSewingThread([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(c.number); }));
        // The selection arrives on the sewing controller's thread behind the sending work.
        EXPECT_TRUE(kvdtest::waitUntil([&] { return selectedTitle() == c.title; }, std::chrono::seconds(30)))
            << selectedTitle();
    }
    EXPECT_NE(program->output().find("No stitch has the number 999"), std::string::npos);
}

} // namespace

// The factory stitches through the stitch manager in single mode, read from their import files as
// a catalogue entry's reader reads them: each activates, processes without errors or the warnings
// 2, 3 and 5 and delivers its stitches, each action after a segment's start point one stitch of
// every pass; a TEMP setting survives a switch to another stitch and back.
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CErrorManager.h"
#include "stitch_processor/USP/processor/IErrorHandler.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace FactoryIds = USP::ParamId;

// Reads the import file into the packer, as the storage device's reader of an entry does.
class ImportFileReader : public SDDI::CDeviceCatalogReader {
public:
    explicit ImportFileReader(std::filesystem::path file) : m_file(std::move(file)) {}

    bool readObject(SERI::ISerializable& object) override
    {
        auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
        std::ifstream input(m_file, std::ios::binary);
        if (complex == nullptr || !input) {
            return false;
        }
        std::stringstream text;
        text << input.rdbuf();
        return usptest::readImportDocument(text.str(), *complex) == SERI::kStreamGood;
    }

private:
    std::filesystem::path m_file;
};

// Notes the codes reported to the package's error handler as "error <code>" or "warning <code>".
class FactoryErrorLog : public USP::IErrorHandler {
public:
    void onError(std::int32_t code, const char*) override { note("error", code); }
    void onError(std::int32_t code, std::int32_t, const char*) override { note("error", code); }
    void onError(std::int32_t code, std::int32_t) override { note("error", code); }
    void onError(std::int32_t code, const PARI::ParameterConstPtr&) override { note("error", code); }
    void onError(std::int32_t code) override { note("error", code); }
    void onWarning(std::int32_t code, const char*) override { note("warning", code); }
    void onWarning(std::int32_t code, std::int32_t, const char*) override { note("warning", code); }
    void onWarning(std::int32_t code, std::int32_t) override { note("warning", code); }
    void onWarning(std::int32_t code, const PARI::ParameterConstPtr&) override { note("warning", code); }
    void onWarning(std::int32_t code) override { note("warning", code); }

    // The reports that matter: every error, and the warnings 2, 3 and 5.
    std::vector<std::string> serious;

private:
    void note(const char* kind, std::int32_t code)
    {
        if (std::string(kind) == "error" || code == 2 || code == 3 || code == 5) {
            serious.push_back(std::string(kind) + " " + std::to_string(code));
        }
    }
};

std::filesystem::path importFile(const std::string& name)
{
    return std::filesystem::path(kvdtest::checkoutDir()) / "data" / "V" / "Import" / (name + ".xml");
}

USPI::CatalogReaderPtr importReader(const std::string& name)
{
    return USPI::CatalogReaderPtr(new ImportFileReader(importFile(name)));
}

// The import files of a catalogue's stitches, named by their object ids, which count on from
// the catalogue's first one.
std::vector<std::string> catalogueStitches(const std::string& catalogue, int firstId)
{
    std::vector<std::string> names;
    for (int id = firstId; std::filesystem::exists(importFile(catalogue + std::to_string(id))); ++id) {
        names.push_back(catalogue + std::to_string(id));
    }
    return names;
}

// The import files of the stitches a user picks: "Practical", "Buttonhole" and "Decorative".
std::vector<std::string> pickedStitches()
{
    std::vector<std::string> names;
    const std::pair<const char*, int> catalogues[] = {{"Practical", 101}, {"Buttonhole", 201}, {"Decorative", 301}};
    for (const auto& [catalogue, firstId] : catalogues) {
        for (std::string& name : catalogueStitches(catalogue, firstId)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

struct Stitch {
    double needleX;
    double feedY;
};

class FactoryStitchesLoading : public stmtest::StitchManagerFixture {
protected:
    FactoryStitchesLoading() { USP::CUspManager::instance()->getErrorManager()->setErrorHandler(&errors); }
    ~FactoryStitchesLoading() override { USP::CErrorManager::clearErrorHandlerIf(&errors); }

    // Pulls commands from the activated stitch; the sum of the absolute fabric-feed Y steps.
    static double pullStitches(int count)
    {
        double feed = 0.0;
        for (int index = 0; index < count; ++index) {
            USP::RcCommandPtr command;
            processor()->getNextDualLayeredCommand(command, false);
            if (command.isNull()) {
                ADD_FAILURE() << "no command " << index;
                return feed;
            }
            feed += command->getMyFFY() < 0 ? -command->getMyFFY() : command->getMyFFY();
        }
        return feed;
    }

    // The next stitch that the sewing side gets: a command split into the machine's feed range
    // comes as moves and a last part, which together are one stitch.
    static Stitch nextStitch()
    {
        double feed = 0.0;
        for (int part = 0; part < 8; ++part) {
            USP::RcCommandPtr command;
            processor()->getNextDualLayeredCommand(command, false);
            if (command.isNull()) {
                ADD_FAILURE() << "no command";
                return {};
            }
            feed += command->getMyFFY();
            if (command->getMyType() != USPI::IUspDualLayeredCommand::eMoveDualLayered) {
                return {command->getMyNPX(), feed};
            }
        }
        ADD_FAILURE() << "a stitch split into more than eight parts";
        return {};
    }

    FactoryErrorLog errors;
};

TEST_F(FactoryStitchesLoading, EveryFactoryStitchActivatesAndDeliversItsStitches)
{
    const std::vector<std::string> names = pickedStitches();
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        user.take();
        manager->loadStitchData(importReader(name));
        EXPECT_TRUE(user.saw("combinationReady"));
        EXPECT_FALSE(user.saw("activationFailed"));
        EXPECT_TRUE(processor()->isProcessed());
        EXPECT_NE(manager->getCombinationId(), 0);
        EXPECT_GT(pullStitches(40), 0.0);
        EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
        errors.serious.clear();
    }
}

// A segment's first action is its start point, and each action after it is one stitch of every
// pass, with the action's feed; from stitch to stitch the needle moves by the action's X, and the
// last stitch ends where the next pass starts. A segment whose first action carried a step would
// sew it together with the first stitch; one without the start point would drop a stitch.
TEST_F(FactoryStitchesLoading, EveryActionAfterASegmentsStartPointIsOneStitchOfEachPass)
{
    for (const std::string& name : pickedStitches()) {
        SCOPED_TRACE(name);
        manager->loadStitchData(importReader(name));
        ASSERT_TRUE(processor()->isProcessed());
        const USP::ElementPtr pattern = processorCombination()->getChild(0);
        for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
            SCOPED_TRACE("segment " + std::to_string(index));
            const USP::ElementPtr segment = pattern->getChild(index);
            const std::int32_t actions = segment->getChildCount();
            ASSERT_GE(actions, 2);
            // The pass's stitches and the first one after it, which starts at the start point.
            ASSERT_TRUE(processor()->rewind(0, index, -1));
            std::vector<Stitch> sewn;
            for (std::int32_t action = 0; action < actions; ++action) {
                sewn.push_back(nextStitch());
            }
            for (std::int32_t action = 1; action < actions; ++action) {
                SCOPED_TRACE("action " + std::to_string(action));
                const USP::ElementPtr drawn = segment->getChild(action);
                EXPECT_NEAR(sewn[action - 1].feedY, drawn->getY(), 0.001);
                EXPECT_NEAR(sewn[action].needleX - sewn[action - 1].needleX, drawn->getX(), 0.001);
            }
        }
    }
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

TEST_F(FactoryStitchesLoading, ATempSettingSurvivesASwitchToAnotherStitchAndBack)
{
    manager->loadStitchData(importReader("Practical102"));
    const std::uint16_t zigzag = manager->getCombinationId();
    PARI::ParameterPtr scale =
        processorCombination()->getChild(0)->getChild(0)->getProperty(FactoryIds::SEW_SEGMENT_SCALE_X);
    ASSERT_FALSE(scale.isNull());
    scale->setTempValue(0.5f);

    manager->loadStitchData(importReader("Practical101"));
    EXPECT_NE(manager->getCombinationId(), zigzag);
    EXPECT_GT(pullStitches(10), 0.0);

    manager->loadStitchData(importReader("Practical102"));
    EXPECT_EQ(manager->getCombinationId(), zigzag);
    scale = processorCombination()->getChild(0)->getChild(0)->getProperty(FactoryIds::SEW_SEGMENT_SCALE_X);
    ASSERT_TRUE(scale->hasLayerValue(2));
    EXPECT_NEAR(scale->getValue(2, false)->getDouble(), 0.5, 1e-4);
    EXPECT_GT(pullStitches(10), 0.0);
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

// A stitch's TEMP settings are kept under its object id while another is selected: the first
// stitches of the catalogues, each the first of its table, keep theirs apart.
TEST_F(FactoryStitchesLoading, TheFirstStitchesOfTheCataloguesKeepTheirTempSettingsApart)
{
    const auto firstScaleX = [&] {
        return processorCombination()->getChild(0)->getChild(0)->getProperty(FactoryIds::SEW_SEGMENT_SCALE_X);
    };
    manager->loadStitchData(importReader("Practical101"));
    const std::uint16_t straight = manager->getCombinationId();
    PARI::ParameterPtr scale = firstScaleX();
    ASSERT_FALSE(scale.isNull());
    scale->setTempValue(0.5f);
    for (const char* other : {"Buttonhole201", "Decorative301"}) {
        SCOPED_TRACE(other);
        manager->loadStitchData(importReader(other));
        EXPECT_NE(manager->getCombinationId(), straight);
        const PARI::ParameterPtr otherScale = firstScaleX();
        ASSERT_FALSE(otherScale.isNull());
        EXPECT_FALSE(otherScale->hasLayerValue(2));
    }
    manager->loadStitchData(importReader("Practical101"));
    EXPECT_EQ(manager->getCombinationId(), straight);
    scale = firstScaleX();
    ASSERT_TRUE(scale->hasLayerValue(2));
    EXPECT_NEAR(scale->getValue(2, false)->getDouble(), 0.5, 1e-4);
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

// The utility stitches of "Utility", read as the stitch manager's load reads them: each compiles
// into securing data of its own, and its entry's type is the pattern's.
TEST_F(FactoryStitchesLoading, EveryUtilityStitchCompilesIntoSecuringData)
{
    std::vector<std::int32_t> types;
    for (const std::string& name : catalogueStitches("Utility", 401)) {
        SCOPED_TRACE(name);
        USP::CElementTreePacker* packer = USP::CUspManager::instance()->getElementTreePacker();
        ASSERT_TRUE(importReader(name)->readObject(*packer));
        const USP::ElementPtr stitch = packer->getCombination();
        ASSERT_FALSE(stitch.isNull());
        const USP::ElementPtr pattern = stitch->getChild(0);
        ASSERT_FALSE(pattern.isNull());
        types.push_back(pattern->getProperty(FactoryIds::SEW_PATTERN_TYPE)->getValue(2, true)->getLong());
        EXPECT_TRUE(pattern->hasProperty(FactoryIds::SEW_BREAK_AT_END));
        EXPECT_TRUE(processor()->compileToSecuringData(stitch));
        // The run starts at the segment's first action: one repeat's stitches feed and move the
        // needle by all that the segment draws, so the start point carries no step of its own.
        const USP::ElementPtr segment = pattern->getChild(0);
        const std::size_t perRepeat = static_cast<std::size_t>(segment->getChildCount() - 1);
        const USP::CCommandList& run = USP::CCommandCreator::getSecuringData();
        ASSERT_GE(run.size(), perRepeat);
        double drawnX = 0.0, drawnY = 0.0, sewnX = 0.0, sewnY = 0.0;
        for (std::int32_t action = 0; action < segment->getChildCount(); ++action) {
            drawnX += segment->getChild(action)->getX();
            drawnY += segment->getChild(action)->getY();
        }
        for (std::size_t stitch = 0; stitch < perRepeat; ++stitch) {
            sewnX += run.at(stitch)->getMyXDist();
            sewnY += run.at(stitch)->getMyFFY();
        }
        EXPECT_NEAR(sewnX, drawnX, 1e-4);
        EXPECT_NEAR(sewnY, drawnY, 1e-4);
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::int32_t>{31, 37, 38, 39, 43, 44, 48, 49, 50}));
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

} // namespace

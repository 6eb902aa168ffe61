// The factory stitches through the stitch manager in single mode, read from their import files as
// a catalogue entry's reader reads them: each activates, processes without errors or the warnings
// 2, 3 and 5 and delivers its stitches; a TEMP setting survives a switch to another stitch and back.
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/CCommand.h"
#include "stitch_processor/USP/CCommandCreator.h"
#include "stitch_processor/USP/CCommandList.h"
#include "stitch_processor/USP/CElementTreePacker.h"
#include "stitch_processor/USP/CErrorManager.h"
#include "stitch_processor/USP/IErrorHandler.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

    FactoryErrorLog errors;
};

TEST_F(FactoryStitchesLoading, EveryFactoryStitchActivatesAndDeliversItsStitches)
{
    std::vector<std::string> names;
    for (const char* catalogue : {"Practical", "Buttonhole", "Decorative"}) {
        for (int number = 1; std::filesystem::exists(importFile(catalogue + std::to_string(number))); ++number) {
            names.push_back(catalogue + std::to_string(number));
        }
    }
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

TEST_F(FactoryStitchesLoading, ATempSettingSurvivesASwitchToAnotherStitchAndBack)
{
    manager->loadStitchData(importReader("Practical2"));
    const std::uint16_t zigzag = manager->getCombinationId();
    PARI::ParameterPtr scale = processorCombination()->getChild(0)->getChild(0)->getProperty(
        FactoryIds::SEW_SEGMENT_SCALE_X);
    ASSERT_FALSE(scale.isNull());
    scale->setTempValue(0.5f);

    manager->loadStitchData(importReader("Practical1"));
    EXPECT_NE(manager->getCombinationId(), zigzag);
    EXPECT_GT(pullStitches(10), 0.0);

    manager->loadStitchData(importReader("Practical2"));
    EXPECT_EQ(manager->getCombinationId(), zigzag);
    scale = processorCombination()->getChild(0)->getChild(0)->getProperty(FactoryIds::SEW_SEGMENT_SCALE_X);
    ASSERT_TRUE(scale->hasLayerValue(2));
    EXPECT_NEAR(scale->getValue(2, false)->getDouble(), 0.5, 1e-4);
    EXPECT_GT(pullStitches(10), 0.0);
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

// The utility stitches of "Utility", read as the stitch manager's load reads them: each compiles
// into securing data of its own, and its entry's type is the pattern's.
TEST_F(FactoryStitchesLoading, EveryUtilityStitchCompilesIntoSecuringData)
{
    std::vector<std::int32_t> types;
    for (int number = 1; std::filesystem::exists(importFile("Utility" + std::to_string(number))); ++number) {
        SCOPED_TRACE(number);
        USP::CElementTreePacker* packer = USP::CUspManager::instance()->getElementTreePacker();
        ASSERT_TRUE(importReader("Utility" + std::to_string(number))->readObject(*packer));
        const USP::ElementPtr stitch = packer->getCombination();
        ASSERT_FALSE(stitch.isNull());
        const USP::ElementPtr pattern = stitch->getChild(0);
        ASSERT_FALSE(pattern.isNull());
        types.push_back(pattern->getProperty(FactoryIds::SEW_PATTERN_TYPE)->getValue(2, true)->getLong());
        EXPECT_TRUE(pattern->hasProperty(FactoryIds::SEW_BREAK_AT_END));
        EXPECT_TRUE(processor()->compileToSecuringData(stitch));
        EXPECT_GE(USP::CCommandCreator::getSecuringData().size(), 1u);
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::int32_t>{31, 37, 38, 39, 43, 44, 48, 49, 50}));
    EXPECT_TRUE(errors.serious.empty()) << errors.serious.front();
}

} // namespace

// The factory data the sewing controller reads: the thread-tension tables (each one reads as a
// correction table that can be interpolated, the neutral ones give 1.0, and the class catalog names
// each with its import file) and the speed limits of the factory stitches.
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/PDU/CCorrectionTable.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

TEST(SwcFactoryTables, EveryThreadTensionTableLoadsAndTheNeutralOnesGiveOne)
{
    struct Table {
        const char* name;
        bool neutral;
    };
    const Table tables[] = {
        {"SWC_TTA_0_AngleSector", true},  {"SWC_TTA_1_AngleSector", true}, {"SWC_TTA_2_AngleSector", true},
        {"SWC_TTA_3_AngleSector", true},  {"SWC_TTA_4_AngleSector", true}, {"SWC_TTA_5_AngleSector", true},
        {"SWC_TTA_6_AngleSector", true},  {"SWC_TTA_7_AngleSector", true}, {"SWC_TTAOffsetXFactor", true},
        {"SWC_TTADirectionFactor", true}, {"SWC_TTARegPractical", false}};
    const std::string catalog = kvdtest::factoryFileText("V/EmulatorTolvane300_V32.30.50_1.xml");
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        const std::string text = kvdtest::factoryFileText(std::string("V/Config/Machine/SWC/") + t.name + "1.xml");
        PDU::CCorrectionTable table(t.name, 1);
        SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(table);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        // Loaded means at least two pairs, strictly ascending, with finite values.
        ASSERT_TRUE(table.isLoaded());
        EXPECT_GE(table.getSize(), 2);
        for (std::int32_t i = 0; i < table.getSize(); ++i) {
            const double value = table.getPair(i).getValueToSet();
            if (t.neutral) {
                EXPECT_EQ(value, 1.0);
            } else {
                EXPECT_GT(value, 0.0); // ten times a tension of 0.0 to 1.0
                EXPECT_LE(value, 10.0);
            }
        }
        const std::string entry = std::string("<Name>\"") + t.name + "\"</Name>\n<ArchiveName>\"Configuration.oba\"" +
                                  "</ArchiveName>\n<ImportFileName>\"Config\\\\Machine\\\\SWC\\\\" + t.name +
                                  "\"</ImportFileName>";
        EXPECT_NE(catalog.find(entry), std::string::npos);
    }
}

// The sewing controller restricts the speed to the maximum of a pattern's SEW_MAX_SPEED (id 1) and
// only traces a link without one: every factory pattern has the link, with a maximum.
TEST(SwcFactoryTables, EveryFactoryPatternsSpeedLinkCarriesAMaximum)
{
    const std::regex pattern(
        R"re(<Pattern ID="(\d+)">\s*<Title>([^<]*)</Title>\s*<Property v="ParameterSet">\s*<Content>([\s\S]*?)</Content>)re");
    const std::regex speed(R"re(<Element v="Parameter">\s*<ID>1 </ID>([\s\S]*?)</Element>)re");
    int patterns = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(kvdtest::factoryDataDir()) + "/V/Import")) {
        const std::string name = entry.path().filename().string();
        const std::string text = kvdtest::factoryFileText("V/Import/" + name);
        for (auto at = std::sregex_iterator(text.begin(), text.end(), pattern); at != std::sregex_iterator(); ++at) {
            SCOPED_TRACE(name + ": " + (*at)[2].str());
            ++patterns;
            const std::string properties = (*at)[3].str();
            std::smatch link;
            ASSERT_TRUE(std::regex_search(properties, link, speed)) << "the pattern has no SEW_MAX_SPEED";
            EXPECT_NE(link[1].str().find("<Max>"), std::string::npos) << "SEW_MAX_SPEED without a maximum";
        }
    }
    EXPECT_GE(patterns, 10) << "the factory stitches were not found";
}

} // namespace

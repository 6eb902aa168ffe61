// The thread-tension tables of the factory data: each one reads as a correction table that can be
// interpolated, the neutral ones give 1.0, and the class catalog names each with its import file.
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/PDU/CCorrectionTable.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string factoryFileText(const std::string& relative)
{
    std::ifstream file(std::string(kvdtest::factoryDataDir()) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(file.good()) << relative;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(SwcFactoryTables, EveryThreadTensionTableLoadsAndTheNeutralOnesGiveOne)
{
    struct Table {
        const char* name;
        bool neutral;
    };
    const Table tables[] = {{"SWC_TTA_0_AngleSector", true}, {"SWC_TTA_1_AngleSector", true},
                            {"SWC_TTA_2_AngleSector", true}, {"SWC_TTA_3_AngleSector", true},
                            {"SWC_TTA_4_AngleSector", true}, {"SWC_TTA_5_AngleSector", true},
                            {"SWC_TTA_6_AngleSector", true}, {"SWC_TTA_7_AngleSector", true},
                            {"SWC_TTAOffsetXFactor", true},  {"SWC_TTADirectionFactor", true},
                            {"SWC_TTARegPractical", false}};
    const std::string catalog = factoryFileText("V/EmulatorTolvane300_V32.30.50_1.xml");
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        const std::string text = factoryFileText(std::string("V/Config/Machine/SWC/") + t.name + "1.xml");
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

} // namespace

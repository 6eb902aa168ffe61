// The stitch data handed to the embroidery module (layers past 255, indices past the end, counted
// references) and the registration of the hoop interface.
#include "machine/EBYI/CEBYStitches.h"
#include "machine/EBYI/IEbyHoop.h"

#include "framework/MMU/CRcPtr.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStdOutWriter.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

using EBYI::CEBYLayerInfo;
using EBYI::CEBYStitch;
using EBYI::CEBYStitches;

// Stitch data of the given layers: each layer a number of stitches, the layer number of each
// stitch being the count of layers before it, as the embroidery UI fills them.
MMU::CRcPtr<CEBYStitches> makeLayers(const std::vector<std::int32_t>& stitchesPerLayer)
{
    MMU::CRcPtr<CEBYStitches> stitches(new CEBYStitches());
    std::int32_t index = 0;
    for (std::size_t layer = 0; layer < stitchesPerLayer.size(); ++layer) {
        const std::int32_t first = index;
        for (std::int32_t i = 0; i < stitchesPerLayer[layer]; ++i, ++index) {
            stitches->addStitch(
                CEBYStitch(1, 2, i + 1 == stitchesPerLayer[layer] ? 2 : 0, static_cast<std::int32_t>(layer)));
        }
        stitches->addLayerInfo(CEBYLayerInfo(0, first, index - 1));
    }
    return stitches;
}

TEST(EbyiStitchData, LayersPast254AreFoundThroughTheLayerRecords)
{
    // 300 layers of two stitches: the stitches of layer 300 and beyond hold the byte 255.
    MMU::CRcPtr<CEBYStitches> stitches = makeLayers(std::vector<std::int32_t>(302, 2));
    EXPECT_EQ(CEBYStitch(0, 0, 0, 300).getLayer(), 255);
    EXPECT_EQ(CEBYStitch(0, 0, 0, 254).getLayer(), 254);

    struct Case {
        std::int32_t stitchIndex;
        std::int32_t layer;
    };
    const Case cases[] = {{0, 0}, {509, 254}, {510, 255}, {600, 300}, {601, 300}, {603, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stitchIndex);
        EXPECT_EQ(stitches->getLayerOfStitch(c.stitchIndex), c.layer);
    }
}

TEST(EbyiStitchData, ASaturatedStitchWithoutItsLayerRecordAnswersWhereTheSearchEnded)
{
    struct Case {
        std::int32_t layerRecords;
        std::int32_t answer;
    };
    // Exactly 255 records: the search from 255 finds none and stays at 255; more records and no
    // range holding the stitch: the count of records.
    const Case cases[] = {{255, 255}, {100, 255}, {260, 260}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerRecords);
        MMU::CRcPtr<CEBYStitches> stitches(new CEBYStitches(1));
        for (std::int32_t i = 0; i < c.layerRecords; ++i) {
            stitches->addLayerInfo(CEBYLayerInfo(0, 0, -1));
        }
        stitches->addStitch(CEBYStitch(0, 0, 3, 400));
        EXPECT_EQ(stitches->getLayerOfStitch(0), c.answer);
    }
}

// Console records go to the error stream, which a death test sees.
class CStdErrSink : public TCSI::CStdOutWriter::ISink {
public:
    void write(const char* data, std::size_t length) override { std::fwrite(data, 1, length, stderr); }
};

TEST(EbyiStitchDataDeathTest, AnIndexPastTheEndIsTracedAndStops)
{
    MMU::CRcPtr<CEBYStitches> stitches = makeLayers({10});
    EXPECT_DEATH(
        {
            static CStdErrSink sink;
            static TCS::CConsoleTraceController console;
            TCSI::CStdOutWriter::setSink(&sink);
            TCSI::setTraceController(&console);
            stitches->getStitch(10);
        },
        "EBYI/FatalError/Default> index 10 exceeds stitch-count of 10\n.*CEBYStitches.cpp:100");
    EXPECT_DEATH(stitches->getLayerOfStitch(10), "CEBYStitches.cpp:100");
    EXPECT_DEATH(stitches->getLayerInfo(1), "CEBYStitches.cpp:59");
    EXPECT_EQ(stitches->getStitch(9).getFunction(), 2);
    EXPECT_EQ(stitches->getLayerInfo(0).getLastStitch(), 9);
}

TEST(EbyiStitchData, TheLastReferenceOnAnyThreadDeletesTheData)
{
    auto* raw = new CEBYStitches(2);
    MMU::CRcPtr<CEBYStitches> first(raw);
    MMU::CRcPtr<CEBYStitches> second(first);
    first = nullptr;
    raw->addStitch(CEBYStitch(0, 0, 0, 0)); // still alive (AddressSanitizer would see a use after free)
    EXPECT_EQ(second->getStitchCount(), 1);

    // References taken and dropped on several threads at once keep the count whole.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([second] {
            for (int i = 0; i < 1000; ++i) {
                MMU::CRcPtr<CEBYStitches> copy(second);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(second->getStitchCount(), 1);
    second = nullptr; // deleted here; the leak check of the sanitizer sees one that was not
}

class TestHoop : public EBYI::IEbyHoop {
public:
    std::int32_t getPos5X() override { return 5; }
    std::int32_t getPos5Y() override { return 5; }
    std::int32_t getPos1X() override { return 1; }
    std::int32_t getPos1Y() override { return 1; }
    std::int32_t getPos2X() override { return 2; }
    std::int32_t getPos2Y() override { return 2; }
    std::int32_t getPos4X() override { return 4; }
    std::int32_t getPos4Y() override { return 4; }
    bool isHoopValid() override { return true; }
    std::int32_t getPos0X() override { return 0; }
    std::int32_t getPos0Y() override { return 0; }
};

TEST(EbyiHoopDeathTest, ASecondOrNullRegistrationStopsAndADeletedOneMakesRoom)
{
    EXPECT_EQ(EBYI::IEbyHoop::getInstance(), nullptr);
    EXPECT_DEATH(EBYI::IEbyHoop::setInstance(nullptr), "IEbyHoop.cpp:68");
    EXPECT_DEATH(
        {
            EBYI::IEbyHoop::setInstance(new TestHoop);
            EBYI::IEbyHoop::setInstance(new TestHoop);
        },
        "IEbyHoop.cpp:68");
    EBYI::IEbyHoop::setInstance(new TestHoop);
    EXPECT_EQ(EBYI::IEbyHoop::getInstance()->getPos6X(), 0) << "position 6 defaults to 0";
    EBYI::IEbyHoop::deleteInstance();
    EXPECT_EQ(EBYI::IEbyHoop::getInstance(), nullptr);
    EBYI::IEbyHoop::setInstance(new TestHoop);
    EXPECT_NE(EBYI::IEbyHoop::getInstance(), nullptr);
    EBYI::IEbyHoop::deleteInstance();
    EBYI::IEbyHoop::deleteInstance(); // nothing registered: nothing happens
}

} // namespace

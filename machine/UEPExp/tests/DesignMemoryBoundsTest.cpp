// Streams that would build more of a design than the machine holds: too many designs, stop layers
// or coordinates for its heap. The reading stops at the bound with an Error trace, what it built
// stays whole, the heap stays within the designs' ceiling, the user is told as of low memory, and
// nothing is refused for good.
#include "machine/UEPExp/tests/DesignBoundsProbe.h"

#include "framework/testsupport/TraceCapture.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/DesignReading.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using UEPExp::CStitchCoord;
using UEPExp::DesignReading::kMaxReadDesigns;
using UEPExp::DesignReading::kMaxReadStopLayers;

// The reports the user was given of a design more than the machine holds.
int g_userReports = 0;

class DesignMemoryBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        CStitchCoord::resetMemoryState();
        g_userReports = 0;
        CStitchCoord::setDesignMemoryReport([] { ++g_userReports; });
    }
    void TearDown() override
    {
        CStitchCoord::setDesignMemoryReport(nullptr);
        CStitchCoord::setDesignHeapCeiling(0);
        CStitchCoord::resetMemoryState();
    }
    // The reports given since the last call.
    static int takeLowMemoryReports() { return std::exchange(g_userReports, 0); }
};

TEST_F(DesignMemoryBounds, ReadingStopsAtEachBoundAndKeepsWhatItBuilt)
{
    struct Case {
        const char* name;
        ueptest::StreamBytes stream;
        bool dst;
        // The designs' heap ceiling this far above the heap at the start; 0: the machine's.
        std::uint32_t ceilingAbove;
        // What the reading must have built: exactly (designs, layers), or at least one of each
        // and fewer than the stream holds (0, 0) where the heap's ceiling decides.
        std::size_t designs;
        std::size_t layers;
        std::size_t streamCoordinates;
        const char* error;
    };
    const Case cases[] = {
        {"many designs", ueptest::expOfDesigns(kMaxReadDesigns + 500), false, 0, kMaxReadDesigns, kMaxReadDesigns, 0,
         "design reading stopped after 10000 designs and 10000 stop layers: more designs than 10000; what was read stays"},
        {"many stop layers in one design", ueptest::expOfDesigns(1, kMaxReadStopLayers + 500), false, 0, 1,
         kMaxReadStopLayers, 0,
         "design reading stopped after 1 designs and 20000 stop layers: more stop layers than 20000"},
        {"designs of many stop layers", ueptest::expOfDesigns(4000, 7), false, 0, 2858, kMaxReadStopLayers, 0,
         "more stop layers than 20000"},
        {"DST of many colour changes", ueptest::dstOf(kMaxReadStopLayers + 500, 10), true, 0, 1, kMaxReadStopLayers, 0,
         "design reading stopped after 1 designs and 20000 stop layers: more stop layers than 20000"},
        {"EXP coordinates past the heap's ceiling", ueptest::expOfStitches(400000), false, 1000000, 0, 0, 400001,
         "no more coordinates could be made"},
        {"DST coordinates past the heap's ceiling", ueptest::dstOf(0, 400000), true, 1000000, 0, 0, 400001,
         "no more coordinates could be made"},
        {"designs past the heap's ceiling", ueptest::expOfDesigns(9000), false, 1000000, 0, 0, 0,
         "the machine's heap holds no more"},
        {"stop layers past the heap's ceiling", ueptest::expOfDesigns(1, 15000), false, 1000000, 0, 0, 0,
         "the machine's heap holds no more stop layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        takeLowMemoryReports();
        const ueptest::SBoundedRead read = ueptest::readBounded(c.stream, c.dst, c.ceilingAbove);
        EXPECT_FALSE(read.whole);
        EXPECT_EQ(takeLowMemoryReports(), 1);
        if (c.designs != 0) {
            EXPECT_EQ(read.designs, c.designs);
            EXPECT_EQ(read.layers, c.layers);
        } else {
            EXPECT_GE(read.designs, 1U);
            EXPECT_GE(read.layers, 1U);
            EXPECT_GT(read.coordinates, 1000U);
            if (c.streamCoordinates != 0) {
                EXPECT_LT(read.coordinates, c.streamCoordinates);
            }
        }
        // Within the machine's heap: below the ceiling (with the run of coordinates between two of
        // its checks) or, for the bounds of the counts, far below what designs may fill.
        const std::uint32_t ceiling =
            c.ceilingAbove != 0 ? read.heapBefore + c.ceilingAbove : read.heapBefore + 8000000;
        EXPECT_LE(read.heapAfter, ceiling + 1000 * sizeof(CStitchCoord) + 8192);
        const std::string text = traces.text();
        EXPECT_NE(text.find(std::string("UEPExp/Error/Default> ")), std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find(c.error), std::string::npos) << text.substr(0, 400);
        // The reading was stopped, memory was not reported exhausted: designs are built again.
        EXPECT_FALSE(CStitchCoord::isOutOfMemory());
        const ueptest::SBoundedRead again = ueptest::readBounded(ueptest::expOfDesigns(3, 2));
        EXPECT_TRUE(again.whole);
        EXPECT_EQ(again.designs, 3U);
        EXPECT_EQ(again.layers, 6U);
        EXPECT_EQ(takeLowMemoryReports(), 0);
    }
}

TEST_F(DesignMemoryBounds, StreamsWithinTheBoundsReadWhole)
{
    struct Case {
        const char* name;
        ueptest::StreamBytes stream;
        bool dst;
        std::size_t designs;
        std::size_t layers;
    };
    const Case cases[] = {
        {"the most designs", ueptest::expOfDesigns(kMaxReadDesigns), false, kMaxReadDesigns, kMaxReadDesigns},
        {"the most stop layers", ueptest::expOfDesigns(1, kMaxReadStopLayers), false, 1, kMaxReadStopLayers},
        {"a DST of the most stop layers", ueptest::dstOf(kMaxReadStopLayers - 1, 10), true, 1, kMaxReadStopLayers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        const ueptest::SBoundedRead read = ueptest::readBounded(c.stream, c.dst);
        EXPECT_TRUE(read.whole);
        EXPECT_EQ(read.designs, c.designs);
        EXPECT_EQ(read.layers, c.layers);
        EXPECT_EQ(traces.text(), "");
        EXPECT_EQ(takeLowMemoryReports(), 0);
    }
}

// A combined design loads a stream through a streamer, as from a stick or the PC: the reading
// stopped at a bound fails the streamer, so that its reader can tell the sender, and the designs
// read stay in the combined design.
TEST_F(DesignMemoryBounds, AStoppedReadingFailsItsStreamerAndTheCombinedDesignKeepsWhatWasRead)
{
    const ueptest::StreamBytes stream = ueptest::expOfDesigns(kMaxReadDesigns + 1);
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    UEPExp::CCombinedDesign combined;
    SERI::CBinaryBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj streamer(&reader, nullptr);
    ASSERT_NE(combined.loadAndAddDesign(&streamer, nullptr, 0), nullptr);
    EXPECT_NE(streamer.getStatus(), SERI::kStreamGood);
    int designs = 0;
    for (UEPExp::CDesign* design = combined.getFirstDesign(); design != nullptr; design = design->next) {
        ++designs;
    }
    EXPECT_EQ(designs, static_cast<int>(kMaxReadDesigns));

    const ueptest::StreamBytes small = ueptest::expOfDesigns(2);
    SERI::CBinaryBufferReader smallReader(small.data(), static_cast<std::int32_t>(small.size()));
    SERI::CByteStream2Obj smallStreamer(&smallReader, nullptr);
    combined.clear();
    ASSERT_NE(combined.loadAndAddDesign(&smallStreamer, nullptr, 0), nullptr);
    EXPECT_EQ(smallStreamer.getStatus(), SERI::kStreamGood);
}

// Copies made in the edit view end where the heap holds no more of a design.
TEST_F(DesignMemoryBounds, CopiesEndAtTheHeapsCeiling)
{
    UEPExp::CCombinedDesign combined;
    const ueptest::StreamBytes stream = ueptest::expOfDesigns(1, 50);
    SERI::CBinaryBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
    SERI::CByteStream2Obj streamer(&reader, nullptr);
    UEPI::IDesign* original = combined.loadAndAddDesign(&streamer, nullptr, 0);
    ASSERT_NE(original, nullptr);
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    CStitchCoord::setDesignHeapCeiling(OSSI::getAllocatedBytes() > 1 ? OSSI::getAllocatedBytes() - 1 : 1);
    EXPECT_EQ(combined.addCopy(original->getId(), 0), nullptr);
    EXPECT_NE(traces.text().find("UEPExp/Error/Default> design memory used up"), std::string::npos) << traces.text();
    EXPECT_EQ(takeLowMemoryReports(), 1);
    CStitchCoord::setDesignHeapCeiling(0);
    EXPECT_NE(combined.addCopy(original->getId(), 0), nullptr);
}

} // namespace

// Stitch coordinates from their pool with the memory guard, stop layers' extents, thread data and
// clones.
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using UEPExp::CStitchCoord;
using UEPExp::CStitchCoordMaker;
using UEPExp::CStopLayer;

TEST(StopLayer, ExtentCountsTruncatedPositionsAndOptionallyOnlyStitches)
{
    struct Case {
        const char* name;
        ueptest::Layer points;
        bool stitchesOnly;
        UEPI::CDesignRect expected;
    };
    const std::vector<Case> cases = {
        {"jumps only, stitches only", {{10, 10, 1}, {30, -20, 1}}, true, {}},
        {"jumps only, all", {{10, 10, 1}, {30, -20, 1}}, false, {10, 10, 30, -20}},
        {"truncation toward zero", {{-0.7F, 5.9F}, {3.2F, -2.5F}}, false, {0, 5, 3, -2}},
        {"a trim does not count as stitch", {{1, 1}, {50, 50, 4}, {2, 3}}, true, {1, 3, 2, 1}},
        {"empty", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CStopLayer> layer(ueptest::makeLayer(c.points));
        const UEPI::CDesignRect extent = layer->getExtent(c.stitchesOnly);
        EXPECT_EQ(extent.left, c.expected.left);
        EXPECT_EQ(extent.right, c.expected.right);
        EXPECT_EQ(extent.bottom, c.expected.bottom);
        EXPECT_EQ(extent.top, c.expected.top);
    }

    std::unique_ptr<CStopLayer> layer(ueptest::makeLayer({{5, 5}, {9, 9}}));
    layer->first->setActive(false);
    const UEPI::CDesignRect extent = layer->getExtent(true);
    EXPECT_EQ(extent.left, 9) << "an inactive coordinate is no stitch";
}

TEST(StopLayer, NewLayerHasDefaultThreadAndClonesCopyEverything)
{
    CStopLayer fresh;
    UEPI::IThreadData* thread = fresh.getThreadData();
    EXPECT_STREQ(thread->getBrand(), "Default");
    EXPECT_STREQ(thread->getNumber(), "");
    EXPECT_STREQ(thread->getDescription(), "");
    EXPECT_EQ(thread->getRed() + thread->getGreen() + thread->getBlue(), 0);

    std::unique_ptr<CStopLayer> layer(ueptest::makeLayer({{1, 2}, {3, 4, 1}, {5, 6, 6}}));
    layer->first->next->setActive(false);
    layer->setRed(10);
    layer->setGreen(20);
    layer->setBlue(30);
    layer->setBrand("Isacord 40");
    layer->setNumber("20");
    layer->setDescription("Red");
    std::unique_ptr<CStopLayer> copy(layer->clone());
    EXPECT_EQ(ueptest::describe(*copy), "1,2 3,4f1* 5,6f6");
    EXPECT_NE(copy->first, layer->first);
    EXPECT_EQ(copy->getRed(), 10);
    EXPECT_EQ(copy->getGreen(), 20);
    EXPECT_EQ(copy->getBlue(), 30);
    EXPECT_STREQ(copy->getBrand(), "Isacord 40");
    EXPECT_STREQ(copy->getNumber(), "20");
    EXPECT_STREQ(copy->getDescription(), "Red");
    EXPECT_EQ(copy->next, nullptr);
}

// The memory state that the exception manager would report, and how often it was asked.
bool g_lowMemory = false;
int g_memoryChecks = 0;

bool answerLowMemory()
{
    ++g_memoryChecks;
    return g_lowMemory;
}

class StitchCoordMemory : public testing::Test {
protected:
    StitchCoordMemory()
    {
        CStitchCoord::resetMemoryState();
        g_lowMemory = false;
        g_memoryChecks = 0;
        CStitchCoord::setLowMemoryQuery(&answerLowMemory);
    }
    ~StitchCoordMemory() override
    {
        for (CStitchCoord* c : created) {
            delete c;
        }
        CStitchCoord::setLowMemoryQuery(nullptr);
        CStitchCoord::resetMemoryState();
    }
    // True when all n coordinates were created.
    bool create(int n)
    {
        for (int i = 0; i < n; ++i) {
            CStitchCoord* c = CStitchCoord::create();
            if (c == nullptr) {
                return false;
            }
            created.push_back(c);
        }
        return true;
    }

    std::vector<CStitchCoord*> created;
};

TEST_F(StitchCoordMemory, ChecksEveryThousandCreationsAndStaysExhausted)
{
    ASSERT_TRUE(create(1000));
    EXPECT_EQ(g_memoryChecks, 0) << "the 1000th creation does not check";
    ASSERT_TRUE(create(1));
    EXPECT_EQ(g_memoryChecks, 1) << "the 1001st does";
    EXPECT_EQ(CStitchCoord::getCreationCount(), 0u);

    g_lowMemory = true;
    ASSERT_TRUE(create(1000));
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    EXPECT_EQ(CStitchCoord::create(), nullptr);
    EXPECT_TRUE(CStitchCoord::isOutOfMemory());
    EXPECT_NE(traces.text().find("Allocate UEPExp::CStitchCoord failed! Not enough Memory!"), std::string::npos)
        << traces.text();

    g_lowMemory = false;
    for (CStitchCoord* c : created) {
        delete c;
    }
    created.clear();
    EXPECT_EQ(CStitchCoord::create(), nullptr) << "exhaustion is never forgotten";
    EXPECT_EQ(g_memoryChecks, 2) << "and not checked again";

    // A clone made meanwhile ends where the pool gave out.
    CStitchCoord::resetMemoryState();
    g_lowMemory = true;
    std::unique_ptr<CStopLayer> layer(ueptest::makeLayer({{1, 1}, {2, 2}, {3, 3}}));
    ASSERT_TRUE(create(995)); // with the layer's 3: 998 creations since the reset
    std::unique_ptr<CStopLayer> copy(layer->clone());
    EXPECT_EQ(ueptest::describe(*copy), "1,1 2,2") << "the third copy was the 1001st creation";
}

TEST_F(StitchCoordMemory, AMakerChecksMemoryAsCreateDoes)
{
    // In turn through create, through the blocks at hand, and mixed, across the pool's runs.
    enum class Way { create, atHand, mixed };
    for (const Way way : {Way::create, Way::atHand, Way::mixed}) {
        SCOPED_TRACE(static_cast<int>(way));
        CStitchCoord::resetMemoryState();
        g_lowMemory = false;
        g_memoryChecks = 0;
        {
            CStitchCoordMaker maker;
            int made = 0;
            // Makes n coordinates at (made, -made); false when one was refused.
            auto make = [&](int n, bool atHand) {
                for (int i = 0; i < n;) {
                    if (atHand) {
                        std::size_t count = 0;
                        void* const* blocks = maker.blocksAtHand(count);
                        std::size_t used = 0;
                        while (used < count && i < n) {
                            created.push_back(CStitchCoordMaker::place(blocks[used++], static_cast<float>(made),
                                                                       static_cast<float>(-made), 3));
                            ++made;
                            ++i;
                        }
                        maker.tookAtHand(used);
                        if (used > 0) {
                            continue;
                        }
                    }
                    CStitchCoord* c = maker.create(static_cast<float>(made), static_cast<float>(-made), 3);
                    if (c == nullptr) {
                        return false;
                    }
                    created.push_back(c);
                    ++made;
                    ++i;
                }
                return true;
            };
            const bool atHand = way != Way::create;
            ASSERT_TRUE(make(1000, atHand));
            EXPECT_EQ(g_memoryChecks, 0) << "the 1000th creation does not check";
            ASSERT_TRUE(make(1, way == Way::atHand));
            EXPECT_EQ(g_memoryChecks, 1) << "the 1001st does";
            g_lowMemory = true;
            ASSERT_TRUE(make(1000, way == Way::mixed ? false : atHand));
            kvdtest::TraceCapture traces(kvdtest::TraceController::console);
            EXPECT_FALSE(make(1, atHand)) << "the 1001st creation after the check finds memory low";
            EXPECT_TRUE(CStitchCoord::isOutOfMemory());
            std::size_t count = 7;
            maker.blocksAtHand(count);
            EXPECT_EQ(count, 0u) << "nothing at hand once memory is exhausted";
            for (int i = 0; i < made; ++i) {
                const CStitchCoord* c = created[static_cast<std::size_t>(i)];
                ASSERT_EQ(c->getX(), static_cast<float>(i));
                ASSERT_EQ(c->getY(), static_cast<float>(-i));
                ASSERT_EQ(c->getFunction(), 3);
                ASSERT_TRUE(c->isActive());
                ASSERT_EQ(c->next, nullptr);
            }
        }
        for (CStitchCoord* c : created) {
            delete c;
        }
        created.clear();
    }
    // A block the maker kept would stop the program when the coordinate pool ends.
}

TEST(StitchCoordDeathTest, AllocatesOnlyItsOwnSize)
{
    EXPECT_DEATH(CStitchCoord::operator new(sizeof(CStitchCoord) + 1), "CStitchCoord.cpp:33");
}

} // namespace

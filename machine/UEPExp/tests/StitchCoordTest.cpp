// Stitch coordinates from their store with the memory guard, their links, stop layers' extents,
// thread data and clones.
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/tests/UepExpTestDesigns.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using UEPExp::CStitchCoord;
using UEPExp::CStitchCoordMaker;
using UEPExp::CStopLayer;

// Each case builds a layer and compares all four sides of its extent. A layer without a counted
// coordinate must give the default rectangle, as the jumps-only and the empty case show.
TEST(StopLayer, ExtentCountsTruncatedPositionsAndOptionallyOnlyStitches)
{
    struct Case {
        const char* name;
        ueptest::Layer points;
        bool stitchesOnly;
        // Given as smallest x, largest y, largest x, smallest y: the points 10,10 and 30,-20 make
        // {10, 10, 30, -20}. In the truncation case -0.7 becomes 0 and -2.5 becomes -2, where
        // rounding down would give -1 and -3.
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
    // With 5,5 switched off only 9,9 is left to count, so the left side moves from 5 to 9.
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

    // The three coordinates differ in function (0, 1 and 6) and the middle one is inactive, so a
    // clone that loses either property shows in the description. There "f1" is the function, left
    // out when it is 0, and the star marks an inactive coordinate.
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
    // The clone has coordinates of its own, which lets both layers be deleted independently.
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
// A global, like the flag above, because the query is set as a plain function pointer and can't
// carry a test's state.
int g_memoryChecks = 0;

bool answerLowMemory()
{
    ++g_memoryChecks;
    return g_lowMemory;
}

// The creation count, the exhausted state and the query belong to the class CStitchCoord, not to a
// test, so the fixture puts them back before and after each test. Without that, one test that ends
// exhausted would make creations fail in those that follow.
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
        // Whatever is still in the list is deleted here, so a test that deletes its coordinates
        // itself must also clear the list.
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
                // Those made before the refusal stay in the list and are still released.
                return false;
            }
            created.push_back(c);
        }
        return true;
    }

    std::vector<CStitchCoord*> created;
};

// The check comes in front of a creation once 1000 have been counted, and it sets the count back
// to 0 without counting that creation. Hence the 1001st checks, 1000 more go through, and the next
// one checks again.
TEST_F(StitchCoordMemory, ChecksEveryThousandCreationsAndStaysExhausted)
{
    ASSERT_TRUE(create(1000));
    EXPECT_EQ(g_memoryChecks, 0) << "the 1000th creation does not check";
    ASSERT_TRUE(create(1));
    EXPECT_EQ(g_memoryChecks, 1) << "the 1001st does";
    EXPECT_EQ(CStitchCoord::getCreationCount(), 0u);

    g_lowMemory = true;
    ASSERT_TRUE(create(1000));
    // Set up before the refused creation so that its message is caught.
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    EXPECT_EQ(CStitchCoord::create(), nullptr);
    EXPECT_TRUE(CStitchCoord::isOutOfMemory());
    EXPECT_NE(traces.text().find("Allocate UEPExp::CStitchCoord failed! Not enough Memory!"), std::string::npos)
        << traces.text();

    // Memory is reported as fine and the coordinates are released, yet creation is still refused;
    // resetMemoryState is what lifts it.
    g_lowMemory = false;
    for (CStitchCoord* c : created) {
        delete c;
    }
    created.clear();
    EXPECT_EQ(CStitchCoord::create(), nullptr) << "exhaustion is never forgotten";
    // One check at the 1001st creation and one at the refused one; the creation after that was
    // turned away without asking.
    EXPECT_EQ(g_memoryChecks, 2) << "and not checked again";

    // A clone made meanwhile ends where the pool gave out.
    CStitchCoord::resetMemoryState();
    g_lowMemory = true;
    std::unique_ptr<CStopLayer> layer(ueptest::makeLayer({{1, 1}, {2, 2}, {3, 3}}));
    ASSERT_TRUE(create(995)); // with the layer's 3: 998 creations since the reset
    // The clone's first two copies are creations 999 and 1000, and the third meets the check while
    // memory is low. The clone is still handed out, shortened, not null.
    std::unique_ptr<CStopLayer> copy(layer->clone());
    EXPECT_EQ(ueptest::describe(*copy), "1,1 2,2") << "the third copy was the 1001st creation";
}

// A maker offers two ways: create makes one coordinate, while blocksAtHand lends blocks that place
// fills directly. Both must count towards the same thousand, so the mixed round switches between
// them around each check.
TEST_F(StitchCoordMemory, AMakerChecksMemoryAsCreateDoes)
{
    // In turn through create, through the blocks at hand, and mixed, across the pool's runs.
    enum class Way { create, atHand, mixed };
    for (const Way way : {Way::create, Way::atHand, Way::mixed}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The round before ended with memory exhausted, which would refuse everything in this one.
        CStitchCoord::resetMemoryState();
        g_lowMemory = false;
        g_memoryChecks = 0;
        {
            // Ends before the coordinates are deleted below, so they are also shown to outlive
            // their maker.
            CStitchCoordMaker maker;
            int made = 0;
            // Makes n coordinates at (made, -made); false when one was refused.
            auto make = [&](int n, bool atHand) {
                // Has no step of its own: i moves on where a coordinate is really made, in either
                // branch.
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
                        // Tells the maker how many of the lent blocks, counted from the front, now
                        // hold coordinates. This has to come before blocks are asked for again.
                        maker.tookAtHand(used);
                        if (used > 0) {
                            // Asks for further blocks first. When none are at hand the loop falls
                            // through to a single create, and only there can a refusal appear.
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
            // In the mixed round this one goes through create after 1000 from the blocks at hand;
            // the next 1000 use create too, and the refused one tries the blocks first.
            ASSERT_TRUE(make(1, way == Way::atHand));
            EXPECT_EQ(g_memoryChecks, 1) << "the 1001st does";
            g_lowMemory = true;
            ASSERT_TRUE(make(1000, way == Way::mixed ? false : atHand));
            kvdtest::TraceCapture traces(kvdtest::TraceController::console);
            EXPECT_FALSE(make(1, atHand)) << "the 1001st creation after the check finds memory low";
            EXPECT_TRUE(CStitchCoord::isOutOfMemory());
            // Starts at a value other than 0, so the expected 0 must come from the call.
            std::size_t count = 7;
            maker.blocksAtHand(count);
            EXPECT_EQ(count, 0u) << "nothing at hand once memory is exhausted";
            // 2001 were made in each round: 1000, 1 and 1000. The refused one raised neither made
            // nor the list, so index i still belongs to the coordinate at i, -i.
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

TEST(StitchLink, ReadsAsAPointerAndKeepsItsCoordinatesFunctionAndFlag)
{
    // Functions 0..255 and both flags beside links to a coordinate and to none.
    CStitchCoord* target = CStitchCoord::create();
    ASSERT_NE(target, nullptr);
    // Neither 2 nor, further down, 5 is among the functions tried, so a value that leaked from one
    // coordinate into another can't pass unnoticed.
    target->setFunction(2);
    target->setActive(false);
    // 255 sets all eight bits of the function and 127 all but the highest, which would show a bit
    // lost to the link or the flag.
    for (const int function : {0, 1, 6, 127, 255}) {
        for (const bool active : {true, false}) {
            SCOPED_TRACE(testing::Message() << "function " << function << (active ? " active" : " inactive"));
            CStitchCoord* c = CStitchCoord::create();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->next, nullptr) << "a new coordinate links to none";
            EXPECT_TRUE(c->isActive());
            EXPECT_EQ(c->getFunction(), 0);
            c->setFunction(static_cast<std::uint8_t>(function));
            c->setActive(active);
            c->next = target;
            EXPECT_EQ(c->next, target);
            EXPECT_EQ(c->next->getFunction(), 2) << "the target keeps its own function";
            EXPECT_EQ(c->getFunction(), function);
            EXPECT_EQ(c->isActive(), active);

            // Set from another coordinate's link, a link takes its target, not its function or flag.
            CStitchCoord* other = CStitchCoord::create();
            ASSERT_NE(other, nullptr);
            other->setFunction(5);
            // Assigns link to link, not through a plain pointer. With c inactive, other must
            // remain active.
            other->next = c->next;
            EXPECT_EQ(other->next, target);
            EXPECT_EQ(other->getFunction(), 5);
            EXPECT_TRUE(other->isActive());

            // Unlinking clears the target alone; function and flag are read again to prove it.
            c->next = nullptr;
            EXPECT_EQ(c->next, nullptr);
            EXPECT_EQ(c->getFunction(), function);
            EXPECT_EQ(c->isActive(), active);
            CStitchCoord* copy = c->copy();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getFunction(), function);
            EXPECT_EQ(copy->isActive(), active);
            delete copy;
            // other still links to target here. Deleting a coordinate releases just that one, so
            // target lives on for the next rounds and is deleted last.
            delete other;
            delete c;
        }
    }
    delete target;
}

// Coordinates in chains over many pages of the store, half released in a random order and made
// again: every link still leads to its coordinate, and the store gives its pages back.
TEST(StitchStore, ChainsOverManyPagesSurviveReleasesInAnyOrderAndThePagesGoBack)
{
    constexpr int kCount = 20000; // about 60 pages
    // The test's own lists are made first: the heap it compares holds only the store's pages.
    std::vector<CStitchCoord*> made;
    std::vector<CStitchCoord*> released;
    std::vector<CStitchCoord*> kept;
    std::vector<CStitchCoord*> mixed;
    for (std::vector<CStitchCoord*>* list : {&made, &released, &kept, &mixed}) {
        // mixed takes two entries for each kept coordinate, at most 40000. With the room reserved
        // now, no list grows later and disturbs the comparison of heap sizes.
        list->reserve(2 * kCount);
    }
    const std::uint32_t heapBefore = OSSI::getAllocatedBytes();
    {
        // The scope ends the maker before the heap is measured.
        CStitchCoordMaker maker;
        for (int i = 0; i < kCount; ++i) {
            made.push_back(
                maker.create(static_cast<float>(i), static_cast<float>(-i), static_cast<std::uint8_t>(i % 7)));
            ASSERT_NE(made.back(), nullptr);
        }
    }
    EXPECT_GE(OSSI::getAllocatedBytes(), heapBefore + kCount * sizeof(CStitchCoord));
    // Sets every link anew and ends the chain explicitly, since its last coordinate may still
    // point at one already released. The chain must not be empty.
    auto link = [](const std::vector<CStitchCoord*>& chain) {
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            chain[i]->next = chain[i + 1];
        }
        chain.back()->next = nullptr;
    };
    // Walks the chain from its first coordinate; true when it meets every one of chain in order.
    auto walks = [](const std::vector<CStitchCoord*>& chain) {
        std::size_t at = 0;
        for (CStitchCoord* c = chain.front(); c != nullptr; c = c->next, ++at) {
            // The length is tested before the index is used, so a chain that runs on too long or
            // in a circle ends the walk. One that stops early is found by the comparison after the
            // loop.
            if (at >= chain.size() || c != chain[at]) {
                return false;
            }
        }
        return at == chain.size();
    };
    link(made);
    ASSERT_TRUE(walks(made));

    // A fixed seed gives the same split into released and kept on each run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    for (CStitchCoord* c : made) {
        (random() % 2 == 0 ? released : kept).push_back(c);
    }
    std::shuffle(released.begin(), released.end(), random);
    for (CStitchCoord* c : released) {
        delete c;
    }
    // About half of the kept coordinates still link to released ones, so they must be joined anew
    // before they are walked.
    link(kept);
    ASSERT_TRUE(walks(kept));
    // Each kept coordinate still holds what it was made with: its number as x, -x and x % 7.
    for (const CStitchCoord* c : kept) {
        ASSERT_EQ(c->getY(), -c->getX());
        ASSERT_EQ(c->getFunction(), static_cast<int>(c->getX()) % 7);
    }

    // Made again, the new coordinates fill the released places and link with the kept ones.
    for (CStitchCoord* c : kept) {
        mixed.push_back(c);
        CStitchCoord* fresh = CStitchCoord::create();
        ASSERT_NE(fresh, nullptr);
        mixed.push_back(fresh);
    }
    link(mixed);
    ASSERT_TRUE(walks(mixed));
    // Releases the kept and the new coordinates together; from here on all four lists hold dead
    // pointers and must not be followed.
    CStitchCoord::deleteChain(mixed.front());
    // The pages went back, but for the one last made from (a page holds 1024 coordinates), beside
    // the store's own list of pages.
    EXPECT_LE(OSSI::getAllocatedBytes(), heapBefore + 1024 * sizeof(CStitchCoord) + 8192);
}

// Designs are read on one thread and shown or released on another: coordinates made and linked on
// one thread while another walks and releases those made before.
TEST(StitchStore, CoordinatesMadeOnOneThreadAreWalkedAndReleasedOnAnotherMeanwhile)
{
    // 40 chains of 3000 coordinates, 120000 in all.
    constexpr int kChains = 40;
    constexpr int kLength = 3000;
    std::mutex guard;
    std::condition_variable handed;
    // This queue and finished are shared by both threads and are touched only while guard is held.
    std::deque<CStitchCoord*> chains;
    int finished = 0;
    auto produce = [&] {
        for (int chain = 0; chain < kChains; ++chain) {
            // One maker for each chain. It ends after the lock below is let go, so it winds up
            // while the other thread may already be releasing this very chain.
            CStitchCoordMaker maker;
            CStitchCoord* first = nullptr;
            CStitchCoord* last = nullptr;
            for (int i = 0; i < kLength; ++i) {
                CStitchCoord* c = maker.create(0.0F, static_cast<float>(i), 0);
                if (c == nullptr) {
                    // The chain is handed on shorter than planned, and the total of stitches then
                    // fails the test.
                    break;
                }
                if (first == nullptr) {
                    first = c;
                } else {
                    last->next = c;
                }
                last = c;
            }
            // Held just for the handover; making and walking go on outside the lock and so really
            // overlap.
            std::lock_guard lock(guard);
            chains.push_back(first);
            handed.notify_one();
        }
        std::lock_guard lock(guard);
        // Wakes the consumer when it waits at an empty queue; otherwise it would never return and
        // the join would hang.
        ++finished;
        handed.notify_one();
    };
    // These three are written by the consumer alone and read after its join, so they need no lock.
    int walked = 0;
    int stitches = 0;
    bool inOrder = true;
    std::thread consumer([&] {
        for (;;) {
            CStitchCoord* first = nullptr;
            {
                std::unique_lock lock(guard);
                // The condition is tested before waiting, so a notification sent earlier is not
                // missed.
                handed.wait(lock, [&] { return !chains.empty() || finished == 1; });
                // Empty after the wait means that the producer has finished and every chain was
                // taken; chains still queued at its end are walked first.
                if (chains.empty()) {
                    return;
                }
                first = chains.front();
                chains.pop_front();
            }
            // Every other chain released at once, the rest one by one.
            const bool atOnce = walked % 2 == 0;
            int at = 0;
            for (CStitchCoord* c = first; c != nullptr; ++at) {
                inOrder = inOrder && c->getY() == static_cast<float>(at);
                // Read before the deletion, after which c can't be asked for its link.
                CStitchCoord* next = c->next;
                if (!atOnce) {
                    delete c;
                }
                c = next;
            }
            if (atOnce) {
                CStitchCoord::deleteChain(first);
            }
            walked += 1;
            stitches += at;
        }
    });
    std::thread producer(produce);
    producer.join();
    consumer.join();
    // The 120000 creations moved the class's creation count; tests that follow start from a fresh
    // one.
    CStitchCoord::resetMemoryState();
    EXPECT_EQ(walked, kChains);
    EXPECT_EQ(stitches, kChains * kLength);
    EXPECT_TRUE(inOrder);
}

// Both statements run in a child process that is expected to die, so the store of the test program
// itself is not damaged.
TEST(StitchCoordDeathTest, AllocatesOnlyItsOwnSizeAndReleasesEachBlockOnce)
{
    // The expected text includes the source line of the check, so moving that line in
    // CStitchCoord.cpp means changing it here as well.
    EXPECT_DEATH(CStitchCoord::operator new(sizeof(CStitchCoord) + 1), "CStitchCoord.cpp:33");
    // Calls the operator directly, without a destructor, to hand the same block back twice.
    EXPECT_DEATH(
        {
            CStitchCoord* c = CStitchCoord::create();
            CStitchCoord::operator delete(c);
            CStitchCoord::operator delete(c);
        },
        "CStitchCoord");
}

} // namespace

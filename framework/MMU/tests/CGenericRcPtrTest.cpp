/*
 * Exercises a reference-counting pointer from two sides: how often the objects it points to are
 * destroyed, and how many count holders are out of their pool. Tracked adds to a global counter in
 * its destructor; the fixture clears that counter and notes the holders in use before each test,
 * so expectations are relative to that start. After each test the fixture checks that the holders
 * are back, so pointers made in a test must be gone when its body ends.
 */
#include "framework/MMU/CGenericRcPtr.h"

#include "framework/MMU/CCountHolder.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/tests/MmuTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using mmutest::assertionAt;
using mmutest::Report;
using mmutest::ReportLog;
using ::testing::ExitedWithCode;

namespace {

// Atomic, since an object shared between threads may be destroyed on any of them.
std::atomic<int> g_deletions{0};

struct Tracked {
    explicit Tracked(int v = 42) : value(v) {}
    // Virtual, so that deleting a Node through a Tracked pointer also destroys its next pointer
    // and releases the rest of the chain.
    virtual ~Tracked() { g_deletions.fetch_add(1); }
    int value;
};

// A derived object deleted through a pointer to its base.
struct Node : Tracked {
    using Tracked::Tracked;
    MMU::CGenericRcPtr<Node> next;
};

using Ptr = MMU::CGenericRcPtr<Tracked>;

class CGenericRcPtrTest : public mmutest::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        g_deletions = 0;
        // The holder pool serves the whole process, so only the difference from this value belongs
        // to the test.
        m_holdersBefore = MMU::CCountHolder::pool().getUsedCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(holdersInUse(), 0u) << "every count holder goes back to its pool";
        ServicesTest::TearDown();
    }
    std::uint32_t holdersInUse() const { return MMU::CCountHolder::pool().getUsedCount() - m_holdersBefore; }

private:
    std::uint32_t m_holdersBefore = 0;
};
using CGenericRcPtrDeathTest = CGenericRcPtrTest;

TEST_F(CGenericRcPtrTest, LastPointerDeletesTheObjectOnce)
{
    {
        Ptr a(new Tracked(7));
        EXPECT_EQ(a.getRefCount(), 1);
        {
            Ptr b = a;
            Ptr c;
            c = b;
            EXPECT_EQ(a.getRefCount(), 3);
            EXPECT_EQ(c.get(), a.get());
            EXPECT_EQ(c->value, 7);
            EXPECT_EQ(holdersInUse(), 1u) << "copies share one holder";
        }
        EXPECT_EQ(g_deletions, 0);
        EXPECT_EQ(a.getRefCount(), 1);

        Ptr b = a;
        a = new Tracked(8); // b still holds the first object
        EXPECT_EQ(g_deletions, 0);
        // b was the last to hold object 7, so this assignment destroys it; a and b now share
        // object 8.
        b = a;
        EXPECT_EQ(g_deletions, 1);
        EXPECT_EQ(b->value, 8);
        // Leaves b as the sole owner of object 8, whose deletion, the second, comes at the end of
        // the block.
        a = Ptr();
        EXPECT_TRUE(a.isNull());
        EXPECT_EQ(g_deletions, 1);
    }
    EXPECT_EQ(g_deletions, 2);
}

TEST_F(CGenericRcPtrTest, EmptyPointersOwnAHolderEach)
{
    {
        Ptr a;
        Ptr b = a;
        Ptr c(nullptr);
        EXPECT_TRUE(a.isNull());
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(holdersInUse(), 3u);
        b = a; // both empty: nothing changes
        a = c;
        EXPECT_EQ(holdersInUse(), 3u);

        Ptr full(new Tracked);
        a = full;
        a = b; // back to empty: a takes a holder of its own, full keeps its count
        EXPECT_EQ(full.getRefCount(), 1);
        // One holder each for a, b and c, and one for the object of full.
        EXPECT_EQ(holdersInUse(), 4u);
    }
    EXPECT_EQ(g_deletions, 1);
}

TEST_F(CGenericRcPtrTest, AssigningTheHeldObjectKeepsTheCount)
{
    Ptr a(new Tracked);
    Ptr b = a;
    a = b;
    Ptr& same = a; // through a reference: a self-assignment the compiler does not question
    a = same;
    // A raw pointer to the object already held must not start a second count, which would later
    // delete the object twice. The count stays at 2, for a and b.
    a = a.get();
    EXPECT_EQ(a.getRefCount(), 2);
    EXPECT_EQ(holdersInUse(), 1u);
    EXPECT_EQ(g_deletions, 0);
}

TEST_F(CGenericRcPtrTest, AssignmentTakesTheNewObjectBeforeDroppingTheOld)
{
    // head = head->next, where head holds the only reference to the node that owns `next`.
    MMU::CGenericRcPtr<Node> head(new Node(1));
    head->next = new Node(2);
    head->next->next = new Node(3);
    // If node 1 were released first, its destructor would release node 2 through next before head
    // had a reference to it. Taking node 2 first raises it to two references, and the end of node
    // 1 brings it back to one.
    head = head->next;
    EXPECT_EQ(g_deletions, 1);
    EXPECT_EQ(head->value, 2);
    head = head->next;
    EXPECT_EQ(head->value, 3);
    // The next of node 3 is empty, so this step deletes the last node and leaves head null.
    head = head->next;
    EXPECT_TRUE(head.isNull());
    EXPECT_EQ(g_deletions, 3);
}

TEST_F(CGenericRcPtrTest, HoldersComeFromTheHeapWhenTheirPoolRunsDry)
{
    ReportLog::install();
    // Relies on the holder pool having 5000 blocks; the loop then asks for ten holders more than
    // are free.
    const std::uint32_t freeHolders = 5000 - MMU::CCountHolder::pool().getUsedCount();
    {
        std::vector<Ptr> pointers;
        for (std::uint32_t i = 0; i < freeHolders + 10; ++i) {
            pointers.emplace_back(new Tracked(static_cast<int>(i)));
        }
        // Ten allocations find the pool empty but only one report appears, because a pool reports
        // this once in its life. The test thus needs a process in which the holder pool has not
        // run empty before.
        EXPECT_EQ(ReportLog::empty(), (std::vector<Report>{{"CCountHolder", 0}}));
        // Copying adds a reference to each object but takes no further holder, so the counts read
        // 2 for holders from the heap as well.
        std::vector<Ptr> copies = pointers;
        for (std::uint32_t i = 0; i < pointers.size(); ++i) {
            ASSERT_EQ(copies[i]->value, static_cast<int>(i));
            ASSERT_EQ(copies[i].getRefCount(), 2);
        }
    }
    EXPECT_EQ(g_deletions, static_cast<int>(freeHolders + 10));
}

TEST_F(CGenericRcPtrTest, PointersSharedAcrossThreadsDeleteTheObjectOnceAfterTheLastRelease)
{
    Ptr shared(new Tracked);
    mmutest::shareAcrossThreads(
        shared, [](const Ptr& p) { return p.getRefCount(); }, g_deletions);
}

TEST_F(CGenericRcPtrDeathTest, ProgrammingErrorsStopTheProgram)
{
    const auto stops = ExitedWithCode(TCSI::kAssertionExitCode);
    Ptr empty;
    // Each of these statements runs in a child process, so what it does to counts and pointers
    // leaves this process unchanged.
    EXPECT_EXIT(static_cast<void>(empty->value), stops, assertionAt("CGenericRcPtr\\.h", 207));
    EXPECT_EXIT(MMU::CCountHolder::operator new(sizeof(MMU::CCountHolder) + 1), stops,
                assertionAt("CCountHolder\\.cpp", 61));
    EXPECT_EXIT(
        {
            MMU::CCountHolder holder;
            holder.addRef();
            holder.releaseRef();
        },
        stops, assertionAt("CCountHolder\\.cpp", 71));

    // 65535 references are the most the 16-bit count holds; one more stops the program.
    Ptr first(new Tracked);
    // first itself is one reference, hence 65534 copies: 1 + 65534 = 65535.
    std::vector<Ptr> copies(65534, first);
    EXPECT_EQ(first.getRefCount(), 65535);
    EXPECT_EXIT(Ptr one = first, stops, assertionAt("CGenericRcPtrBase\\.cpp", 81));
}

} // namespace

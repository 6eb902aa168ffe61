/*
 * Checks that CRcPtr and CRcPtrConst keep an exact count in the object they point to, and that the
 * last pointer to let go gets rid of that object once. Most tests read two things: getRefCount()
 * through a pointer that is still held, and a file-wide counter raised by the destructor of the
 * test object. The fixture clears that counter before each test, so the expected numbers are
 * totals within one test. Where a block closes before the final check, the destructors of the
 * pointers are part of what is tested.
 */
#include "framework/MMU/CRcPtr.h"

#include "framework/MMU/CRcPtrConst.h"
#include "framework/MMU/CRefCounted.h"
#include "framework/MMU/tests/MmuTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

using mmutest::assertionAt;
using ::testing::ExitedWithCode;

namespace {

// Atomic, as the destructor runs on whichever thread drops the last reference.
std::atomic<int> g_countedDeletions{0};

struct Counted : MMU::CRefCounted {
    explicit Counted(int v = 42) : value(v) {}
    ~Counted() override { g_countedDeletions.fetch_add(1); }
    int value;
    // An owning link: deleting a node also releases its successor, which goes too if nothing else
    // holds it.
    MMU::CRcPtr<Counted> next;
};

using CountedPtr = MMU::CRcPtr<Counted>;
using ConstPtr = MMU::CRcPtrConst<Counted>;

class CRcPtrTest : public mmutest::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        g_countedDeletions = 0;
    }
};
using CRcPtrDeathTest = CRcPtrTest;

TEST_F(CRcPtrTest, LastReleaseDeletesTheObjectOnce)
{
    {
        CountedPtr a = new Counted(7);
        CountedPtr b(a);
        CountedPtr c;
        EXPECT_TRUE(c.isNull());
        c = a;
        EXPECT_EQ(a->getRefCount(), 3);
        c = nullptr;
        EXPECT_TRUE(c.isNull());
        EXPECT_EQ(a->getRefCount(), 2);

        b = new Counted(8);
        // Object 7 has a as its only owner by now, so this assignment deletes it and leaves object
        // 8 with two owners.
        a = b;
        EXPECT_EQ(g_countedDeletions, 1);
        EXPECT_EQ(a->value, 8);
        EXPECT_EQ(b->getRefCount(), 2);
    }
    EXPECT_EQ(g_countedDeletions, 2);
}

TEST_F(CRcPtrTest, ConstPointersShareTheObjectsCount)
{
    {
        CountedPtr p = new Counted(5);
        ConstPtr q(p);
        ConstPtr r;
        r = q;
        r = p; // the same object: no change
        EXPECT_EQ(p->getRefCount(), 3);
        // From here only const pointers keep the object alive, and the last of them must delete
        // it.
        p = nullptr;
        EXPECT_EQ(g_countedDeletions, 0);
        EXPECT_EQ(q->value, 5);
        q = nullptr;
        EXPECT_EQ(r->getRefCount(), 1);
    }
    EXPECT_EQ(g_countedDeletions, 1);
}

TEST_F(CRcPtrTest, AssignmentTakesTheNewObjectBeforeDroppingTheOld)
{
    CountedPtr head = new Counted(1);
    head->next = new Counted(2);
    head->next->next = new Counted(3);
    // The source of this assignment lives inside the node that head gives up. If node 1 were
    // released first, its destructor would drop the only reference to node 2 and the link would be
    // read from freed memory. Taken first, node 2 goes to a count of 2 and back to 1 when node 1
    // dies.
    head = head->next;
    EXPECT_EQ(g_countedDeletions, 1);
    EXPECT_EQ(head->value, 2);
    head = head->next;
    head = head->next;
    EXPECT_TRUE(head.isNull());
    EXPECT_EQ(g_countedDeletions, 3);
}

TEST_F(CRcPtrTest, MovesHandOverTheReferenceWithoutCounting)
{
    {
        CountedPtr a = new Counted(1);
        CountedPtr b(std::move(a));
        EXPECT_TRUE(a.isNull());
        EXPECT_EQ(b->getRefCount(), 1);

        // Onto a pointer that holds another object: that one is released.
        CountedPtr c = new Counted(2);
        c = std::move(b);
        EXPECT_TRUE(b.isNull());
        EXPECT_EQ(g_countedDeletions, 1);
        EXPECT_EQ(c->value, 1);
        EXPECT_EQ(c->getRefCount(), 1);

        // Onto a pointer that holds the same object: one reference fewer, nothing deleted.
        CountedPtr d(c);
        // Both hold object 1 with a count of 2: d gives up its own reference and takes over the
        // one from c, leaving 1.
        d = std::move(c);
        EXPECT_TRUE(c.isNull());
        EXPECT_EQ(d->getRefCount(), 1);

        // Onto itself: nothing changes.
        CountedPtr& same = d;
        d = std::move(same);
        ASSERT_FALSE(d.isNull());
        EXPECT_EQ(d->getRefCount(), 1);

        // From an empty pointer: the old object goes.
        d = CountedPtr();
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(g_countedDeletions, 2);
    }
    // All four pointers of the block were empty when it closed, so their destructors add nothing.
    EXPECT_EQ(g_countedDeletions, 2);

    // A list walked by moving each link out of the node that holds it: the node goes only after
    // its link has been taken.
    CountedPtr head = new Counted(1);
    head->next = new Counted(2);
    head->next->next = new Counted(3);
    head = std::move(head->next);
    // The counter still holds the 2 deletions from the block above; node 1 makes it 3, and the
    // whole list 5.
    EXPECT_EQ(g_countedDeletions, 3);
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(head->next->getRefCount(), 1);
    head = std::move(head->next);
    head = std::move(head->next);
    EXPECT_TRUE(head.isNull());
    EXPECT_EQ(g_countedDeletions, 5);

    // Containers move their elements when they grow.
    std::vector<CountedPtr> held;
    CountedPtr kept = new Counted(4);
    for (int i = 0; i < 20; ++i) {
        held.push_back(kept);
    }
    EXPECT_EQ(kept->getRefCount(), 21);
    held.clear();
    EXPECT_EQ(kept->getRefCount(), 1);
}

TEST_F(CRcPtrTest, TheLastReleaseDisposesOfTheObjectItsOwnWay)
{
    // Like a confirmation token, whose last release confirms its step.
    struct Token : MMU::CRefCounted {
        explicit Token(int* confirmed) : confirmed(confirmed) {}
        void dispose() const override
        {
            // This must come before the delete, after which no member may be read.
            ++*confirmed;
            delete this;
        }
        int* confirmed;
    };
    int confirmed = 0;
    {
        MMU::CRcPtr<Token> token = new Token(&confirmed);
        // Three copies and token make four references. Dropping token and two copies leaves one,
        // which goes with the vector at the end of the block.
        std::vector<MMU::CRcPtr<Token>> holders(3, token);
        token = nullptr;
        holders.pop_back();
        holders.pop_back();
        EXPECT_EQ(confirmed, 0);
    }
    EXPECT_EQ(confirmed, 1);
}

TEST_F(CRcPtrTest, PointersSharedAcrossThreadsDeleteTheObjectOnceAfterTheLastRelease)
{
    CountedPtr shared = new Counted;
    mmutest::shareAcrossThreads(
        shared, [](const CountedPtr& p) { return p->getRefCount(); }, g_countedDeletions);
}

TEST_F(CRcPtrTest, ConstPointersSharedAcrossThreadsDeleteTheObjectOnceAfterTheLastRelease)
{
    ConstPtr shared = new Counted;
    mmutest::shareAcrossThreads(
        shared, [](const ConstPtr& p) { return p->getRefCount(); }, g_countedDeletions);
}

TEST_F(CRcPtrDeathTest, ProgrammingErrorsStopTheProgram)
{
    const auto stops = ExitedWithCode(TCSI::kAssertionExitCode);
    CountedPtr empty;
    ConstPtr emptyConst;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_EXIT(static_cast<void>(empty->value), stops, assertionAt("CRcPtr\\.h", 131));
    EXPECT_EXIT(static_cast<void>(emptyConst->value), stops, assertionAt("CRcPtrConst\\.h", 113));

    auto* loose = new Counted;
    // The statement runs in a child process, so in this process the object is still alive and
    // unreferenced for the next lines.
    EXPECT_EXIT(loose->release(), stops, assertionAt("CRefCounted\\.cpp")) << "release without a reference";
    CountedPtr held = loose;
    EXPECT_EXIT(delete loose, stops, assertionAt("CRefCounted\\.cpp")) << "deleted while referenced";

    // 65535 references are the most the 16-bit count holds; one more stops the program.
    std::vector<CountedPtr> references(65534, held);
    // The 65534 copies and held itself.
    EXPECT_EQ(held->getRefCount(), 65535);
    EXPECT_EXIT(CountedPtr one = held, stops, assertionAt("CRefCounted\\.cpp"));
}

} // namespace

// Counted small objects: the last release destroys through destroySelf (which a class may
// override), objects come from the pool and go back to it, and releasing an uncounted object or
// destroying a counted one is fatal.
#include "ui/UIF/IUIFReferenceCounted.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/CUIFSmallObjAllocator.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UIF::CUIFSmallObjAllocator;
using UIF::IUIFReferenceCounted;
using ::testing::ExitedWithCode;

class UifCounted : public IUIFReferenceCounted {
public:
    explicit UifCounted(int* destroyed) : m_destroyed(destroyed) {}
    ~UifCounted() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

unsigned uifBlocksInUse(const CUIFSmallObjAllocator::CFixedAllocator& fixed)
{
    unsigned inUse = 0;
    for (std::size_t i = 0; i < fixed.chunkCount(); ++i) {
        inUse += fixed.blocksPerChunk() - fixed.chunkFreeCount(i);
    }
    return inUse;
}

// Counts its destroySelf calls and ends its life only on the second.
class UifDeferred : public IUIFReferenceCounted {
public:
    void destroySelf() override
    {
        if (++calls == 2) {
            IUIFReferenceCounted::destroySelf();
        }
    }
    int calls = 0;
};

TEST(IUIFReferenceCountedTest, TheLastReleaseDestroysIntoThePool)
{
    int destroyed = 0;
    auto* object = new UifCounted(&destroyed);
    const auto* fixed = CUIFSmallObjAllocator::instance().allocatorFor(sizeof(UifCounted));
    ASSERT_NE(fixed, nullptr);
    const unsigned inUse = uifBlocksInUse(*fixed);
    EXPECT_GE(inUse, 1u);
    EXPECT_EQ(object->getCount(), 0);

    object->addRef();
    object->addRef();
    EXPECT_EQ(object->getCount(), 2);
    object->release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getCount(), 1);
    object->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(uifBlocksInUse(*fixed), inUse - 1);
}

TEST(IUIFReferenceCountedTest, AnOverriddenDestroySelfDecides)
{
    auto* object = new UifDeferred;
    object->addRef();
    object->release();
    EXPECT_EQ(object->calls, 1);
    EXPECT_EQ(object->getCount(), 0);
    // Counted again and released: this time it ends (AddressSanitizer would report a leak).
    object->addRef();
    object->release();
}

using IUIFReferenceCountedDeathTest = uiftest::ServicesTest;

TEST_F(IUIFReferenceCountedDeathTest, ReleaseAtZeroAndDestructionWhileCountedAreFatal)
{
    const std::string file = "IUIFReferenceCounted";
    int destroyed = 0;
    auto* object = new UifCounted(&destroyed);
    EXPECT_EXIT(object->release(), ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 57));
    object->addRef();
    EXPECT_EXIT(delete object, ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 32));
    EXPECT_EXIT(object->destroySelf(), ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt(file, 44));
    object->release();
    EXPECT_EQ(destroyed, 1);
}

} // namespace

/*
 * Checks who supplies memory for the statechart framework and how nested states keep track of the
 * active one. The states are built on the stack and driven by direct calls, without events or a
 * thread. Entry is followed from a composite up to its root and down to its leaf, and history
 * entry depends on a last state stored beforehand.
 */
#include "framework/OSSI/CountingAllocator.h"
#include "framework/statecharts/FwMemoryManager.h"
#include "framework/statecharts/FwState.h"
#include "framework/testsupport/OutputCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CountingManager : public FwMemoryManager {
public:
    void* allocate(std::size_t size) override
    {
        ++allocations;
        return FwDefaultMemoryManager::instance()->allocate(size);
    }
    void deallocate(void* memory, std::size_t size) override
    {
        // A null release is forwarded but not counted.
        if (memory != nullptr) ++releases;
        FwDefaultMemoryManager::instance()->deallocate(memory, size);
    }
    int allocations = 0;
    int releases = 0;
};

} // namespace

TEST(FwMemoryManager, DefaultManagerIsInstalledOnFirstUseAndCannotBeReplaced)
{
    FwMemoryManager* manager = FwMemoryManager::getMemoryManager();
    EXPECT_EQ(manager, FwDefaultMemoryManager::instance());
    CountingManager other;
    // Refusal also matters for lifetime: other lives on this stack, so an installed pointer to it
    // would dangle after the test.
    EXPECT_FALSE(FwMemoryManager::setMemoryManager(&other));
    EXPECT_EQ(FwMemoryManager::getMemoryManager(), manager);

    std::uint32_t before = OSSI::getAllocatedBytes();
    // The size is given although there is no block; subtracting 16 here would throw off the
    // unsigned byte total.
    manager->deallocate(nullptr, 16);
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST(FwState, OrStateRecordsItsActiveSubstateAndForgetsItOnExit)
{
    FwComponentState root(nullptr);
    FwOrState composite(&root);
    FwLeafState leaf(&composite, &root);
    composite.setSubState(&leaf);
    root.enterDefault();
    EXPECT_EQ(root.getSubState(), nullptr) << "the root has no default substate here";
    // The composite already points at leaf, so recording it in the root completes the chain that
    // getActiveLeaf reports.
    composite.enterDefault();
    EXPECT_EQ(root.getSubState(), &composite);
    EXPECT_EQ(root.getActiveLeaf(), &leaf);
    EXPECT_TRUE(leaf.isActive());
    EXPECT_TRUE(root.isActive());
    composite.exitState();
    EXPECT_EQ(composite.getSubState(), nullptr);
    EXPECT_FALSE(leaf.isActive());
}

namespace {
class HistoryState : public FwOrState {
public:
    using FwOrState::FwOrState;
    FwState* getLastState() const override { return m_last; }
    void setLastState(FwState* state) override { m_last = state; }
    void enterHistory() override { enterLastState(); }

private:
    FwState* m_last = nullptr;
};
} // namespace

TEST(FwState, HistoryReentersTheLastStateOrReportsThatThereIsNone)
{
    FwComponentState root(nullptr);
    HistoryState history(&root);
    FwLeafState leaf(&history, &root);
    {
        kvdtest::OutputCapture output(kvdtest::OutputCapture::Stream::out);
        // m_last is still null, so entry prints the error and leaves the substate unset.
        history.enterHistory();
        EXPECT_EQ(output.text(), "\nInternal Error - No last state in history\n\n");
    }
    EXPECT_EQ(history.getSubState(), nullptr);

    history.setLastState(&leaf);
    history.enterHistory();
    EXPECT_EQ(history.getSubState(), &leaf);
    EXPECT_EQ(root.getActiveLeaf(), &leaf);
}

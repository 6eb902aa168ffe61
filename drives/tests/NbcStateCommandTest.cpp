// The needle-bar clutch's wait command and kept values: the clutch counts as clutched before any
// state, the wait ends on the right state only or at its time-out in machine time, and the last
// basting-magnet value and clutch command are kept without a receiver.
#include "drives/NBCI/CCmdNBCState.h"
#include "drives/NBCI/CMsgNBCSetBastingMagnet.h"
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NBCI::CMsgNBCStateChanged;
using Words = std::vector<std::string>;

class NbcStateCommand : public axistest::AxisCommandSession {
protected:
    void reportClutched(bool clutched)
    {
        onMachine([&] { CMsgNBCStateChanged::CMsgNBCStateChangedSender().send(clutched); });
    }
};

TEST_F(NbcStateCommand, BeforeAnyStateTheClutchCountsAsClutched)
{
    EXPECT_EQ(start<NBCI::CCmdNBCState>("<Clutched>1 </Clutched>").words(), Words{"ok"});
    EXPECT_EQ(start<NBCI::CCmdNBCState>("<Clutched>0 </Clutched><TimeoutMs>0 </TimeoutMs>").words(), Words{"failed"});

    // The default time-out of 1 ms ends the wait at the next tick.
    auto& waiting = start<NBCI::CCmdNBCState>("");
    EXPECT_TRUE(waiting.words().empty());
    advanceMs(10);
    EXPECT_EQ(waiting.words(), Words{"failed"});
    EXPECT_EQ(NBCI::CMsgNBCStateChanged::getReceiverCount(), 0u) << "the receiver left the channel";
}

TEST_F(NbcStateCommand, WaitEndsOnTheRequestedStateOnly)
{
    auto& declutched = start<NBCI::CCmdNBCState>("<Clutched>0 </Clutched><TimeoutMs>-1 </TimeoutMs>");
    reportClutched(true);
    advanceMs(5000);
    EXPECT_TRUE(declutched.words().empty()) << "a wrong state and any time change nothing";
    reportClutched(false);
    EXPECT_EQ(declutched.words(), Words{"ok"});

    // The last state now says declutched: the same request succeeds at once.
    EXPECT_EQ(start<NBCI::CCmdNBCState>("<Clutched>0 </Clutched>").words(), Words{"ok"});

    auto& clutched = start<NBCI::CCmdNBCState>("<Clutched>1 </Clutched><TimeoutMs>50 </TimeoutMs>");
    advanceMs(40);
    reportClutched(true);
    EXPECT_EQ(clutched.words(), Words{"ok"});
    advanceMs(100);
    EXPECT_EQ(clutched.words(), Words{"ok"}) << "no time-out after the end";
}

TEST_F(NbcStateCommand, KeptValuesDoNotNeedAReceiver)
{
    EXPECT_EQ(NBCI::CMsgNBCSetBastingMagnet::getLastBastingMagnetOn(), -1);
    EXPECT_TRUE(NBCI::CMsgNBCSetNeedleBarClutch::getLast().isNull());
    onMachine([] {
        NBCI::CMsgNBCSetBastingMagnet::CMsgNBCSetBastingMagnetSender().send(0);
        NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender().send(1);
    });
    EXPECT_EQ(NBCI::CMsgNBCSetBastingMagnet::getReceiverCount(), 0u);
    EXPECT_EQ(NBCI::CMsgNBCSetBastingMagnet::getLastBastingMagnetOn(), 0);
    ASSERT_FALSE(NBCI::CMsgNBCSetNeedleBarClutch::getLast().isNull());
    EXPECT_EQ(NBCI::CMsgNBCSetNeedleBarClutch::getLast()->getCommand(), 1);
}

} // namespace

// The main-shaft drive's window messages: routing by window name, the minimum time sent on
// registration, and the last drive state.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Records what reaches it as "<window> in|out <time>" and "min <window> <time>".
class WindowClient : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                     public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override
    {
        add(message->getWindowName() + (message->isInWindow() ? " in " : " out ") +
            std::to_string(message->getWindowTimeUs()));
    }
    void onMsgUMSPositionSetMinWindowTime(UMSI::CMsgUMSPositionSetMinWindowTime* message) override
    {
        add("min " + message->getWindowName() + " " + std::to_string(message->getMinTimeUs()) +
            (message->getUseBrake() ? " brake" : ""));
    }
    Lines lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

    mutable std::mutex m_mutex;
    Lines m_lines;
};

class UmsiWindowMessages : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
        ASSERT_TRUE(runOn(thread, [this] {
            first = std::make_unique<WindowClient>();
            second = std::make_unique<WindowClient>();
            reports = std::make_unique<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            first.reset();
            second.reset();
            reports.reset();
        }));
        Framework::TearDown();
    }
    void onThread(std::function<void()> function)
    {
        ASSERT_TRUE(runOn(thread, std::move(function)));
        ASSERT_TRUE(drain(thread));
    }

    FwThread* thread = nullptr;
    std::unique_ptr<WindowClient> first;
    std::unique_ptr<WindowClient> second;
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> reports;
};

} // namespace

TEST_F(UmsiWindowMessages, ReportsReachOnlyTheReceiversOfTheirWindow)
{
    onThread([&] {
        first->registerWindow("FFY_Enable", 0);
        first->registerWindow("FFY_Enable", 0); // once
        second->registerWindow("NPX_Enable", 0);
        reports->send("FFY_Enable", true, 1, 30000);
        reports->send("NPX_Enable", false, 1, -1);
        reports->send("Nobody", true, 1, 0);
    });
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 30000"}));
    EXPECT_EQ(second->lines(), (Lines{"NPX_Enable out -1"}));
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 1u);

    onThread([&] {
        first->unregisterWindow("FFY_Enable");
        second->registerWindow("FFY_Enable", 0);
        second->unregisterWindow(""); // every window
        reports->send("FFY_Enable", false, 1, 0);
        reports->send("NPX_Enable", true, 1, 0);
    });
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 30000"}));
    EXPECT_EQ(second->lines(), (Lines{"NPX_Enable out -1"}));
}

TEST_F(UmsiWindowMessages, RegisteringWithAMinimumTimeSendsItWithBrake)
{
    onThread([&] {
        first->registerWindow("FFY_Enable", 0);
        first->registerWindow("NPX_Enable", 500);
    });
    EXPECT_EQ(first->lines(), (Lines{"min NPX_Enable 500 brake"}));
    EXPECT_EQ(second->lines(), (Lines{"min NPX_Enable 500 brake"}));
}

TEST_F(UmsiWindowMessages, DestroyedReceiverLeavesEveryWindow)
{
    onThread([&] {
        second->registerWindow("A", 0);
        second->registerWindow("B", 0);
        second.reset();
    });
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("A"), 0u);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("B"), 0u);
    onThread([&] { reports->send("A", true, 1, 0); });
}

TEST_F(UmsiWindowMessages, LastDriveStateIsTheStateOfTheLastDeliveredMessage)
{
    EXPECT_EQ(UMSI::CMsgUMSDriveState::getLastState(), 0);
    onThread([&] {
        UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender drive;
        drive.send(1);
        EXPECT_EQ(UMSI::CMsgUMSDriveState::getLastState(), 1); // without a receiver too
        drive.send(0);
    });
    EXPECT_EQ(UMSI::CMsgUMSDriveState::getLastState(), 0);
}

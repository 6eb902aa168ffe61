// The upper-shaft control manager: one controller at a time, handed out and released only by the
// thread that created it, on real framework threads.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USC/CUpperShaftControlZRL.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A controller that counts its deletions.
class CountedControl : public USCI::IUpperShaftControl {
public:
    explicit CountedControl(std::atomic<int>& deleted) : m_deleted(deleted) {}
    ~CountedControl() override { ++m_deleted; }
    void stopFading() override {}
    void disableStart() override {}
    void enableStart() override {}
    void resume() override {}
    void setMaxSpeed(std::uint32_t) override {}
    void startFading() override {}
    void stopAtNeedleBottom(bool) override {}
    void stopAtPreselectedPosition(bool) override {}
    void stopAtNeedleTop(bool) override {}

private:
    std::atomic<int>& m_deleted;
};

// The manager with a controller for the sewing type only, so that its bookkeeping shows apart from
// the working modes' controllers.
class CountingManager : public USC::CUpperShaftControlMGR {
public:
    std::atomic<int> created{0};
    std::atomic<int> deleted{0};

protected:
    USCI::IUpperShaftControl* newControl(std::int32_t controlType, FwThread* ownerThread) override
    {
        if (controlType != kSewing) return USC::CUpperShaftControlMGR::newControl(controlType, ownerThread);
        ++created;
        return new CountedControl(deleted);
    }
};

class UpperShaftControlMgr : public cmditest::Framework {
protected:
    CountingManager manager;
};

TEST_F(UpperShaftControlMgr, OnlyTheOwnerGetsAndReleasesTheOneController)
{
    FwThread* owner = makeThread();
    FwThread* other = makeThread();
    USCI::IUpperShaftControl* control = nullptr;
    ASSERT_TRUE(runOn(owner, [&] { control = manager.createControl(0, owner); }));
    ASSERT_NE(control, nullptr);

    // A second client, on any thread, gets nothing while the first holds the controller.
    USCI::IUpperShaftControl* second = control;
    ASSERT_TRUE(runOn(other, [&] { second = manager.createControl(0, other); }));
    EXPECT_EQ(second, nullptr);
    ASSERT_TRUE(runOn(owner, [&] { second = manager.createControl(0, owner); }));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(manager.created, 1);

    // getControl then releaseControl on the thread: what each answered.
    struct Answers {
        USCI::IUpperShaftControl* got = nullptr;
        bool released = false;
    };
    auto getAndRelease = [&](FwThread* thread) {
        Answers answers;
        EXPECT_TRUE(runOn(thread, [&] {
            answers.got = manager.getControl(thread);
            answers.released = manager.releaseControl(thread);
        }));
        return answers;
    };
    Answers answers = getAndRelease(other);
    EXPECT_EQ(answers.got, nullptr);
    EXPECT_FALSE(answers.released);
    EXPECT_EQ(manager.deleted, 0);

    answers = getAndRelease(owner);
    EXPECT_EQ(answers.got, control);
    EXPECT_TRUE(answers.released);
    EXPECT_EQ(manager.deleted, 1);

    // Released: nothing to hand out or release, and the other client may now create one.
    answers = getAndRelease(owner);
    EXPECT_EQ(answers.got, nullptr);
    EXPECT_FALSE(answers.released);
    ASSERT_TRUE(runOn(other, [&] { second = manager.createControl(0, other); }));
    EXPECT_NE(second, nullptr);
    bool released = false;
    ASSERT_TRUE(runOn(other, [&] { released = manager.releaseControl(other); }));
    EXPECT_TRUE(released);
    EXPECT_EQ(manager.deleted, 2);
}

TEST_F(UpperShaftControlMgr, TypesWithoutControllerAnswerNullAndStoreNothing)
{
    FwThread* owner = makeThread();
    // Numbers outside the four working modes name nothing.
    for (const std::int32_t type : {4, -1, 100}) {
        SCOPED_TRACE(type);
        USCI::IUpperShaftControl* control = nullptr;
        USCI::IUpperShaftControl* got = nullptr;
        ASSERT_TRUE(runOn(owner, [&] {
            control = manager.createControl(type, owner);
            got = manager.getControl(owner);
        }));
        EXPECT_EQ(control, nullptr);
        EXPECT_EQ(got, nullptr);
    }
    // A refused type leaves the manager free for a controller that exists; the stitch-regulator
    // mode's is type 2 (it looks for its scripts on the internal drive).
    fsatest::MachineFilesRoot files{"usc-mgr"};
    USCI::IUpperShaftControl* control = nullptr;
    ASSERT_TRUE(runOn(owner, [&] { control = manager.createControl(2, owner); }));
    EXPECT_NE(dynamic_cast<USC::CUpperShaftControlZRL*>(control), nullptr);
    ASSERT_TRUE(runOn(owner, [&] { manager.releaseControl(owner); }));
}

TEST_F(UpperShaftControlMgr, ClientsRacingToCreateGetOneControllerBetweenThem)
{
    constexpr int kClients = 4;
    std::vector<FwThread*> threads;
    for (int i = 0; i < kClients; ++i) threads.push_back(makeThread());
    std::atomic<int> winners{0};
    for (int round = 0; round < 20; ++round) {
        std::atomic<FwThread*> owner{nullptr};
        for (FwThread* thread : threads) {
            post(thread, [&, thread] {
                if (manager.createControl(0, thread) != nullptr) {
                    ++winners;
                    owner = thread;
                }
            });
        }
        for (FwThread* thread : threads) ASSERT_TRUE(drain(thread));
        ASSERT_NE(owner.load(), nullptr);
        FwThread* holder = owner.load();
        ASSERT_TRUE(runOn(holder, [&] { EXPECT_TRUE(manager.releaseControl(holder)); }));
    }
    EXPECT_EQ(winners, 20);
    EXPECT_EQ(manager.created, 20);
    EXPECT_EQ(manager.deleted, 20);
}

} // namespace

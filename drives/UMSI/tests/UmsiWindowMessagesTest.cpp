// The main-shaft drive's window messages: routing by window name, what the drive hears of the
// registrations, the last report replayed to a receiver that joins, the minimum time sent on
// registration, the move order's short forms, and the last drive state.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSPositionRegisterWindow.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <future>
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
    // A report for "NPX_Enable" that is not in the window and has the time -1 is recorded as
    // "NPX_Enable out -1".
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
    // Copies under the lock: the test's own thread reads the result while the receiver's thread
    // may still be adding lines.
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

// The drive's side of the registrations: "add <window>" and "drop <window>", with the list the
// message carries.
class DriveRegistrations : public UMSI::CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowReceiver {
public:
    void onMsgUMSPositionRegisterWindow(UMSI::CMsgUMSPositionRegisterWindow* message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back((message->getAdd() ? "add " : "drop ") + message->getWindowName());
        m_lists.push_back(message->getReceiverList());
    }
    // Empties the record while returning it, so the next call shows only the registrations that
    // came since. m_lists is left as it is, and lastList still answers after a take.
    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }
    // Null until a first registration message has come. The pointer stays untyped here; the test
    // that uses it casts it to the window manager's list type.
    void* lastList() const
    {
        std::lock_guard lock(m_mutex);
        return m_lists.empty() ? nullptr : m_lists.back();
    }

private:
    mutable std::mutex m_mutex;
    Lines m_lines;
    std::vector<void*> m_lists;
};

// The four objects are made and destroyed on one worker thread, and their registrations and sends
// run there too. The test body reads the records from its own thread, hence their mutexes.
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
            drive = std::make_unique<DriveRegistrations>();
        }));
    }
    // Runs before the framework's own teardown, while the worker thread can still run the
    // destructors. A member that a test has already reset is null by then, and resetting it again
    // does nothing.
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            first.reset();
            second.reset();
            reports.reset();
            drive.reset();
        }));
        Framework::TearDown();
    }
    // Returns only after the queued messages have been handled as well, so the expectations that
    // follow need no waiting. A failed ASSERT in here ends only this helper, not the test that
    // called it.
    void onThread(std::function<void()> function)
    {
        ASSERT_TRUE(runOn(thread, std::move(function)));
        ASSERT_TRUE(drain(thread));
    }

    FwThread* thread = nullptr;
    std::unique_ptr<WindowClient> first;
    std::unique_ptr<WindowClient> second;
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> reports;
    std::unique_ptr<DriveRegistrations> drive;
};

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
    // Counts receivers, not calls: registering twice under one name left one entry, which is also
    // why the report above arrived once.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 1u);

    onThread([&] {
        first->unregisterWindow("FFY_Enable");
        second->registerWindow("FFY_Enable", 0);
        // The second client is in NPX_Enable and, since the call before this one, in FFY_Enable.
        // The empty name removes it from both, and as the first client has left too, the two
        // reports below reach nobody.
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
        // Only this registration sends a minimum time; the zero above sends none. The message is
        // not routed by window: the second client, which registered nothing, gets it too.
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
        // Read straight after the send, before the thread is drained, so the state has to be taken
        // over by the time send returns.
        EXPECT_EQ(UMSI::CMsgUMSDriveState::getLastState(), 1); // without a receiver too
        drive.send(0);
    });
    EXPECT_EQ(UMSI::CMsgUMSDriveState::getLastState(), 0);
}

TEST_F(UmsiWindowMessages, TheDriveHearsOfAWindowsFirstAndLastReceiverAndAJoiningOneGetsTheLastReport)
{
    onThread([&] {
        first->registerWindow("FFY_Enable", 0);
        second->registerWindow("FFY_Enable", 0); // no report yet: nothing to replay
    });
    EXPECT_EQ(drive->take(), (Lines{"add FFY_Enable"}));
    using List = UMSI::CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList;
    // The registration carries the window's list as void*. The cast gives it back its type, so
    // that its name can be checked and the list passed along with a report.
    auto* list = static_cast<List*>(drive->lastList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getName(), "FFY_Enable");

    // A report with the list goes to its receivers; the list keeps it as the window's last one.
    onThread([&] { reports->send("FFY_Enable", true, 1, 700, 0, list); });
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 700"}));
    EXPECT_EQ(second->lines(), (Lines{"FFY_Enable in 700"}));

    onThread([&] {
        // The first receiver stays in the window meanwhile, so the list does not become empty: the
        // last report survives for the replay, and the drive hears neither a drop nor an add.
        second->unregisterWindow("FFY_Enable");
        second->registerWindow("FFY_Enable", 0); // joins again: the last report at once
    });
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 700"})) << "the first receiver does not hear it again";
    EXPECT_EQ(second->lines(), (Lines{"FFY_Enable in 700", "FFY_Enable in 700"}));
    EXPECT_EQ(drive->take(), Lines{});

    onThread([&] {
        // Now the window does become empty. That yields one drop for the two departures and ends
        // the kept report, so the new registration gives an add and no replay.
        first->unregisterWindow("FFY_Enable");
        second->unregisterWindow("FFY_Enable");
        first->registerWindow("FFY_Enable", 0); // the first again: no replay, the drive hears it
    });
    EXPECT_EQ(drive->take(), (Lines{"drop FFY_Enable", "add FFY_Enable"}));
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 700"}));
}

TEST_F(UmsiWindowMessages, ADestroyedReceiverDropsEveryEmptyWindowAlsoOnesEmptyBefore)
{
    onThread([&] {
        first->registerWindow("A", 0);
        first->unregisterWindow("A");
        second->registerWindow("B", 0);
        first->registerWindow("C", 0);
        second->registerWindow("C", 0);
    });
    EXPECT_EQ(drive->take(), (Lines{"add A", "drop A", "add B", "add C"}));
    // The second client was in B and C only. B becomes empty and is dropped, C still holds the
    // first client, and A, empty since the earlier unregister, is reported as dropped a second
    // time.
    onThread([&] { second.reset(); });
    EXPECT_EQ(drive->take(), (Lines{"drop A", "drop B"})) << "C keeps the first receiver";
}

TEST_F(UmsiWindowMessages, MoveOrdersShortFormsAndTheMaxSpeedsDefaultBrake)
{
    class Orders : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver {
    public:
        void onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* m) override
        {
            std::lock_guard lock(mutex);
            lines.push_back(m->getWindowName() + (m->getSoftStop() ? " soft " : " hard ") +
                            std::to_string(m->getDirection()) + " " + std::to_string(m->getRotations()) + " " +
                            std::to_string(m->getSpeed()));
        }
        std::mutex mutex;
        Lines lines;
    };
    std::unique_ptr<Orders> orders;
    onThread([&] {
        orders = std::make_unique<Orders>();
        UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender sender;
        // Window and speed alone mean a soft stop, direction 1 and no rotations. The next form,
        // with an explicit soft-stop flag, leaves the direction at 0. The third states all five
        // values.
        sender.send("USC_NeedleStopTop", 400u);
        sender.send("USCT_BigWindow", false, 300u);
        sender.send("USC_Kickback", false, -1, 2u, 100u);
    });
    EXPECT_EQ(orders->lines,
              (Lines{"USC_NeedleStopTop soft 1 0 400", "USCT_BigWindow hard 0 0 300", "USC_Kickback hard -1 2 100"}));
    onThread([&] { orders.reset(); });

    // Starts with other values than the expected ones, 7 rpm and no brake, so that 600 and true
    // can only come from the reading.
    UMSI::CMsgUMSPositionSetMaxSpeed limit(7, "x", false);
    ASSERT_TRUE(cmditest::readScriptForm(limit,
                                         "<root><CMsgUMSPositionSetMaxSpeed><WindowName>\"FFY_SpeedLimit\"</WindowName>"
                                         "<SpeedRpm>600 </SpeedRpm></CMsgUMSPositionSetMaxSpeed></root>"));
    EXPECT_EQ(limit.getSpeedRpm(), 600u);
    EXPECT_TRUE(limit.getUseBrake()) << "UseBrake missing from the text means true";
}

// Reports pile up while their receivers' thread is held: more of them waiting than receivers is
// traced as an Error, and each report is still delivered.
TEST_F(UmsiWindowMessages, MoreReportsWaitingThanReceiversIsTracedAndTheyAllArrive)
{
    onThread([&] { first->registerWindow("FFY_Enable", 0); });
    FwThread* sender = makeThread();
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> senders;
    ASSERT_TRUE(runOn(sender, [&] {
        senders = std::make_unique<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
    }));
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    std::promise<void> open;
    // The posted function keeps its own copy of the future. Should an assertion end the test
    // early, the destroyed promise makes the future ready as well, so the thread is not held for
    // good.
    std::shared_future<void> held = open.get_future().share();
    post(thread, [held] { held.wait(); });
    ASSERT_TRUE(runOn(sender, [&] {
        // Four reports wait for one receiver, 4 against 1, which is the overload that is traced.
        // Alternating flags and rising times make a lost or reordered report visible in the
        // comparison.
        for (int i = 0; i < 4; ++i) {
            senders->send("FFY_Enable", i % 2 == 0, 1, i);
        }
    }));
    // Has to come before the drain, which would otherwise wait on the held thread.
    open.set_value();
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(first->lines(), (Lines{"FFY_Enable in 0", "FFY_Enable out 1", "FFY_Enable in 2", "FFY_Enable out 3"}));
    EXPECT_NE(traces.text().find("UMSI/Error/In> There are more Messages Pending than Receivers registered"),
              std::string::npos)
        << traces.text();
    ASSERT_TRUE(runOn(sender, [&] { senders.reset(); }));
}

// A receiver joins while the drive reports: its replay of the window's last report is made from
// the report it read, and a newer report can reach it between that reading and the replay's
// send. The gate holds the joining thread where its replay is built, while the drive reports.
TEST_F(UmsiWindowMessages, AReplayOvertakenByANewerReportLeavesTheJoinerAndLaterJoinersWithTheNewerOne)
{
    using Sender = UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender;
    FwThread* driveThread = makeThread();
    std::unique_ptr<Sender> live;
    ASSERT_TRUE(runOn(driveThread, [&] { live = std::make_unique<Sender>(); }));
    onThread([&] { first->registerWindow("Overtaken", 0); });
    ASSERT_TRUE(runOn(driveThread, [&] { live->send("Overtaken", true, 1, 100); }));
    ASSERT_TRUE(drain(thread));
    ASSERT_EQ(first->lines(), (Lines{"Overtaken in 100"}));

    {
        kvdtest::TraceCapture traces(kvdtest::TraceController::console); // the full pool's overload errors
        // Declared after the trace capture and so destroyed before it: what is traced while the
        // gate goes away is still captured.
        msgitest::PoolLowGate gate(UMSI::CMsgUMSPositionWindowReached::getPool());
        ASSERT_TRUE(gate.filled());
        // Posted rather than run with runOn: the registration stops at the gate, and a test
        // waiting for its end would not reach the call that opens it.
        post(thread, [&] { second->registerWindow("Overtaken", 0); });
        ASSERT_TRUE(gate.waitUntilHeld()) << "the joiner builds its replay";
        // The joiner has read the report with the time 100 for its replay. This one, with 200, now
        // passes it and reaches the joiner first.
        ASSERT_TRUE(runOn(driveThread, [&] { live->send("Overtaken", false, 1, 200); }));
        gate.open();
        ASSERT_TRUE(drain(thread));
    }
    EXPECT_EQ(first->lines(), (Lines{"Overtaken in 100", "Overtaken out 200"}));
    EXPECT_EQ(second->lines(), (Lines{"Overtaken out 200"}))
        << "the joiner had the newer report already: the older one does not follow it";

    std::unique_ptr<WindowClient> later;
    // Had the late replay of 100 been kept as the window's last report, this third client would be
    // given "in 100" here.
    onThread([&] {
        later = std::make_unique<WindowClient>();
        later->registerWindow("Overtaken", 0);
    });
    EXPECT_EQ(later->lines(), (Lines{"Overtaken out 200"})) << "the window's last report is still the newer one";
    onThread([&] { later.reset(); });
    ASSERT_TRUE(runOn(driveThread, [&] { live.reset(); }));
}

} // namespace

// The embroidery module's script commands against a module double that records their requests;
// the test answers with hoop statuses. Machine time is the manual tick.
#include "machine/EBYI/CCmdEBYCalibrateModule.h"
#include "machine/EBYI/CCmdEBYClearHoopStatus.h"
#include "machine/EBYI/CCmdEBYDetectHoop.h"
#include "machine/EBYI/CCmdEBYGetHoopPosition.h"
#include "machine/EBYI/CCmdEBYMoveHoopToDefinedPosition.h"
#include "machine/EBYI/CCmdEBYMoveModuleRelative.h"
#include "machine/EBYI/CMsgEBYCalibrateModule.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYHoopPosition.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/IEbyHoop.h"

#include "commands/CMDI/tests/CmdiSessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using EBYI::CMsgEBYHoopStatus;
using EbyiWords = std::vector<std::string>;

// Stands in for the embroidery module and for whoever listens to the hoop positions: records every
// request and position as a word, in arrival order.
class ModuleDouble : public EBYI::CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleReceiver,
                     public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver,
                     public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                     public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionReceiver,
                     public EBYI::CMsgEBYHoopPosition::CMsgEBYHoopPositionReceiver {
public:
    void onMsgEBYCalibrateModule(EBYI::CMsgEBYCalibrateModule*) override { note("calibrate"); }
    void onMsgEBYDetectHoop(EBYI::CMsgEBYDetectHoop*) override { note("detect"); }
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        note("defined " + std::to_string(message->getPositionId()));
    }
    void onMsgEBYMoveHoopToPosition(EBYI::CMsgEBYMoveHoopToPosition* message) override
    {
        note("move " + std::to_string(message->getPositionX()) + " " + std::to_string(message->getPositionY()));
    }
    void onMsgEBYHoopPosition(EBYI::CMsgEBYHoopPosition* message) override
    {
        note("position " + std::to_string(message->getPositionX()) + " " + std::to_string(message->getPositionY()));
    }
    // Moves the words out and leaves the list empty, so a test sees only what arrived since the
    // last call.
    EbyiWords take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_words, {});
    }

private:
    void note(std::string word)
    {
        // The double is built on peerThread while the test body calls take, so both sides go
        // through the mutex.
        std::lock_guard lock(m_mutex);
        m_words.push_back(std::move(word));
    }

    std::mutex m_mutex;
    EbyiWords m_words;
};

// A hoop whose positions are 10 * n + 1, 10 * n + 2 for position n.
class NumberedHoop : public EBYI::IEbyHoop {
public:
    explicit NumberedHoop(bool valid) : m_valid(valid) {}
    std::int32_t getPos5X() override { return 51; }
    std::int32_t getPos5Y() override { return 52; }
    std::int32_t getPos1X() override { return 11; }
    std::int32_t getPos1Y() override { return 12; }
    std::int32_t getPos2X() override { return 21; }
    std::int32_t getPos2Y() override { return 22; }
    std::int32_t getPos4X() override { return 41; }
    std::int32_t getPos4Y() override { return 42; }
    bool isHoopValid() override { return m_valid; }
    std::int32_t getPos6X() override { return 61; }
    std::int32_t getPos6Y() override { return 62; }
    std::int32_t getPos0X() override { return 1; }
    std::int32_t getPos0Y() override { return 2; }

private:
    bool m_valid;
};

// The double lives on peerThread and the commands are driven on sessionThread, so requests and
// answers cross threads as messages. A test starts a command, reads what it asked for with
// requests(), replies with answer() and reads the result with ended().
class EbyiCommands : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        cmditest::CommandSession::SetUp();
        CMsgEBYHoopStatus::registerClass();
        ASSERT_TRUE(runOn(peerThread, [this] { module = std::make_unique<ModuleDouble>(); }));
    }
    void TearDown() override
    {
        // The order matters: the commands end first, while the double and the hoop they may use
        // still exist. The double is then destroyed on the thread that built it, and the hoop goes
        // last. deleteInstance does nothing harmful when a test registered no hoop.
        endCommands();
        runOn(peerThread, [this] { module.reset(); });
        EBYI::IEbyHoop::deleteInstance();
        cmditest::CommandSession::TearDown();
    }

    // The module's answer.
    void answer(std::int32_t movingStatus, std::int32_t x = 0, std::int32_t y = 0)
    {
        // Sent from the double's own thread; settle then lets the status take effect before the
        // test looks at the outcome.
        ASSERT_TRUE(runOn(peerThread, [=] {
            CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(105, movingStatus, x, y, true, true);
        }));
        settle();
    }
    // The outcome of a command that has ended or ends soon.
    static EbyiWords ended(cmditest::RecordingCallback& callback)
    {
        // Waits for the first outcome but returns all words recorded so far, so a command that
        // reported twice by then would fail the comparison with a single word.
        EXPECT_TRUE(callback.waitForCount(1));
        return callback.words();
    }
    EbyiWords requests()
    {
        // Lets messages under way arrive first; without this an empty result could merely mean
        // that the request was still travelling.
        settle();
        return module->take();
    }

    std::unique_ptr<ModuleDouble> module;
};

using CommandMaker = std::function<std::unique_ptr<CMDI::ICmd>()>;

// Gives a table row a function instead of a command, because start takes ownership and a fresh
// command is built only when the row runs.
template <class Command>
CommandMaker makerOf()
{
    return [] { return std::make_unique<Command>(); };
}

// Calibrating and detecting succeed only on moving status 1; 0 and 2 fail them. The move to a
// defined position fails only on 2 among the values tried: 0, 1 and even 7 end it with ok.
TEST_F(EbyiCommands, TheWaitingCommandsSendTheirRequestAndJudgeTheFirstAnswerByTheirRule)
{
    EBYI::IEbyHoop::setInstance(new NumberedHoop(true)); // or the defined position is not asked for
    struct Case {
        const char* name;
        CommandMaker make;
        const char* attributes;
        const char* request;
        std::int32_t movingStatus;
        const char* outcome;
    };
    const Case cases[] = {
        {"calibrate at rest", makerOf<EBYI::CCmdEBYCalibrateModule>(), "", "calibrate", 1, "ok"},
        {"calibrate moving", makerOf<EBYI::CCmdEBYCalibrateModule>(), "", "calibrate", 0, "failed"},
        {"calibrate failed", makerOf<EBYI::CCmdEBYCalibrateModule>(), "", "calibrate", 2, "failed"},
        {"detect at rest", makerOf<EBYI::CCmdEBYDetectHoop>(), "", "detect", 1, "ok"},
        {"detect moving", makerOf<EBYI::CCmdEBYDetectHoop>(), "", "detect", 0, "failed"},
        {"detect failed", makerOf<EBYI::CCmdEBYDetectHoop>(), "", "detect", 2, "failed"},
        {"defined moving", makerOf<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>4</PositionId>", "defined 4",
         0, "ok"},
        {"defined at rest", makerOf<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>-3</PositionId>",
         "defined -3", 1, "ok"},
        {"defined other", makerOf<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>4</PositionId>", "defined 4",
         7, "ok"},
        {"defined failed", makerOf<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>4</PositionId>", "defined 4",
         2, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& callback = start(c.make(), c.attributes);
        // Also empties the double's list, so the next row starts without this row's request.
        EXPECT_EQ(requests(), EbyiWords{c.request});
        EXPECT_EQ(callback.words(), EbyiWords{}) << "waits for the answer";
        answer(c.movingStatus);
        EXPECT_EQ(ended(callback), EbyiWords{c.outcome});
        // Status 2 would fail each of these commands, so one that still listened after its end
        // would add a second word here.
        answer(2);
        EXPECT_EQ(callback.words(), EbyiWords{c.outcome}) << "only the first answer counts";
    }
}

// With no hoop registered, the move to a defined position ends with ok at once although it sends
// nothing, whereas asking for a hoop position fails.
TEST_F(EbyiCommands, WithoutAHoopInterfaceNoDefinedPositionIsAskedForAndNoPositionAnswered)
{
    EXPECT_EQ(ended(start(std::make_unique<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>4</PositionId>")),
              EbyiWords{"ok"});
    // Runs from one below the lowest position number to one above the highest; position 6, which
    // needs no valid hoop, fails here too because there is no hoop at all.
    for (int cmdId = -1; cmdId <= 7; ++cmdId) {
        SCOPED_TRACE(cmdId);
        EXPECT_EQ(ended(start(std::make_unique<EBYI::CCmdEBYGetHoopPosition>(),
                              "<CmdId>" + std::to_string(cmdId) + "</CmdId>")),
                  EbyiWords{"failed"});
    }
    // Checked once at the end: the double's list has not been emptied since the start, so this
    // covers the move and all the position commands.
    EXPECT_EQ(requests(), EbyiWords{}) << "nothing sent";
}

// Positions 0, 1, 2, 4 and 5 are answered only by a valid hoop, 6 also by an invalid one, and 3, 7
// and -1 select nothing. The hoop's numbers show which getter pair was used: CmdId 4 must give 41
// and 42.
TEST_F(EbyiCommands, GetHoopPositionSendsThePositionThatCmdIdSelects)
{
    struct Case {
        bool valid;
        std::int32_t cmdId;
        const char* position; // nullptr: the command fails without one
    };
    const Case cases[] = {
        {true, 0, "position 1 2"},   {true, 1, "position 11 12"}, {true, 2, "position 21 22"},
        {true, 3, nullptr},          {true, 4, "position 41 42"}, {true, 5, "position 51 52"},
        {true, 6, "position 61 62"}, {true, 7, nullptr},          {true, -1, nullptr},
        {false, 0, nullptr},         {false, 5, nullptr},         {false, 6, "position 61 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cmdId) + (c.valid ? " valid" : " invalid"));
        // setInstance stops the program when a hoop is already registered, so the previous row's
        // hoop must go first. In the first row there is none to delete.
        EBYI::IEbyHoop::deleteInstance();
        EBYI::IEbyHoop::setInstance(new NumberedHoop(c.valid));
        auto& callback =
            start(std::make_unique<EBYI::CCmdEBYGetHoopPosition>(), "<CmdId>" + std::to_string(c.cmdId) + "</CmdId>");
        EXPECT_EQ(ended(callback), EbyiWords{c.position != nullptr ? "ok" : "failed"});
        // The position goes out as a message that the double records as a listener; a failed
        // command must send none.
        EXPECT_EQ(requests(), c.position != nullptr ? EbyiWords{c.position} : EbyiWords{});
    }
}

// The target is the position in the class's last hoop status plus the offsets, so each hoop status
// delivered moves the starting point of the next relative move.
TEST_F(EbyiCommands, MoveModuleRelativeStartsFromTheLastHoopStatus)
{
    // Needs a start without a kept hoop status: one delivered earlier would give the move a
    // starting point, and it would send a request and wait instead of failing.
    EXPECT_EQ(ended(start(std::make_unique<EBYI::CCmdEBYMoveModuleRelative>(),
                          "<OffsetX>10</OffsetX><OffsetY>-20</OffsetY>")),
              EbyiWords{"failed"})
        << "no hoop status yet";
    EXPECT_EQ(requests(), EbyiWords{});

    EXPECT_EQ(ended(start(std::make_unique<EBYI::CCmdEBYClearHoopStatus>(),
                          "<PositionX>100</PositionX><PositionY>200</PositionY>")),
              EbyiWords{"ok"});
    // Clearing delivers a hoop status itself, without the module's help, and the class keeps it.
    // The type, moving status and sensor flags are fixed by the command; its position is proved by
    // the move below.
    MMU::CRcPtr<CMsgEBYHoopStatus> cleared = CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(cleared.isNull());
    EXPECT_EQ(cleared->getHoopType(), 1);
    EXPECT_EQ(cleared->getMovingStatus(), 1);
    EXPECT_FALSE(cleared->getXSensorIsOk());
    EXPECT_FALSE(cleared->getYSensorIsOk());

    auto& move =
        start(std::make_unique<EBYI::CCmdEBYMoveModuleRelative>(), "<OffsetX>10</OffsetX><OffsetY>-20</OffsetY>");
    // 100 + 10 = 110 and 200 - 20 = 180: the position set by the clearing command plus the
    // offsets.
    EXPECT_EQ(requests(), EbyiWords{"move 110 180"});
    EXPECT_EQ(move.words(), EbyiWords{});
    // Status 2 fails the other waiting commands but not this one. The coordinates matter as well,
    // as they become the base of the next move.
    answer(2, 110, 180);
    EXPECT_EQ(ended(move), EbyiWords{"ok"}) << "any answer";

    // The next move starts from that answer's position.
    auto& again =
        start(std::make_unique<EBYI::CCmdEBYMoveModuleRelative>(), "<OffsetX>-110</OffsetX><OffsetY>0</OffsetY>");
    // 110 - 110 = 0 and 180 + 0 = 180; a target of zero is sent like any other.
    EXPECT_EQ(requests(), EbyiWords{"move 0 180"});
    answer(1);
    EXPECT_EQ(ended(again), EbyiWords{"ok"});
}

// At 10 ms a tick, detecting and the relative move give up after 250 ticks, which is 2.5 s, and
// calibrating after 1000, which is 10 s.
TEST_F(EbyiCommands, UnansweredCommandsFailAtTheirTimeOut)
{
    struct Case {
        const char* name;
        CommandMaker make;
        const char* attributes;
        std::uint32_t ticks; // of 10 ms
    };
    const Case cases[] = {
        {"detect", makerOf<EBYI::CCmdEBYDetectHoop>(), "", 250},
        {"calibrate", makerOf<EBYI::CCmdEBYCalibrateModule>(), "", 1000},
        {"move relative", makerOf<EBYI::CCmdEBYMoveModuleRelative>(), "<OffsetX>1</OffsetX><OffsetY>1</OffsetY>", 250},
    };
    // Without it the relative move would fail at once, before its waiting time is tested.
    answer(1); // a last hoop status for the relative move
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& callback = start(c.make(), c.attributes);
        // Stops one tick short, for example at 249 of 250, and settles so that a failure reported
        // too early would be seen; the single tick below then has to end the command.
        tick(c.ticks - 1);
        settle();
        EXPECT_EQ(callback.words(), EbyiWords{}) << "still waiting one tick before";
        tick(1);
        EXPECT_EQ(ended(callback), EbyiWords{"failed"});
        answer(1);
        EXPECT_EQ(callback.words(), EbyiWords{"failed"}) << "a late answer changes nothing";
    }

    // The defined position waits without limit.
    EBYI::IEbyHoop::setInstance(new NumberedHoop(true));
    auto& defined = start(std::make_unique<EBYI::CCmdEBYMoveHoopToDefinedPosition>(), "<PositionId>4</PositionId>");
    // 100000 ticks are 1000 s of machine time, a hundred times the longest limit in the table.
    tick(100000);
    settle();
    EXPECT_EQ(defined.words(), EbyiWords{});
    // The failure now comes from the answer, which shows that the command was still listening
    // after the long wait.
    answer(2);
    EXPECT_EQ(ended(defined), EbyiWords{"failed"});
}

// One command object goes through three rounds, and only a status that arrives between execute and
// the end of that round may decide it.
TEST_F(EbyiCommands, AHoopStatusWhileTheCommandIsPreparedOrIdleHasNoEffect)
{
    std::unique_ptr<CMDI::ICmd> owned = std::make_unique<EBYI::CCmdEBYDetectHoop>();
    // start takes the owning pointer, so the later rounds reach the same command through this
    // plain one; it is valid until the commands are cleared at the end.
    CMDI::ICmd* detect = owned.get();
    auto& first = start(std::move(owned), "");
    answer(1);
    EXPECT_EQ(ended(first), EbyiWords{"ok"});
    answer(2); // idle: ignored

    // Prepared again, not yet running: a status that comes now is not its answer.
    ASSERT_TRUE(runOn(sessionThread, [&] { detect->prepare(); }));
    // A failing status is used on purpose: if the prepared command took it as its answer, second
    // would record failed instead of waiting.
    answer(2);
    cmditest::RecordingCallback second(sessionThread);
    ASSERT_TRUE(runOn(sessionThread, [&] { detect->execute(&second); }));
    settle();
    // Nothing was taken before, so this holds the requests of both rounds; preparing added none of
    // its own.
    EXPECT_EQ(requests(), (EbyiWords{"detect", "detect"}));
    EXPECT_EQ(second.words(), EbyiWords{}) << "waits for an answer of its own";
    answer(1);
    EXPECT_EQ(ended(second), EbyiWords{"ok"});

    // Terminated while waiting: the answer that comes afterwards is ignored.
    cmditest::RecordingCallback third(sessionThread);
    // Prepared and executed in one go on the session thread, so this round starts waiting without
    // a status in between.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        detect->prepare();
        detect->execute(&third);
    }));
    settle();
    ASSERT_TRUE(runOn(sessionThread, [&] { detect->terminate(); }));
    settle();
    // Whatever terminating reported is only copied, not judged; the test requires just that the
    // late answer adds nothing to it.
    const EbyiWords terminated = third.words();
    answer(1);
    EXPECT_EQ(third.words(), terminated);
    // Drops the commands while second and third still exist. These callbacks are locals and are
    // destroyed before TearDown runs, so a command kept until then could hold a pointer to a dead
    // callback.
    runOn(sessionThread, [this] { commands.clear(); });
}

} // namespace

// The drive's positioning script commands against a drive stand-in on its own thread: how a move
// order's answers end the commands, the session's move and window contexts, the window reports
// they wait for, and the speed limit read from a variable or a number.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CCmdUMSCheckResult.h"
#include "drives/UMSI/CCmdUMSContextWindowReached.h"
#include "drives/UMSI/CCmdUMSContextWindowRegister.h"
#include "drives/UMSI/CCmdUMSMoveToWindow.h"
#include "drives/UMSI/CCmdUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CCmdUMSPositionWindowReached.h"
#include "drives/UMSI/CCmdUMSStartMoveToWindow.h"
#include "drives/UMSI/CCmdUMSWindowStateToVariable.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/UMSI/IWindowData.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The drive's side: notes the orders ("<window> <speed>") and the limits ("max <window> <rpm>
// brake|free"), and answers orders when the test says.
class DriveStandIn : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                     public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver,
                     public UMSI::CMsgUMSResult::CMsgUMSResultSender {
public:
    void onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* message) override
    {
        std::lock_guard lock(m_mutex);
        // A run without a target has an empty window name, so its line begins with the space, as
        // in " 250".
        m_lines.push_back(message->getWindowName() + " " + std::to_string(message->getSpeed()));
        // The answer must carry this number, because the session's move context ignores results
        // for any other order.
        m_lastOrder = static_cast<std::int32_t>(message->getSerialNumber());
    }
    void onMsgUMSPositionSetMaxSpeed(UMSI::CMsgUMSPositionSetMaxSpeed* message) override
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back("max " + message->getWindowName() + " " + std::to_string(message->getSpeedRpm()) +
                          (message->getUseBrake() ? " brake" : " free"));
    }
    Words take()
    {
        std::lock_guard lock(m_mutex);
        // Taking empties the list, so each call returns only what was noted since the one before.
        return std::exchange(m_lines, {});
    }
    std::int32_t lastOrder()
    {
        std::lock_guard lock(m_mutex);
        return m_lastOrder;
    }

private:
    // Guards the two fields below: orders are noted on the drive's thread, while the test's own
    // thread takes the lines and may ask for the last order.
    std::mutex m_mutex;
    Words m_lines;
    std::int32_t m_lastOrder = 0;
};

// The drive's window table as far as the commands ask: these names exist.
class KnownWindows : public UMSI::IWindowData {
public:
    bool getWindow(const std::string& name, std::int16_t& start, std::int16_t& stop) override
    {
        // The bounds are set even for an unknown name, so the caller never reads them
        // uninitialised; the return value tells whether the name exists.
        start = stop = 0;
        return m_names.count(name) != 0;
    }
    // isKnownWindow takes a negative length as unknown; the 10 could be any length from 0 up.
    std::int16_t getWindowLength(const std::string& name) override { return m_names.count(name) != 0 ? 10 : -1; }

private:
    std::set<std::string> m_names{"USC_NeedleStopTop", "USC_NeedleStopBottom", "FFY_Enable", "NPX_Enable"};
};

// Runs the session with its commands on one thread and the drive's side on another, so that orders
// and answers cross between them as messages. The helpers start, answer, report and advanceMs each
// end in settle, which lets a test check the effect right after the call.
class UmsiPositioningCommands : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        sessionThread = makeThread();
        driveThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        ASSERT_TRUE(runOn(driveThread, [this] {
            drive = std::make_unique<DriveStandIn>();
            reports = std::make_unique<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
        }));
    }
    void TearDown() override
    {
        // On the session's thread: a command ended here reports to its callback there, and the
        // callback's notifier must not go while the thread delivers that report.
        ASSERT_TRUE(runOn(sessionThread, [this] {
            // The commands go first because they were given raw pointers to their callbacks and to
            // the session.
            commands.clear();
            callbacks.clear();
            session.reset();
        }));
        ASSERT_TRUE(runOn(driveThread, [this] {
            drive.reset();
            reports.reset();
        }));
        Framework::TearDown();
    }

    // Reads the command from its script form and starts it in the session; its callback.
    cmditest::RecordingCallback& start(std::unique_ptr<CMDI::ICmd> command, const std::string& attributes)
    {
        // The name is read before the command is moved away, and it also names the element that
        // carries the attributes.
        const std::string name = command->getName();
        EXPECT_TRUE(cmditest::readScriptForm(*command, "<root><" + name + ">" + attributes + "</" + name + "></root>"));
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(sessionThread));
        commands.push_back(std::move(command));
        // Both pointers lead to the objects themselves and not to the vectors' slots, so the
        // returned reference stays valid when later starts make the vectors grow. It ends when
        // callbacks is cleared.
        CMDI::ICmd* started = commands.back().get();
        cmditest::RecordingCallback* callback = callbacks.back().get();
        // The three steps run in one call on the session's thread, so no message delivered there
        // can come between them.
        EXPECT_TRUE(runOn(sessionThread, [&] {
            started->init(session.get());
            started->prepare();
            started->execute(callback);
        }));
        settle();
        return *callback;
    }
    // Lets what the threads queued for each other arrive.
    void settle()
    {
        // One round is not enough: an order passes from the session to the drive, and what the
        // drive's thread sends back waits for the session's next turn. Further rounds carry
        // reactions to that.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(drain(sessionThread));
            ASSERT_TRUE(drain(driveThread));
        }
    }
    // The drive answers its last order.
    void answer(std::int32_t state, std::int32_t reason = 0)
    {
        // The result is sent from the drive's thread and goes to the latest order. Left is always
        // 0 here, since the tests look only at State and Reason.
        ASSERT_TRUE(runOn(driveThread, [&] { drive->send(drive->lastOrder(), state, 0u, reason); }));
        settle();
    }
    void report(const std::string& window, bool inWindow, std::int32_t direction)
    {
        ASSERT_TRUE(runOn(driveThread, [&] { reports->send(window, inWindow, direction, 0); }));
        settle();
    }
    void advanceMs(std::uint32_t ms)
    {
        // One tick stands for 10 ms, so the time is cut to whole ticks: 60000 gives 6000 ticks,
        // and 25 would give 2.
        tick(ms / 10);
        settle();
    }
    void setVariable(const std::string& name, double value)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable(name, value); }));
    }
    double variable(const std::string& name)
    {
        // A window state is stored as 0 or 1, so a -1 that is still there afterwards cannot be
        // mistaken for one.
        double value = -1;
        EXPECT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->getVariable(name, value); }));
        return value;
    }

    FwThread* sessionThread = nullptr;
    FwThread* driveThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::unique_ptr<DriveStandIn> drive;
    std::unique_ptr<UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> reports;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
    // Keeps the commands alive after start returns, in the order they were started, so commands[1]
    // is the second one. Destroying them is what takes their callbacks out of the contexts.
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
};

// SoftStop, Direction and Rotations are fixed, as no test here depends on them. The default speed
// of 400 is the number seen in the noted orders.
std::string move(const std::string& window, std::int32_t timeoutMs, std::uint32_t speed = 400)
{
    return "<WindowName>\"" + window +
           "\"</WindowName><SoftStop>1</SoftStop><Direction>0</Direction>"
           "<Rotations>0</Rotations><Speed>" +
           std::to_string(speed) + "</Speed><TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs>";
}

TEST_F(UmsiPositioningCommands, AMoveWaitsForItsEndAndAStartForTheMoveUnderWay)
{
    cmditest::RecordingCallback& moving =
        start(std::make_unique<UMSI::CCmdUMSMoveToWindow>(), move("USC_NeedleStopTop", -1));
    EXPECT_EQ(drive->take(), (Words{"USC_NeedleStopTop 400"}));
    // In these tests State 1 is a move under way, 0 its end and -1 a failure.
    answer(1);
    EXPECT_EQ(moving.words(), Words{}) << "under way: it waits";
    advanceMs(60000);
    EXPECT_EQ(moving.words(), Words{}) << "-1 waits without limit";
    answer(0);
    EXPECT_EQ(moving.words(), (Words{"ok"}));

    cmditest::RecordingCallback& failing =
        start(std::make_unique<UMSI::CCmdUMSMoveToWindow>(), move("USC_NeedleStopTop", 500));
    // No time has been advanced since the start, so the failure comes from the answer and not from
    // the time-out of 500 ms.
    answer(-1, 4);
    EXPECT_EQ(failing.words(), (Words{"failed"}));

    cmditest::RecordingCallback& starting =
        start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("USC_NeedleStopBottom", 500));
    // The same State 1 that left the first command waiting already completes a start.
    answer(1);
    EXPECT_EQ(starting.words(), (Words{"ok"})) << "the move is under way";
}

TEST_F(UmsiPositioningCommands, AnAnswerAfterItsCommandHasGoneReachesNobody)
{
    // The start and the wait for a window have no time limit, so they are still pending when the
    // commands are cleared.
    start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("USC_NeedleStopTop", -1));
    start(std::make_unique<UMSI::CCmdUMSContextWindowRegister>(),
          "<WindowName>\"FFY_Enable\"</WindowName><Register>1</Register>");
    start(std::make_unique<UMSI::CCmdUMSContextWindowReached>(), "<InWindow>1</InWindow><TimeoutMs>-1</TimeoutMs>");
    // Clearing runs the callbacks' destructors on the session's thread, and these detach them from
    // the contexts. The contexts belong to the session and stay, still registered for results and
    // for the window.
    ASSERT_TRUE(runOn(sessionThread, [&] { commands.clear(); }));
    answer(1); // the contexts' callbacks went with their commands
    report("FFY_Enable", true, 1);
    // A fresh session has State 0, so an ok for Result 1 shows that the context stored the answer
    // although no callback was left to tell.
    EXPECT_EQ(start(std::make_unique<UMSI::CCmdUMSCheckResult>(), "<Result>1</Result><TimeoutMs>0</TimeoutMs>").words(),
              (Words{"ok"}))
        << "the context still follows the move";
}

TEST_F(UmsiPositioningCommands, ATimeOutOfZeroGivesAMoveTenMilliseconds)
{
    auto command = std::make_unique<UMSI::CCmdUMSMoveToWindow>();
    // The pointer stays usable after the move, because the fixture keeps the command until
    // TearDown.
    UMSI::CCmdUMSMoveToWindow* moving = command.get();
    cmditest::RecordingCallback& callback = start(std::move(command), move("USC_NeedleStopTop", 0));
    // The 0 in the script form has been replaced in the attribute itself, which takeTimeout does
    // when the time-out is taken.
    EXPECT_EQ(moving->getTimeoutMs(), 10);
    // A single tick is enough to end the command, with no answer from the drive.
    advanceMs(10);
    EXPECT_EQ(callback.words(), (Words{"failed"}));
    answer(0);
    EXPECT_EQ(callback.words(), (Words{"failed"})) << "a late answer changes nothing";
}

TEST_F(UmsiPositioningCommands, TheSlidersWindowRunsWithoutTargetAtTheSlidersSpeed)
{
    const struct {
        std::int32_t slider;
        const char* order;
    } cases[] = {{50, " 250"}, {0, " 100"}, {100, " 400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        // The position must be announced before the start, which derives its speed from it.
        ASSERT_TRUE(runOn(driveThread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                PARI::ParameterConstPtr(new PARI::CParameter(UMSI::CCmdUMSStartMoveToWindow::kSliderParameter,
                                                             PARI::VariantPtr(new PARI::CVariant(c.slider)))));
        }));
        // The speed of 400 in the attributes gives way to the slider's, as the orders with 250 and
        // 100 show.
        start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("KVD_SSU_SLIDER_POS", -1));
        EXPECT_EQ(drive->take(), (Words{c.order}));
    }
}

TEST_F(UmsiPositioningCommands, ACheckFollowsTheSessionsLastMoveOnly)
{
    EXPECT_EQ(start(std::make_unique<UMSI::CCmdUMSCheckResult>(), "<Result>0</Result><TimeoutMs>0</TimeoutMs>").words(),
              (Words{"ok"}))
        << "a fresh session has State 0";

    start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("USC_NeedleStopTop", -1));
    answer(1);
    const std::int32_t first = drive->lastOrder();
    start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("USC_NeedleStopBottom", -1));
    cmditest::RecordingCallback& check =
        start(std::make_unique<UMSI::CCmdUMSCheckResult>(), "<Result>0</Result><TimeoutMs>500</TimeoutMs>");
    EXPECT_EQ(check.words(), Words{}) << "State 1 of the first move is not 0: it waits";
    // This result carries the first order's number. The context compares it with the number of the
    // second order and drops it, so its State 0 does not reach the check.
    ASSERT_TRUE(runOn(driveThread, [&] { drive->send(first, 0, 0u, 0); }));
    settle();
    EXPECT_EQ(check.words(), Words{}) << "the first move is no longer followed";
    answer(0);
    EXPECT_EQ(check.words(), (Words{"ok"}));

    // The move has ended with State 0, so a check for 1 that may not wait fails at once.
    EXPECT_EQ(start(std::make_unique<UMSI::CCmdUMSCheckResult>(), "<Result>1</Result><TimeoutMs>0</TimeoutMs>").words(),
              (Words{"failed"}));
    cmditest::RecordingCallback& other =
        start(std::make_unique<UMSI::CCmdUMSCheckResult>(), "<Result>1</Result><TimeoutMs>-1</TimeoutMs>");
    // The context has one callback, and this start takes the place of the waiting check. The
    // answer that follows goes to the start, and the check, which has no time limit, stays open.
    start(std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(), move("USC_NeedleStopTop", -1));
    answer(-1, 3);
    EXPECT_EQ(other.words(), Words{}) << "the start replaced the check's callback";
}

TEST_F(UmsiPositioningCommands, AWindowWaitTakesTheMatchingReportInEitherDirection)
{
    // Both commands wait for the same window at the same time, each with its own registration;
    // they differ only in the direction they ask for.
    const std::string top = "<WindowName>\"USC_NeedleStopTop\"</WindowName><InWindow>1</InWindow>";
    cmditest::RecordingCallback& any = start(std::make_unique<UMSI::CCmdUMSPositionWindowReached>(),
                                             top + "<Direction>0</Direction><TimeoutMs>-1</TimeoutMs>");
    cmditest::RecordingCallback& forth = start(std::make_unique<UMSI::CCmdUMSPositionWindowReached>(),
                                               top + "<Direction>1</Direction><TimeoutMs>-1</TimeoutMs>");
    // A report from outside the window matches neither command, and as both wait without limit,
    // neither fails on it.
    report("USC_NeedleStopTop", false, 1);
    // Direction 0 accepts either sign, so this report ends the first wait, while the second still
    // needs a report with direction 1.
    report("USC_NeedleStopTop", true, -1);
    EXPECT_EQ(any.words(), (Words{"ok"}));
    EXPECT_EQ(forth.words(), Words{});
    report("USC_NeedleStopTop", true, 1);
    EXPECT_EQ(forth.words(), (Words{"ok"}));

    // With TimeoutMs 0 the first report that does not match fails it; one that joins a watched
    // window hears the last report at once.
    cmditest::RecordingCallback& watch =
        start(std::make_unique<UMSI::CCmdUMSWindowStateToVariable>(),
              "<WindowName>\"USC_NeedleStopTop\"</WindowName><Variable>\"top\"</Variable>"
              "<UpdatePermanently>1</UpdatePermanently>");
    EXPECT_EQ(watch.words(), Words{}) << "nobody else watches the window: no last report";
    // The watch is permanent and keeps the window registered after its ok, which makes this the
    // last report that the next command hears on joining.
    report("USC_NeedleStopTop", true, 1);
    EXPECT_EQ(watch.words(), (Words{"ok"}));
    cmditest::RecordingCallback& strict = start(std::make_unique<UMSI::CCmdUMSPositionWindowReached>(),
                                                "<WindowName>\"USC_NeedleStopTop\"</WindowName><InWindow>0</InWindow>"
                                                "<Direction>0</Direction><TimeoutMs>0</TimeoutMs>");
    EXPECT_EQ(strict.words(), (Words{"failed"})) << "the replayed report is in the window";
}

TEST_F(UmsiPositioningCommands, AWindowStateGoesToAVariableOnceOrForTheRestOfTheScript)
{
    start(
        std::make_unique<UMSI::CCmdUMSWindowStateToVariable>(),
        "<WindowName>\"FFY_Enable\"</WindowName><Variable>\"once\"</Variable><UpdatePermanently>0</UpdatePermanently>");
    start(
        std::make_unique<UMSI::CCmdUMSWindowStateToVariable>(),
        "<WindowName>\"FFY_Enable\"</WindowName><Variable>\"always\"</Variable><UpdatePermanently>1</UpdatePermanently>");
    // The first report sets both variables to 1. By the second the one-time command has left the
    // window, so only the permanent one goes back to 0.
    report("FFY_Enable", true, 1);
    report("FFY_Enable", false, 1);
    EXPECT_EQ(variable("once"), 1.0);
    EXPECT_EQ(variable("always"), 0.0);
    // The one receiver left is the permanent command's.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 1u);
    // This is the permanent command, the second one started. Ending it must also take its receiver
    // off the window.
    ASSERT_TRUE(runOn(sessionThread, [&] { commands[1]->terminate(); }));
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 0u) << "the script ended";
}

TEST_F(UmsiPositioningCommands, TheWindowContextReportsAnyWatchedWindowAndWaitsWithoutLimitAtZero)
{
    // Both registrations go into the session's one window context, so a single waiting command
    // hears of either window.
    for (const char* window : {"FFY_Enable", "NPX_Enable"}) {
        EXPECT_EQ(start(std::make_unique<UMSI::CCmdUMSContextWindowRegister>(),
                        std::string("<WindowName>\"") + window + "\"</WindowName><Register>1</Register>")
                      .words(),
                  (Words{"ok"}));
    }
    cmditest::RecordingCallback& reached =
        start(std::make_unique<UMSI::CCmdUMSContextWindowReached>(), "<InWindow>1</InWindow><TimeoutMs>0</TimeoutMs>");
    // This report does not match InWindow 1. Here a TimeoutMs of 0 neither fails the command on it
    // nor sets a limit, unlike the window wait that names its window itself.
    report("FFY_Enable", false, 1);
    advanceMs(60000);
    EXPECT_EQ(reached.words(), Words{});
    // The match comes from the other window. That is enough, because the context passes on the
    // flag without the window's name.
    report("NPX_Enable", true, 1);
    EXPECT_EQ(reached.words(), (Words{"ok"}));

    // Taking one window out leaves the other registered, as the two counts show.
    start(std::make_unique<UMSI::CCmdUMSContextWindowRegister>(),
          "<WindowName>\"NPX_Enable\"</WindowName><Register>0</Register>");
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("NPX_Enable"), 0u);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 1u);
}

TEST_F(UmsiPositioningCommands, ASpeedLimitComesFromAVariableOrALeadingNumberWithinTheDrivesRange)
{
    // The fraction shows that a variable's value is cut to whole rpm as well: 90.5 is sent as 90.
    setVariable("abc", 90.5);
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    // A leading number counts as far as it goes and is cut to whole rpm, so 120.7 gives 120 and
    // 12abc gives 12; abc is found as a variable, and xyz is not. The texts inf, nan and 0x40 must
    // not pass as numbers. 5000 is the highest value accepted, with 5001 and -1 just outside the
    // range, and 3e10 would not fit in 32 bits.
    const struct {
        const char* maxSpeed;
        Words sent;
        Words outcome;
    } cases[] = {
        {"120.7", {"max FFY_Enable 120 brake"}, {"ok"}},
        {"12abc", {"max FFY_Enable 12 brake"}, {"ok"}},
        {"abc", {"max FFY_Enable 90 brake"}, {"ok"}},
        {"xyz", {}, {"failed"}},
        {"inf", {}, {"failed"}},
        {"nan", {}, {"failed"}},
        {"0x40", {}, {"failed"}},
        {"3e10", {}, {"failed"}},
        {"5000", {"max FFY_Enable 5000 brake"}, {"ok"}},
        {"5001", {}, {"failed"}},
        {"268435456", {}, {"failed"}}, // 2^28 rpm: 0 in 32 bits once times the encoder's size
        {"-1", {}, {"failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        EXPECT_EQ(start(std::make_unique<UMSI::CCmdUMSPositionSetMaxSpeed>(),
                        std::string("<WindowName>\"FFY_Enable\"</WindowName><MaxSpeed>\"") + c.maxSpeed +
                            "\"</MaxSpeed><UseBrake>1</UseBrake><Permanent>0</Permanent>")
                      .words(),
                  c.outcome);
        // Each case empties the drive's list, so a refused value that was sent after all would
        // show in its own case.
        EXPECT_EQ(drive->take(), c.sent);
    }
    EXPECT_NE(traces.text().find("MaxSpeed-Variable: xyz not defined!"), std::string::npos) << traces.text();
    EXPECT_NE(traces.text().find("MaxSpeed 268435456 is out of range 0..5000"), std::string::npos) << traces.text();
    // There are twelve cases and as many receivers: the refused commands count too, since the
    // fixture holds all of them until TearDown.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("FFY_Enable"), 12u)
        << "each keeps its window watched";
}

TEST_F(UmsiPositioningCommands, AnUnknownWindowFailsTheCommand)
{
    // Constructing this object sets it as the window data's instance. Without one, isKnownWindow
    // accepts every name and the commands below would not fail on theirs.
    KnownWindows windows;
    const struct {
        // The table holds functions instead of finished commands, because start takes ownership
        // and a unique_ptr cannot be moved out of a const array.
        std::function<std::unique_ptr<CMDI::ICmd>()> make;
        std::string attributes;
    } cases[] = {
        {[] { return std::make_unique<UMSI::CCmdUMSMoveToWindow>(); }, move("Nowhere", -1)},
        {[] { return std::make_unique<UMSI::CCmdUMSStartMoveToWindow>(); }, move("Nowhere", -1)},
        {[] { return std::make_unique<UMSI::CCmdUMSPositionWindowReached>(); },
         "<WindowName>\"Nowhere\"</WindowName><InWindow>1</InWindow><Direction>0</Direction><TimeoutMs>-1</TimeoutMs>"},
        {[] { return std::make_unique<UMSI::CCmdUMSWindowStateToVariable>(); },
         "<WindowName>\"Nowhere\"</WindowName><Variable>\"v\"</Variable><UpdatePermanently>0</UpdatePermanently>"},
        {[] { return std::make_unique<UMSI::CCmdUMSContextWindowRegister>(); },
         "<WindowName>\"Nowhere\"</WindowName><Register>1</Register>"},
        {[] { return std::make_unique<UMSI::CCmdUMSPositionSetMaxSpeed>(); },
         "<WindowName>\"Nowhere\"</WindowName><MaxSpeed>\"100\"</MaxSpeed><UseBrake>1</UseBrake><Permanent>0</Permanent>"},
    };
    // The waiting commands have a TimeoutMs of -1, so a failure can only come from the name and
    // not from time running out.
    for (const auto& c : cases) {
        std::unique_ptr<CMDI::ICmd> command = c.make();
        SCOPED_TRACE(command->getName());
        EXPECT_EQ(start(std::move(command), c.attributes).words(), (Words{"failed"}));
    }
    EXPECT_EQ(drive->take(), Words{}) << "nothing reached the drive";
    // The name is refused before the window is registered, whereas a refused speed leaves its
    // window watched.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount("Nowhere"), 0u);
    // The window data is a local object and ends with this test, before TearDown runs, so the
    // commands are dropped while it is still set.
    commands.clear();
}

} // namespace

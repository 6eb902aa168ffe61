// The key and LED script commands: a state that holds already, a wait that a message ends, a wait
// that the time-out ends (machine time driven by the manual tick), the LED state copied into a
// session variable once and permanently, and what a terminate leaves behind.
#include "io/KICI/CCmdKICCheckKeyState.h"
#include "io/KICI/CCmdKICCheckLEDState.h"
#include "io/KICI/CCmdKICLEDStateToVariable.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"

#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KICI::CMsgKICActivateLED;
using KICI::CMsgKICKeyStateChanged;

// The test's messages come from the session's peer thread.
class KicCommands : public cmditest::CommandSession {
protected:
    // Sends on the peer thread, then drains the session's thread so that a waiting command has
    // handled the message before the caller checks it. A failing ASSERT leaves only this helper;
    // the test goes on.
    void sendKey(std::int32_t code, bool pressed)
    {
        ASSERT_TRUE(
            runOn(peerThread, [=] { CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(code, pressed); }));
        ASSERT_TRUE(drain(sessionThread));
    }
    void sendLED(std::int32_t ledId, bool activate)
    {
        ASSERT_TRUE(runOn(peerThread, [=] { CMsgKICActivateLED::CMsgKICActivateLEDSender().send(ledId, activate); }));
        ASSERT_TRUE(drain(sessionThread));
    }
    // Advances machine time and lets the expiries run.
    void advanceMs(std::uint32_t ms)
    {
        // One tick is 10 ms of machine time, so 90 ms are 9 ticks. The division cuts off the rest:
        // less than 10 ms would not advance the time at all.
        tick(ms / 10);
        ASSERT_TRUE(drain(sessionThread));
    }
    double variable(const std::string& name)
    {
        // No LED state gives -1, so a variable that was not written does not pass for 0 or 1.
        double value = -1;
        EXPECT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->getVariable(name, value); }));
        return value;
    }

    using Words = std::vector<std::string>;
};

TEST_F(KicCommands, CheckKeyStateSucceedsAtOnceFailsAtOnceOrWaits)
{
    struct Case {
        const char* attributes;
        Words outcome; // right after the start
    };
    // Key 4 is up (never reported).
    const Case cases[] = {
        {"<TimeoutMs>0</TimeoutMs><KeyCode>4</KeyCode><KeyPressed>0</KeyPressed>", {"ok"}},
        {"<TimeoutMs>0</TimeoutMs><KeyCode>4</KeyCode><KeyPressed>1</KeyPressed>", {"failed"}},
        {"<TimeoutMs>500</TimeoutMs><KeyCode>4</KeyCode><KeyPressed>1</KeyPressed>", {}},
    };
    // With a time-out of 0 the last known state decides at once, as ok or failed. With 500 the
    // command stays without an outcome, and being the last case it is still waiting after the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(start(std::make_unique<KICI::CCmdKICCheckKeyState>(), c.attributes).words(), c.outcome);
    }

    // The waiting one ends with the key message of its code and state; another code or state does
    // not end it.
    cmditest::RecordingCallback& waiting = *callbacks.back();
    // The first message has the wanted state but the wrong code, the second the right code but the
    // wrong state. Machine time stands still meanwhile, so the 500 ms cannot run out.
    sendKey(5, true);
    sendKey(4, false);
    EXPECT_TRUE(waiting.words().empty());
    sendKey(4, true);
    EXPECT_EQ(waiting.words(), Words{"ok"});
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(4), 0u) << "the command left the code";
}

TEST_F(KicCommands, CheckKeyStateFailsAtItsTimeOutAndANegativeOneWaitsForEver)
{
    cmditest::RecordingCallback& limited =
        start(std::make_unique<KICI::CCmdKICCheckKeyState>(),
              "<TimeoutMs>100</TimeoutMs><KeyCode>2</KeyCode><KeyPressed>1</KeyPressed>");
    cmditest::RecordingCallback& unlimited =
        start(std::make_unique<KICI::CCmdKICCheckKeyState>(),
              "<TimeoutMs>-1</TimeoutMs><KeyCode>3</KeyCode><KeyPressed>1</KeyPressed>");
    // Both commands started at the same machine time. After 90 ms the limit of 100 is not reached;
    // 20 more make 110 and end the first command only.
    advanceMs(90);
    EXPECT_TRUE(limited.words().empty());
    advanceMs(20);
    EXPECT_EQ(limited.words(), Words{"failed"});
    // A time-out must give up the subscription just as a matching key does.
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(2), 0u);
    // A further minute of machine time, 6000 ticks, does not end the command with the time-out of
    // -1.
    advanceMs(60000);
    EXPECT_TRUE(unlimited.words().empty());
    sendKey(3, true);
    EXPECT_EQ(unlimited.words(), Words{"ok"});
}

TEST_F(KicCommands, CheckLedStateWithAnyLedEndsAtTheFirstLedMessageOrAtTheTimeOut)
{
    cmditest::RecordingCallback& any = start(std::make_unique<KICI::CCmdKICCheckLEDState>(),
                                             "<TimeoutMs>500</TimeoutMs><LEDID>-1</LEDID><Activated>1</Activated>");
    EXPECT_TRUE(any.words().empty());
    // The command asks for an activated LED, but with the LED id -1 even a message that switches
    // LED 12 off ends it.
    sendLED(12, false);
    EXPECT_EQ(any.words(), Words{"ok"}) << "whatever LED and state";

    // LED 12 has been reported by now, yet this command still waits: with the id -1 only a message
    // that arrives during the wait counts, not a state kept from before.
    cmditest::RecordingCallback& unanswered =
        start(std::make_unique<KICI::CCmdKICCheckLEDState>(),
              "<TimeoutMs>500</TimeoutMs><LEDID>-1</LEDID><Activated>1</Activated>");
    // 490 ms stay below the limit of 500; the next 20 make 510 and pass it.
    advanceMs(490);
    EXPECT_TRUE(unanswered.words().empty());
    advanceMs(20);
    EXPECT_EQ(unanswered.words(), Words{"failed"});
}

TEST_F(KicCommands, CheckLedStateOfOneLed)
{
    // Reported before any command starts, so the two commands with a time-out of 0 are judged by
    // the kept state: wanting on succeeds, wanting off fails.
    sendLED(1, true);
    EXPECT_EQ(start(std::make_unique<KICI::CCmdKICCheckLEDState>(),
                    "<TimeoutMs>0</TimeoutMs><LEDID>1</LEDID><Activated>1</Activated>")
                  .words(),
              Words{"ok"});
    EXPECT_EQ(start(std::make_unique<KICI::CCmdKICCheckLEDState>(),
                    "<TimeoutMs>0</TimeoutMs><LEDID>1</LEDID><Activated>0</Activated>")
                  .words(),
              Words{"failed"});
    cmditest::RecordingCallback& waiting = start(std::make_unique<KICI::CCmdKICCheckLEDState>(),
                                                 "<TimeoutMs>-1</TimeoutMs><LEDID>1</LEDID><Activated>0</Activated>");
    // LED 2 has the wanted state but the wrong id, and LED 1 repeats the state that is not wanted;
    // only LED 1 going off matches both.
    sendLED(2, false);
    sendLED(1, true);
    EXPECT_TRUE(waiting.words().empty());
    sendLED(1, false);
    EXPECT_EQ(waiting.words(), Words{"ok"});
}

TEST_F(KicCommands, LedStateToVariableOnceAndPermanentlyUntilTerminated)
{
    // The 5 shows that the command really writes 0 for an unknown LED and does not just leave the
    // variable as it was.
    session->getVariableContext(true)->setVariable("Never", 5);
    EXPECT_EQ(start(std::make_unique<KICI::CCmdKICLEDStateToVariable>(),
                    "<LEDID>30</LEDID><Variable>\"Never\"</Variable><UpdatePermanently>0</UpdatePermanently>")
                  .words(),
              Words{"ok"});
    EXPECT_EQ(variable("Never"), 0) << "an LED never reported is off";

    // The LED is on before the command starts, so the first copy gives 1. The command reports ok
    // right after that copy and still follows later messages of LED 31.
    sendLED(31, true);
    EXPECT_EQ(start(std::make_unique<KICI::CCmdKICLEDStateToVariable>(),
                    "<LEDID>31</LEDID><Variable>\"Led\"</Variable><UpdatePermanently>1</UpdatePermanently>")
                  .words(),
              Words{"ok"});
    EXPECT_EQ(variable("Led"), 1);
    sendLED(31, false);
    EXPECT_EQ(variable("Led"), 0);
    sendLED(32, true);
    EXPECT_EQ(variable("Led"), 0) << "another LED";
    sendLED(31, true);
    EXPECT_EQ(variable("Led"), 1);

    // The last command started is the permanent one. The variable keeps the 1 of its last update,
    // although the LED then goes off.
    commands.back()->terminate();
    sendLED(31, false);
    EXPECT_EQ(variable("Led"), 1) << "no updates after the terminate";
}

} // namespace

// The UART and channel script commands on real framework threads with the IO-point registry: the
// baud rate set through the device's configure, the one-byte loopback test against devices that
// echo (at once, inside the write, or later from a thread of their own), answer wrongly, stay
// silent or cannot be reserved, in machine time driven by the manual tick; and the channel check.
#include "io/IOPI/commands/CCmdIOPTestCommunicationChannel.h"
#include "io/IOPI/commands/CCmdIOPTestUART.h"
#include "io/IOPI/commands/CCmdIOPUartDeviceSetBaudrate.h"
#include "io/IOPI/points/CCommunicationChannelAbstract.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "io/IOPI/tests/IoScriptCommandsFixture.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "io/IOPMgr/CIOPointMGR.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// A UART whose answer to each written byte the test chooses. It records the operations called
// on it, in order, for the test's thread to read.
class TestUart : public IOPI::IUartDevice, private IOPI::IStreamReader, private IOPI::IStreamWriter {
public:
    // echoAtOnce answers before write() has returned, echoFromOwnThread from a second thread that
    // may run after it, otherByte sends back 'x' and silent never calls the callback.
    enum class Answer { echoAtOnce, echoFromOwnThread, otherByte, silent };

    ~TestUart() override
    {
        // The answering thread uses this object's buffer pointer and callback, so it has to end
        // before the members go. Destroying a std::thread that is still joinable would also end
        // the whole process.
        if (m_answerer.joinable()) m_answerer.join();
    }

    bool close() override { return record("close", true); }
    bool open() override { return record("open", true); }
    bool check() override { return record("check", true); }
    std::uint32_t getRangeMax() override { return 255; }
    std::uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    // The attempt is recorded even when it is refused, which lets a test count how often a command
    // asked.
    bool reserve() override { return record("reserve", reservable.load()); }
    bool release() override { return record("release", true); }
    bool setCallback(IOPI::IUartDeviceCB* callback) override
    {
        m_callback = callback;
        return record("setCallback", true);
    }
    bool configure(const CUartSettings& settings) override
    {
        // The values are kept even when configurable is false, so a refused call still overwrites
        // baudrate and dataBits.
        baudrate = settings.getBaudrate();
        dataBits = settings.getDataBits();
        return record("configure", configurable.load());
    }

    std::vector<std::string> calls() const
    {
        // Hands out a copy made under the lock, so the test can compare it while other threads go
        // on recording.
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void clearCalls()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

    // This and the fields below are atomic because the test's thread accesses them while a command
    // may be using the device on another thread.
    std::atomic<Answer> answer{Answer::echoAtOnce};
    std::atomic<bool> reservable{true};
    std::atomic<bool> configurable{true};
    std::atomic<std::int32_t> baudrate{0};
    std::atomic<std::int32_t> dataBits{0};

private:
    // Reader and writer.
    int getAvailable() override { return 0; }
    bool start() override { return record("start", true); }
    void reservedSetting(int, int) override {}
    std::uint32_t read(char* buffer, std::uint32_t length) override
    {
        // Only remembers where the answer is to go and reports 0 bytes read. The byte arrives
        // later through respond(), so the caller's buffer must stay valid until then.
        m_readBuffer = buffer;
        record("read " + std::to_string(length), true);
        return 0;
    }
    std::uint32_t write(const char* data, std::uint32_t length) override
    {
        record("write " + std::string(data, length), true);
        // Copied out of data because the answering thread may run after write() has returned, when
        // the caller's buffer may be gone. Needs a length of at least 1.
        const char byte = data[0];
        switch (answer.load()) {
        case Answer::echoAtOnce:
            respond(byte);
            break;
        case Answer::echoFromOwnThread:
            // Assigning to a std::thread that is still joinable ends the process, so the thread of
            // the previous write is joined first.
            if (m_answerer.joinable()) m_answerer.join();
            m_answerer = std::thread([this, byte] { respond(byte); });
            break;
        case Answer::otherByte:
            respond('x');
            break;
        case Answer::silent:
            break;
        }
        return length;
    }
    // Needs an earlier read() and setCallback(), since it uses both pointers unchecked. The byte
    // is stored before the callback is told, because the callback may look at the buffer at once.
    void respond(char byte)
    {
        *m_readBuffer = byte;
        m_callback->onDataReceived();
    }
    // Passes the result through, so that an override can note its call and answer in one
    // statement. The lock is needed because calls can come from framework threads while the test
    // reads the list.
    bool record(const std::string& call, bool result)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        return result;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    // Neither this pointer nor the read buffer is guarded by the mutex. Both are set before the
    // write that needs them, and starting the answering thread makes them visible to it.
    IOPI::IUartDeviceCB* m_callback = nullptr;
    char* m_readBuffer = nullptr;
    std::thread m_answerer;
};

// Counts the checks and leaves the transfer operations empty, so a passing channel test says
// nothing about data being sent or received.
class TestChannel : public IOPI::CCommunicationChannelAbstract {
public:
    bool check() override
    {
        ++checks;
        return true;
    }
    std::atomic<int> checks{0};

protected:
    void doClose() override {}
    void doOpen() override {}
    void doReceive(void*, std::uint32_t) override {}
    void doSend(const void*, std::uint32_t) override {}
};

// The session's commands over a registry with the UART "uartZrl", the channel "comHostViaTcpIp"
// and the digital input "diIn".
class UartAndChannelCommands : public iocmdtest::IoCommandSession {
protected:
    // At Error: the outcome lines of the commands are left out, the failures with a reason are kept.
    UartAndChannelCommands() : IoCommandSession("UartScript", TCSI::kTraceError) {}

    void SetUp() override
    {
        IoCommandSession::SetUp();
        // The registry keeps bare addresses and the points are members of the fixture. "diIn"
        // serves the tests as a name that is registered but belongs to the wrong kind of point.
        registry().registerIOPoint("uartZrl", &uart);
        registry().registerIOPoint("comHostViaTcpIp", &channel);
        registry().registerIOPoint("diIn", &input);
    }
    // The returned callback holds the outcome of this run. The tests that run one command several
    // times expect a single word each time, not a growing list.
    cmditest::RecordingCallback& run(CMDI::ICmd& command) { return rerun(command); }

    TestUart uart;
    TestChannel channel;
    ioptest::TestDigitalInput input;
};

TEST_F(UartAndChannelCommands, SetBaudrateConfiguresTheDeviceWithoutOpeningItAndClosesItAtTheEnd)
{
    auto& command = prepare<IOPI::CCmdIOPUartDeviceSetBaudrate>(
        "<UartDeviceName>\"uartZrl\"</UartDeviceName><Baudrate>115200</Baudrate>");
    EXPECT_EQ(run(command).words(), Words{"ok"});
    EXPECT_EQ(uart.baudrate, 115200);
    // The script text names no data bits, so the 8 comes from the command's settings and not from
    // the test.
    EXPECT_EQ(uart.dataBits, 8);
    uart.configurable = false;
    EXPECT_EQ(run(command).words(), Words{"failed"}) << "the device refuses the settings";
    // Two runs give exactly two calls: nothing was reserved, opened or closed in between, and the
    // refusal did not lead to a retry.
    EXPECT_EQ(uart.calls(), (Words{"configure", "configure"}));
    command.terminate();
    EXPECT_EQ(uart.calls().back(), "close");
    // The settings live only until the termination, so a caller must not hold on to the pointer
    // beyond it.
    EXPECT_EQ(command.getSettings(), nullptr);
    EXPECT_EQ(capture.text(), "") << "no failure is traced";
}

TEST_F(UartAndChannelCommands, SetBaudrateOnANameThatIsNoUartFailsButTakesTheBaudrate)
{
    // The first name is registered as a digital input, the second is not registered at all. Both
    // must end the same way for the script.
    for (const char* name : {"diIn", "nowhere"}) {
        SCOPED_TRACE(name);
        auto& command = prepare<IOPI::CCmdIOPUartDeviceSetBaudrate>(std::string("<UartDeviceName>\"") + name +
                                                                    "\"</UartDeviceName><Baudrate>4800</Baudrate>");
        EXPECT_EQ(run(command).words(), Words{"failed"});
        // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(command.getSettings(), nullptr);
        EXPECT_EQ(command.getSettings()->getBaudrate(), 4800);
    }
    EXPECT_TRUE(uart.calls().empty());
    // The registry warns of the name it does not know.
    EXPECT_NE(capture.text().find("nowhere"), std::string::npos);
}

TEST_F(UartAndChannelCommands, LoopbackTestSucceedsWhenTheByteComesBack)
{
    struct Case {
        TestUart::Answer answer;
        const char* name;
    };
    const Case cases[] = {{TestUart::Answer::echoAtOnce, "echo inside the write"},
                          {TestUart::Answer::echoFromOwnThread, "echo from the device's thread"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uart.answer = c.answer;
        auto& command = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>500</TimeoutMs>");
        cmditest::RecordingCallback& outcome = run(command);
        // With the echo from the device's own thread, run() can return before the outcome is
        // there, so the test waits for it before reading the words.
        ASSERT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(outcome.words(), Words{"ok"});
        // Ended before the next case, whose new command works on the same uart.
        command.terminate();
    }
}

TEST_F(UartAndChannelCommands, FirstRunSetsTheDeviceUpAndLaterRunsOnlyReopenAndAsk)
{
    auto& command = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>500</TimeoutMs>");
    EXPECT_EQ(run(command).words(), Words{"ok"});
    // The first seven calls are the one-time set-up, the last five are the test itself. The read
    // has to come before the write: an echo inside the write is stored through the buffer that the
    // read handed over.
    EXPECT_EQ(uart.calls(), (Words{"reserve", "check", "close", "setCallback", "open", "start", "start", "close",
                                   "setCallback", "open", "read 1", "write B"}));
    uart.clearCalls();
    EXPECT_EQ(run(command).words(), Words{"ok"});
    // Exactly the last five calls of the first run: no new reservation, check or start.
    EXPECT_EQ(uart.calls(), (Words{"close", "setCallback", "open", "read 1", "write B"}));
    uart.clearCalls();
    command.terminate();
    EXPECT_EQ(uart.calls(), (Words{"release", "close"}));
    EXPECT_EQ(capture.text(), "");
}

TEST_F(UartAndChannelCommands, LoopbackTestFailsOnAnotherByteOnSilenceAndAtOnceWithTimeoutZero)
{
    auto& command = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>100</TimeoutMs>");
    uart.answer = TestUart::Answer::otherByte;
    // The 'x' differs from the 'B' that was written, so the run ends without any machine time
    // passing.
    EXPECT_EQ(run(command).words(), Words{"failed"}) << "fails at the response";

    uart.answer = TestUart::Answer::silent;
    cmditest::RecordingCallback& silent = run(command);
    // 90 ms is still inside the 100 ms limit; the further 20 ms below bring the total to 110 and
    // let it expire.
    advanceMs(90);
    EXPECT_TRUE(silent.words().empty()) << "still waiting";
    advanceMs(20);
    ASSERT_TRUE(silent.waitForCount(1));
    EXPECT_EQ(silent.words(), Words{"failed"});

    // After the time-out the next run asks again, and an echo passes.
    uart.answer = TestUart::Answer::echoAtOnce;
    EXPECT_EQ(run(command).words(), Words{"ok"});

    // TimeoutMs 0 fails at once, even on an echoing device; the late echo is ignored.
    auto& impatient = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>0</TimeoutMs>");
    cmditest::RecordingCallback& once = run(impatient);
    EXPECT_EQ(once.words(), Words{"failed"});
    // A wrong byte and a time-out are reported to the script as "failed" only, with no trace at
    // Error.
    EXPECT_EQ(capture.text(), "") << "no failure is traced";
}

TEST_F(UartAndChannelCommands, NegativeTimeoutWaitsWithoutLimit)
{
    uart.answer = TestUart::Answer::silent;
    auto& command = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>-1</TimeoutMs>");
    cmditest::RecordingCallback& outcome = run(command);
    // Far more than the time-outs used in the other tests, so a limit taken from the negative
    // number or from a short default would show up here.
    advanceMs(10000);
    EXPECT_TRUE(outcome.words().empty());
    // Termination has to deliver an outcome to a run that is still waiting, otherwise the script
    // would never hear of its end.
    command.terminate();
    ASSERT_TRUE(outcome.waitForCount(1));
    EXPECT_EQ(outcome.words(), Words{"failed"}) << "ended by the termination";
}

TEST_F(UartAndChannelCommands, LoopbackTestWithoutAUsableDeviceFailsEveryRunWithoutTouchingIt)
{
    uart.reservable = false;
    auto& refused = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>100</TimeoutMs>");
    EXPECT_EQ(run(refused).words(), Words{"failed"});
    EXPECT_EQ(run(refused).words(), Words{"failed"});
    // One attempt per run: a refusal is not remembered, and after it the command calls nothing
    // else on the device, not even close.
    EXPECT_EQ(uart.calls(), (Words{"reserve", "reserve"}));

    for (const char* name : {"diIn", "nowhere"}) {
        SCOPED_TRACE(name);
        auto& command =
            prepare<IOPI::CCmdIOPTestUART>(std::string("<Name>\"") + name + "\"</Name><TimeoutMs>100</TimeoutMs>");
        EXPECT_EQ(run(command).words(), Words{"failed"});
    }
    // Still the two reservations from above, so neither of the other names led the command to this
    // uart.
    EXPECT_EQ(uart.calls().size(), 2u);
}

TEST_F(UartAndChannelCommands, LoopbackTestPreparedAgainAfterItsTerminationTestsAgain)
{
    auto& command = prepare<IOPI::CCmdIOPTestUART>("<Name>\"uartZrl\"</Name><TimeoutMs>500</TimeoutMs>");
    EXPECT_EQ(run(command).words(), Words{"ok"});
    command.terminate();
    command.prepare();
    // Cleared after prepare(), so what is recorded from here on belongs to the run. The "reserve"
    // found at the front therefore shows that the run makes the reservation, not the preparation.
    uart.clearCalls();
    EXPECT_EQ(run(command).words(), Words{"ok"});
    EXPECT_EQ(uart.calls().front(), "reserve") << "the device released at the termination is reserved again";
}

TEST_F(UartAndChannelCommands, ChannelTestChecksARegisteredChannelAndFailsWithoutOne)
{
    auto& found = prepare<IOPI::CCmdIOPTestCommunicationChannel>(
        "<Name>\"comHostViaTcpIp\"</Name><Text>\"hello\"</Text><TimeoutMs>100</TimeoutMs>");
    // Read before the first run, so the count can only come from the preparation.
    EXPECT_EQ(channel.checks, 1) << "checked when prepared";
    EXPECT_EQ(run(found).words(), Words{"ok"});

    for (const char* name : {"nowhere", "diIn"}) {
        SCOPED_TRACE(name);
        auto& missing = prepare<IOPI::CCmdIOPTestCommunicationChannel>(
            std::string("<Name>\"") + name + "\"</Name><Text>\"\"</Text><TimeoutMs>0</TimeoutMs>");
        EXPECT_EQ(run(missing).words(), Words{"failed"});
        // The text captured so far is searched and not compared as a whole, since it grows from
        // one name to the next and can hold lines of the registry too. The name at the end ties
        // the match to this pass.
        EXPECT_NE(capture.text().find(std::string("UartScript/Error/Default> CCmdIOPTestCommunicationChannel: "
                                                  "Invalid CommunicationChannel ") +
                                      name),
                  std::string::npos)
            << capture.text();
    }
}

} // namespace

// The link to the stitch-regulator foot and the foot commands against a scripted foot on the
// manual tick: the reader's time-out and late replies, UART errors and their retry limit, every
// command's frame and accepted reply, the retry rule of two wrong replies and two time-outs, and
// the commands that differ from it.
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "machine/ASL/CCommand.h"
#include "machine/ASL/CFillBuffer.h"
#include "machine/ASL/CGetChassisNumber.h"
#include "machine/ASL/CGetLed.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetPageSize.h"
#include "machine/ASL/CGetProductionDate.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSerialNumber.h"
#include "machine/ASL/CGetSurfaceQuality.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CGetXYData.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/CPageWrite.h"
#include "machine/ASL/CReadProgrammMemory.h"
#include "machine/ASL/CSetAddress.h"
#include "machine/ASL/CSetLed.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CStartBootloaderMode.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

using zrltest::bytes;
using Log = std::vector<std::string>;

// One character with the code 0x06; the count comes first in this constructor.
const std::string kAckReply(1, 0x06);

// A reader callback that logs what the reader reports.
class LoggingReadCB : public ASL::IZRLReaderCB {
public:
    void onStreamReceived() override { log.push_back("received"); }
    void onReaderTimeout() override { log.push_back("timeout"); }
    void onStreamError(bool retry) override { log.push_back(retry ? "error retry" : "error final"); }
    // Filled by the reader's callbacks on its thread, so tests look at it through a copy made
    // there, see readLog().
    Log log;
};

// Drives the reader directly, without a command in between, so that time-outs, late bytes and UART
// errors can be observed one by one.
class FootLinkReader : public zrltest::FootLink {
protected:
    // A time-out of 0 means that none is given, which selects the overload with the reader's own
    // default. The call returns only after the thread has worked off the request, so a following
    // foot.answer() meets a waiting reader.
    void read(std::uint32_t length, std::uint32_t timeoutMs = 0)
    {
        on([&] {
            if (timeoutMs == 0) {
                reader->read(buffer, length, &readCB);
            } else {
                reader->read(buffer, length, &readCB, timeoutMs);
            }
        });
        ASSERT_TRUE(drain(thread));
    }
    Log readLog()
    {
        Log log;
        on([&] { log = readCB.log; });
        return log;
    }

    // The reader fills this buffer when the reply comes, after read() has returned, so it belongs
    // to the fixture and not to a local scope. A test must not ask for more than 16 bytes.
    char buffer[16] = {};
    LoggingReadCB readCB;
};

TEST_F(FootLinkReader, AReadWithoutATimeOutWaits100MsAndALateReplyIsIgnored)
{
    read(3);
    // One tick is 10 ms: nine ticks stay below the limit and the tenth reaches it.
    advance(9);
    EXPECT_TRUE(readLog().empty()) << "90 ms";
    advance(1);
    EXPECT_EQ(readLog(), Log{"timeout"});
    EXPECT_EQ(countLines("CZRLReader::onTimeout gekommen!"), 1u);
    EXPECT_GE(foot.closes, 1) << "the UART is reset after a time-out";

    foot.answer("abc");
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(readLog(), Log{"timeout"}) << "the late reply finds the reader idle";

    // A command resets the reader before a reply that must not meet stale bytes.
    on([&] { reader->reset(); });
    ASSERT_TRUE(drain(thread));
    // The longer limit of 500 ms is 50 ticks, so the 60 ticks further down would bring a second
    // "timeout" if the timer were still running.
    read(2, 500);
    foot.answer("xy");
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(readLog(), (Log{"timeout", "received"}));
    // Finding "xy" and not "ab" shows that the late bytes were dropped and did not become the
    // start of the new reply.
    EXPECT_EQ(std::string(buffer, 2), "xy");
    EXPECT_EQ(countLines("itsIStreamReader->getPos() = 2"), 1u);
    advance(60);
    EXPECT_EQ(readLog(), (Log{"timeout", "received"})) << "the timer stopped with the reply";
}

TEST_F(FootLinkReader, StreamErrorsAreRetriedTwiceInARowThenFinal)
{
    struct ErrorStep {
        int code;
        const char* report;
        const char* trace;
    };
    // The position of a row decides retry or final, not its code: two errors in a row may be
    // retried, the third is final and sets the count back, and the fourth starts again as a first
    // error. The trace level follows, a warning for a retry and an error for the final one.
    const ErrorStep steps[] = {
        {1, "error retry",
         "Warning/Default> Exception occurred: Error: ZRL Serial Interface: "
         "IOPI::IUartDeviceCB::eError_Parity!"},
        {2, "error retry",
         "Warning/Default> Exception occurred: Error: ZRL Serial Interface: "
         "IOPI::IUartDeviceCB::eError_Frame!"},
        {5, "error final",
         "Error/Default> Exception occurred: Error: ZRL Serial Interface: "
         "IOPI::IUartDeviceCB::eError_BufferOverflow!"},
        {7, "error retry",
         "Warning/Default> Exception occurred: Error: ZRL Serial Interface: "
         "IOPI::IUartDeviceCB::eError_None!"},
    };
    // The log is not cleared between the steps, so the expected list grows by one entry with each
    // of them.
    Log expected;
    for (const ErrorStep& step : steps) {
        SCOPED_TRACE(step.code);
        // Every step starts a new read for its error. None of these reads completes, so the count
        // goes on from step to step.
        read(1);
        foot.error(step.code);
        ASSERT_TRUE(drain(thread));
        expected.push_back(step.report);
        EXPECT_EQ(readLog(), expected);
        EXPECT_EQ(countLines(step.trace), 1u) << traces.text();
    }
    std::uint16_t count = 0;
    on([&] { count = reader->getErrorCount(); });
    // Four errors have occurred, but the third one was final and reset the count, so only the
    // fourth is left in it.
    EXPECT_EQ(count, 1) << "the error after the final one counts from 0 again";

    read(1);
    foot.answer("a");
    ASSERT_TRUE(drain(thread));
    on([&] { count = reader->getErrorCount(); });
    EXPECT_EQ(count, 0) << "a completed read clears the count";
}

TEST_F(FootLinkReader, AnErrorPostedWhileItsEventWaitsIsQueuedOnce)
{
    read(1);
    // While the thread is held, the event of the first error cannot be handled, so the second
    // error arrives with that event still waiting. Without the hold they could be handled as two
    // separate errors.
    holdThreadWhile([&] {
        foot.error(3);
        foot.error(3);
    });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(readLog(), Log{"error retry"});
    EXPECT_EQ(countLines("eError_Overrun!"), 1u);
}

// Counts the confirmations of a life-cycle step.
using TerminationSteps = kvdtest::StepRecorder;

TEST_F(FootLinkReader, PrepareTerminateConfirmsTheStepOnceBothSidesTookItAndLeavesTheLinkIdle)
{
    // Reader, writer and one command share a single confirmation token, and the recorder must see
    // one confirmation for the whole step, not one for each of them.
    TerminationSteps steps;
    auto& stop = make<ASL::CStopMeasurement>(thread);
    on([&] {
        // CStopMeasurement is created with a thread and has states of its own, so it must be
        // started before it can be asked to prepare its termination.
        stop.startBehavior(SYMI::CConfirmationTokenPtr());
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&steps));
        reader->prepareTerminate(token);
        writer->prepareTerminate(token);
        stop.prepareTerminate(token);
    });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(steps.done.load(), 1);
    EXPECT_EQ(steps.failed.load(), 0);
    // Each variable starts with a value other than the expected one, so a state that was not
    // fetched cannot pass the comparison.
    ASL::CZRLReader::State readerState = ASL::CZRLReader::State::idle;
    ASL::CZRLWriter::State writerState = ASL::CZRLWriter::State::idle;
    on([&] {
        readerState = reader->getState();
        writerState = writer->getState();
    });
    EXPECT_EQ(readerState, ASL::CZRLReader::State::terminationPrepared);
    EXPECT_EQ(writerState, ASL::CZRLWriter::State::terminationPrepared);
    ASL::CStopMeasurement::State stopState = ASL::CStopMeasurement::State::working;
    on([&] { stopState = stop.getState(); });
    EXPECT_EQ(stopState, ASL::CStopMeasurement::State::terminationPrepared);

    // A prepared reader must ignore a read completely. The foot offers a byte, and 20 ticks pass,
    // twice the default time-out, yet neither may leave an entry in the log.
    read(1);
    foot.answer("a");
    ASSERT_TRUE(drain(thread));
    advance(20);
    EXPECT_TRUE(readLog().empty()) << "no read, no time-out after the preparation";
    EXPECT_TRUE(foot.takeFrames().empty());
}

// ---- Commands ----

class FootCommands : public zrltest::FootLink {
protected:
    // What the commands reported to their requester, copied on the thread that writes it.
    Log log()
    {
        Log copy;
        on([&] { copy = requester.log; });
        return copy;
    }
    void onVersions(const std::function<void()>& function) { on(function); }
};

// One row of the table: how to create the command, the exact bytes it must send, the reply the
// foot gives and what the requester is told. The creation is a function because every row has a
// different type, while the loop only needs the common base class.
struct CommandCase {
    const char* name;
    std::function<ASL::CZrlCommand&(FootCommands&)> make;
    std::string frame;
    std::string reply;
    Log log;
};

TEST_F(FootCommands, EachCommandWritesItsFrameAndAcceptsItsReply)
{
    // These settings belong to the classes and not to single objects, so they are made before the
    // commands exist. They reappear in the frames: 0x1234 as the bytes 0x12 and 0x34 after 0x40,
    // true as the 1 after 'l', and 'e' as the whole frame of CCommand.
    ASL::CSetAddress::setAddress(0x1234);
    ASL::CSetLed::setLed(true);
    ASL::CCommand::setCommand('e');
    // The same letter can stand for different things: "Z" starts the application here and expects
    // an acknowledgement, whereas CGetXYData is answered with 'Z' and four data bytes.
    // CGetSurfaceQuality reports nothing to the requester, so only the executor's count shows that
    // it finished.
    const std::vector<CommandCase> cases = {
        {"CStartBootloaderMode",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CStartBootloaderMode>(); },
         "P",
         kAckReply,
         {"done"}},
        {"CSetAddress",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CSetAddress>(); },
         bytes({0x40, 0x12, 0x34}),
         kAckReply,
         {"done"}},
        {"CGetLed",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CGetLed>(); },
         "L",
         bytes({'L', 1}),
         {"led 1"}},
        {"CSetLed",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CSetLed>(); },
         bytes({'l', 1}),
         kAckReply,
         {"done"}},
        {"CPageWrite",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CPageWrite>(); },
         "m",
         kAckReply,
         {"done"}},
        {"CCommand",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CCommand>(); },
         "e",
         kAckReply,
         {"done"}},
        // clang-format off
        {"CGetPageSize", [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CGetPageSize>(); }, "S",
         bytes({'S', 32}), {"page 32"}},
        {"CStartApplication", [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CStartApplication>(); },
         "Z", kAckReply, {"done"}},
        {"CGetMode", [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CGetMode>(); }, "J", "a",
         // clang-format on
         {"mode a"}},
        {"CStartMeasurement",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CStartMeasurement>(); },
         "1",
         bytes({'s', 0, 0}),
         {"done"}},
        {"CGetSurfaceQuality",
         [](FootCommands& f) -> ASL::CZrlCommand& { return f.make<ASL::CGetSurfaceQuality>(); },
         "Q",
         "Q7",
         {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] { requester.log.clear(); });
        // The executor counts on through all rows, so each row compares with the value before its
        // own run.
        const int executedBefore = executor->executed;
        ASL::CZrlCommand& command = c.make(*this);
        // The reply must be in the script before the command runs, because the foot answers from
        // it as soon as the frame arrives.
        foot.script({c.reply});
        run(command);
        EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{c.frame});
        EXPECT_EQ(log(), c.log);
        EXPECT_EQ(executor->executed, executedBefore + 1) << "finish once";
    }
    EXPECT_EQ(countLines("CR:Mode*a****************"), 1u);
}

TEST_F(FootCommands, ThreeWrongRepliesGiveTwoRetriesThenOneFailure)
{
    auto& command = make<ASL::CStartApplication>();
    // Three different wrong letters make the attempts distinguishable: x belongs to the first,
    // which is only traced as information because a retry follows, and z to the last, which is
    // traced as an error.
    foot.script({"x", "y", "z"});
    run(command);
    EXPECT_EQ(foot.takeFrames().size(), 3u);
    EXPECT_EQ(executor->failedRetries, 2);
    EXPECT_EQ(log(), Log{"failed"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(countLines("Info/Default> ZRL-Command execution command CStartApplication failed. First character:x"),
              1u);
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CStartApplication failed. First character:z"),
              1u);
}

TEST_F(FootCommands, AWrongReplyAndTwoTimeOutsStillSucceedAndTheCountersStand)
{
    auto& command = make<ASL::CPageWrite>();
    // Wrong replies and time-outs are counted separately. With one of the former and two of the
    // latter neither limit is exceeded, although three attempts have failed, and the fourth frame
    // still succeeds.
    foot.script({"x", std::nullopt, std::nullopt, kAckReply});
    run(command);
    advance(60); // two reads of 600 ms
    advance(60);
    EXPECT_EQ(foot.takeFrames().size(), 4u);
    EXPECT_EQ(log(), Log{"done"});
    // Read after the success, so this also shows that finishing does not clear the counters.
    std::uint16_t wrong = 0;
    std::uint16_t timeouts = 0;
    on([&] {
        wrong = command.getWrongReplyCount();
        timeouts = command.getTimeoutCount();
    });
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(timeouts, 2);
    EXPECT_EQ(countLines("Info/Default> ZRL-Command execution:  Uart Timeout"), 2u);

    // Two wrong replies and two time-outs: the fifth frame gives up at the next time-out.
    foot.script({"x", "y", std::nullopt, std::nullopt, std::nullopt});
    // The run starts with fresh counters: if the wrong reply of the first run still counted, "y"
    // would be the third one and end the command after two frames.
    run(command);
    advance(60);
    advance(60);
    advance(60);
    EXPECT_EQ(foot.takeFrames().size(), 5u);
    EXPECT_EQ(log(), (Log{"done", "timeout"}));
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution:  Uart Timeout"), 1u);
}

TEST_F(FootCommands, AStreamErrorWithRetryLeavesTheCounters)
{
    auto& command = make<ASL::CGetPageSize>();
    // Two characters are as long as a proper reply to "S", so the read completes and the content
    // is found wrong. The second frame is left without an answer so that the stream error can hit
    // it.
    foot.script({"xx", std::nullopt});
    run(command);
    foot.error(1);
    ASSERT_TRUE(drain(thread, 8));
    // Answers the third frame, which the retry after the stream error has sent; it is not in the
    // script.
    foot.answer(bytes({'S', 64}));
    ASSERT_TRUE(drain(thread, 8));
    std::uint16_t wrong = 0;
    on([&] { wrong = command.getWrongReplyCount(); });
    EXPECT_EQ(wrong, 1) << "the error changed no counter";
    EXPECT_EQ(executor->failedRetries, 2) << "one for the wrong reply, one for the stream error";
    EXPECT_EQ(foot.takeFrames().size(), 3u);
    EXPECT_EQ(log(), Log{"page 64"});
}

TEST_F(FootCommands, GetLedWithWrongDataIsRetriedThenFailsNamingIt)
{
    auto& command = make<ASL::CGetLed>();
    // The letter is right, but 2 is neither off nor on. The trace then names the data byte as the
    // first character, not the letter, which is why the expected text ends in 0x02.
    foot.script({bytes({'L', 2}), bytes({'L', 2}), bytes({'L', 2})});
    run(command);
    EXPECT_EQ(log(), Log{"failed"});
    EXPECT_EQ(executor->failedRetries, 2);
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CGetLed wrong data:  failed. First character:" +
                         std::string(1, '\x02')),
              1u)
        << traces.text();
}

TEST_F(FootCommands, GetModeRetriesTimeOutsQuietlyAndStopMeasurementAcceptsTheBootloader)
{
    auto& mode = make<ASL::CGetMode>();
    foot.script({std::nullopt, std::nullopt, std::nullopt});
    run(mode);
    // Ten ticks, or 100 ms, for each attempt. After the third time-out the command gives up, and
    // the two retries before it are counted as time-out retries and not as failed ones.
    advance(10);
    advance(10);
    advance(10);
    EXPECT_EQ(log(), Log{"timeout"});
    EXPECT_EQ(executor->timeoutRetries, 2);
    EXPECT_EQ(countLines("Uart Timeout"), 0u) << "CGetMode traces no time-out of its own";

    auto& stop = make<ASL::CStopMeasurement>(thread);
    on([&] {
        stop.startBehavior(SYMI::CConfirmationTokenPtr());
        // Removes the "timeout" of CGetMode, so that the log checked below holds only what the
        // stop reported.
        requester.log.clear();
    });
    foot.answer(bytes({'s', 1, 1})); // a telegram still waiting: the reset drops it
    foot.script({"p"});
    run(stop);
    // The frames of the three mode queries have not been taken yet, so only the last frame belongs
    // to the stop.
    EXPECT_EQ(foot.takeFrames().back(), "J");
    EXPECT_EQ(log(), Log{"done"});
    EXPECT_EQ(countLines("Error/Default> ZRL-FOOT reset."), 1u);
}

TEST_F(FootCommands, XyDataReportsZeroForTheFirstReadingThenSignedCounts)
{
    auto& command = make<ASL::CGetXYData>();
    // Makes the next reading count as the first one, whose counts are replaced by zero.
    on([&] { command.resetFirstReading(); });
    // High byte first and signed: 0x0100 is 256 and 0xFFFE is -2. The same reply is given twice,
    // so the difference in the log comes only from the rule for the first reading.
    const std::string reply = bytes({'Z', 0x01, 0x00, 0xFF, 0xFE});
    foot.script({reply, reply});
    run(command);
    run(command);
    EXPECT_EQ(log(), (Log{"xy 0 0", "xy 256 -2"}));
}

TEST_F(FootCommands, FillBufferSendsThePageAndAcceptsOnlyItsExactEcho)
{
    // A page of 256 bytes at byte address 0x0200 (word address 0x0100).
    std::string file;
    // Writes sixteen Intel HEX data records of 16 bytes each. The data bytes count from 0 to 255,
    // so the value of a byte equals its offset in the page and later checks can be read directly.
    for (int record = 0; record < 16; ++record) {
        char line[64];
        const unsigned address = 0x0200 + 16 * record;
        std::snprintf(line, sizeof line, ":10%04X00", address);
        std::string text = line;
        // The checksum covers the length, both address bytes, the record type 0 and the data, and
        // is the two's complement of the low byte. For the first record 0x10 + 0x02 + 0x00 + 0x78
        // = 0x8A, so 0x76 is written.
        unsigned sum = 0x10 + (address >> 8) + (address & 0xFF);
        for (int i = 0; i < 16; ++i) {
            std::snprintf(line, sizeof line, "%02X", (record * 16 + i) & 0xFF);
            text += line;
            sum += static_cast<unsigned>((record * 16 + i) & 0xFF);
        }
        std::snprintf(line, sizeof line, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
        file += text + line;
    }
    file += ":00000001FF\r\n";
    // The page size is counted in words: 128 words are the 256 bytes of the file, and byte address
    // 0x0200 becomes word address 0x0100.
    ASL::CPage::setPageSize(128);
    std::vector<std::unique_ptr<ASL::CPage>> pages;
    SERI::CStringBufferReader text(file.data(), static_cast<std::int32_t>(file.size()));
    SERI::CString2ObjStreamer input(&text, nullptr);
    ASSERT_TRUE(ASL::CPage::readAll(input, pages));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->getAddress(), 0x0100u);

    auto& fill = make<ASL::CFillBuffer>();
    // The command gets a plain pointer, so the pages must stay alive until the last run of this
    // test; they are cleared only at its end.
    on([&] { fill.setPage(pages[0].get()); });
    foot.script({bytes({128, 0x01, 0x00, 0x01, 0x80})});
    run(fill);
    const std::vector<std::string> frames = foot.takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    // Two bytes of header, 'M' and the page size, and then the 256 data bytes. The last one is
    // 255, which shows that the page was sent through to its end.
    ASSERT_EQ(frames[0].size(), 258u);
    EXPECT_EQ(frames[0].substr(0, 2), bytes({'M', 128}));
    EXPECT_EQ(static_cast<unsigned char>(frames[0][2 + 255]), 255);
    EXPECT_EQ(log(), Log{"done"});

    // Any other echo fails at once, without a retry.
    foot.script({bytes({128, 0x01, 0x00, 0x01, 0x7F})});
    run(fill);
    EXPECT_EQ(foot.takeFrames().size(), 1u);
    EXPECT_EQ(log(), (Log{"done", "failed"}));
    EXPECT_EQ(executor->failedRetries, 0);

    // The verification of a word: the byte at index + 1 comes first.
    auto& verify = make<ASL::CReadProgrammMemory>();
    // At index 4 the page holds the values 4 and 5. The reply 5, 4 therefore matches the word and
    // 4, 5 does not, and the second run fails without asking again.
    on([&] {
        verify.setPage(pages[0].get());
        verify.setIndex(4);
    });
    foot.script({bytes({5, 4}), bytes({4, 5})});
    run(verify);
    run(verify);
    EXPECT_EQ(log(), (Log{"done", "failed", "done", "failed"}));
    EXPECT_EQ(countLines("ZRL-Command execution command CReadProgrammMemory failed. First character:"), 1u);
    on([&] { pages.clear(); });
}

// Adds the store into which the requests write the foot's answers, so that a test can compare the
// stored value and not only the report.
class FootRequests : public FootCommands {
protected:
    void SetUp() override
    {
        FootCommands::SetUp();
        on([&] { versions = std::make_unique<ASL::CZrlVersions>(); });
    }
    void TearDown() override
    {
        // The requests hold a plain pointer to this object, so it is destroyed on their thread and
        // no request may run afterwards.
        on([&] { versions.reset(); });
        FootCommands::TearDown();
    }
    // Works for any command with setVersions(). The store is set before the request is returned,
    // so no request runs without one.
    template <class Request>
    Request& request()
    {
        Request& made = make<Request>();
        on([&] { made.setVersions(versions.get()); });
        return made;
    }
    // Reads one field on the thread and returns a copy, so that a comparison does not touch the
    // store from the test body.
    std::string stored(const std::function<std::string(const ASL::CZrlVersions&)>& field)
    {
        std::string value;
        on([&] { value = field(*versions); });
        return value;
    }

    std::unique_ptr<ASL::CZrlVersions> versions;
};

TEST_F(FootRequests, TextRepliesAreStoredByTheirLetterAndInvalidTextsAsInvalid)
{
    auto& version = request<ASL::CGetVersion>();
    // The letter belongs to the class, so it can be changed between two runs of the same object,
    // as happens further down with 'B'.
    ASL::CGetVersion::setCommandLetter('E');
    foot.script({bytes({'E', '0', '1', '0', '2'})});
    run(version);
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getApplicationVersion(); }), "0102");

    // The '-' makes the text invalid, but the reply as such is accepted: the request ends as
    // "done" without a retry, and the field reads "Invalid" in place of the old version.
    foot.script({bytes({'E', '0', '1', '-', '2'})});
    run(version);
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getApplicationVersion(); }), "Invalid");

    ASL::CGetVersion::setCommandLetter('B');
    foot.script({bytes({'H', '0', '0', '0', '3'})});
    run(version);
    EXPECT_EQ(foot.takeFrames().back(), "B");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getHardwareRevision(); }), "0003")
        << "the reply's letter chooses the field";
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getBootloaderVersion(); }), "");

    auto& serial = request<ASL::CGetSerialNumber>();
    auto& chassis = request<ASL::CGetChassisNumber>();
    auto& date = request<ASL::CGetProductionDate>();
    foot.script({"N3333335566", "C06333355", "D06122006", "X1234567"});
    run(serial);
    run(chassis);
    run(date);
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getSerialNumber(); }), "3333335566");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getChassisNumber(); }), "06333355");
    EXPECT_EQ(stored([](const ASL::CZrlVersions& v) { return v.getProductionDate(); }), "06122006");
    // Three version requests and one each for serial number, chassis number and date.
    EXPECT_EQ(log(), Log(6, "done"));
    EXPECT_EQ(executor->failedRetries, 0);
}

TEST_F(FootRequests, AResolutionIsTakenWhenItRepeatsAndFailsWhenItKeepsChanging)
{
    auto& x = request<ASL::CGetResolutionX>();
    auto& y = request<ASL::CGetResolutionY>();
    on([&] {
        // A limit of 2 means two repetitions after the first answer, so a stable value needs three
        // equal replies.
        x.setRetryMax(2);
        y.setRetryMax(2);
        x.clear();
    });
    // The four bytes after the letter are an IEEE 754 float with the high byte first; 0x3F800000
    // is exactly 1.0.
    const std::string one = bytes({'K', 0x3F, 0x80, 0x00, 0x00});
    foot.script({one, one, one});
    run(x);
    EXPECT_EQ(foot.takeFrames().size(), 3u) << "asked three times in all";
    EXPECT_EQ(log(), Log{"resolution 1"});
    EXPECT_EQ(countLines("ZRL-ResolutionX =1"), 1u);
    float stored = 0.0f;
    on([&] { stored = versions->getSensorResolutionX(); });
    EXPECT_FLOAT_EQ(stored, 1.0f);

    on([&] { y.clear(); });
    // The two values differ only in the last bit of the float, which already counts as a change
    // although both begin with 0.03 when printed.
    const std::string a = bytes({'Y', 0x3D, 0x02, 0x0C, 0x4A});
    const std::string b = bytes({'Y', 0x3D, 0x02, 0x0C, 0x4B});
    // The third changed reply is an unexpected one: cleared and retried, after which a repeats.
    foot.script({a, b, a, a, a, a});
    run(y);
    EXPECT_EQ(foot.takeFrames().size(), 6u);
    EXPECT_EQ(log().size(), 2u);
    EXPECT_EQ(log().back().substr(0, 15), "resolution 0.03") << log().back();
    // The executor's count runs through both requests: two further questions for X after its first
    // frame and five for Y after its first.
    EXPECT_EQ(executor->failedRetries, 2 + 5);
    EXPECT_EQ(countLines("Info/Default> ZRL-Command execution command CGetResolutionY failed. First character:Y"), 1u);

    // A wrong letter stores 0 before the failure handling.
    on([&] { x.clear(); });
    // Five characters like a proper reply, so only the letter is wrong. The store still held 1
    // from the first run, so reading 0 afterwards proves that it was overwritten.
    foot.script({"Q0000", "Q0000", "Q0000"});
    run(x);
    on([&] { stored = versions->getSensorResolutionX(); });
    EXPECT_FLOAT_EQ(stored, 0.0f);
    EXPECT_EQ(log().back(), "failed");
}

} // namespace

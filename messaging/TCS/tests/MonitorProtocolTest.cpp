// The trace monitor's commands on the monitor port and what the controller answers there and
// on the trace port.
#include "messaging/TCS/tests/TcsTestSupport.h"

#include "framework/MMU/CMemObserver.h"
#include "framework/SYM/SymTrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using State = TCS::CTraceController::State;
using tcstest::MessageReader;
using tcstest::Record;

// Runs a started controller and speaks to it as a monitor would: commands go in through the
// monitor port, answers are taken from that port and trace records from the trace port. Each test
// begins in the wait for a monitor, so its first message is what connects it. Taking messages
// empties a port, so every check sees only what came since the previous take.
class MonitorProtocol : public tcstest::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        startController();
    }
    // The records on the trace port since the last call, without those kept from before the
    // controller existed, which the first monitor command brings along.
    std::vector<Record> traceRecords()
    {
        std::vector<Record> records;
        for (const std::string& message : tracePort->takeSentMessages()) {
            Record record = tcstest::decodeRecord(message);
            // Without this filter the records kept from the start would be counted with those a
            // test provokes, and the exact counts below would fail.
            if (!tcstest::isStartupRecord(record)) {
                records.push_back(record);
            }
        }
        return records;
    }
};

TEST_F(MonitorProtocol, ConnectAnswersVersionAndObservablesThenThreadsThenValuesInThreeMessages)
{
    TCSI::CTraceObservable& sym = SYM::g_trace;
    // Set before the command, so that the answer has to carry a level other than the default: SYM
    // reports Error while TCS still reports Warning.
    sym.setLevel(TCSI::kTraceError);
    monitorSends({TCS::kCommandConnect});
    EXPECT_EQ(controller->getState(), State::Connected);

    std::vector<std::string> answers = monitorPort->takeSentMessages();
    // An ASSERT, because the code below indexes the three answers.
    ASSERT_EQ(answers.size(), 3u);

    MessageReader version(answers[0]);
    EXPECT_EQ(version.u32(), TCS::kAnswerVersion);
    const std::string versionText = version.str();
    const std::string name = "EmulatorTolvane300_V32.30.50 ";
    EXPECT_EQ(versionText.substr(0, name.size()), name);
    // The rest of the text is checked by its length alone: a date and time in this form take 20
    // characters, whatever they say.
    EXPECT_EQ(versionText.size(), name.size() + std::string("Mmm dd yyyy hh:mm:ss").size()) << versionText;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> observables; // name -> id, level
    while (!version.atEnd()) {
        // Each entry is id, name, level. Id and name are read in statements of their own because
        // C++ leaves the evaluation order of arguments open; only the last read may stand inside
        // the call. A repeated name would keep its first entry.
        std::uint32_t id = version.u32();
        std::string name = version.str();
        observables.try_emplace(name, id, version.u32());
    }
    // Checked before the look-ups below, since operator[] would insert a missing name with id 0
    // and level 0.
    ASSERT_TRUE(observables.count("SYM"));
    ASSERT_TRUE(observables.count("TCS"));
    EXPECT_EQ(observables["SYM"], std::make_pair(sym.getId(), std::uint32_t{TCSI::kTraceError}));
    EXPECT_EQ(observables["TCS"], std::make_pair(TCS::g_trace.getId(), std::uint32_t{TCSI::kTraceWarning}));

    MessageReader threads(answers[1]);
    EXPECT_EQ(threads.u32(), TCS::kAnswerThreads);
    bool listsOwnThread = false;
    while (!threads.atEnd()) {
        std::uint32_t id = threads.u32();
        std::string name = threads.str();
        // Id and name must match in the same entry. Both are read before the test, so a match
        // found earlier does not stop the reader from moving on.
        listsOwnThread = listsOwnThread || (id == thread->getOsThreadId() && name == "TCS");
    }
    EXPECT_TRUE(listsOwnThread) << "the controller's working thread by its owner's name";

    MessageReader values(answers[2]);
    EXPECT_EQ(values.u32(), TCS::kAnswerValues);
    EXPECT_TRUE(values.atEnd()) << "no value observables: the code alone";
}

TEST_F(MonitorProtocol, SettingALevelByIdShowsInfoRecordsOnTheTracePortAndResettingEndsThat)
{
    TCSI::CTraceObservable& sym = SYM::g_trace;
    // Asks isEnabled before it takes a writer, so a text below the current level produces no
    // record at all.
    auto traceInfo = [&](const char* text) {
        if (sym.isEnabled(TCSI::kTraceInfo)) {
            sym.getWriter(TCSI::kTraceInfo, TCSI::kCategoryMaster)->writeCString(text).writeLong(1200);
        }
    };
    connect();
    traceInfo("hidden");
    EXPECT_TRUE(traceRecords().empty());

    // The command's words are the code, the observable's id and the new level.
    monitorSends({TCS::kCommandSetLevel, sym.getId(), TCSI::kTraceInfo});
    traceInfo("shown");
    std::vector<Record> records = traceRecords();
    ASSERT_EQ(records.size(), 1u) << "one message per record";
    EXPECT_EQ(records[0].id, sym.getId());
    EXPECT_EQ(records[0].level, unsigned{TCSI::kTraceInfo});
    EXPECT_EQ(records[0].category, unsigned{TCSI::kCategoryMaster});
    // The text is written on the test's own thread, and the record names that thread, not the
    // controller's.
    EXPECT_EQ(records[0].threadId, bustest::currentOsThreadId());
    // Two values were written, but the record holds three: the time stamp comes first, so the text
    // is at index 1 and the number at index 2.
    ASSERT_EQ(records[0].values.size(), 3u);
    EXPECT_TRUE(tcstest::isStamped(records[0].values[0].text, "")) << "the time stamp";
    EXPECT_EQ(records[0].values[1].tag, 4);
    EXPECT_EQ(records[0].values[1].text, "shown");
    EXPECT_EQ(records[0].values[2].tag, 7);
    EXPECT_EQ(records[0].values[2].text, "1200");
    EXPECT_TRUE(records[0].ended);

    monitorSends({TCS::kCommandResetLevels});
    traceInfo("hidden again");
    EXPECT_TRUE(traceRecords().empty());

    monitorSends({TCS::kCommandSetAllLevels, TCSI::kTraceInfo});
    EXPECT_EQ(sym.getLevel(), TCSI::kTraceInfo);
    EXPECT_EQ(TCS::g_trace.getLevel(), TCSI::kTraceInfo);
    // Off differs from the Info just set for all, so a command applied to the wrong observable
    // would show in the next check.
    monitorSends({TCS::kCommandSetLevel, 0x12345678, TCSI::kTraceOff}); // no observable has it
    EXPECT_EQ(sym.getLevel(), TCSI::kTraceInfo);
    EXPECT_TRUE(monitorPort->takeSentMessages().empty()) << "these commands have no answer";
}

// The console is the operator's: once a monitor is connected its records go to the trace port as
// well, and its level commands decide what the trace port gets, never what the console shows.
TEST_F(MonitorProtocol, AConnectedMonitorsLevelsNeitherSilenceNorFloodTheConsole)
{
    TCSI::CTraceObservable& sym = SYM::g_trace;
    kvdtest::TraceCapture console;
    // The level check has to pass when either the console or the trace port wants the record;
    // otherwise switching the monitor's level off would silence the console here too.
    auto trace = [&](std::int32_t level, const char* text) {
        if (sym.isEnabled(level)) {
            sym.getWriter(level, TCSI::kCategoryDefault)->writeCString(text);
        }
    };
    // Compares whole lines and counts over everything captured so far, so each step needs a text
    // of its own; a count of 1 also rules out a doubled line.
    auto onConsole = [&](const std::string& line) {
        const std::vector<std::string> lines = console.lines();
        return std::count(lines.begin(), lines.end(), line);
    };
    // Uses up the records waiting on the port, so each text can be looked for only once, right
    // after it was traced.
    auto onPort = [&](const std::string& text) {
        const std::vector<Record> records = traceRecords();
        return std::count_if(records.begin(), records.end(),
                             [&](const Record& record) { return record.text() == text; });
    };
    connect();
    trace(TCSI::kTraceError, "both");
    EXPECT_EQ(onConsole("SYM/Error/Default> both"), 1) << console.text();
    EXPECT_EQ(onPort("both"), 1);

    monitorSends({TCS::kCommandSetLevel, sym.getId(), TCSI::kTraceOff});
    trace(TCSI::kTraceError, "console only");
    EXPECT_EQ(onConsole("SYM/Error/Default> console only"), 1) << console.text();
    EXPECT_EQ(onPort("console only"), 0);

    monitorSends({TCS::kCommandSetAllLevels, TCSI::kTraceInfo});
    trace(TCSI::kTraceInfo, "monitor only");
    EXPECT_EQ(onConsole("SYM/Info/Default> monitor only"), 0) << console.text();
    EXPECT_EQ(onPort("monitor only"), 1);

    monitorPort->failConnection();
    settle();
    ASSERT_EQ(controller->getState(), State::Disconnected);
    // Info was enabled for the port until the connection failed; it must now reach neither side,
    // while Warning is back on the console.
    trace(TCSI::kTraceInfo, "gone");
    trace(TCSI::kTraceWarning, "console again");
    EXPECT_EQ(onConsole("SYM/Info/Default> gone"), 0) << "the monitor's levels went with it";
    EXPECT_EQ(onConsole("SYM/Warning/Default> console again"), 1) << console.text();
    EXPECT_EQ(onPort("console again"), 0);
}

TEST_F(MonitorProtocol, ConfigurationCheckReportsTheMissingConfigurationAndCompletesTheStart)
{
    // No connect() comes first: this command is itself the monitor's first sign of life.
    monitorSends({TCS::kCommandCheckConfiguration});
    std::vector<Record> records = traceRecords();
    ASSERT_EQ(records.size(), 1u) << "the thread manager has no configuration file here";
    EXPECT_EQ(records[0].id, TCS::g_trace.getId());
    EXPECT_EQ(records[0].level, unsigned{TCSI::kTraceWarning});
    EXPECT_EQ(records[0].category, unsigned{TCSI::kCategoryDefault});
    EXPECT_EQ(records[0].text(), "Configuration file 'ThreadOwnerData.xml' not found");
    auto before = std::chrono::steady_clock::now();
    controller->waitForCompletion();
    // The wait would otherwise run to its own limit of 2000 ms, so a return within 1500 ms shows
    // that completion was signalled.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));

    TCS::g_trace.setLevel(TCSI::kTraceError);
    monitorSends({TCS::kCommandCheckConfiguration});
    EXPECT_TRUE(traceRecords().empty()) << "nothing to write at Warning";
    before = std::chrono::steady_clock::now();
    controller->waitForCompletion();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500)) << "completes all the same";
}

TEST_F(MonitorProtocol, LogDumpSendsTheLogFilesBetweenTwoBannersOnTheTracePort)
{
    connect();
    monitorSends({TCS::kCommandDumpLog});
    // Taken raw instead of through traceRecords(), because the middle message is the file's
    // content and not a record.
    std::vector<std::string> messages = tracePort->takeSentMessages();
    ASSERT_EQ(messages.size(), 3u);
    const std::string stars(57, '*');
    Record first = tcstest::decodeRecord(messages[0]);
    EXPECT_EQ(first.level, unsigned{TCSI::kTraceInfo});
    EXPECT_EQ(first.category, unsigned{TCSI::kCategoryMaster});
    // The padding makes the middle line as wide as the stars: 18 characters of title, 36 spaces
    // and 3 stars give 57. The end banner's title is one shorter and gets 37 spaces.
    EXPECT_EQ(first.text(), stars + "\n*** Trace Log File" + std::string(36, ' ') + "***\n" + stars);
    EXPECT_EQ(tcstest::decodeRecord(messages[2]).text(),
              stars + "\n*** Trace Log End" + std::string(37, ' ') + "***\n" + stars);
    // Holds only as long as nothing is added to the log file between the dump and this read.
    EXPECT_EQ(messages[1], root.read(TCS::CLogController::kLogFileName)) << "the log file's bytes as they are";
    // Shows that the dump has content, which the comparison alone would not if both sides were
    // empty.
    EXPECT_NE(messages[1].find(TCS::CLogController::kSyncMarker), std::string::npos);
}

// Has no members of its own: the base class does the counting, and the test needs a class that
// nothing else here creates.
class LiveThing : public MMU::CMemObserver {};

TEST_F(MonitorProtocol, LiveObjectsAndReactivesAnswerWithTheirCodes)
{
    LiveThing first;
    LiveThing second;
    monitorSends({TCS::kCommandListLiveObjects});
    monitorSends({TCS::kCommandListReactives});
    monitorSends({TCS::kCommandListValues});
    std::vector<std::string> answers = monitorPort->takeSentMessages();
    ASSERT_EQ(answers.size(), 3u);
    MessageReader live(answers[0]);
    EXPECT_EQ(live.u32(), TCS::kAnswerLiveObjects);
    bool listed = false;
    while (!live.atEnd()) {
        std::string name = live.str();
        std::uint16_t count = live.u16();
        std::uint16_t highest = live.u16();
        // Two objects alive give count 2 and highest 2. The highest number does not fall when
        // objects go, so another test that creates more than two of them in the same process would
        // break this check.
        listed = listed || (name.find("LiveThing") != std::string::npos && count == 2 && highest == 2);
    }
    EXPECT_TRUE(listed) << "class name, live objects and the highest number so far";
    EXPECT_EQ(MessageReader(answers[1]).u32(), TCS::kAnswerReactives);
    MessageReader values(answers[2]);
    EXPECT_EQ(values.u32(), TCS::kAnswerValues);
    EXPECT_TRUE(values.atEnd());
}

TEST_F(MonitorProtocol, MessagesItCannotExecuteAreTracedAndChangeNothing)
{
    TCSI::CTraceObservable observable("TCSTEST_UNTOUCHED");
    // The explicit length of 2 keeps the zero byte, at which the string would otherwise end after
    // one byte.
    const std::string cases[] = {
        std::string(),                                                 // no code
        std::string("\x03\x00", 2),                                    // half a code
        tcstest::command({9}),                                         // beyond the protocol
        tcstest::command({TCS::kCommandSetLevel, observable.getId()}), // the level is missing
        tcstest::command({TCS::kCommandSetAllLevels}),                 // the level is missing
    };
    // One controller takes all the cases in turn, so the empty message already connects it and the
    // later ones arrive while it is connected.
    for (const std::string& message : cases) {
        SCOPED_TRACE(message.size());
        // Pushed as raw bytes, since the first two cases are no whole command; settle() lets the
        // controller's thread deal with the message before the checks.
        monitorPort->pushReceived(message);
        settle();
        EXPECT_EQ(controller->getState(), State::Connected) << "it is the monitor all the same";
        EXPECT_EQ(observable.getLevel(), TCSI::kTraceWarning);
        EXPECT_TRUE(monitorPort->takeSentMessages().empty());
        int warnings = 0; // the binary reader may trace its own error besides
        for (const Record& record : traceRecords()) {
            // The comparison adds 1 or 0, so only warnings from TCS itself count, and there must
            // be exactly one for each message.
            warnings += record.id == TCS::g_trace.getId() && record.level == unsigned{TCSI::kTraceWarning};
        }
        EXPECT_EQ(warnings, 1);
    }
}

} // namespace

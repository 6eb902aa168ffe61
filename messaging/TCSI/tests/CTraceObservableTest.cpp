/*
 * Checks the way of a trace line from an observable, through its level, to the console, the
 * start-up buffer or a connected monitor. Console tests compare captured text; monitor tests
 * compare the sequence of typed calls that make up a record. An observable carries a current
 * level, which the monitor may change, and a console level, which belongs to the program. The
 * installed controller, the registry of observables and the start-up buffer are shared by the
 * whole process, so tests that install a controller take it out again, and the order of install,
 * write and remove matters.
 */
#include "messaging/TCSI/CTraceObservable.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/CTraceWriter.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using TCSI::CTraceObservable;

namespace {

// "<start><digits> us"
bool isClosingLine(const std::string& line, const std::string& start)
{
    // Four more characters are the minimum: one digit and the three of the unit. This also keeps
    // the length computed below from wrapping round.
    if (line.rfind(start, 0) != 0 || line.size() < start.size() + 4 || line.substr(line.size() - 3) != " us") {
        return false;
    }
    // For a line that ends in "delayed 57 us" this leaves 57.
    std::string digits = line.substr(start.size(), line.size() - start.size() - 3);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

// The console-only controller installed for the test's length.
class ConsoleTrace : public ::testing::Test {
protected:
    // The controller is a member of the fixture, so TearDown has to uninstall it before it is
    // destroyed.
    void SetUp() override { TCSI::setTraceController(&controller); }
    void TearDown() override { TCSI::setTraceController(nullptr); }
    TCS::CConsoleTraceController controller;
};

TEST(TraceLevels, NamesOfLevelsAndCategories)
{
    const char* levels[] = {"Off", "FatalError", "Error", "Warning", "Info"};
    for (int level = 0; level <= 4; ++level) {
        EXPECT_STREQ(TCSI::getTraceLevelName(level), levels[level]);
    }
    // Values on either side of the range are named like level 0 instead of being read from beyond
    // the names.
    EXPECT_STREQ(TCSI::getTraceLevelName(5), "Off");
    EXPECT_STREQ(TCSI::getTraceLevelName(-1), "Off");
    EXPECT_STREQ(TCSI::getTraceCategoryName(TCSI::kCategoryMaster), "Master");
    EXPECT_STREQ(TCSI::getTraceCategoryName(TCSI::kCategoryHardware), "Hardware");
    // The categories have gaps: 3 has no name although a larger value does.
    EXPECT_STREQ(TCSI::getTraceCategoryName(3), "Undefined");
    EXPECT_STREQ(TCSI::getTraceCategoryName(0), "Undefined");
}

// Goes through the pairs of current and asked level. Level 0 is refused even when the current
// level is 0, where a plain comparison would let it through.
TEST(CTraceObservable, LevelZeroIsNeverEnabledAndLevelsCompareWithTheCurrentOne)
{
    CTraceObservable observable("LVL");
    EXPECT_EQ(observable.getLevel(), TCSI::kTraceWarning);
    for (std::int32_t current = 0; current <= 4; ++current) {
        observable.setLevel(current);
        EXPECT_FALSE(observable.isEnabled(0));
        for (std::int32_t level = 1; level <= 4; ++level) {
            EXPECT_EQ(observable.isEnabled(level), level <= current) << current << "/" << level;
        }
    }
    // The loop ended with level 4, where Info was enabled. The reset goes back to Warning, the
    // level the observable was constructed with.
    observable.resetLevel();
    EXPECT_FALSE(observable.isEnabled(TCSI::kTraceInfo));
    EXPECT_TRUE(observable.isEnabled(TCSI::kTraceWarning));
}

// The ids are pinned as numbers because the monitor's commands address an observable by its id; a
// change to the hash would address a different one. The empty name has an id other than 0 as well.
TEST(CTraceObservable, IdIsTheLookup2HashOfTheName)
{
    struct Case {
        const char* name;
        std::uint32_t id;
    };
    const Case cases[] = {{"", 0x6DDFB8C9u},
                          {"SYM", 0xAAD50889u},
                          {"UMS_CTempStopControl", 0x439E33A8u},
                          {"UMS_CSpeedDistanceManager", 0xCFB07F02u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TCSI::computeObservableId(c.name), c.id);
        CTraceObservable observable(c.name);
        EXPECT_EQ(observable.getId(), c.id);
    }
}

TEST(CTraceObservable, ARegisteredObservableIsWholeForWhoeverReadsTheRegistry)
{
    // A script loads on its own thread while the monitor lists the observables on another.
    std::atomic<bool> reading{false};
    std::atomic<bool> done{false};
    std::thread creating([&] {
        // Waits until the reader is inside its first pass. Without this the 300 rounds could be
        // over before anyone looks at the registry.
        while (!reading) {
            std::this_thread::yield();
        }
        for (int i = 0; i < 300; ++i) {
            // Registers in the constructor and leaves the registry at the end of the round, so the
            // list keeps changing under the reader.
            CTraceObservable observable("UMS_CTempStopControl");
        }
        done = true;
    });
    int unfinished = 0;
    while (!done) {
        // Held for one pass over the registry and let go between passes, so that the creating
        // thread gets its turn.
        BTI::CMutexGuard guard(CTraceObservable::traceMutex());
        reading = true;
        for (const CTraceObservable* observable : CTraceObservable::registry()) {
            // An observable that was listed before its name and id were set would fail this
            // comparison. The failures are counted here and judged after the join, so that the
            // thread is never left running.
            unfinished += observable->getId() != TCSI::computeObservableId(observable->getName()) ? 1 : 0;
        }
    }
    creating.join();
    EXPECT_EQ(unfinished, 0);
}

// Uses the shared start-up buffer, which has to be still collecting; once released it keeps
// nothing for a later test in the same process.
TEST(CTraceObservable, BeforeATraceControllerRecordsAreKeptForItAndOnceItHasThemTheyGoNowhere)
{
    CTraceObservable observable("SYM");
    kvdtest::TraceCapture capture;
    TCSI::CWriterHandle writer = observable.getWriter(TCSI::kTraceWarning, TCSI::kCategoryMaster);
    writer->writeCString("abc").writeLong(1200).writeBool(true).writeDouble(1.5);
    // Assigning an empty handle gives up the writer and so ends the record; up to here the line is
    // not complete.
    writer = TCSI::CWriterHandle();
    EXPECT_EQ(capture.text(), "");

    TCS::CConsoleTraceController controller;
    // The controller is passed to the release but not installed. The kept values abc, 1200, 1 for
    // true and 1.5 come out joined as abc120011.5.
    TCSI::CStartupTraceBuffer::instance().release(controller, observable);
    EXPECT_EQ(capture.take(), "SYM/Warning/Master> start-up: abc120011.5\n");
    // The buffer is released and no controller is installed, so this line is neither kept nor
    // written, and the second release has nothing to add.
    observable.getWriter(TCSI::kTraceWarning, TCSI::kCategoryMaster)->writeCString("gone");
    TCSI::CStartupTraceBuffer::instance().release(controller, observable);
    EXPECT_EQ(capture.text(), "") << "no trace controller any more";
}

TEST_F(ConsoleTrace, ConsoleLineStartsWithNameLevelAndCategory)
{
    CTraceObservable observable("SYM");
    kvdtest::TraceCapture capture;
    // The handle is a temporary, so each statement is one record and one console line. With a
    // controller installed the start-up mark is absent.
    observable.getWriter(TCSI::kTraceWarning, TCSI::kCategoryMaster)->writeCString("abc").writeLong(1200);
    // true, 7 and 0.25 are written as 1, 7 and 0.25, which join to 170.25.
    observable.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)->writeBool(true).writeULong(7).writeDouble(0.25);
    EXPECT_EQ(capture.text(), "SYM/Warning/Master> abc1200\nSYM/Error/Default> 170.25\n");
}

TEST_F(ConsoleTrace, ConsoleRecordsOfTwoThreadsNeverMix)
{
    CTraceObservable observable("MIX");
    kvdtest::TraceCapture capture;
    auto write = [&](char letter) {
        for (int i = 0; i < 200; ++i) {
            // The handle lives for one round of the loop, so the 20 separate calls belong to one
            // record. The other thread's letters must not get in between them.
            TCSI::CWriterHandle writer = observable.getWriter(TCSI::kTraceWarning, TCSI::kCategoryDefault);
            for (int j = 0; j < 20; ++j) {
                writer->writeChar(letter);
            }
        }
    };
    std::thread a(write, 'a');
    std::thread b(write, 'b');
    a.join();
    b.join();
    std::vector<std::string> output = capture.lines();
    // Two threads with 200 records each. A mixed or split record would show in this number or in
    // the comparison of the lines.
    ASSERT_EQ(output.size(), 400u);
    for (const std::string& line : output) {
        ASSERT_TRUE(line == "MIX/Warning/Default> " + std::string(20, 'a') ||
                    line == "MIX/Warning/Default> " + std::string(20, 'b'))
            << line;
    }
}

TEST_F(ConsoleTrace, NestedTimeTracesIndentByOneDotPerLevel)
{
    CTraceObservable observable("TIME");
    kvdtest::TraceCapture capture;
    {
        // The dots show how many time traces of this observable were open before: none for outer,
        // one for middle, two for inner. Each trace writes a line when it opens and another when
        // it closes.
        TCSI::CScopedTimeTrace outer(observable, TCSI::kTraceWarning, TCSI::kCategoryDefault, "outer");
        {
            TCSI::CScopedTimeTrace middle(observable, TCSI::kTraceWarning, TCSI::kCategoryDefault, "middle");
            // Destroyed before middle, so the closing lines come in the reverse order of the
            // opening ones.
            TCSI::CScopedTimeTrace inner(observable, TCSI::kTraceWarning, TCSI::kCategoryDefault, "inner");
        }
        // Not enabled: no lines, but the nesting still counts.
        TCSI::CScopedTimeTrace quiet(observable, TCSI::kTraceInfo, TCSI::kCategoryDefault, "quiet");
        // middle and inner are closed already, so the two that count are outer and quiet.
        EXPECT_EQ(observable.getNestingDepth(), 2);
    }
    std::vector<std::string> output = capture.lines();
    // Three enabled traces with two lines each; quiet adds none.
    ASSERT_EQ(output.size(), 6u);
    const std::string prefix = "TIME/Warning/Default> Time: ";
    EXPECT_EQ(output[0], prefix + "outer...");
    EXPECT_EQ(output[1], prefix + ".middle...");
    EXPECT_EQ(output[2], prefix + "..inner...");
    // The measured time differs from run to run, so just the form of the closing line is checked.
    EXPECT_TRUE(isClosingLine(output[3], prefix + "..inner delayed ")) << output[3];
    EXPECT_TRUE(isClosingLine(output[4], prefix + ".middle delayed ")) << output[4];
    EXPECT_TRUE(isClosingLine(output[5], prefix + "outer delayed ")) << output[5];
    EXPECT_EQ(observable.getNestingDepth(), 0);
}

// One package's time traces open and close on several threads at once (a component's thread and a
// reader of its files): no count is lost.
TEST(ScopedTimeTrace, NestingCountsScopesOfSeveralThreads)
{
    // At level Off the traces write nothing, which leaves the counting alone to be tested.
    CTraceObservable observable("TIMES", TCSI::kTraceOff);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // Holds the threads back until they have all been created, so that their loops
            // overlap.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < 20000; ++i) {
                // Two scopes in 20000 rounds on four threads make 160000 steps up and as many
                // down. One step lost to a race would leave the depth different from 0.
                TCSI::CScopedTimeTrace outer(observable, TCSI::kTraceInfo, TCSI::kCategoryDefault, "outer");
                TCSI::CScopedTimeTrace inner(observable, TCSI::kTraceInfo, TCSI::kCategoryDefault, "inner");
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(observable.getNestingDepth(), 0);
}

// The record starts with id, level 3 for Warning, category 1 for Default and the thread id. Values
// follow, each behind its tag: 4 for a string, 7 for a long. 11 closes the record.
TEST(CTraceWriter, MonitorRecordCarriesHeaderTaggedValuesAndEnd)
{
    tracetest::MonitorController monitor;
    TCSI::setTraceController(&monitor);
    CTraceObservable observable("SYM");
    observable.getWriter(TCSI::kTraceWarning, TCSI::kCategoryDefault)->writeCString("text").writeLong(1200);
    // The record ended with the statement above, so the controller can be taken out before the
    // calls are examined.
    TCSI::setTraceController(nullptr);

    std::string thread = std::to_string(FwOsServiceFactory::instance().getCurrentThreadId());
    std::vector<std::string> expected = {"ULong " + std::to_string(observable.getId()),
                                         "UChar 3",
                                         "UChar 1",
                                         "ULong " + thread,
                                         "Char 4",
                                         "CString 12.045 ",
                                         "Char 4",
                                         "CString text",
                                         "Char 7",
                                         "Long 1200",
                                         "Char 11"};
    EXPECT_EQ(monitor.calls, expected);
}

// A package's trace line is one record whose values are its texts in order, each a string value;
// a null text is left out, and a level that is off writes no record at all.
TEST(CTraceObservable, ALineIsOneRecordOfItsTextsInTheirOrder)
{
    // A typed null pointer, handed to the cases as an argument: they are lambdas without captures,
    // as the conversion to a plain function pointer requires, and so cannot reach this variable.
    const char* const none = nullptr;
    struct Case {
        const char* what;
        void (*write)(CTraceObservable&, const char*);
        std::int32_t category;
        std::vector<std::string> values; // after the header; empty: no record
    };
    const Case cases[] = {
        {"C string and std::string, category Default",
         [](CTraceObservable& o, const char*) { o.line(TCSI::kTraceWarning, "left ", std::string("right")); },
         TCSI::kCategoryDefault,
         {"Char 4", "CString left ", "Char 4", "String right", "Char 11"}},
        {"a null text in the middle, category In",
         [](CTraceObservable& o, const char* null) { o.lineIn(TCSI::kTraceError, TCSI::kCategoryIn, "a", null, "c"); },
         TCSI::kCategoryIn,
         {"Char 4", "CString a", "Char 4", "CString c", "Char 11"}},
        {"an empty std::string stays a value",
         [](CTraceObservable& o, const char*) { o.line(TCSI::kTraceError, std::string(), "x"); },
         TCSI::kCategoryDefault,
         {"Char 4", "String ", "Char 4", "CString x", "Char 11"}},
        {"a level above the observable's",
         [](CTraceObservable& o, const char*) { o.line(TCSI::kTraceInfo, "never"); },
         TCSI::kCategoryDefault,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new monitor for each case, so that the calls hold the record of that case alone.
        tracetest::MonitorController monitor;
        TCSI::setTraceController(&monitor);
        CTraceObservable observable("LINE");
        // Catches the console's copy of the line, which would otherwise appear in the test's own
        // output.
        kvdtest::TraceCapture console;
        c.write(observable, none);
        TCSI::setTraceController(nullptr);
        // A level that is off must not even leave a header behind.
        if (c.values.empty()) {
            EXPECT_TRUE(monitor.calls.empty());
            continue;
        }
        // Six entries come before the line's own values: the four of the header, then a tag with
        // its text. The size is asserted because the index and the iterators below depend on it.
        ASSERT_EQ(monitor.calls.size(), 6 + c.values.size());
        EXPECT_EQ(monitor.calls[2], "UChar " + std::to_string(c.category));
        EXPECT_EQ(std::vector<std::string>(monitor.calls.begin() + 6, monitor.calls.end()), c.values);
    }
}

// The console is the operator's: a connected monitor's level commands decide what reaches the
// monitor and never what reaches the console, which shows the records up to the level the program
// gave (the default Warning here, or Info where the program asked for it).
TEST(CTraceObservable, AConnectedMonitorAddsItsRecordsAndTheConsoleKeepsItsOwn)
{
    // A record reaches the console if its level is not above programLevel, and the monitor if it
    // is not above monitorLevel; it is enabled if either holds. With the program at Info (4) and
    // the monitor at Error (2), an Info record goes to the console and not to the monitor.
    struct Case {
        const char* what;
        std::int32_t programLevel; // the observable's level as the program set it
        bool monitorSetsAll;       // setAllLevels rather than setLevel of the one id
        std::int32_t monitorLevel;
        std::int32_t recordLevel;
        bool enabled;
        bool onConsole;
        bool onMonitor;
    };
    const Case cases[] = {
        {"an error at the monitor's default", TCSI::kTraceWarning, false, TCSI::kTraceWarning, TCSI::kTraceError, true,
         true, true},
        {"the monitor switched the observable off", TCSI::kTraceWarning, false, TCSI::kTraceOff, TCSI::kTraceError,
         true, true, false},
        {"the monitor switched every observable off", TCSI::kTraceWarning, true, TCSI::kTraceOff,
         TCSI::kTraceFatalError, true, true, false},
        {"the monitor asked for Info", TCSI::kTraceWarning, false, TCSI::kTraceInfo, TCSI::kTraceInfo, true, false,
         true},
        {"the monitor asked for Info of all", TCSI::kTraceWarning, true, TCSI::kTraceInfo, TCSI::kTraceInfo, true,
         false, true},
        {"the program asked for Info, the monitor for errors", TCSI::kTraceInfo, false, TCSI::kTraceError,
         TCSI::kTraceInfo, true, true, false},
        {"a warning above the monitor's errors", TCSI::kTraceWarning, false, TCSI::kTraceError, TCSI::kTraceWarning,
         true, true, false},
        {"Info at neither level", TCSI::kTraceWarning, false, TCSI::kTraceError, TCSI::kTraceInfo, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTraceObservable observable("ROUTE");
        // Sets the console level along with the current one. It has to come before the monitor's
        // command, which changes the current level alone.
        observable.setLevel(c.programLevel);
        TCS::CTraceLevelControl control;
        tracetest::MonitorController monitor;
        TCSI::setTraceController(&monitor);
        kvdtest::TraceCapture console;
        if (c.monitorSetsAll) {
            control.setAllLevels(c.monitorLevel);
        } else {
            control.setLevel(observable.getId(), c.monitorLevel);
        }
        EXPECT_EQ(observable.getLevel(), c.monitorLevel) << "the monitor lists the level it set";
        EXPECT_EQ(observable.isEnabled(c.recordLevel), c.enabled);
        // Follows the calling rule of the trace code: the level is asked first and a writer is
        // fetched just for an enabled record.
        if (observable.isEnabled(c.recordLevel)) {
            observable.getWriter(c.recordLevel, TCSI::kCategoryDefault)->writeCString("line");
        }
        TCSI::setTraceController(nullptr);
        const std::string line = std::string("ROUTE/") + TCSI::getTraceLevelName(c.recordLevel) + "/Default> line\n";
        EXPECT_EQ(console.text(), c.onConsole ? line : "");
        const bool monitored =
            std::find(monitor.calls.begin(), monitor.calls.end(), "CString line") != monitor.calls.end();
        EXPECT_EQ(monitored, c.onMonitor);
        if (c.monitorSetsAll) {
            // setAllLevels reached observables outside this test too, so their levels are put back
            // for the tests that follow.
            control.resetAllLevels();
        }
    }
}

// The monitor's reset command returns the current levels to the defaults and leaves the console's
// as the program set them; the controller's return to the defaults, when the monitor goes, takes
// both back, before it sets the start levels again.
TEST(CTraceLevelControl, TheMonitorsResetLeavesTheConsolesLevelsAndTheReturnToDefaultsTakesBoth)
{
    CTraceObservable asked("RESET_ASKED");
    // Constructed with Error instead of the usual Warning, to show that a reset goes back to each
    // observable's own default.
    CTraceObservable plain("RESET_PLAIN", TCSI::kTraceError);
    TCS::CTraceLevelControl control;
    // Acts for the program and finds the observable by name, so the console level and the current
    // level both move to Info.
    control.applyLevels({{"RESET_ASKED", TCSI::kTraceInfo}});
    EXPECT_EQ(asked.getConsoleLevel(), TCSI::kTraceInfo);
    EXPECT_EQ(asked.getLevel(), TCSI::kTraceInfo);

    // Acts for the monitor and finds the observable by id. One goes down and the other up, and the
    // console levels follow in neither direction.
    control.setLevel(asked.getId(), TCSI::kTraceOff);
    control.setLevel(plain.getId(), TCSI::kTraceInfo);
    EXPECT_EQ(asked.getConsoleLevel(), TCSI::kTraceInfo);
    EXPECT_EQ(plain.getConsoleLevel(), TCSI::kTraceError);
    control.resetAllLevels();
    // Back to the constructor's Warning, not to the Info that applyLevels had set.
    EXPECT_EQ(asked.getLevel(), TCSI::kTraceWarning);
    EXPECT_EQ(plain.getLevel(), TCSI::kTraceError);
    EXPECT_EQ(asked.getConsoleLevel(), TCSI::kTraceInfo);

    // Goes further than the reset above: the console level that the program asked for is taken
    // back as well.
    control.resetAllToDefaults();
    EXPECT_EQ(asked.getConsoleLevel(), TCSI::kTraceWarning);
    EXPECT_EQ(asked.getLevel(), TCSI::kTraceWarning);
}

TEST(CTraceWriter, BlocksCarryTheirLengthAndEveryTypeItsTag)
{
    std::vector<std::string> calls;
    {
        // Made directly and not through a controller, so the record starts with the bare header:
        // id 5, level 4, category 2, thread 99. The handle takes over the recording writer, while
        // the calls stay outside and outlive both.
        TCSI::CTraceWriter writer(5, 99, TCSI::kTraceInfo, TCSI::kCategoryIn,
                                  TCSI::CWriterHandle(new tracetest::RecordingWriter(&calls)));
        const char block[3] = {1, 2, 3};
        // A block is written as its tag 1, its length as a long and then the bytes, so that a
        // reader knows how many to expect.
        writer.writeBlock(block, 3);
        writer.writeBool(true)
            .writeChar('x')
            .writeUChar(200)
            .writeDouble(1)
            .writeFloat(2)
            .writeShort(-3)
            .writeULong(4)
            .writeUShort(5);
        // The last value before the scope ends; the writer's destructor then adds the closing 11,
        // which is why the calls are compared outside the scope.
        writer.writeString("s");
    }
    // Each value comes after its tag. The character x is recorded as its number 120, which tells
    // it apart from the tag 2 in front of it.
    std::vector<std::string> expected = {
        "ULong 5",         "UChar 4",  "UChar 2",        "ULong 99", "Char 1",   "Long 3",    "Block 3",
        "Char 0",          "Bool 1",   "Char 2",         "Char 120", "Char 3",   "UChar 200", "Char 5",
        "Double 1.000000", "Char 6",   "Float 2.000000", "Char 8",   "Short -3", "Char 9",    "ULong 4",
        "Char 10",         "UShort 5", "Char 4",         "String s", "Char 11"};
    EXPECT_EQ(calls, expected);
}

TEST(CTraceWriterDeathTest, ARecordCannotBeFlushed)
{
    std::vector<std::string> calls;
    TCSI::CTraceWriter writer(1, 1, 1, 1, TCSI::CWriterHandle(new tracetest::RecordingWriter(&calls)));
    // The flush stops a child process with the assertion's exit code. The pattern includes the
    // place of the assertion, so moving code in CTraceWriter.cpp affects it.
    EXPECT_EXIT(writer.flush(), testing::ExitedWithCode(TCSI::kAssertionExitCode), "CTraceWriter.cpp:92");
}

TEST(CTraceLevelControl, MonitorOperationsActOnTheFirstObservableWithAnId)
{
    // The id is computed from the name, so the twins share one, and a lookup by id finds the one
    // constructed first.
    CTraceObservable first("TWIN");
    CTraceObservable second("TWIN");
    CTraceObservable other("OTHER", TCSI::kTraceError);
    TCS::CTraceLevelControl control;

    EXPECT_EQ(control.getObservableName(first.getId()), "TWIN");
    // An id that no observable has yields a placeholder name and not a failure.
    EXPECT_EQ(control.getObservableName(12345), "???");
    control.setLevel(first.getId(), TCSI::kTraceInfo);
    EXPECT_EQ(first.getLevel(), TCSI::kTraceInfo);
    // The second twin keeps its level: the command stops at the first match.
    EXPECT_EQ(second.getLevel(), TCSI::kTraceWarning);

    control.setAllLevels(TCSI::kTraceOff);
    EXPECT_EQ(other.getLevel(), TCSI::kTraceOff);
    // Each observable returns to the level of its own construction, Warning for the twins and
    // Error for the other, and not to the Info that was set before.
    control.resetAllLevels();
    EXPECT_EQ(first.getLevel(), TCSI::kTraceWarning);
    EXPECT_EQ(other.getLevel(), TCSI::kTraceError);

    std::vector<std::string> calls;
    tracetest::RecordingWriter writer(&calls);
    // Writes id, name and current level of each observable. The last nine calls are therefore the
    // three made here, and the three being alive means that so many calls exist.
    control.writeObservables(writer);
    // Registry order is the order of construction; the static observables of linked packages
    // come first.
    std::vector<std::string> tail(calls.end() - 9, calls.end());
    // The levels are written as numbers: 3 is Warning and 2 is Error, as the reset left them.
    std::vector<std::string> expected = {"ULong " + std::to_string(first.getId()),  "CString TWIN",  "ULong 3",
                                         "ULong " + std::to_string(second.getId()), "CString TWIN",  "ULong 3",
                                         "ULong " + std::to_string(other.getId()),  "CString OTHER", "ULong 2"};
    EXPECT_EQ(tail, expected);
}

TEST(CTraceLevelControl, ObservableNamesAreTheLiveOnesSortedEachOnce)
{
    TCS::CTraceLevelControl control;
    // Checks the order and the uniqueness of the whole list at each call and returns how often the
    // name occurs. Comparing neighbours is enough to find a duplicate because equal names stand
    // together in a sorted list.
    auto listed = [&control](const std::string& name) {
        const std::vector<std::string> names = control.getObservableNames();
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name is listed twice";
        return std::count(names.begin(), names.end(), name);
    };
    CTraceObservable first("NAMES_TWIN");
    {
        // Shares its name with the first one. Its end must not remove the name from the list while
        // the other lives, whereas NAMES_GONE has a single bearer and disappears with it.
        CTraceObservable second("NAMES_TWIN");
        CTraceObservable gone("NAMES_GONE");
        EXPECT_EQ(listed("NAMES_TWIN"), 1);
        EXPECT_EQ(listed("NAMES_GONE"), 1);
    }
    EXPECT_EQ(listed("NAMES_TWIN"), 1) << "the first of the two still lives";
    EXPECT_EQ(listed("NAMES_GONE"), 0);
}

} // namespace

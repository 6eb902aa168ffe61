// The trace lines written before the trace controller exists: kept up to their bound with a count
// of the rest, as the console would show their values, and written once, marked as the start-up's,
// where the controller sends its records (the console, or the monitor on behalf of the thread that
// wrote the line); from then on nothing is kept. Writers on many threads race with the release.
#include "messaging/TCSI/CStartupTraceBuffer.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStartupTraceWriter.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using TCSI::CStartupTraceBuffer;
using TCSI::CStartupTraceWriter;
using TCSI::CTraceObservable;

namespace {

// Installs the controller for the scope.
class InstalledController {
public:
    // The controller is kept by pointer and has to outlive this object. The destructor installs
    // none instead of the previous one, so these scopes are not meant to be nested.
    explicit InstalledController(TCSI::ITraceController& controller) { TCSI::setTraceController(&controller); }
    ~InstalledController() { TCSI::setTraceController(nullptr); }
    // A copy would uninstall the controller at its own end, while the first object's scope is
    // still running.
    InstalledController(const InstalledController&) = delete;
    InstalledController& operator=(const InstalledController&) = delete;
};

// One kept line of text, as an observable's writer leaves it before the controller exists.
void keepLine(CStartupTraceBuffer& buffer, const CTraceObservable& observable, std::int32_t level,
              std::int32_t category, const std::string& text)
{
    // The writer is a temporary, so the line is complete at the end of this statement. The level
    // is only recorded and not compared with the observable's, which is why Info lines can be kept
    // for an observable at Warning.
    CStartupTraceWriter(buffer, observable.getId(), observable.getName(), level, category).writeString(text);
}

TEST(CStartupTraceBuffer, KeepsUpToItsBoundCountsTheRestAndWritesThemMarkedOnce)
{
    CStartupTraceBuffer buffer;
    CTraceObservable early("EARLY");
    CTraceObservable reporter("EARLY_REPORTER");
    keepLine(buffer, early, TCSI::kTraceError, TCSI::kCategoryMaster, "line 0");
    for (std::size_t line = 1; line < CStartupTraceBuffer::kMaxLines + 5; ++line) {
        keepLine(buffer, early, TCSI::kTraceWarning, TCSI::kCategoryDefault, "line " + std::to_string(line));
    }

    TCS::CConsoleTraceController console;
    kvdtest::TraceCapture capture;
    EXPECT_TRUE(buffer.isCollecting());
    EXPECT_EQ(capture.text(), "") << "kept, not written";
    buffer.release(console, reporter);
    const std::vector<std::string> lines = capture.lines();
    // The extra line is the count of the dropped ones. It is written under the reporter's name as
    // a Warning, after the kept lines.
    ASSERT_EQ(lines.size(), CStartupTraceBuffer::kMaxLines + 1);
    EXPECT_EQ(lines[0], "EARLY/Error/Master> start-up: line 0");
    EXPECT_EQ(lines[1], "EARLY/Warning/Default> start-up: line 1");
    EXPECT_EQ(lines[CStartupTraceBuffer::kMaxLines - 1], "EARLY/Warning/Default> start-up: line 999");
    EXPECT_EQ(lines.back(), "EARLY_REPORTER/Warning/Default> start-up: 5 more lines were not kept");
    EXPECT_FALSE(buffer.isCollecting());

    // Empties the capture, so that the second release is judged by its own output.
    capture.take();
    buffer.release(console, reporter);
    EXPECT_EQ(capture.text(), "") << "written once";

    // The buffer no longer collects and no controller is installed: console was passed to release
    // but not made the current controller.
    keepLine(buffer, early, TCSI::kTraceWarning, TCSI::kCategoryDefault, "no taker");
    EXPECT_EQ(capture.text(), "") << "after the release a line without a trace controller goes nowhere";
    {
        // A record begun before the release and ended after it is written at once.
        InstalledController installed(console);
        keepLine(buffer, early, TCSI::kTraceWarning, TCSI::kCategoryDefault, "late");
    }
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"EARLY/Warning/Default> start-up: late"});
}

TEST(CStartupTraceBuffer, NoCountLineWhenNothingWasDroppedOrTheReporterIsQuiet)
{
    CTraceObservable early("EARLY_QUIET");
    CTraceObservable reporter("EARLY_QUIET_REPORTER");
    TCS::CConsoleTraceController console;
    kvdtest::TraceCapture capture;
    {
        // Nothing is dropped here, so the reporter stays silent even though its level would allow
        // the count line.
        CStartupTraceBuffer buffer;
        keepLine(buffer, early, TCSI::kTraceWarning, TCSI::kCategoryDefault, "only");
        buffer.release(console, reporter);
    }
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"EARLY_QUIET/Warning/Default> start-up: only"});

    capture.take();
    // The count line is a Warning, so a reporter at Error suppresses it. One line is dropped
    // below, and still just the kMaxLines kept ones appear; the level of the observable that wrote
    // them plays no part in this.
    reporter.setLevel(TCSI::kTraceError);
    CStartupTraceBuffer full;
    for (std::size_t line = 0; line < CStartupTraceBuffer::kMaxLines + 1; ++line) {
        keepLine(full, early, TCSI::kTraceWarning, TCSI::kCategoryDefault, "x");
    }
    full.release(console, reporter);
    EXPECT_EQ(capture.lines().size(), CStartupTraceBuffer::kMaxLines) << "the reporter does not show Warnings";
}

// A start that stops in a fatal error before any trace controller exists: the kept lines go to the
// console all the same, with the count of the dropped ones, once; whichever release comes later
// writes nothing.
TEST(CStartupTraceBuffer, WithoutAControllerTheKeptLinesGoToTheConsoleOnce)
{
    CTraceObservable early("EARLY_FATAL");
    CTraceObservable reporter("EARLY_FATAL_REPORTER");
    TCS::CConsoleTraceController console;
    kvdtest::TraceCapture capture;
    CStartupTraceBuffer buffer;
    keepLine(buffer, early, TCSI::kTraceError, TCSI::kCategoryDefault, "point missing");
    // Runs from 1 to kMaxLines + 1, which with the first line makes kMaxLines + 2, so two lines
    // are dropped.
    for (std::size_t line = 1; line < CStartupTraceBuffer::kMaxLines + 2; ++line) {
        keepLine(buffer, early, TCSI::kTraceFatalError, TCSI::kCategoryDefault, "fatal " + std::to_string(line));
    }
    // A controller left behind by another test would take away the situation examined here, so the
    // test stops in that case.
    ASSERT_EQ(TCSI::getTraceController(), nullptr);

    buffer.releaseToConsole(reporter);
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), CStartupTraceBuffer::kMaxLines + 1);
    EXPECT_EQ(lines[0], "EARLY_FATAL/Error/Default> start-up: point missing");
    EXPECT_EQ(lines[1], "EARLY_FATAL/FatalError/Default> start-up: fatal 1");
    EXPECT_EQ(lines.back(), "EARLY_FATAL_REPORTER/Warning/Default> start-up: 2 more lines were not kept");
    EXPECT_FALSE(buffer.isCollecting());

    capture.take();
    // Neither way of releasing may write the lines again, whichever of them came first; the second
    // buffer below tries the opposite order.
    buffer.releaseToConsole(reporter);
    buffer.release(console, reporter);
    EXPECT_EQ(capture.text(), "") << "written once";

    CStartupTraceBuffer released;
    keepLine(released, early, TCSI::kTraceError, TCSI::kCategoryDefault, "through the controller");
    released.release(console, reporter);
    capture.take();
    released.releaseToConsole(reporter);
    EXPECT_EQ(capture.text(), "") << "a buffer the controller released has nothing left for the console";
}

TEST(CStartupTraceWriter, KeepsTheValuesAsTheConsoleShowsThemAndCutsAnOverlongLine)
{
    CStartupTraceBuffer buffer;
    CTraceObservable early("EARLY_TEXT");
    {
        // The inner scope ends the writer and with it the record, before the next line is kept.
        CStartupTraceWriter writer(buffer, early.getId(), early.getName(), TCSI::kTraceInfo, TCSI::kCategoryIn);
        // The values follow each other without separators: a, -12, 7, 1 for true, 0.25 and x give
        // a-12710.25x.
        writer.writeCString("a").writeLong(-12).writeULong(7).writeBool(true).writeDouble(0.25).writeChar('x');
        writer.flush();
        // 5 and 1.5 join to 51.5; the null C string and the empty string add nothing and do no
        // harm.
        writer.writeUShort(5).writeFloat(1.5f).writeCString(nullptr).writeString("");
    }
    // Longer than kMaxLineLength, so the line is cut to that length and ends in three dots.
    keepLine(buffer, early, TCSI::kTraceInfo, TCSI::kCategoryDefault, std::string(3000, 'y'));

    TCS::CConsoleTraceController console;
    kvdtest::TraceCapture capture;
    buffer.release(console, early);
    const std::vector<std::string> lines = capture.lines();
    // Two records give three lines, because the flush splits the first. The name, level and mark
    // stand only at the start of a record, so the second line has no prefix.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "EARLY_TEXT/Info/In> start-up: a-12710.25x") << "a flush ends a console line";
    EXPECT_EQ(lines[1], "51.5");
    EXPECT_EQ(lines[2],
              "EARLY_TEXT/Info/Default> start-up: " + std::string(CStartupTraceBuffer::kMaxLineLength, 'y') + "...");
}

TEST(CStartupTraceBuffer, KeptLinesGoToAConnectedMonitorOnBehalfOfTheThreadThatWroteThem)
{
    CStartupTraceBuffer buffer;
    CTraceObservable early("EARLY_MONITOR");
    std::uint32_t writerThread = 0;
    // Joined in the same statement, so the thread id and the kept line are both finished before
    // this thread uses them.
    std::thread([&] {
        writerThread = FwOsServiceFactory::instance().getCurrentThreadId();
        keepLine(buffer, early, TCSI::kTraceError, TCSI::kCategoryOut, "from afar");
    }).join();
    // If both ids were equal, the expected record could not tell the writing thread from the
    // releasing one.
    ASSERT_NE(writerThread, FwOsServiceFactory::instance().getCurrentThreadId());

    tracetest::MonitorController monitor;
    InstalledController installed(monitor);
    buffer.release(monitor, early);
    // The header is observable id, level, category and the id of the thread that wrote the line.
    // After it each text follows its tag 4, the mark being a value of its own in front of the
    // line, and 11 ends the record.
    const std::vector<std::string> expected = {"ULong " + std::to_string(early.getId()),
                                               "UChar 2",
                                               "UChar 4",
                                               "ULong " + std::to_string(writerThread),
                                               "Char 4",
                                               "CString 12.045 ",
                                               "Char 4",
                                               "CString start-up: ",
                                               "Char 4",
                                               "String from afar",
                                               "Char 11"};
    EXPECT_EQ(monitor.calls, expected);
}

// The observables' own buffer: writers on several threads keep tracing while the controller is
// installed and the buffer released. Every line is written exactly once: kept and marked, or
// after the release straight to the console.
TEST(CStartupTraceBuffer, EveryLineOfManyThreadsIsWrittenOnceWhileTheReleaseRacesWithThem)
{
    // The shared buffer must still be collecting when this test begins, so it cannot follow a
    // release of that buffer in the same process.
    constexpr int kThreads = 4;
    constexpr int kBefore = 30;
    constexpr int kAfter = 120;
    // Four threads with 150 lines make 600, below the bound of 1000. Nothing can be dropped,
    // however late the release comes.
    static_assert(kThreads * (kBefore + kAfter) < static_cast<int>(CStartupTraceBuffer::kMaxLines));
    CTraceObservable racing("EARLY_RACE");
    CTraceObservable reporter("EARLY_RACE_REPORTER");
    // Set up before the threads start, so that no line written straight to the console can escape
    // it.
    kvdtest::TraceCapture capture;

    std::mutex mutex;
    std::condition_variable changed;
    int ready = 0;
    bool go = false;
    // The handle from getWriter lives until the end of the statement, so the chained values form a
    // single line.
    auto writeLines = [&](int thread, int from, int to) {
        for (int line = from; line < to; ++line) {
            racing.getWriter(TCSI::kTraceWarning, TCSI::kCategoryDefault)
                ->writeCString("t")
                .writeLong(thread)
                .writeCString(" line ")
                .writeLong(line);
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            // These lines are written before the controller exists, so they are sure to be kept.
            writeLines(thread, 0, kBefore);
            {
                std::unique_lock lock(mutex);
                ++ready;
                changed.notify_all();
                // The flag is read under the mutex, so a wake-up that comes early, or a
                // notification sent before the wait, does no harm.
                changed.wait(lock, [&] { return go; });
            }
            writeLines(thread, kBefore, kBefore + kAfter);
        });
    }
    {
        std::unique_lock lock(mutex);
        // Waits until the first part of each thread is written; a thread that never gets there
        // fails the test instead of hanging it.
        ASSERT_TRUE(changed.wait_for(lock, kvdtest::kWaitBound, [&] { return ready == kThreads; }));
        go = true;
    }
    changed.notify_all();
    TCS::CConsoleTraceController console;
    // Installed before the release. The other way round, a line written between the two steps
    // would find neither a collecting buffer nor a controller and be lost.
    TCSI::setTraceController(&console);
    CStartupTraceBuffer::instance().release(console, reporter);
    for (std::thread& thread : threads) {
        // The controller stays installed until the last thread has ended, since a line written
        // without it would now go nowhere.
        thread.join();
    }
    TCSI::setTraceController(nullptr);
    racing.getWriter(TCSI::kTraceWarning, TCSI::kCategoryDefault)->writeCString("after the controller");

    const std::string plain = "EARLY_RACE/Warning/Default> ";
    const std::string marked = plain + CStartupTraceBuffer::kMark;
    std::map<std::string, int> seen;
    int markedLines = 0;
    for (const std::string& line : capture.lines()) {
        // The marked prefix begins with the plain one, so it has to be tested first; otherwise the
        // mark would end up in the text.
        if (line.rfind(marked, 0) == 0) {
            ++markedLines;
            ++seen[line.substr(marked.size())];
        } else {
            ASSERT_EQ(line.rfind(plain, 0), 0u) << line;
            ++seen[line.substr(plain.size())];
        }
    }
    // At least 4 times 30 lines are kept. Lines written between the go and the release may add to
    // them, so the exact number depends on the race.
    EXPECT_GE(markedLines, kThreads * kBefore) << "the lines before the controller are kept";
    // 600 different texts, together with the count of 1 for each below, rule out a lost line as
    // well as a doubled one.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * (kBefore + kAfter)));
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int line = 0; line < kBefore + kAfter; ++line) {
            const std::string text = "t" + std::to_string(thread) + " line " + std::to_string(line);
            EXPECT_EQ(seen[text], 1) << text;
        }
    }
    // Asks with count, because the index operator would insert the missing text.
    EXPECT_EQ(seen.count("after the controller"), 0u) << "once released, nothing is kept any more";
}

} // namespace

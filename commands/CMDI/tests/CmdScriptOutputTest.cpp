// The script output commands: the lines of CCmdTrace, CCmdTraceVariable and CCmdTraceVariables in
// the trace and as CMsgCMDOutput messages with the session's id, their number formats, the name
// lists, the failures without variables; and CCmdLogVariables, whose values go as comma-separated
// records through the trace system's log-file writer, pending over several commands of a session
// and bounded by what a record holds.
#include "commands/CMDI/variables/CCmdLogVariables.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/CMDI/variables/CCmdTraceVariable.h"
#include "commands/CMDI/variables/CCmdTraceVariables.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCS/CLogToFileWriter.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using cmdvartest::number;
using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

// The log-file writer of the trace system, which notes "<file>|<line>" of each record as it
// ends instead of handing it to a log-to-file controller. From the heap: the writer's own pool
// takes blocks of the writer's size only.
class CRecordingLogWriter : public TCS::CLogToFileWriter {
public:
    // Only the pointer to the file name is kept, so the name must live until the writer's
    // destructor has used it. The base gets no controller, as the records are noted here.
    explicit CRecordingLogWriter(const char* fileName) : CLogToFileWriter(fileName, nullptr), m_name(fileName) {}
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }
    // The record is taken in the destructor, when its text is complete. This body runs before the
    // base destructor, so getText can still be called.
    ~CRecordingLogWriter() override { record(std::string(m_name) + "|" + getText()); }

    static Words records()
    {
        std::lock_guard lock(s_mutex);
        return s_records;
    }
    // The records are static and outlive a test, so they have to be cleared before each test and
    // wherever a comparison is to start from nothing.
    static void clear()
    {
        std::lock_guard lock(s_mutex);
        s_records.clear();
    }

private:
    static void record(const std::string& line)
    {
        std::lock_guard lock(s_mutex);
        s_records.push_back(line);
    }
    const char* m_name;
    // A writer is gone by the time its record can be checked, so the records belong to the class
    // and not to the object. The mutex guards them because writers may end on another thread than
    // the test's.
    static inline std::mutex s_mutex;
    static inline Words s_records;
};

// The console controller, with logging to files switched by the test and the records of the log
// files noted.
class CLoggingController : public TCS::CConsoleTraceController {
public:
    bool isLogToFileEnabled() const override { return enabled; }
    TCSI::CWriterHandle createLogToFileWriter(const char* fileName) override
    {
        return TCSI::CWriterHandle(new CRecordingLogWriter(fileName));
    }
    // This is a plain bool without a lock; the tests change it only between runs, after the
    // outcome of the previous command.
    bool enabled = true;
};

class CmdScriptOutput : public cmdvartest::VariableFixture {
protected:
    void SetUp() override
    {
        cmdvartest::VariableFixture::SetUp();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdTraceVariable::registerClass();
        CMDI::CCmdTraceVariables::registerClass();
        CMDI::CCmdLogVariables::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        // The controller is installed before any command runs, so that log records reach the
        // recording writer. The observable gives the traced lines their "Out.xml/<level>/Default"
        // prefix, which the tests compare.
        TCSI::setTraceController(&controller);
        session->setObservable(&observable);
        CRecordingLogWriter::clear();
        receiverThread = makeThread();
        // The output receiver is made on a thread of its own, which outputLines drains, and is
        // destroyed there again in TearDown.
        ASSERT_TRUE(runOn(receiverThread, [&] { output = std::make_unique<OutputReceiver>(); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(receiverThread, [&] { output.reset(); }));
        cmdvartest::VariableFixture::TearDown();
    }

    // The output lines received so far, "<session id>:<text>".
    Words outputLines()
    {
        // Messages still queued for the receiver are handled first, so the list holds all that was
        // sent before the call. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        EXPECT_TRUE(drain(receiverThread));
        std::lock_guard lock(output->mutex);
        return output->lines;
    }
    std::string sessionId() const { return std::to_string(session->getSessionId()); }
    // The lines of the capture that the class wrote with its own text, without the prefix of the
    // observable and the level.
    static Words linesOf(const kvdtest::TraceCapture& capture, const std::string& className)
    {
        Words found;
        // The colon after the name keeps classes apart that begin alike: "> CCmdTrace: " does not
        // match a line of CCmdTraceVariable.
        const std::string mark = "> " + className + ": ";
        for (const std::string& line : capture.lines()) {
            const std::size_t at = line.find(mark);
            // Lines on the start and end of a command are left out by these words, wherever they
            // stand in the line. A test must therefore not use them in a text it wants to find.
            if (at != std::string::npos && line.find("executing:") == std::string::npos &&
                line.find("successful") == std::string::npos && line.find("failed") == std::string::npos) {
                // "Out.xml/Info/Default> CCmdTrace: step 1 done" becomes
                // "Out.xml/Info/Default|step 1 done", so that one comparison checks both level and
                // text.
                found.push_back(line.substr(0, line.find('>')) + "|" + line.substr(at + mark.size()));
            }
        }
        return found;
    }

    struct OutputReceiver : CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
        void onMsgCMDOutput(CMDI::CMsgCMDOutput* message) override
        {
            std::lock_guard lock(mutex);
            lines.push_back(std::to_string(message->getSessionId()) + ":" + message->getText());
        }
        std::mutex mutex;
        Words lines;
    };

    CLoggingController controller;
    TCSI::CTraceObservable observable{"Out.xml", TCSI::kTraceInfo};
    FwThread* receiverThread = nullptr;
    std::unique_ptr<OutputReceiver> output;
};

// The value stands between the two texts, with a blank on either side: 300 in the variable gives
// "speed 300 rpm".
std::string traceVariable(const std::string& level, const std::string& variable)
{
    return text("Level", level) + text("Text", "speed") + text("Variable", variable) + text("TextAfter", "rpm");
}

TEST_F(CmdScriptOutput, TraceWritesItsTextAtTheNamedLevelAndSendsItWhateverTheLevel)
{
    struct Case {
        const char* level;
        const char* traced; // the observable and level of the line
    };
    // The level name Debug is accepted too, but its line is traced as Info.
    const Case cases[] = {{"Info", "Out.xml/Info/Default"},
                          {"Warning", "Out.xml/Warning/Default"},
                          {"Error", "Out.xml/Error/Default"},
                          {"Debug", "Out.xml/Info/Default"}};
    Words sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new capture for each case keeps the lines of earlier levels out of the comparison,
        // while the sent messages are gathered over all cases and compared once at the end, in
        // order.
        kvdtest::TraceCapture capture;
        EXPECT_EQ(runOnce<CMDI::CCmdTrace>(text("Level", c.level) + text("Text", "step 1 done")), Words{"ok"});
        EXPECT_EQ(linesOf(capture, "CCmdTrace"), Words{std::string(c.traced) + "|step 1 done"});
        sent.push_back(sessionId() + ":step 1 done");
    }
    // Below the observable's level nothing is traced, and the line is sent all the same.
    observable.setLevel(TCSI::kTraceError);
    kvdtest::TraceCapture capture;
    EXPECT_EQ(runOnce<CMDI::CCmdTrace>(text("Level", "Info") + text("Text", "quiet")), Words{"ok"});
    EXPECT_TRUE(linesOf(capture, "CCmdTrace").empty());
    sent.push_back(sessionId() + ":quiet");
    EXPECT_EQ(outputLines(), sent);
}

TEST_F(CmdScriptOutput, OutputLinesWriteWholeValuesAsIntegersAndOthersInTheirCommandsFormat)
{
    struct Case {
        double value;
        const char* traceVariable;  // "speed <value> rpm"
        const char* traceVariables; // the list "a b": value of a, then the undefined b
        const char* logVariables;   // the record of the list "a b"
    };
    // The three commands format differently. CCmdTraceVariable and CCmdLogVariables write a whole
    // value from -2147483648 to 2147483647 without decimals and others with two, so 2147483648
    // already shows as "2147483648.00". CCmdTraceVariables uses four decimals throughout. In a log
    // record a value is followed by a comma and one blank, an undefined name by a comma and two.
    const Case cases[] = {
        {300, "speed 300 rpm", "300.0000 b ", "300, b,  "},
        {300.456, "speed 300.46 rpm", "300.4560 b ", "300.46, b,  "},
        {-0.5, "speed -0.50 rpm", "-0.5000 b ", "-0.50, b,  "},
        {-7, "speed -7 rpm", "-7.0000 b ", "-7, b,  "},
        {0, "speed 0 rpm", "0.0000 b ", "0, b,  "},
        {2147483647, "speed 2147483647 rpm", "2147483647.0000 b ", "2147483647, b,  "},
        {-2147483648.0, "speed -2147483648 rpm", "-2147483648.0000 b ", "-2147483648, b,  "},
        {2147483648.0, "speed 2147483648.00 rpm", "2147483648.0000 b ", "2147483648.00, b,  "},
        {1e10, "speed 10000000000.00 rpm", "10000000000.0000 b ", "10000000000.00, b,  "},
        {0.125, "speed 0.13 rpm", "0.1250 b ", "0.13, b,  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traceVariable);
        set("a", c.value);
        // Each case writes one record, so the list is emptied first and then compared as a whole.
        CRecordingLogWriter::clear();
        kvdtest::TraceCapture capture;
        EXPECT_EQ(runOnce<CMDI::CCmdTraceVariable>(traceVariable("Info", "a")), Words{"ok"});
        // This command takes a FileName but writes no log record: the records below hold only the
        // one for "log.txt".
        EXPECT_EQ(runOnce<CMDI::CCmdTraceVariables>(text("Level", "Info") + text("FileName", "unused.txt") +
                                                    text("Variables", "a b")),
                  Words{"ok"});
        EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "log.txt") + text("Variables", "a b")), Words{"ok"});
        EXPECT_EQ(linesOf(capture, "CCmdTraceVariable"), Words{std::string("Out.xml/Info/Default|") + c.traceVariable});
        EXPECT_EQ(linesOf(capture, "CCmdTraceVariables"),
                  Words{std::string("Out.xml/Info/Default|") + c.traceVariables});
        EXPECT_EQ(CRecordingLogWriter::records(), Words{std::string("log.txt|") + c.logVariables});
    }
    const Words sent = outputLines();
    // The two trace commands each send one line per case and the log command sends none, so ten
    // cases give twenty lines.
    ASSERT_EQ(sent.size(), 2 * std::size(cases));
    EXPECT_EQ(sent[0], sessionId() + ":speed 300 rpm");
    EXPECT_EQ(sent[1], sessionId() + ":300.0000 b ");
}

TEST_F(CmdScriptOutput, NameListsSplitAtRunsOfBlanksAndUndefinedNamesStandForThemselves)
{
    set("a", 1);
    set("c", 2.5);
    struct Case {
        const char* variables;
        const char* line;
    };
    // Each name adds its value or itself, followed by one blank. " a  b " therefore gives "1.0000
    // b ": blanks at the start, at the end or in a row make no empty names, and a list of three
    // blanks gives an empty line.
    const Case cases[] = {
        {" a  b ", "1.0000 b "},
        {"a", "1.0000 "},
        {"b a c", "b 1.0000 2.5000 "},
        {"   ", ""},
        {"", " "}, // one empty name, which is no variable
    };
    Words expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.variables + "\"");
        EXPECT_EQ(runOnce<CMDI::CCmdTraceVariables>(text("Level", "Warning") + text("FileName", "") +
                                                    text("Variables", c.variables)),
                  Words{"ok"});
        expected.push_back(sessionId() + ":" + c.line);
    }
    // One message for each case is expected, so a list that yields an empty line still succeeds
    // and is sent.
    EXPECT_EQ(outputLines(), expected);
}

TEST_F(CmdScriptOutput, CommandsWithoutTheirVariablesFailWithTheirTexts)
{
    // The first three commands run before any variable is set. The single-variable command names
    // the one it misses, while the two list commands only report "error context".
    kvdtest::TraceCapture capture;
    EXPECT_EQ(runOnce<CMDI::CCmdTraceVariable>(traceVariable("Info", "a")), Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdTraceVariables>(text("Level", "Info") + text("FileName", "") + text("Variables", "a")),
              Words{"failed"});
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "log.txt") + text("Variables", "a")), Words{"failed"});
    set("other", 1);
    // Now variables exist but "a" is not among them, and this command fails with the same text as
    // before. The list commands would succeed here, writing the undefined name itself.
    EXPECT_EQ(runOnce<CMDI::CCmdTraceVariable>(traceVariable("Info", "a")), Words{"failed"});
    EXPECT_EQ(linesOf(capture, "CCmdTraceVariable"), (Words{"Out.xml/Error/Default|Context contains no variable: a",
                                                            "Out.xml/Error/Default|Context contains no variable: a"}));
    EXPECT_EQ(linesOf(capture, "CCmdTraceVariables"), Words{"Out.xml/Error/Default|error context"});
    EXPECT_EQ(linesOf(capture, "CCmdLogVariables"), Words{"Out.xml/Error/Default|error context"});
    // A command that fails this way sends no output line and writes no log record either.
    EXPECT_TRUE(outputLines().empty());
    EXPECT_TRUE(CRecordingLogWriter::records().empty());
}

TEST_F(CmdScriptOutput, LogLinePendsOverCommandsOfTheSessionUntilOneWithNewLineWritesItToItsFile)
{
    set("a", 1);
    set("b", 2.5);
    // NewLine 0 leaves "1, 2.50, " pending in the session, which is why no record exists yet.
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "first.txt") + text("Variables", "a b") +
                                              "<NewLine>0</NewLine>"),
              Words{"ok"});
    EXPECT_TRUE(CRecordingLogWriter::records().empty());
    // Without a NewLine element the line is ended and written. The file is that of the command
    // ending the line: what was gathered under "first.txt" goes to "second.txt" together with "c,
    // 1, ".
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "second.txt") + text("Variables", "c a")), Words{"ok"});
    EXPECT_EQ(CRecordingLogWriter::records(), Words{"second.txt|1, 2.50, c,  1, "});

    // The next line starts empty.
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "second.txt") + text("Variables", "b")), Words{"ok"});
    EXPECT_EQ(CRecordingLogWriter::records(), (Words{"second.txt|1, 2.50, c,  1, ", "second.txt|2.50, "}));

    // While the trace system does not log to files nothing is appended, nor written.
    CRecordingLogWriter::clear();
    // With logging off both commands still report "ok", so a script does not notice the
    // difference.
    controller.enabled = false;
    EXPECT_EQ(
        runOnce<CMDI::CCmdLogVariables>(text("FileName", "off.txt") + text("Variables", "a") + "<NewLine>0</NewLine>"),
        Words{"ok"});
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "off.txt") + text("Variables", "b")), Words{"ok"});
    controller.enabled = true;
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "on.txt") + text("Variables", "b")), Words{"ok"});
    // Had the values been kept while logging was off, this record would begin with the 1 and 2.50
    // of the two "off.txt" commands.
    EXPECT_EQ(CRecordingLogWriter::records(), Words{"on.txt|2.50, "});
}

TEST_F(CmdScriptOutput, LogLineLongerThanARecordTakesFailsAndStartsAfresh)
{
    const std::string name(200, 'n'); // undefined: the name stands in the line
    set("a", 1);
    kvdtest::TraceCapture capture;
    // Each run adds the 200 characters of the name and three for its separator. Two runs make 406,
    // which is within the limit of 510; the third makes 609 and fails, although it would not have
    // ended the line either.
    const std::string pending = text("FileName", "log.txt") + text("Variables", name) + "<NewLine>0</NewLine>";
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(pending), Words{"ok"});
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(pending), Words{"ok"});
    // Three names with their separators: 609 characters.
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(pending), Words{"failed"});
    EXPECT_EQ(linesOf(capture, "CCmdLogVariables"),
              Words{"Out.xml/Error/Default|Log line of 609 characters is longer than 510, dropped"});
    EXPECT_EQ(runOnce<CMDI::CCmdLogVariables>(text("FileName", "log.txt") + text("Variables", "a")), Words{"ok"});
    // The failure drops the whole pending line, including the 406 characters that had fitted. The
    // next command starts from an empty line and writes just its own value.
    EXPECT_EQ(CRecordingLogWriter::records(), Words{"log.txt|1, "});
}

TEST(CmdScriptOutputFormat, WholeValuesInTheLongRangeShowAsIntegersAllOthersWithTwoDecimals)
{
    struct Case {
        double value;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A value shows as an integer only if it is both whole and in range: 2147483646.5 is in range
    // but not whole, 1e15 is whole but too large. Minus zero loses its sign as an integer. Exact
    // halves round away from zero, so -0.125 gives "-0.13". NaN and the infinities are shown by
    // name, without decimals.
    const Case cases[] = {
        {3, "3"},
        {-3, "-3"},
        {-0.0, "0"},
        {-0.5, "-0.50"},
        {2.005, "2.00"}, // just below 2.005 as a double
        {0.125, "0.13"}, // an exact half rounds up, as the machine's run-time does
        {-0.125, "-0.13"},
        {0.004, "0.00"},
        {2147483647, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {2147483648.0, "2147483648.00"},
        {-2147483649.0, "-2147483649.00"},
        {2147483646.5, "2147483646.50"},
        {1e15, "1000000000000000.00"},
        {nan, "nan"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CMDI::formatVariableValue(c.value), c.text);
    }
    // The log line takes a value in the same form.
    CMDI::CCmdLogVariables::CLogContext log;
    // The context is used here without a session or a log file: each call appends to the pending
    // line, which can be read back directly.
    log.writeVariableValue(3);
    log.writeVariableValue(2.5);
    EXPECT_EQ(log.getPendingLine(), "3, 2.50, ");
}

TEST(CmdLogContext, AppendsEachValueKindInItsTextFormFollowedByTheSeparator)
{
    CMDI::CCmdLogVariables::CLogContext log;
    log.writeLong(-3);
    log.writeDouble(2.556);
    log.writeString("name");
    log.writeBool(true);
    log.writeShort(-2);
    log.writeULong(7);
    log.writeChar('x');
    // The separators are not uniform. Long, double and char are followed by ", ", the string by a
    // comma and two blanks, and bool, short and unsigned long by a blank, a comma and a blank. A
    // reader of the log files would notice a change to any of them.
    EXPECT_EQ(log.getPendingLine(), "-3, 2.56, name,  1 , -2 , 7 , x, ");
    // Clearing empties the pending line without writing it, so the next value would start a new
    // one.
    log.clear();
    EXPECT_EQ(log.getPendingLine(), "");
}

} // namespace

// Scripts from text, files and archive members run by an executer: commands in order, the first
// failure ending the run, the owner told once on the executer's thread, variables set and runs
// aborted from other threads, bad script input refused with a trace; and the composite alone.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IFileContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;
using cmdflowtest::script;

namespace {

// Notes, by its "Name", every command of this kind that ran; ends as "Ending" says: 0 success,
// 1 failure, 2 never (until terminated).
class CCmdTestStep : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdTestStep"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", m_name);
        SERI::addSimple(context, "Ending", m_ending);
    }

    static std::vector<std::string> ran()
    {
        std::lock_guard lock(s_mutex);
        return s_ran;
    }
    static std::vector<std::string> terminatedWhileRunning()
    {
        std::lock_guard lock(s_mutex);
        return s_terminated;
    }
    // Forgets what ran before: each test starts with no command noted.
    static void forget()
    {
        std::lock_guard lock(s_mutex);
        s_ran.clear();
        s_terminated.clear();
    }

protected:
    void doExecute() override
    {
        {
            std::lock_guard lock(s_mutex);
            s_ran.push_back(m_name);
        }
        m_waiting = m_ending == 2;
        if (m_ending == 0) notifySuccessful();
        if (m_ending == 1) notifyFailed();
    }
    void onTerminate() override
    {
        if (m_waiting) {
            m_waiting = false;
            std::lock_guard lock(s_mutex);
            s_terminated.push_back(m_name);
        }
    }

private:
    std::string m_name;
    std::int32_t m_ending = 0;
    bool m_waiting = false;
    static inline std::mutex s_mutex;
    static inline std::vector<std::string> s_ran;
    static inline std::vector<std::string> s_terminated;
};

// Makes the variable "Name" with the value 0 in its session.
class CCmdTestMakeVariable : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdTestMakeVariable"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "Name", m_name); }

protected:
    void doExecute() override
    {
        getSession()->getVariableContext(true)->setVariable(m_name, 0.0);
        notifySuccessful();
    }

private:
    std::string m_name;
};

using Owner = cmditest::ExecuterOwner;

std::string testStep(const std::string& name, int ending)
{
    return "<Element TYPE=\"CCmdTestStep\"><Name>\"" + name + "\"</Name><Ending>" + std::to_string(ending) +
           "</Ending></Element>";
}

class CmdExecuter : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        CCmdTestStep::forget();
        CMDI::CCmdComposite::registerClass();
        CMDI::ICmdFactory::getInstance()->registerCreator("CCmdTestStep", &CMDI::cmdCreatorOf<CCmdTestStep>);
        CMDI::ICmdFactory::getInstance()->registerCreator("CCmdTestMakeVariable",
                                                          &CMDI::cmdCreatorOf<CCmdTestMakeVariable>);
        thread = makeThread();
    }

    // An executer on the test's thread, made there.
    CMDI::CCmdExecuter* make()
    {
        CMDI::CCmdExecuter* executer = nullptr;
        EXPECT_TRUE(runOn(thread, [&] { executer = new CMDI::CCmdExecuter; }));
        return executer;
    }
    bool loadString(CMDI::CCmdExecuter* executer, const std::string& text)
    {
        bool loaded = false;
        EXPECT_TRUE(runOn(thread, [&] { loaded = executer->loadScriptString(text); }));
        return loaded;
    }
    void start(CMDI::CCmdExecuter* executer, Owner* owner, bool deleteWhenDone = false)
    {
        EXPECT_TRUE(runOn(thread, [&] { executer->execute(owner, deleteWhenDone); }));
    }

    FwThread* thread = nullptr;
};

TEST_F(CmdExecuter, ScriptRunsItsCommandsInOrderUntilTheFirstFailure)
{
    struct Case {
        const char* name;
        std::string elements;
        std::vector<std::string> ran;
        const char* outcome;
    };
    const Case cases[] = {
        {"empty", "", {}, "ok"},
        {"all succeed", testStep("a", 0) + testStep("b", 0) + testStep("c", 0), {"a", "b", "c"}, "ok"},
        {"second fails", testStep("d", 0) + testStep("e", 1) + testStep("f", 0), {"d", "e"}, "failed"},
    };
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        CMDI::CCmdExecuter* executer = make();
        ASSERT_TRUE(loadString(executer, script(c.elements)));
        start(executer, &owner);
        ASSERT_TRUE(owner.waitForCount(1));
        ASSERT_TRUE(drain(thread));
        EXPECT_EQ(owner.words(), std::vector<std::string>{c.outcome});
        EXPECT_EQ(owner.lastThread(), thread->getOsThreadId());
        const std::vector<std::string> ran = CCmdTestStep::ran();
        EXPECT_EQ(std::vector<std::string>(ran.begin() + static_cast<std::ptrdiff_t>(before), ran.end()), c.ran);
        before = ran.size();
        executer->terminate();
        ASSERT_TRUE(drain(thread));
    }
}

TEST_F(CmdExecuter, BadScriptInputFailsTheLoadWithoutStoppingTheProgram)
{
    const std::string inputs[] = {
        script("<Element TYPE=\"CCmdNoSuchCommand\"><Name>\"x\"</Name></Element>"),
        script("<Element TYPE=\"CCmdTestStep\"><Name>\"x\"</Name>"),
        "<root><CCmdComposite><Commands>",
        "<root><CCmdOther><Commands>" + testStep("x", 0) + "</Commands></CCmdOther></root>",
        "not xml at all",
        "",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        CMDI::CCmdExecuter* executer = make();
        EXPECT_FALSE(loadString(executer, input));
        executer->terminate();
        ASSERT_TRUE(drain(thread));
    }
    EXPECT_TRUE(CCmdTestStep::ran().empty());
}

TEST_F(CmdExecuter, AbortFailsTheRunAndTerminatesTheRunningCommand)
{
    Owner owner;
    CMDI::CCmdExecuter* executer = make();
    ASSERT_TRUE(loadString(executer, script(testStep("wait", 2) + testStep("never", 0))));
    start(executer, &owner);
    ASSERT_TRUE(drain(thread));
    // A name the script has not made is ignored.
    executer->setSessionVariable("Unknown", 3.0);
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(owner.words().empty());

    executer->setSessionVariable("$abort", 1.0);
    ASSERT_TRUE(owner.waitForCount(1));
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(owner.words(), std::vector<std::string>{"failed"});
    EXPECT_EQ(CCmdTestStep::ran(), std::vector<std::string>{"wait"});
    EXPECT_EQ(CCmdTestStep::terminatedWhileRunning(), std::vector<std::string>{"wait"});
    executer->terminate();
    ASSERT_TRUE(drain(thread));
}

TEST_F(CmdExecuter, ScriptsOwnAbortVariableIsSetNotAborted)
{
    Owner owner;
    CMDI::CCmdExecuter* executer = make();
    ASSERT_TRUE(loadString(executer, script("<Element TYPE=\"CCmdTestMakeVariable\"><Name>\"$abort\"</Name></Element>" +
                                            testStep("wait", 2))));
    start(executer, &owner);
    ASSERT_TRUE(drain(thread));
    executer->setSessionVariable("$abort", 1.0);
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(owner.words().empty());
    double value = 0.0;
    ASSERT_TRUE(
        runOn(thread, [&] { executer->getSession()->getVariableContext(false)->getVariable("$abort", value); }));
    EXPECT_EQ(value, 1.0);
    executer->terminate();
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(owner.words().empty()) << "a terminated executer tells its owner nothing";
}

TEST_F(CmdExecuter, ExecuterNeedsAWorkingFrameworkThread)
{
    FwThread* main = mainThread();
    EXPECT_DEATH(new CMDI::CCmdExecuter(main), "");
    // The test's own thread is no framework thread.
    EXPECT_DEATH(new CMDI::CCmdExecuter, "");
}

TEST_F(CmdExecuter, CompositeTakesEachCommandOnce)
{
    CMDI::CCmdComposite composite;
    auto* probe = new CCmdProbe;
    composite.addCommand(probe);
    EXPECT_EQ(composite.getCount(), 1u);
    EXPECT_DEATH(composite.addCommand(probe), "");
    EXPECT_DEATH(composite.addCommand(nullptr), "");
}

// An archive of named texts, opened under the name "scripts.tst".
class CTextReader : public FSAI::IReader {
public:
    explicit CTextReader(std::string text) : m_text(std::move(text)) {}
    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    bool isOk() const override { return true; }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        const std::size_t count = std::min<std::size_t>(length, m_text.size() - m_position);
        std::memcpy(buffer, m_text.data() + m_position, count);
        m_position += count;
        return static_cast<std::uint32_t>(count);
    }
    void seek(std::int32_t offset, std::int32_t origin) override
    {
        const std::int64_t base = origin == 2   ? static_cast<std::int64_t>(m_text.size())
                                  : origin == 1 ? static_cast<std::int64_t>(m_position)
                                                : 0;
        m_position = static_cast<std::size_t>(std::clamp<std::int64_t>(base + offset, 0, m_text.size()));
    }

private:
    std::string m_text;
    std::size_t m_position = 0;
};

class CScriptArchive : public SERI::IFileContainer {
public:
    void release() override {}
    bool hasMember(const std::string& member) override { return members().count(member) != 0; }
    void getMembers(std::vector<std::string>& names) override
    {
        for (const auto& entry : members()) names.push_back(entry.first);
    }
    ReaderPtr openMember(const std::string& member) override
    {
        const auto found = members().find(member);
        return found == members().end() ? ReaderPtr() : ReaderPtr(new CTextReader(found->second));
    }
    bool makeUsable() override { return true; }

    static const std::map<std::string, std::string>& members()
    {
        static const std::map<std::string, std::string> texts = {
            {"a.xml", script(testStep("a", 0))},
            {"_b.xml", script(testStep("b", 0))},
            {"c.txt", script(testStep("c", 0))},
            {"D.XML", script(testStep("d", 0))},
            {"broken.xml", "<root>"},
        };
        return texts;
    }
    static void open(ContainerPtr& result, const std::string& name)
    {
        // The archive lies on the internal drive, where a bare member path is looked for.
        if (name == "scripts.tst" || name == "V:\\scripts.tst") result = new CScriptArchive;
    }
    static void releaseAll(const std::string&) {}
};

// Scripts in host files below a fresh machine root.
class CmdExecuterFiles : public CmdExecuter {
protected:
    void SetUp() override
    {
        CmdExecuter::SetUp();
        m_files = std::make_unique<fsatest::MachineFilesRoot>("kvd-cmdi");
    }
    void TearDown() override
    {
        m_files.reset();
        CmdExecuter::TearDown();
    }
    void putFile(const std::string& relative, const std::string& bytes) const { m_files->put(relative, bytes); }
    bool loadFile(CMDI::CCmdExecuter* executer, const std::string& path)
    {
        bool loaded = false;
        EXPECT_TRUE(runOn(thread, [&] { loaded = executer->loadScriptFile(path); }));
        return loaded;
    }

    std::unique_ptr<fsatest::MachineFilesRoot> m_files;
};

TEST_F(CmdExecuterFiles, ScriptFilesAreFoundInTheirFolderOrOnTheInternalDrive)
{
    putFile("V/settings.xml", script(testStep("bare", 0)));
    putFile("PC_CARD/Scripts/test.xml", script(testStep("card", 0)));
    struct Case {
        const char* path;
        const char* ran;
    };
    const Case cases[] = {{"settings.xml", "bare"}, {"PC_CARD\\Scripts\\test.xml", "card"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Owner owner;
        CMDI::CCmdExecuter* executer = make();
        ASSERT_TRUE(loadFile(executer, c.path));
        EXPECT_EQ(executer->getScriptPath(), c.path);
        ASSERT_NE(executer->getSession()->getObservable(), nullptr);
        start(executer, &owner);
        ASSERT_TRUE(owner.waitForCount(1));
        EXPECT_EQ(owner.words(), std::vector<std::string>{"ok"});
        EXPECT_EQ(CCmdTestStep::ran().back(), c.ran);
        executer->terminate();
        ASSERT_TRUE(drain(thread));
    }
}

TEST_F(CmdExecuterFiles, MissingOrOutsideFilesFailTheLoad)
{
    // A file beside the machine root, reached by climbing out of the internal drive.
    const std::string outside = m_files->outsidePath().filename().string();
    std::ofstream(m_files->outsidePath(), std::ios::binary) << script(testStep("outside", 0));
    const std::string paths[] = {"missing.xml", "V:\\..\\..\\" + outside, "..\\" + outside};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CMDI::CCmdExecuter* executer = make();
        EXPECT_FALSE(loadFile(executer, path));
        EXPECT_EQ(executer->getSession()->getObservable(), nullptr);
        executer->terminate();
        ASSERT_TRUE(drain(thread));
    }
    EXPECT_TRUE(CCmdTestStep::ran().empty());
}

TEST_F(CmdExecuterFiles, EveryXmlScriptOfAnArchiveRunsExceptThoseBeginningWithUnderscore)
{
    SERI::IFileContainer::CFactory::instance().registerType("tst", &CScriptArchive::open, &CScriptArchive::releaseAll);
    ASSERT_TRUE(runOn(thread, [] { CMDI::CCmdExecuter::runScriptsInDirectory("scripts.tst"); }));
    ASSERT_TRUE(runOn(thread, [] { CMDI::CCmdExecuter::runScriptsInDirectory("none.tst"); }));
    ASSERT_TRUE(drain(thread, 8));
    std::vector<std::string> ran = CCmdTestStep::ran();
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "d"}));
}

TEST_F(CmdExecuterFiles, ScriptsInsideTheStartupScriptsArchiveRunThroughTheExecuter)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PLA::CZIPFileHandler handler;
    putFile("V/startupscripts.zip", platest::makeZip({{"Scripts/Enter.XML", script(testStep("zipped", 0)), true},
                                                      {"_Later.xml", script(testStep("skipped", 0))}}));
    ASSERT_TRUE(runOn(thread, [] { CMDI::CCmdExecuter::runScriptsInDirectory("startupscripts.zip"); }));
    ASSERT_TRUE(drain(thread, 8));
    EXPECT_EQ(CCmdTestStep::ran(), std::vector<std::string>{"zipped"}) << capture.text();

    // One member by its path, without regard to case.
    Owner owner;
    CMDI::CCmdExecuter* executer = make();
    ASSERT_TRUE(loadFile(executer, "startupscripts.zip|SCRIPTS/enter.xml")) << capture.text();
    start(executer, &owner);
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(owner.words(), std::vector<std::string>{"ok"});
    EXPECT_EQ(CCmdTestStep::ran(), (std::vector<std::string>{"zipped", "zipped"}));
    executer->terminate();
    ASSERT_TRUE(drain(thread));
}

TEST_F(CmdExecuterFiles, MonitorReadsTheThreadThePathAndTheRunningCommand)
{
    putFile("V/wait.xml", script(testStep("wait", 2)));
    Owner owner;
    CMDI::CCmdExecuter* executer = make();
    ASSERT_TRUE(loadFile(executer, "wait.xml"));
    start(executer, &owner);
    ASSERT_TRUE(drain(thread));
    std::vector<std::string> calls;
    ASSERT_TRUE(runOn(thread, [&] {
        tracetest::RecordingWriter writer(&calls);
        executer->writeState(writer);
    }));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "ULong " + std::to_string(thread->getOsThreadId()));
    EXPECT_EQ(calls[1], "String wait.xml");
    EXPECT_EQ(calls[2].rfind("String CCmdTestStep", 0), 0u) << calls[2];
    executer->terminate();
    ASSERT_TRUE(drain(thread));
}

// The executer's state as an observer on another thread reads it (the machine-state view on the UI
// thread, the PC monitor on the link's): thread id, script path and running command, each a
// "<kind> <value>" line.
std::vector<std::string> readExecuterState(CMDI::CCmdExecuter& executer)
{
    std::vector<std::string> calls;
    tracetest::RecordingWriter writer(&calls);
    executer.writeState(writer);
    return calls;
}

// The running-command text changes on the script's thread with every command that starts and
// ends, while the test's thread reads it as the machine-state view does once a second: every
// read is a whole text of one of the script's commands, never a list in the middle of a change
// or a command already gone.
TEST_F(CmdExecuter, RunningCommandReadOnAnotherThreadIsAlwaysAWholeText)
{
    CMDI::CCmdRepeat::registerClass();
    const std::string repeated = "<Element TYPE=\"CCmdRepeat\"><RepeatCount>400</RepeatCount><AbortOnFailure>1"
                                 "</AbortOnFailure><CommandRepeat TYPE=\"CCmdTestStep\"><Name>\"r\"</Name><Ending>0"
                                 "</Ending></CommandRepeat></Element>";
    const std::string waiting = "String CCmdTestStep  Name=\"last\"  Ending=2 ";
    const std::set<std::string> texts = {
        "String not running",
        "String CCmdComposite",
        "String CCmdRepeat  RepeatCount=400   AbortOnFailure=1   CommandRepeat: CCmdTestStep  Name=\"r\"  "
        "Ending=0 ",
        "String CCmdTestStep  Name=\"r\"  Ending=0 ",
        waiting,
    };
    Owner owner;
    CMDI::CCmdExecuter* executer = make();
    ASSERT_TRUE(loadString(executer, script(repeated + testStep("last", 2))));
    post(thread, [&] { executer->execute(&owner, false); });

    std::set<std::string> read;
    const bool reachedLast = kvdtest::waitUntil([&] {
        const std::vector<std::string> state = readExecuterState(*executer);
        EXPECT_EQ(state.size(), 3u);
        read.insert(state.back());
        return state.back() == waiting;
    });
    EXPECT_TRUE(reachedLast);
    for (const std::string& text : read) {
        EXPECT_EQ(texts.count(text), 1u) << text;
    }
    EXPECT_EQ(CCmdTestStep::ran().size(), 401u);

    // The run ends: its commands have left the list before the owner hears of it.
    executer->setSessionVariable("$abort", 1.0);
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(readExecuterState(*executer).back(), "String not running");
    executer->terminate();
    ASSERT_TRUE(drain(thread));
}

// The path is written while the executer is already listed among the observables: a read on
// another thread sees no path or the whole path.
TEST_F(CmdExecuterFiles, ScriptPathReadOnAnotherThreadWhileTheScriptLoads)
{
    putFile("V/wait.xml", script(testStep("wait", 2)));
    CMDI::CCmdExecuter* executer = make();
    std::atomic<bool> loaded{false};
    post(thread, [&] { loaded = executer->loadScriptFile("wait.xml"); });
    std::set<std::string> paths;
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        const std::vector<std::string> state = readExecuterState(*executer);
        paths.insert(state.at(1));
        return state.at(1) == "String wait.xml";
    }));
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(loaded);
    paths.erase("String ");
    EXPECT_EQ(paths, std::set<std::string>{"String wait.xml"});
    executer->terminate();
    ASSERT_TRUE(drain(thread));
}

// Notes how its session's run ended and when the session let it go.
struct EndWatch {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;

    // Notifies under the lock: the test may destroy the watch as soon as its wait has returned.
    void add(const char* event)
    {
        std::lock_guard lock(mutex);
        events.push_back(event);
        changed.notify_all();
    }
    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kvdtest::kWaitBound, [&] { return events.size() >= count; });
    }
};

class CEndContext : public CMDI::ICmdContext {
public:
    explicit CEndContext(EndWatch& watch) : m_watch(watch) {}
    ~CEndContext() override { m_watch.add("deleted"); }
    void onSessionFailed() override { m_watch.add("failed"); }
    void onSessionSuccessful() override { m_watch.add("ok"); }

private:
    EndWatch& m_watch;
};

TEST_F(CmdExecuter, ExecuterToldToEndItselfGoesAfterTheOutcome)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "succeeding");
        EndWatch watch;
        Owner owner;
        CMDI::CCmdExecuter* executer = make();
        ASSERT_TRUE(loadString(executer, script(testStep("x", fails ? 1 : 0))));
        ASSERT_TRUE(runOn(thread, [&] {
            executer->getSession()->addContext(std::make_unique<CEndContext>(watch));
            executer->execute(&owner, true);
        }));
        ASSERT_TRUE(watch.waitForCount(2));
        ASSERT_TRUE(owner.waitForCount(1));
        EXPECT_EQ(watch.events, (std::vector<std::string>{fails ? "failed" : "ok", "deleted"}));
        EXPECT_EQ(owner.words(), std::vector<std::string>{fails ? "failed" : "ok"});
    }
}

} // namespace

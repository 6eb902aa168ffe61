// The bounds of one script run's loading: the commands read, the files pulled in and their bytes.
// A run over a bound does not load, runs nothing and says so in one Error line; a run right at the
// bounds loads and runs; the heaviest loading the bounds let through stays well inside the
// machine's heap; and another thread stops a loading under way through the abort request.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "commands/CMDI/tests/CmdLoadGate.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdLoadGate;
using cmdflowtest::CCmdTestRun;
using cmdflowtest::fromFile;
using cmdflowtest::script;
using cmdflowtest::step;
using Words = std::vector<std::string>;

namespace {

constexpr CMDI::CScriptLoadGuard::Limits kLimits = CMDI::CScriptLoadGuard::kLimits;

std::string times(std::uint64_t count, const std::string& text)
{
    std::string all;
    all.reserve(text.size() * count);
    for (std::uint64_t i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// A script file of exactly size bytes: one command whose name fills it up.
std::string fileOfSize(std::uint64_t size)
{
    const std::uint64_t frame = script(step("")).size();
    EXPECT_GE(size, frame);
    return script(step(std::string(size - frame, 'n')));
}

// Executers on a framework thread over a fresh machine root; the fixture ends the last one made.
class CmdLoadBounds : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        cmdflowtest::registerFlowCommands();
        CCmdLoadGate::registerClass();
        CCmdTestRun::clearLog();
        thread = makeThread();
        m_files = std::make_unique<fsatest::MachineFilesRoot>("kvd-cmdbounds");
    }
    void TearDown() override
    {
        CCmdLoadGate::open();
        if (m_executer != nullptr) {
            end();
        }
        cmditest::Framework::TearDown();
        m_files.reset();
    }

    void putFile(const std::string& relative, const std::string& bytes) const { m_files->put(relative, bytes); }

    // Makes an executer on the thread and loads the text into it.
    bool load(const std::string& text)
    {
        bool loaded = false;
        EXPECT_TRUE(runOn(thread, [&] {
            m_executer = new CMDI::CCmdExecuter;
            loaded = m_executer->loadScriptString(text);
        }));
        return loaded;
    }
    // Loads the text and, when it loads, starts it: the run's outcome, "not loaded" when the text
    // did not load.
    std::string loadAndRun(const std::string& text)
    {
        cmditest::ExecuterOwner runOwner;
        if (!load(text)) {
            return "not loaded";
        }
        EXPECT_TRUE(runOn(thread, [&] { m_executer->execute(&runOwner, false); }));
        EXPECT_TRUE(runOwner.waitForCount(1));
        EXPECT_TRUE(drain(thread));
        const Words words = runOwner.words();
        return words.size() == 1 ? words.front() : "outcomes: " + std::to_string(words.size());
    }
    void end()
    {
        m_executer->terminate();
        m_executer = nullptr;
        EXPECT_TRUE(drain(thread));
    }

    FwThread* thread = nullptr;
    cmditest::ExecuterOwner owner;
    CMDI::CCmdExecuter* m_executer = nullptr;
    std::unique_ptr<fsatest::MachineFilesRoot> m_files;
};

// The script that pulls in one file, and the file of the size that brings the run's bytes to
// the bound, plus extra.
struct BytesAtTheBound {
    std::string script;
    std::string file;
};
BytesAtTheBound bytesAtTheBound(const std::string& fileName, std::uint64_t extra)
{
    BytesAtTheBound at;
    at.script = script(fromFile(fileName));
    at.file = fileOfSize(kLimits.bytes - at.script.size() + extra);
    return at;
}

TEST_F(CmdLoadBounds, RunOverABoundDoesNotLoadAndRunsNothingWithOneErrorLine)
{
    showTraces();
    putFile("V/part.xml", script(times(100, step("part"))));
    putFile("V/leaf.xml", script(step("leaf")));
    const BytesAtTheBound over = bytesAtTheBound("over.xml", 1);
    putFile("V/over.xml", over.file);
    // The files pull in each other ten times each, eight files deep, as a tree of 10^8 loads.
    for (int level = 0; level < 7; ++level) {
        putFile("V/tree" + std::to_string(level) + ".xml",
                script(times(10, fromFile("tree" + std::to_string(level + 1) + ".xml"))));
    }
    putFile("V/tree7.xml", script(step("tree leaf")));

    const std::string commands = "reads more than " + std::to_string(kLimits.commands) + " commands";
    const std::string files = "pulls in more than " + std::to_string(kLimits.fileLoads) + " script files";
    const std::string bytes = "pulls in script files of more than " + std::to_string(kLimits.bytes) + " bytes together";
    struct Case {
        const char* name;
        std::string text;
        const char* outcome;
        std::string bound;
    };
    // The root composite counts as a command of the run, as each file's composite does.
    const Case cases[] = {
        {"commands in the script's text", script(times(kLimits.commands, step("text"))), "not loaded", commands},
        {"commands in its files", script(times(100, fromFile("part.xml"))), "failed", commands},
        {"files", script(times(kLimits.fileLoads + 1, fromFile("leaf.xml"))), "failed", files},
        {"bytes of the text and its files", over.script, "failed", bytes},
        {"bytes of the text alone", script(step(std::string(kLimits.bytes, 't'))), "not loaded", bytes},
        {"a tree of files", script(fromFile("tree0.xml")), "failed", files},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCmdTestRun::clearLog();
        kvdtest::TraceCapture capture;
        EXPECT_EQ(loadAndRun(c.text), c.outcome);
        const std::string traces = capture.text();
        const std::string line = "CMDI/Error/Default> A script run " + c.bound + "; the script does not load\n";
        std::size_t count = 0;
        for (std::size_t at = traces.find(line); at != std::string::npos; at = traces.find(line, at + 1)) {
            ++count;
        }
        EXPECT_EQ(count, 1u) << traces.substr(0, 4000);
        EXPECT_NE(traces.find("CMDI/Error/Default> Failed to load in ScriptString\n"), std::string::npos)
            << traces.substr(0, 4000);
        EXPECT_LT(traces.size(), 4000u) << "a stopped loading refuses the rest without a line each";
        EXPECT_TRUE(CCmdTestRun::log().empty()) << "a command of a run that did not load ran";
        end();
    }
}

TEST_F(CmdLoadBounds, RunRightAtItsBoundsLoadsAndRuns)
{
    putFile("V/empty.xml", script(""));
    const BytesAtTheBound exact = bytesAtTheBound("exact.xml", 0);
    putFile("V/exact.xml", exact.file);
    struct Case {
        const char* name;
        std::string text;
        std::size_t runs;
    };
    const Case cases[] = {
        {"commands", script(times(kLimits.commands - 1, step("c"))), kLimits.commands - 1},
        {"files", script(times(kLimits.fileLoads, fromFile("empty.xml"))), 0},
        {"bytes", exact.script, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCmdTestRun::clearLog();
        EXPECT_EQ(loadAndRun(c.text), "ok");
        EXPECT_EQ(CCmdTestRun::log().size(), c.runs);
        end();
    }
}

TEST_F(CmdLoadBounds, HeaviestLoadingTheBoundsLetThroughStaysWellInsideTheMachinesHeap)
{
    // Every bound nearly reached at once: the most files, each with as many commands and bytes
    // as the other bounds leave, and the run holds all of it while its first command waits.
    const std::uint64_t perFile = (kLimits.commands - 2 - kLimits.fileLoads) / kLimits.fileLoads - 1;
    const std::string top = script(step("first", "w") + times(kLimits.fileLoads, fromFile("part.xml")));
    const std::uint64_t fileBytes = (kLimits.bytes - top.size()) / kLimits.fileLoads;
    const std::uint64_t nameLength = (fileBytes - script(times(perFile, step(""))).size()) / perFile;
    const std::string part = script(times(perFile, step(std::string(nameLength, 'p'))));
    ASSERT_LE(part.size(), fileBytes);
    putFile("V/part.xml", part);

    const std::uint32_t before = OSSI::getAllocatedBytes();
    ASSERT_TRUE(load(top));
    ASSERT_TRUE(runOn(thread, [&] { m_executer->execute(&owner, false); }));
    ASSERT_TRUE(drain(thread));
    const std::uint32_t after = OSSI::getAllocatedBytes();
    ASSERT_TRUE(owner.words().empty()) << "the run has loaded and waits";
    const std::uint32_t used = after > before ? after - before : 0;
    std::cout << "heap of the heaviest loading: " << used << " bytes for " << 2 + kLimits.fileLoads * (perFile + 2)
              << " commands and " << top.size() + kLimits.fileLoads * part.size() << " bytes of script\n";
    EXPECT_LT(used, OSSI::kMemoryLimit / 4);
}

TEST_F(CmdLoadBounds, AbortRequestFromAnotherThreadStopsTheLoadingAtTheNextCommandOrFile)
{
    showTraces();
    CMDI::g_trace.setLevel(TCSI::kTraceWarning);
    putFile("V/after.xml", script(CCmdLoadGate::element("in the file")));
    CMDI::CScriptLoadGuard::CAbortRequest request;
    EXPECT_FALSE(request.request()) << "no loading runs: a request does nothing";
    EXPECT_FALSE(request.disarm());

    ASSERT_TRUE(load(script(CCmdLoadGate::element("gate", true) + fromFile("after.xml") + step("never"))));
    ASSERT_TRUE(runOn(thread, [&] { m_executer->setLoadAbortRequest(&request); }));
    request.arm();
    kvdtest::TraceCapture capture;
    // The gate holds the loading on the executer's thread until this thread has asked.
    post(thread, [&] { m_executer->execute(&owner, false); });
    ASSERT_TRUE(CCmdLoadGate::waitUntilHeld());
    EXPECT_TRUE(request.request());
    EXPECT_TRUE(request.request()) << "a second request while the loading runs is one too";
    CCmdLoadGate::open();

    ASSERT_TRUE(owner.waitForCount(1));
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(owner.words(), (Words{"failed"}));
    EXPECT_TRUE(request.disarm()) << "the owner learns that its request came while the loading ran";
    EXPECT_FALSE(request.request()) << "after the loading a request does nothing";
    EXPECT_EQ(CCmdLoadGate::inits(), (Words{"gate"})) << "the file after the request was pulled in";
    EXPECT_TRUE(CCmdTestRun::log().empty());
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("CMDI/Warning/Default> Loading aborted in ScriptString\n"), std::string::npos) << traces;
    EXPECT_EQ(traces.find("/Error/"), std::string::npos) << "an abort is no error of the script: " << traces;
    CMDI::g_trace.resetLevel();
}

} // namespace

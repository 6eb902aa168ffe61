#pragma once
// Support for the tests of the control-flow commands: a scripted test command that notes each
// run in a shared log and ends each run as its "Outcomes" text says, every flow command and the
// test command registered by class name, commands read from script text, and a fixture that runs
// a command on a session of its own in machine time.
#include "commands/CMDI/flow/CCmdAbortSession.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdConditional.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdFromFile.h"
#include "commands/CMDI/flow/CCmdParallel.h"
#include "commands/CMDI/flow/CCmdRepeat.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CCmdTryCatch.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/flow/CCmdXXXYYY.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cmdflowtest {

// Notes "<Name>" in the log when a run starts and "<Name> terminated" when it is terminated while
// it waits. Run i (from 0) ends as character i of "Outcomes" says, the last one repeating: 'o'
// success, 'f' failure, 'w' waits until terminated.
class CCmdTestRun : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdTestRun";

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", m_name);
        SERI::addSimple(context, "Outcomes", m_outcomes);
    }

    static std::vector<std::string> log()
    {
        std::lock_guard lock(s_mutex);
        return s_log;
    }
    static void clearLog()
    {
        std::lock_guard lock(s_mutex);
        s_log.clear();
    }
    // The log entries equal to text.
    static int count(const std::string& text)
    {
        int found = 0;
        for (const std::string& entry : log()) found += entry == text ? 1 : 0;
        return found;
    }

protected:
    void doExecute() override
    {
        note(m_name);
        const char ending = m_outcomes.empty() ? 'o' : m_outcomes[std::min(m_runs, m_outcomes.size() - 1)];
        ++m_runs;
        m_waiting = ending == 'w';
        if (ending == 'o') notifySuccessful();
        if (ending == 'f') notifyFailed();
    }
    void onTerminate() override
    {
        if (m_waiting) {
            m_waiting = false;
            note(m_name + " terminated");
        }
    }

private:
    static void note(const std::string& text)
    {
        std::lock_guard lock(s_mutex);
        s_log.push_back(text);
    }

    std::string m_name;
    std::string m_outcomes;
    std::size_t m_runs = 0;
    bool m_waiting = false;
    static inline std::mutex s_mutex;
    static inline std::vector<std::string> s_log;
};

// Registers the control-flow commands, the composite and the test command by class name.
inline void registerFlowCommands()
{
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdParallel::registerClass();
    CMDI::CCmdConditional::registerClass();
    CMDI::CCmdTryCatch::registerClass();
    CMDI::CCmdRepeat::registerClass();
    CMDI::CCmdWait::registerClass();
    CMDI::CCmdFail::registerClass();
    CMDI::CCmdAbortSession::registerClass();
    CMDI::CCmdFromFile::registerClass();
    CMDI::CCmdXXXYYY::registerClass();
    CMDI::ICmdFactory::getInstance()->registerCreator(CCmdTestRun::kClassName, &CMDI::cmdCreatorOf<CCmdTestRun>);
}

// Script-text pieces: a test command, an element of a type with its inner text.
inline std::string run(const std::string& name, const std::string& outcomes)
{
    return "<Name>\"" + name + "\"</Name><Outcomes>\"" + outcomes + "\"</Outcomes>";
}
inline std::string element(const std::string& tag, const std::string& type, const std::string& inner = "")
{
    return "<" + tag + " TYPE=\"" + type + "\">" + inner + "</" + tag + ">";
}
inline std::string testRun(const std::string& tag, const std::string& name, const std::string& outcomes)
{
    return element(tag, CCmdTestRun::kClassName, run(name, outcomes));
}
inline std::string wait(const std::string& tag, std::int32_t ms)
{
    return element(tag, "CCmdWait", "<TimeoutMs>" + std::to_string(ms) + "</TimeoutMs>");
}
// A whole script: a composite of the elements.
inline std::string script(const std::string& elements)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></root>";
}
// A composite element: the nested elements in order.
inline std::string sequence(const std::string& tag, const std::string& elements)
{
    return element(tag, "CCmdComposite", "<Commands>" + elements + "</Commands>");
}
// A file pulled into the script; unquoted: a quoted text would take its backslashes as escapes.
inline std::string fromFile(const std::string& name)
{
    return element("Element", "CCmdFromFile", "<FileName>" + name + "</FileName>");
}
// A test command element with the outcomes of its runs.
inline std::string step(const std::string& name, const std::string& outcomes = "o")
{
    return testRun("Element", name, outcomes);
}

// A command of class T read from the text of its attributes; null when the text does not read.
template <class T>
std::unique_ptr<T> readCommand(const std::string& attributes)
{
    auto command = std::make_unique<T>();
    const std::string text = std::string("<?xml version=\"1.0\"?><root><") + command->getName() + ">" + attributes +
                             "</" + command->getName() + "></root>";
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(*command);
    return input.isGood() ? std::move(command) : nullptr;
}

// One session on a working thread; commands started on it report to a callback on that thread.
class FlowFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        registerFlowCommands();
        CCmdTestRun::clearLog();
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        // Commands and their runners go while the framework still runs.
        EXPECT_TRUE(runOn(sessionThread, [&] {
            for (auto& command : commands) command->terminate();
        }));
        EXPECT_TRUE(drain(sessionThread));
        commands.clear();
        callbacks.clear();
        session.reset();
        cmditest::Framework::TearDown();
    }

    // Reads a command of class T, binds it to the session and prepares it; the fixture keeps it.
    template <class T>
    T* make(const std::string& attributes)
    {
        std::unique_ptr<T> command = readCommand<T>(attributes);
        EXPECT_NE(command, nullptr) << attributes;
        if (command == nullptr) return nullptr;
        T* made = command.get();
        EXPECT_TRUE(runOn(sessionThread, [&] {
            made->init(session.get());
            made->prepare();
        }));
        commands.push_back(std::move(command));
        return made;
    }
    // Starts the command on the session's thread; the callback hears its outcome.
    cmditest::RecordingCallback& start(CMDI::ICmd& command)
    {
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(sessionThread));
        cmditest::RecordingCallback& callback = *callbacks.back();
        EXPECT_TRUE(runOn(sessionThread, [&] { command.execute(&callback); }));
        return callback;
    }
    // Lets the session's thread run what is queued, ticks, and lets it handle the expiries.
    void advance(std::uint32_t ticks)
    {
        ASSERT_TRUE(drain(sessionThread));
        tick(ticks);
        ASSERT_TRUE(drain(sessionThread));
    }

    FwThread* sessionThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
};

} // namespace cmdflowtest

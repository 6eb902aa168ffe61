#pragma once
// Test doubles of script commands: a probe that notes where and when its action ran and ends as
// told (at once, later by hand, or when its time-out expires), and a pair that runs two nested
// commands side by side and ends when both have ended, as a parallel command does.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdCB.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/core/ICmdParent.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/ISerContext.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cmditest {

enum class Ending { kSuccess, kFailure, kLater, kOnTimeout };

class CCmdProbe : public CMDI::ICmd {
public:
    explicit CCmdProbe(Ending ending = Ending::kSuccess) : m_ending(ending) {}

    const char* getName() const override { return "CCmdProbe"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "Value", value); }

    // Ends a run left open, as a handler of the command would (on the session's thread).
    void end(bool successful) { successful ? notifySuccessful() : notifyFailed(); }
    using ICmd::notifyFailed;
    using ICmd::notifySuccessful;

    // Used by Ending::kOnTimeout.
    std::int32_t timeoutMs = 1000;
    std::int32_t value = 0;

    std::atomic<int> actions{0};
    std::atomic<int> timeouts{0};
    std::atomic<bool> actionReturned{false};
    std::atomic<std::uint32_t> actionThread{0};
    std::atomic<std::int32_t> valueSeen{0};

protected:
    void doExecute() override
    {
        ++actions;
        actionThread = currentOsThreadId();
        valueSeen = value;
        if (m_ending == Ending::kSuccess) notifySuccessful();
        if (m_ending == Ending::kFailure) notifyFailed();
        if (m_ending == Ending::kOnTimeout) startTimeout(timeoutMs);
        actionReturned = true;
    }
    void onTimeout() override
    {
        ++timeouts;
        notifySuccessful();
    }

private:
    Ending m_ending;
};

// Runs "Command1" and "Command2" (each may be absent) side by side; ends when both have ended,
// successfully only when both succeeded. Notes each outcome of a nested command it handled.
class CCmdPair : public CMDI::ICmdParent {
public:
    const char* getName() const override { return "CCmdPair"; }
    void serialize(SERI::ISerContext& context) override
    {
        addNestedCommand(context, "Command1", command1);
        addNestedCommand(context, "Command2", command2);
    }

    void onCmdSuccessful() override { ended(true); }
    void onCmdFailed() override { ended(false); }

    std::vector<std::string> heard() const
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }

    std::unique_ptr<CMDI::ICmd> command1;
    std::unique_ptr<CMDI::ICmd> command2;

protected:
    void doExecute() override
    {
        m_running = 0;
        m_allSuccessful = true;
        for (CMDI::ICmd* command : getNestedCommands()) {
            ++m_running;
            command->execute(this);
        }
        if (m_running == 0) notifySuccessful();
    }
    std::vector<CMDI::ICmd*> getNestedCommands() const override { return presentOf({command1.get(), command2.get()}); }

private:
    void ended(bool successful)
    {
        {
            std::lock_guard lock(m_mutex);
            m_heard.push_back(successful ? "ok" : "failed");
        }
        m_allSuccessful = m_allSuccessful && successful;
        if (--m_running == 0) {
            m_allSuccessful ? notifySuccessful() : notifyFailed();
        }
    }

    int m_running = 0;
    bool m_allSuccessful = true;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

} // namespace cmditest

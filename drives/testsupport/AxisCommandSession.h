#pragma once
// The fixture of the axis message and command tests: a script session on a framework thread of its
// own over the manual tick, the commands read from their script form, a "machine" thread that
// sends the axes' state messages as their handlers do, and a recorder there that keeps what the
// commands send. The traces of the session are captured.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace axistest {

// Keeps every message of the channels it listens to, in arrival order.
class SentMessages {
public:
    // Lists a receiver at the channel; call on the recorder's thread.
    void listenTo(MSGI::IMsgChannel& channel)
    {
        m_receivers.push_back(std::make_unique<CMDI::CMessageReceiverOf<SentMessages>>(*this, &channel));
    }
    void onMessageReceived(MSGI::IMessage& message)
    {
        std::lock_guard lock(m_mutex);
        m_messages.emplace_back(&message);
    }
    // The messages of the class, oldest first.
    template <class Message>
    std::vector<MMU::CRcPtr<Message>> of() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<MMU::CRcPtr<Message>> found;
        for (const MMU::CRcPtr<MSGI::IMessage>& message : m_messages) {
            if (auto* typed = dynamic_cast<Message*>(message.get())) found.emplace_back(typed);
        }
        return found;
    }
    std::size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<MMU::CRcPtr<MSGI::IMessage>> m_messages;
    std::vector<std::unique_ptr<CMDI::CMessageReceiverOf<SentMessages>>> m_receivers;
};

class AxisCommandSession : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        machineThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        session->setObservable(&scriptTrace);
        ASSERT_TRUE(runOn(machineThread, [this] { sent = std::make_unique<SentMessages>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(sessionThread, [this] {
            for (auto& command : commands) command->terminate();
            commands.clear();
            callbacks.clear();
            session.reset();
        }));
        ASSERT_TRUE(runOn(machineThread, [this] { sent.reset(); }));
        cmditest::Framework::TearDown();
    }

    // The recorder keeps the messages of the class from now on.
    template <class Message>
    void record()
    {
        ASSERT_TRUE(runOn(machineThread, [this] { sent->listenTo(Message::getClassChannel()); }));
    }
    // Reads the command from its script form; the fixture keeps it.
    template <class Command>
    Command& prepare(const std::string& attributes)
    {
        auto command = std::make_unique<Command>();
        const std::string name = command->getName();
        EXPECT_TRUE(cmditest::readScriptForm(*command, "<root><" + name + ">" + attributes + "</" + name + "></root>"));
        Command& kept = *command;
        commands.push_back(std::move(command));
        kept.init(session.get());
        kept.prepare();
        return kept;
    }
    // Starts the command (again) and lets the session's and the machine's threads run; its callback.
    cmditest::RecordingCallback& run(CMDI::ICmd& command)
    {
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(sessionThread));
        command.execute(callbacks.back().get());
        settle();
        return *callbacks.back();
    }
    template <class Command>
    cmditest::RecordingCallback& start(const std::string& attributes)
    {
        return run(prepare<Command>(attributes));
    }
    // Lets the chains of events on both threads run out.
    void settle()
    {
        ASSERT_TRUE(drain(sessionThread));
        ASSERT_TRUE(drain(machineThread));
        ASSERT_TRUE(drain(sessionThread));
    }
    // Advances machine time and lets the expiries run.
    void advanceMs(std::uint32_t ms)
    {
        tick(ms / 10);
        settle();
    }
    // Runs the function on the machine thread, then lets the session handle what follows.
    void onMachine(std::function<void()> function)
    {
        ASSERT_TRUE(runOn(machineThread, std::move(function)));
        settle();
    }
    void setVariable(const std::string& name, double value)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable(name, value); }));
    }
    double variable(const std::string& name)
    {
        double value = -1000;
        EXPECT_TRUE(runOn(sessionThread, [&] {
            if (auto* variables = session->getVariableContext(false)) variables->getVariable(name, value);
        }));
        return value;
    }
    // Whether a captured trace line ends with the text.
    bool traced(const std::string& text) const
    {
        for (const std::string& line : capture.lines()) {
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) {
                return true;
            }
        }
        return false;
    }

    TCSI::CTraceObservable scriptTrace{"AxisScript", TCSI::kTraceWarning};
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    FwThread* sessionThread = nullptr;
    FwThread* machineThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::unique_ptr<SentMessages> sent;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
};

} // namespace axistest

#pragma once
// Support for the tests of the stitch-regulator foot's link and commands: a scripted foot on the
// UART point "uartZrl" (each frame written takes the next scripted reply, answered inside the
// write as the emulated foot does, or no reply at all), a requester that logs what commands
// report, an executor that runs a command again through its own event as the command runner
// does, and the reader and writer built on a working thread, on the manual tick.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CUartDeviceCB.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/CZrlCommand.h"
#include "machine/ASL/IZRLFootCB.h"
#include "machine/ASL/IZrlCommandExecutor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zrltest {

inline std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values) {
        text += static_cast<char>(value);
    }
    return text;
}

// The foot as a script: a reply per frame, or none (std::nullopt) for a foot that stays silent.
class ScriptedFoot : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    // IIOPoint and IUartDevice. close drops what is buffered and a pending read, as a reset does.
    bool close() override
    {
        std::lock_guard lock(m_mutex);
        ++closes;
        m_buffer.clear();
        m_pendingTarget = nullptr;
        return true;
    }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 255; }
    std::uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    bool setCallback(IOPI::IUartDeviceCB* callback) override
    {
        m_callback = callback;
        return true;
    }
    bool configure(const CUartSettings&) override { return true; }

    // Streams.
    int getAvailable() override { return 0; }
    bool start() override { return true; }
    void reservedSetting(int, int) override {}
    std::int32_t getPos() override { return m_position; }
    std::uint32_t write(const char* data, std::uint32_t length) override
    {
        std::optional<std::string> reply;
        {
            std::lock_guard lock(m_mutex);
            frames.emplace_back(data, length);
            if (!m_replies.empty()) {
                reply = m_replies.front();
                m_replies.pop_front();
            }
        }
        m_callback->onDataSent();
        if (reply) {
            answer(*reply);
        }
        return length;
    }
    std::uint32_t read(char* buffer, std::uint32_t length) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_pendingTarget = buffer;
            m_pendingLength = length;
        }
        return complete() ? length : 0;
    }

    // Queues the replies of the next frames; std::nullopt: that frame gets none.
    void script(std::initializer_list<std::optional<std::string>> replies)
    {
        std::lock_guard lock(m_mutex);
        m_replies.insert(m_replies.end(), replies.begin(), replies.end());
    }
    // Bytes that arrive by themselves (a late reply, a measurement telegram).
    void answer(const std::string& reply)
    {
        {
            std::lock_guard lock(m_mutex);
            m_buffer += reply;
        }
        complete();
    }
    void error(int code) { m_callback->onStreamError(code); }
    std::vector<std::string> takeFrames()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(frames, {});
    }

    std::vector<std::string> frames;
    int closes = 0;

private:
    bool complete()
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_pendingTarget == nullptr || m_buffer.size() < m_pendingLength) {
                return false;
            }
            std::memcpy(m_pendingTarget, m_buffer.data(), m_pendingLength);
            m_buffer.erase(0, m_pendingLength);
            m_pendingTarget = nullptr;
            m_position += static_cast<std::int32_t>(m_pendingLength);
        }
        m_callback->onDataReceived();
        return true;
    }

    std::mutex m_mutex;
    IOPI::IUartDeviceCB* m_callback = nullptr;
    std::deque<std::optional<std::string>> m_replies;
    std::string m_buffer;
    char* m_pendingTarget = nullptr;
    std::uint32_t m_pendingLength = 0;
    std::int32_t m_position = 0;
};

// Logs every report of a command, in order: "done", "failed", "timeout", "led 1", "mode a",
// "page 32", "resolution 1", "xy 256 -2".
class LoggingRequester : public ASL::IZRLFootCB {
public:
    void onCommandDone() override { log.push_back("done"); }
    void onCommandFailed() override { log.push_back("failed"); }
    void onCommandTimeout() override { log.push_back("timeout"); }
    void onLedIsOn(bool on) override { log.push_back(std::string("led ") + (on ? "1" : "0")); }
    void onModeIs(char mode) override { log.push_back(std::string("mode ") + mode); }
    void onPageSizeIs(std::uint8_t words) override { log.push_back("page " + std::to_string(words)); }
    void onResolutionIs(float value) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "resolution %g", static_cast<double>(value));
        log.push_back(text);
    }
    void onXyDataIs(std::int16_t x, std::int16_t y) override
    {
        log.push_back("xy " + std::to_string(x) + " " + std::to_string(y));
    }
    std::vector<std::string> log;
};

// Runs a command again, through an event of its own, when the command asks for it; counts the
// re-executions and the finished commands.
class RetryingExecutor : public FwReactive, public ASL::IZrlCommandExecutor {
public:
    explicit RetryingExecutor(FwThread* thread) : FwReactive(thread) {}

    void onCommandExecuted(ASL::CZrlCommand*) override { ++executed; }
    void onCommandFailed(ASL::CZrlCommand* command, ASL::IZRLFootCB* requester) override
    {
        ++failedRetries;
        again(command, requester);
    }
    void onCommandTimeout(ASL::CZrlCommand* command, ASL::IZRLFootCB* requester) override
    {
        ++timeoutRetries;
        again(command, requester);
    }
    std::int32_t handleEvent(FwEvent* event) override
    {
        auto* retry = static_cast<Retry*>(event);
        retry->command->execute(retry->requester, this);
        return kConsumed;
    }

    int executed = 0;
    int failedRetries = 0;
    int timeoutRetries = 0;

private:
    struct Retry : public FwEvent {
        Retry(ASL::CZrlCommand* command, ASL::IZRLFootCB* requester)
            : FwEvent(1), command(command), requester(requester)
        {
        }
        ASL::CZrlCommand* command;
        ASL::IZRLFootCB* requester;
    };
    void again(ASL::CZrlCommand* command, ASL::IZRLFootCB* requester)
    {
        ASSERT_TRUE(send(new Retry(command, requester)));
    }
};

// The reader, the writer and their UART callback on a working thread over the scripted foot; the
// stitch regulator's traces at level Info, captured.
class FootLink : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        m_level = ASL::g_trace.getLevel();
        ASL::g_trace.setLevel(TCSI::kTraceInfo);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartZrl", &foot);
        thread = makeThread();
        bool connected = false;
        on([&] {
            reader = std::make_unique<ASL::CZRLReader>(thread);
            writer = std::make_unique<ASL::CZRLWriter>(thread);
            uartCB = std::make_unique<ASL::CUartDeviceCB>(reader.get(), writer.get());
            executor = std::make_unique<RetryingExecutor>(thread);
            connected = reader->connect() && writer->connect() && foot.setCallback(uartCB.get()) && reader->open() &&
                        writer->open() && reader->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                        writer->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(connected);
    }
    void TearDown() override
    {
        on([&] {
            commands.clear();
            executor.reset();
            uartCB.reset();
            writer.reset();
            reader.reset();
        });
        IOPI::IIOPointMGR::deleteInstance();
        ASL::g_trace.setLevel(m_level);
        Framework::TearDown();
    }

    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    // Runs the function while the thread is held busy, so that what it queues waits.
    void holdThreadWhile(const std::function<void()>& function)
    {
        fwtest::ThreadRunners holder;
        holder.runWhileHeld(thread, function);
        ASSERT_TRUE(drain(thread));
        holder.clear();
    }
public:
    // Builds the command on the thread; the fixture keeps it.
    template <class Command, class... Extra>
    Command& make(Extra... extra)
    {
        Command* made = nullptr;
        on([&] {
            auto command = std::make_unique<Command>(reader.get(), writer.get(), extra...);
            made = command.get();
            commands.push_back(std::move(command));
        });
        return *made;
    }
protected:
    // Resets the command's counters and executes it for the requester, as the runner does when it
    // takes a command from its queue, then lets the thread handle what that queued.
    void run(ASL::CZrlCommand& command)
    {
        on([&] {
            command.resetCounters();
            command.execute(&requester, executor.get());
        });
        // A run with its retries is a chain of a few events per frame.
        ASSERT_TRUE(drain(thread, 40));
    }
    // Advances machine time by count ticks of 10 ms, handling what each tick queued.
    void advance(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            tick(1);
            ASSERT_TRUE(drain(thread, 8));
        }
    }
    std::size_t countLines(const std::string& text) const
    {
        const std::vector<std::string> lines = traces.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    ScriptedFoot foot;
    FwThread* thread = nullptr;
    std::unique_ptr<ASL::CZRLReader> reader;
    std::unique_ptr<ASL::CZRLWriter> writer;
    std::unique_ptr<ASL::CUartDeviceCB> uartCB;
    std::unique_ptr<RetryingExecutor> executor;
    std::vector<std::unique_ptr<ASL::CZrlCommand>> commands;
    LoggingRequester requester;

private:
    std::int32_t m_level = 0;
};

} // namespace zrltest

#pragma once
// The fixture of the IO script-command tests: counted points of each kind the commands use,
// registered under "diIn", "aiIn", "doOut", "aoOut" and "mpShaft", and a session on a framework
// thread of its own over the manual tick, with the commands read from their script form.
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPMgr/CIOPointMGR.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace iocmdtest {

// The point operations of the kind, counted; every one succeeds.
template <class Kind>
class Counted : public Kind {
public:
    bool close() override
    {
        ++closes;
        return true;
    }
    bool open() override
    {
        ++opens;
        return true;
    }
    bool check() override
    {
        ++checks;
        return true;
    }
    std::atomic<int> checks{0};
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
};

class DigitalInput : public Counted<IOPI::IDigitalInput> {
public:
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        ++reads;
        value = level;
        return readable;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }

    std::atomic<std::int32_t> level{0};
    std::atomic<bool> readable{true};
    std::atomic<int> reads{0};
};

class AnalogInput : public Counted<IOPI::IAnalogInput> {
public:
    std::uint32_t getRangeMax() override { return 1023; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value, int mode) override
    {
        lastMode = mode;
        value = this->value;
        return readable;
    }

    std::atomic<std::int32_t> value{-5};
    std::atomic<bool> readable{true};
    std::atomic<int> lastMode{0};
};

template <class Kind>
class Output : public Counted<Kind> {
public:
    std::uint32_t getRangeMax() override { return 143; }
    std::uint32_t getRangeMin() override { return 0; }
    void setValue(std::uint32_t value) override { written.push_back(value); }

    std::vector<std::uint32_t> written;
};

class MachinePosition : public Counted<IOPI::IMachinePosition> {
public:
    bool getPosition(std::int32_t& value) override
    {
        value = position;
        return readable;
    }
    bool isPositionValid(bool& valid) override
    {
        valid = true;
        return true;
    }
    void enablePositionInterrupt(std::int32_t) override {}
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    void queryPosition(IOPI::IInterruptCB*) override {}
    void setInterruptThread(FwThread*) override {}
    void disablePositionInterrupt(std::int32_t) override {}

    std::atomic<std::int32_t> position{271};
    std::atomic<bool> readable{true};
};

using Words = std::vector<std::string>;
using Factory = std::function<std::unique_ptr<CMDI::ICmd>()>;

template <class Command>
Factory make()
{
    return [] { return std::make_unique<Command>(); };
}

// A session on a framework thread of its own over the manual tick and an empty point registry,
// with the commands read from their script form. The fixtures register the points they need.
class IoCommandSession : public cmditest::Framework {
protected:
    IoCommandSession(const char* traceName, std::int32_t traceLevel) : scriptTrace(traceName, traceLevel) {}

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        session->setObservable(&scriptTrace);
    }
    void TearDown() override
    {
        for (auto& command : commands) {
            command->terminate();
        }
        ASSERT_TRUE(drain(sessionThread));
        commands.clear();
        callbacks.clear();
        session.reset();
        IOPI::IIOPointMGR::deleteInstance();
        cmditest::Framework::TearDown();
    }

    static IOPI::IIOPointMGR& registry() { return *IOPI::IIOPointMGR::getInstance(); }

    // Reads the command from its script form and prepares it once; the session keeps it.
    CMDI::ICmd& prepare(std::unique_ptr<CMDI::ICmd> command, const std::string& attributes)
    {
        const std::string name = command->getName();
        EXPECT_TRUE(cmditest::readScriptForm(*command, "<root><" + name + ">" + attributes + "</" + name + "></root>"));
        commands.push_back(std::move(command));
        commands.back()->init(session.get());
        commands.back()->prepare();
        return *commands.back();
    }
    template <class Command>
    Command& prepare(const std::string& attributes)
    {
        return static_cast<Command&>(prepare(std::make_unique<Command>(), attributes));
    }
    // Prepares the command and starts it in the session; its callback.
    cmditest::RecordingCallback& start(std::unique_ptr<CMDI::ICmd> command, const std::string& attributes)
    {
        return rerun(prepare(std::move(command), attributes));
    }
    // Starts the command (again), without preparing it, and lets the session's thread run; the
    // new callback.
    cmditest::RecordingCallback& rerun(CMDI::ICmd& command)
    {
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(sessionThread));
        command.execute(callbacks.back().get());
        EXPECT_TRUE(drain(sessionThread));
        return *callbacks.back();
    }
    // Advances machine time and lets the expiries run.
    void advanceMs(std::uint32_t ms)
    {
        tick(ms / 10);
        ASSERT_TRUE(drain(sessionThread));
    }

    TCSI::CTraceObservable scriptTrace;
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    FwThread* sessionThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
};

// The session's commands over a registry that holds one point of each kind the commands use:
// "diIn", "aiIn", "doOut", "aoOut" and "mpShaft".
class IoScriptCommands : public IoCommandSession {
protected:
    IoScriptCommands() : IoCommandSession("IoScript", TCSI::kTraceWarning) {}

    void SetUp() override
    {
        IoCommandSession::SetUp();
        registry().registerIOPoint("diIn", &digitalIn);
        registry().registerIOPoint("aiIn", &analogIn);
        registry().registerIOPoint("doOut", &digitalOut);
        registry().registerIOPoint("aoOut", &analogOut);
        registry().registerIOPoint("mpShaft", &position);
    }

    bool hasVariables() { return session->getVariableContext(false) != nullptr; }
    // The variable's value; -1000 when it does not exist.
    double variable(const std::string& name)
    {
        double value = -1000;
        EXPECT_TRUE(runOn(sessionThread, [&] {
            if (auto* variables = session->getVariableContext(false)) variables->getVariable(name, value);
        }));
        return value;
    }
    void setVariable(const std::string& name, double value)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable(name, value); }));
    }

    DigitalInput digitalIn;
    AnalogInput analogIn;
    Output<IOPI::IDigitalOutput> digitalOut;
    Output<IOPI::IAnalogOutput> analogOut;
    MachinePosition position;
};

} // namespace iocmdtest

#pragma once
// The base of the commands that keep a session variable following an input for as long as their
// script runs: an execution makes the first read, sets the polling going and succeeds at once; the
// polls go on, on the session's thread, until the command is terminated. "PollingTimeMs" is the
// name of a session variable (a change of the variable changes the period at once; 0 or less
// stops the polls until it is set above 0 again) or a decimal number; a first read that fails or
// a period that is neither fails the run and leaves the command idle, so the next run tries again;
// so does a run that finds every message timer of the process running.
// Package-internal. Thread: init, prepare and terminate on the caller's; execution, polls and the
// variable changes on the session's.
#include "commands/CMDI/variables/CVariableContext.h"
#include "io/IOPI/commands/AIOPointCmd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace IOPI {

class IAnalogInput;
class IDigitalInput;
class IMachinePosition;
class ISpeedMeasuring;

class APermanentInputCmd : public AIOPointCmd, public CMDI::CCmdSession::CVariableContext::IVariableChangedCB {
public:
    ~APermanentInputCmd() override;

    void variableChanged(const std::string& name, double value) override;

protected:
    APermanentInputCmd();

    // The first read of a run, with what it writes; false when the input is missing or refuses.
    virtual bool readFirst() = 0;
    // One poll: reads the input and writes the variable; a refused read changes nothing.
    virtual void poll() = 0;

    void doExecute() override;
    void onTerminate() override;

    // Sets the session variable "Variable", making the session's variables when there are none.
    void writeVariable(double value);
    // Looks "Name" up once, as a digital input, else an analog input, else a machine-position
    // point, else (when speeds are taken) a speed measurement, and checks and opens what it finds.
    void findInput(bool takeSpeed);
    // The input's value, an analog input's read in that mode; false when there is no input or it
    // refuses. A speed is taken whatever the point answers.
    bool readInput(std::int32_t& value, int analogMode);

    std::string m_name;
    bool m_running = false;
    std::string m_variable;
    std::string m_pollingTimeMs;
    // At most one is set. Borrowed from the registry.
    IAnalogInput* m_analogInput = nullptr;
    IDigitalInput* m_digitalInput = nullptr;
    IMachinePosition* m_position = nullptr;
    ISpeedMeasuring* m_speed = nullptr;

private:
    class CPollTimer;

    // The period from "PollingTimeMs", observing the variable when it names one; false, traced,
    // when it is neither a variable nor a number.
    bool resolvePeriod(std::int32_t& periodMs);
    // Stops the polls and, for a period above 0, starts them again with it; false, with the polls
    // stopped, when every message timer of the process runs.
    bool restartPolls(std::int32_t periodMs);

    // Made on the session's thread by the first run, so that its ticks arrive there.
    std::unique_ptr<CPollTimer> m_timer;
};

} // namespace IOPI

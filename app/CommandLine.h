#pragma once
// The program's command line: "--root DIR" chooses the machine root, "--trace NAME=LEVEL" sets
// the start level of a trace observable (a number 0 to 4 or a level name), "--pc-port N" the TCP
// port of the PC link (0: one the host chooses), "--monitor-wait MS" how long the start waits for
// a trace monitor (at most the machine's 2000 ms), "--welcome-wait MS" the longest the welcome
// screen shows before the first mode is chosen, "--ctrl-held" starts as if the Control key
// were held (the start-up keys: Service, Idle), "--ps2-port N" the TCP port of the far end of the
// serial line uartPS2 (0: one the host chooses), "--help" asks for the usage text. A trace name
// that names no observable of the program is refused with the list of those that exist. Thread:
// the start-up thread.
#include "messaging/TCS/CTraceControlMGR.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace APP {

struct CommandLine {
    std::string root; // empty when not given
    std::vector<TCS::TraceLevelSetting> traceLevels;
    std::optional<std::uint16_t> pcPort;  // empty when not given
    std::optional<std::uint16_t> ps2Port; // empty when not given: the line uartPS2 stays silent
    std::int32_t monitorWaitMs = TCS::kMonitorWaitMs;
    std::optional<std::int32_t> welcomeWaitMs; // empty when not given: the machine's own delay
    bool controlKeyHeld = false;
    bool help = false;
};

// False with a one-line error for an unknown argument or a missing or malformed value.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

const char* getUsageText();

// The names of the program's trace observables, sorted. Every one exists from the static
// initialisation on, so the list is complete before the start-up (see CTraceObservable.h).
std::vector<std::string> getKnownTraceNames();
// False with an error for the first trace setting whose name is not among the known names (the
// names are compared as they are written); the error lists the known names.
bool checkTraceNames(const CommandLine& line, const std::vector<std::string>& knownNames, std::string& error);

// The PC link's port: the command line's, else the environment's value (KVD_PC_PORT; null or
// empty when not set), else the channel's default. False with a one-line error for a value of
// the environment that is no port number.
bool choosePcPort(const CommandLine& line, const char* environmentValue, std::uint16_t& port, std::string& error);

} // namespace APP

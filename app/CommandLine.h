#pragma once
// The program's command line: "--root DIR" chooses the machine root, "--trace NAME=LEVEL" sets
// the start level of a trace observable (a number 0 to 4 or a level name), "--help" asks for
// the usage text. Thread: the start-up thread.
#include "messaging/TCS/CTraceControlMGR.h"

#include <string>
#include <vector>

namespace APP {

struct CommandLine {
    std::string root; // empty when not given
    std::vector<TCS::TraceLevelSetting> traceLevels;
    bool help = false;
};

// False with a one-line error for an unknown argument or a missing or malformed value.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

const char* getUsageText();

} // namespace APP

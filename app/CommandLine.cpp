#include "app/CommandLine.h"

#include "framework/BTI/TextUtilities.h"
#include "host_link/UCSWin32/CUCSWin32MGR.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>

#include <strings.h>

namespace APP {

namespace {

constexpr const char* kUsage =
    "usage: kvd-emulator [--root DIR] [--trace NAME=LEVEL]... [--pc-port N] [--monitor-wait MS]\n"
    "                    [--welcome-wait MS] [--ctrl-held] [--ps2-port N]\n"
    "  --root DIR          machine root (default: $KVD_ROOT, else ~/.local/share/kvd-emulator)\n"
    "  --trace NAME=LEVEL  start level of a trace observable: Off, FatalError, Error, Warning,\n"
    "                      Info or 0 to 4, for example --trace SYM=Info (an unknown NAME is\n"
    "                      refused with the list of the known ones)\n"
    "  --pc-port N         TCP port of the PC link on 127.0.0.1 (default: $KVD_PC_PORT, else\n"
    "                      58099; 0: a free port); the port in use is written to work/pc-link.port\n"
    "  --monitor-wait MS   how long the start waits for a trace monitor on the PC link, 0 to 2000\n"
    "                      (default 2000, as the machine waits)\n"
    "  --welcome-wait MS   the longest the welcome screen shows before the machine chooses its\n"
    "                      first mode, 0 to 10000 (default: as the machine shows it, 800)\n"
    "  --ps2-port N        TCP port on 127.0.0.1 of the far end of the serial line uartPS2, where\n"
    "                      an external application talks the packet protocol (0: a free port,\n"
    "                      written to work/ps2-link.port; default: none, the line stays silent)\n"
    "  --ctrl-held         start as if the Control key of the keyboard were held: the machine's\n"
    "                      start-up keys are pressed and it starts in Service, Idle\n"
    "  --help              this text\n";

// The longest welcome screen the machine shows (its debug delay).
constexpr std::int32_t kWelcomeWaitLimitMs = 10000;

// The width of the lines that list the trace names, indent included.
constexpr std::size_t kNameListWidth = 96;

// The names, separated by blanks, on indented lines of at most kNameListWidth characters (a
// longer name gets a line of its own).
std::string listNames(const std::vector<std::string>& names)
{
    const std::string indent = "  ";
    std::string text;
    std::string line;
    for (const std::string& name : names) {
        if (!line.empty() && line.size() + 1 + name.size() > kNameListWidth) {
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? indent + name : " " + name;
    }
    return text + line;
}

// A decimal port number 0 to 65535, digits only.
bool parsePortNumber(const std::string& text, std::uint16_t& port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long value = std::stoul(text);
    if (value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

// A decimal number of milliseconds 0 to maximumMs, digits only.
bool parseMilliseconds(const std::string& text, std::int32_t maximumMs, std::int32_t& milliseconds)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int value = std::stoi(text);
    if (value > maximumMs) {
        return false;
    }
    milliseconds = value;
    return true;
}

bool parseLevel(const std::string& text, std::int32_t& level)
{
    for (std::int32_t candidate = TCSI::kTraceOff; candidate <= TCSI::kTraceInfo; ++candidate) {
        if (text == std::to_string(candidate) || ::strcasecmp(text.c_str(), TCSI::getTraceLevelName(candidate)) == 0) {
            level = candidate;
            return true;
        }
    }
    return false;
}

bool parseTraceSetting(const std::string& text, TCS::TraceLevelSetting& setting)
{
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    setting.observable = text.substr(0, equals);
    return parseLevel(text.substr(equals + 1), setting.level);
}

// The value of "--name VALUE" or "--name=VALUE"; false when the argument is another one.
bool takeValue(const std::string& name, int argc, char** argv, int& index, std::string& value, bool& missing)
{
    std::string argument = argv[index];
    missing = false;
    if (argument == name) {
        if (index + 1 >= argc) {
            missing = true;
            return true;
        }
        value = argv[++index];
        return true;
    }
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string value;
        bool missing = false;
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            line.help = true;
        } else if (std::string(argv[i]) == "--ctrl-held") {
            line.controlKeyHeld = true;
        } else if (takeValue("--root", argc, argv, i, value, missing)) {
            if (missing || value.empty()) {
                error = "--root needs a folder";
                return false;
            }
            line.root = value;
        } else if (takeValue("--trace", argc, argv, i, value, missing)) {
            TCS::TraceLevelSetting setting;
            if (missing || !parseTraceSetting(value, setting)) {
                error = "--trace needs NAME=LEVEL with a level Off, FatalError, Error, Warning, Info or 0 to 4";
                return false;
            }
            line.traceLevels.push_back(setting);
        } else if (takeValue("--pc-port", argc, argv, i, value, missing)) {
            std::uint16_t port = 0;
            if (missing || !parsePortNumber(value, port)) {
                error = "--pc-port needs a port number 0 to 65535";
                return false;
            }
            line.pcPort = port;
        } else if (takeValue("--ps2-port", argc, argv, i, value, missing)) {
            std::uint16_t port = 0;
            if (missing || !parsePortNumber(value, port)) {
                error = "--ps2-port needs a port number 0 to 65535";
                return false;
            }
            line.ps2Port = port;
        } else if (takeValue("--monitor-wait", argc, argv, i, value, missing)) {
            if (missing || !parseMilliseconds(value, TCS::kMonitorWaitMs, line.monitorWaitMs)) {
                error = "--monitor-wait needs a number of milliseconds 0 to 2000";
                return false;
            }
        } else if (takeValue("--welcome-wait", argc, argv, i, value, missing)) {
            std::int32_t milliseconds = 0;
            if (missing || !parseMilliseconds(value, kWelcomeWaitLimitMs, milliseconds)) {
                error = "--welcome-wait needs a number of milliseconds 0 to 10000";
                return false;
            }
            line.welcomeWaitMs = milliseconds;
        } else {
            error = "unknown argument '" + BTI::escapeControlCharacters(argv[i]) + "'";
            return false;
        }
    }
    return true;
}

const char* getUsageText()
{
    return kUsage;
}

std::vector<std::string> getKnownTraceNames()
{
    return TCS::CTraceLevelControl().getObservableNames();
}

bool checkTraceNames(const CommandLine& line, const std::vector<std::string>& knownNames, std::string& error)
{
    for (const TCS::TraceLevelSetting& setting : line.traceLevels) {
        if (std::find(knownNames.begin(), knownNames.end(), setting.observable) == knownNames.end()) {
            error = "--trace: no trace observable is named '" + BTI::escapeControlCharacters(setting.observable) +
                    "'; the names are:\n" + listNames(knownNames);
            return false;
        }
    }
    return true;
}

bool choosePcPort(const CommandLine& line, const char* environmentValue, std::uint16_t& port, std::string& error)
{
    if (line.pcPort.has_value()) {
        port = *line.pcPort;
        return true;
    }
    if (environmentValue != nullptr && *environmentValue != '\0') {
        if (!parsePortNumber(environmentValue, port)) {
            error = "KVD_PC_PORT needs a port number 0 to 65535";
            return false;
        }
        return true;
    }
    port = UCSWin32::CUCSWin32MGR::kDefaultPort;
    return true;
}

} // namespace APP

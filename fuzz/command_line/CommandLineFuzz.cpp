// Fuzz target: the program's command line with the environment it reads beside it ($KVD_PC_PORT,
// $KVD_ROOT). The input is cut at its NUL bytes: the first piece is the value of KVD_PC_PORT (a
// single byte 0x01: not set), the second that of KVD_ROOT (the same), the rest are the arguments.
// A command line that parses must parse again, to the same settings, from the arguments its
// settings give; one that does not is refused with one line. The trace names are checked, the PC
// link's port chosen and the machine root chosen as the program's entry does, and each answer
// must agree with the settings: a port from the environment only when it is a port number, a
// root that is absolute, normal and chosen again as it is.
#include "app/CommandLine.h"
#include "app/MachineRootSetup.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// More arguments than this are not passed: each costs a little, and none is special past a few.
constexpr std::size_t kMaxArguments = 64;
constexpr char kNotSet[] = "\x01";

std::vector<std::string> piecesOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size && pieces.size() <= kMaxArguments + 2; ++i) {
        if (data[i] == 0) {
            pieces.emplace_back();
        } else {
            pieces.back() += static_cast<char>(data[i]);
        }
    }
    return pieces;
}

struct Parsed {
    bool good = false;
    APP::CommandLine line;
    std::string error;
};

Parsed parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "kvd-emulator");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.good = APP::parseCommandLine(static_cast<int>(arguments.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

// The arguments that say what the settings hold, in one spelling.
std::vector<std::string> argumentsOf(const APP::CommandLine& line)
{
    std::vector<std::string> arguments;
    if (!line.root.empty()) {
        arguments.insert(arguments.end(), {"--root", line.root});
    }
    for (const TCS::TraceLevelSetting& setting : line.traceLevels) {
        arguments.push_back("--trace=" + setting.observable + "=" + std::to_string(setting.level));
    }
    if (line.pcPort.has_value()) {
        arguments.push_back("--pc-port=" + std::to_string(*line.pcPort));
    }
    arguments.insert(arguments.end(), {"--monitor-wait", std::to_string(line.monitorWaitMs)});
    if (line.help) {
        arguments.push_back("--help");
    }
    return arguments;
}

std::string describe(const APP::CommandLine& line)
{
    std::string text = "root '" + line.root + "' traces";
    for (const TCS::TraceLevelSetting& setting : line.traceLevels) {
        text += " '" + setting.observable + "'=" + std::to_string(setting.level);
    }
    text += " port " + (line.pcPort ? std::to_string(*line.pcPort) : std::string("none"));
    return text + " wait " + std::to_string(line.monitorWaitMs) + (line.help ? " help" : "");
}

bool isPortNumber(const std::string& text)
{
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::stoul(text) <= 65535;
}

void checkPort(const APP::CommandLine& line, const char* environment)
{
    std::uint16_t port = 1;
    std::string error;
    const bool chosen = APP::choosePcPort(line, environment, port, error);
    const bool fromEnvironment = !line.pcPort && environment != nullptr && *environment != '\0';
    if (fromEnvironment && chosen != isPortNumber(environment)) {
        kvdfuzz::reportFinding("KVD_PC_PORT is taken or refused against its value", environment);
    }
    if (chosen && fromEnvironment && port != std::stoul(environment)) {
        kvdfuzz::reportFinding("KVD_PC_PORT gives another port than its value", environment, std::to_string(port));
    }
    if (chosen && line.pcPort && port != *line.pcPort) {
        kvdfuzz::reportFinding("--pc-port gives another port than its value", describe(line));
    }
    if (!chosen && (error.empty() || error.find('\n') != std::string::npos)) {
        kvdfuzz::reportFinding("a refused KVD_PC_PORT is not said in one line", error);
    }
}

void checkRoot(const APP::CommandLine& line, const char* environment)
{
    const std::string root = APP::chooseMachineRoot(line.root, environment, "/home/fuzz");
    if (root.empty() || root.front() != '/' || (root.size() > 1 && root.back() == '/')) {
        kvdfuzz::reportFinding("the machine root chosen is no absolute folder path", line.root, root);
    }
    if (APP::chooseMachineRoot(root, nullptr, nullptr) != root) {
        kvdfuzz::reportFinding("the machine root chosen is not chosen again as it is", root,
                               APP::chooseMachineRoot(root, nullptr, nullptr));
    }
}

std::vector<std::string> g_knownNames;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_knownNames = APP::getKnownTraceNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> pieces = piecesOf(data, size);
    pieces.resize(std::max<std::size_t>(pieces.size(), 2));
    const std::optional<std::string> portVariable =
        pieces[0] == kNotSet ? std::nullopt : std::optional<std::string>(pieces[0]);
    const std::optional<std::string> rootVariable =
        pieces[1] == kNotSet ? std::nullopt : std::optional<std::string>(pieces[1]);
    const std::vector<std::string> arguments(pieces.begin() + 2, pieces.end());

    const Parsed first = parse(arguments);
    if (!first.good) {
        if (first.error.empty() || first.error.find('\n') != std::string::npos) {
            kvdfuzz::reportFinding("a refused command line is not said in one line", first.error);
        }
        return 0;
    }
    if (first.line.monitorWaitMs < 0 || first.line.monitorWaitMs > TCS::kMonitorWaitMs) {
        kvdfuzz::reportFinding("the monitor wait is out of its range", describe(first.line));
    }
    for (const TCS::TraceLevelSetting& setting : first.line.traceLevels) {
        if (setting.observable.empty() || setting.level < TCSI::kTraceOff || setting.level > TCSI::kTraceInfo) {
            kvdfuzz::reportFinding("a trace setting is out of its range", describe(first.line));
        }
    }
    const Parsed again = parse(argumentsOf(first.line));
    if (!again.good || describe(again.line) != describe(first.line)) {
        kvdfuzz::reportFinding("the settings do not parse again from their own arguments", describe(first.line),
                               again.good ? describe(again.line) : again.error);
    }

    std::string error;
    const bool known = APP::checkTraceNames(first.line, g_knownNames, error);
    for (const TCS::TraceLevelSetting& setting : first.line.traceLevels) {
        const bool listed =
            std::find(g_knownNames.begin(), g_knownNames.end(), setting.observable) != g_knownNames.end();
        if (known && !listed) {
            kvdfuzz::reportFinding("an unknown trace name is taken", setting.observable);
        }
    }
    if (!known && error.rfind("--trace: no trace observable is named '", 0) != 0) {
        kvdfuzz::reportFinding("an unknown trace name is refused without saying which", error);
    }
    checkPort(first.line, portVariable ? portVariable->c_str() : nullptr);
    checkRoot(first.line, rootVariable ? rootVariable->c_str() : nullptr);
    return 0;
}

#include "app/CommandLine.h"

#include "messaging/TCSI/TraceLevels.h"

#include <strings.h>

namespace APP {

namespace {

constexpr const char* kUsage =
    "usage: kvd-emulator [--root DIR] [--trace NAME=LEVEL]...\n"
    "  --root DIR          machine root (default: $KVD_ROOT, else ~/.local/share/kvd-emulator)\n"
    "  --trace NAME=LEVEL  start level of a trace observable: Off, FatalError, Error, Warning,\n"
    "                      Info or 0 to 4, for example --trace SYM=Info\n"
    "  --help              this text\n";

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
        } else {
            error = std::string("unknown argument '") + argv[i] + "'";
            return false;
        }
    }
    return true;
}

const char* getUsageText()
{
    return kUsage;
}

} // namespace APP

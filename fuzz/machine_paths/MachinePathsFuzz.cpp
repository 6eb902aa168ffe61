// Fuzz target: the mapping of machine paths onto host paths (FSAWin32::mapMachinePath), which every
// path from outside passes: script files named by scripts and by the PC, archive members, device
// entries. The input is one machine path. A path that is not refused must lead below the machine
// root, and an archive's member must stay inside its archive: no absolute member, no step out.
// The root holds a few folders, so that names are also matched without regard to letter case.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/FSAWin32/MachinePaths.h"
#include "platform/FactoryFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string g_root;

[[noreturn]] void report(const char* what, const std::string& machinePath, const std::string& hostPath)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: %s: \"%s\" maps to \"%s\" (machine root %s)\n", what, machinePath.c_str(),
                 hostPath.c_str(), g_root.c_str());
    std::fflush(stderr);
    std::abort();
}

// Whether the lexically normal form of the host path lies inside the root (the root itself too).
bool isBelowRoot(const std::string& hostPath)
{
    const fs::path normal = fs::path(hostPath).lexically_normal();
    const fs::path relative = normal.lexically_relative(fs::path(g_root).lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_root = kvdfuzz::installMachineRoot();
    for (const char* folder : {"V/Config/Machine/THM", "PC_CARD/AppData", "EBY_PC_CARD/Designs", "work/Sub"}) {
        fs::create_directories(fs::path(g_root) / folder);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string machinePath(reinterpret_cast<const char*>(data), size);
    std::string hostPath;
    const bool mapped = FSAWin32::mapMachinePath(machinePath, hostPath);
    // Without a factory data set there is no program resource to read elsewhere: reading maps
    // every path as writing does.
    std::string readPath;
    if (platform::factoryDataFolder().empty() &&
        (FSAWin32::mapMachinePathForReading(machinePath, readPath) != mapped || readPath != hostPath)) {
        report("reading maps the path differently", machinePath, readPath);
    }
    if (!mapped) {
        if (!hostPath.empty()) {
            report("a refused path leaves a host path", machinePath, hostPath);
        }
        return 0;
    }
    const std::size_t bar = machinePath.find('|') != std::string::npos ? hostPath.find('|') : std::string::npos;
    const std::string file = hostPath.substr(0, bar);
    if (!isBelowRoot(file)) {
        report("the path leaves the machine root", machinePath, hostPath);
    }
    if (bar == std::string::npos) {
        return 0;
    }
    const fs::path member(hostPath.substr(bar + 1));
    if (member.empty() || member.is_absolute() || member.lexically_normal().begin()->string() == "..") {
        report("the archive member leaves its archive", machinePath, hostPath);
    }
    for (const fs::path& step : member) {
        if (step == "..") {
            report("the archive member steps back", machinePath, hostPath);
        }
    }
    return 0;
}

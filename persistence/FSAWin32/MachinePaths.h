#pragma once
// Maps the machine's paths onto host paths below the machine root: "V:\..." to the internal
// drive's folder, "PC_CARD\..." and "EBY_PC_CARD\..." to the memory sticks' folders, any other
// relative path to the working folder. "\" and "/" both separate; names that exist match
// without regard to letter case. Paths that would leave the root ("..", host-absolute paths,
// other drives) are refused. Thread: any.
#include <string>

namespace FSAWin32 {

// The host path of the machine path; false (and an empty result) when it is refused or no
// machine root is set.
bool mapMachinePath(const std::string& machinePath, std::string& hostPath);

} // namespace FSAWin32

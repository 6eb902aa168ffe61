#pragma once
// Maps the machine's paths onto host paths below the machine root: "V:\..." to the internal
// drive's folder, "PC_CARD\..." and "EBY_PC_CARD\..." to the memory sticks' folders, any other
// relative path to the working folder. "\" and "/" both separate; names that exist match
// without regard to letter case. ".." steps back within the drive or within the relative paths
// (where the memory sticks' folders lie beside the working folder's files); a path that would
// step above them, a host-absolute path or another drive is refused. In "a.zip|member" the
// archive is mapped so and the member is kept, with "/" separators, as a name inside the
// archive, which must not step out of the archive either. Thread: any.
#include <string>

namespace FSAWin32 {

// The host path of the machine path; false (and an empty result) when it is refused or no
// machine root is set.
bool mapMachinePath(const std::string& machinePath, std::string& hostPath);

// The host folder that relative machine paths resolve against: the machine root's working
// folder until the file-access factory chooses one.
std::string workingFolder();
// Set by the file-access factory when it is made, before other threads map paths.
void setWorkingFolder(const std::string& hostFolder);

} // namespace FSAWin32

#pragma once
// Maps the machine's paths onto host paths below the machine root: "V:\..." to the internal
// drive's folder, "PC_CARD\..." and "EBY_PC_CARD\..." to the memory sticks' folders, any other
// relative path to the working folder. "\" and "/" both separate; names that exist match
// without regard to letter case. ".." steps back within the drive or within the relative paths
// (where the memory sticks' folders lie beside the working folder's files); a path that would
// step above them, a host-absolute path or another drive is refused. In "a.zip|member" the
// archive is mapped so and the member is kept, with "/" separators, as a name inside the
// archive, which must not step out of the archive either. A component holding a NUL or another
// control byte is refused, and so is a path below a device's folder (the internal drive, a memory
// stick) that passes a symbolic link, the path's own last entry included. Thread: any.
//
// Reading differs in one point: the program resources of the working folder (the UI's archives
// "ui_*.zip", platform/FactoryFiles.h) are read from the factory data set unless the working
// folder holds a newer copy of its own; writing, moving and deleting always reach the working
// folder, so the factory data set is never changed.
#include <cstdint>
#include <string>
#include <vector>

namespace FSAWin32 {

// What the mapping learnt of the host path's own entry on its way: it was there (as written or
// matched in its folder's listing), its folder was listed and holds no entry of that name, or it
// was not looked at (a pattern, an archive member, a program resource's factory copy). It holds
// for the operation that asked for the mapping, not for later ones.
enum class MappedEntry { unknown, present, missing };

// The host path of the machine path; false (and an empty result) when it is refused or no
// machine root is set. With entry given, it receives what the mapping saw of the path's entry.
bool mapMachinePath(const std::string& machinePath, std::string& hostPath, MappedEntry* entry = nullptr);
// As mapMachinePath, for reading and listing: a program resource of the working folder maps
// onto its factory copy unless the working folder's own copy was modified later. With onDevice
// given, it is set when the path lies in a device's folder (the internal drive, a memory stick).
bool mapMachinePathForReading(const std::string& machinePath, std::string& hostPath, bool* onDevice = nullptr,
                              MappedEntry* entry = nullptr);
// The host paths of the factory copies of the program resources that a listing of the pattern's
// folder shows besides the folder's own entries: all of them for a pattern in the working folder,
// none for any other folder.
std::vector<std::string> programResourcesListedWith(const std::string& machinePattern);

// How many host entries the mappings of this process have looked up so far (one stat call each):
// what a walk through a device's folders costs, as the tests measure it.
std::uint64_t hostEntryLookUps();

// The host folder that relative machine paths resolve against: the machine root's working
// folder until the file-access factory chooses one.
std::string workingFolder();
// Set by the file-access factory when it is made, before other threads map paths.
void setWorkingFolder(const std::string& hostFolder);

} // namespace FSAWin32

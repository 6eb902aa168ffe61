#pragma once
// Chooses the machine root and makes it usable before anything else runs: a new or empty folder
// is seeded (the machine's folders, then the factory data set), a machine root from an earlier
// start gets the folders it lacks, and any other folder is refused so that the emulator never
// spreads its folders over a user's files. Thread: the start-up thread.
#include <string>

namespace platform {
class MachineRootLock;
} // namespace platform

namespace APP {

// The file that marks a folder as a machine root; written when the root is seeded.
constexpr const char* kRootMarkerName = ".kvd-machine-root";

// The option's folder, else the environment's root, else "<home>/.local/share/kvd-emulator",
// made absolute; empty values count as not given. Empty when none of the three is given.
std::string chooseMachineRoot(const std::string& option, const char* environmentRoot, const char* home);

// False with a one-line error when the folder is refused or cannot be prepared. The factory
// data folder mirrors the root's layout; its README.md and the program resources (the UI's
// archives work/ui_*.zip and the screen files below screens/, read from the factory data set)
// are not copied. A missing factory data
// folder seeds the folders alone.
bool prepareMachineRoot(const std::string& root, const std::string& factoryData, std::string& error);

// As above, for the program that is to run on the root: before anything in the root changes, the
// lock takes the root for this process (a new root's working folder is made for it first). A root
// that another program holds is refused with a line naming it and that program's PC link port, and
// so is a root whose folders cannot be written.
bool prepareMachineRoot(const std::string& root, const std::string& factoryData, platform::MachineRootLock& lock,
                        std::string& error);

} // namespace APP

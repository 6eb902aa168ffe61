#pragma once
// The machine root: the one host folder that holds all machine state. The program's entry sets it
// before any component runs; the file-access layer, the storage devices and the registry store find
// their folders below it. Thread: set on the start-up thread before other threads read it.
#include <functional>
#include <string>

namespace platform {

// The folders inside the root.
constexpr const char* kInternalDriveFolder = "V"; // the internal drive "V:\"
constexpr const char* kPcCardFolder = "PC_CARD";  // the memory stick
constexpr const char* kEmbroideryCardFolder = "EBY_PC_CARD";
constexpr const char* kRegistryFolder = "registry";
constexpr const char* kWorkFolder = "work"; // logs, snapshots, the EEPROM image

void setMachineRoot(const std::string& root);
// The root as set, empty when none was set.
const std::string& machineRoot();
// The root followed by "/" and the relative path; empty when no root was set.
std::string machinePath(const std::string& relative);

// The root while the program runs. The program's entry holds the root folder open once it is
// prepared; a root removed then, or replaced by another folder at its path, is gone for good. The
// file layers ask machineRootGone when a write, a file's or a folder's creation under the root has
// failed, and the first call that finds the root gone calls the handler the entry installed, once,
// which ends the program. Folders are made inside the held folder, so that nothing makes a removed
// root again. Without a held root (tests that only set one) the root is never gone. Thread: hold
// and release on the start-up thread while no other thread uses the root; the rest on any thread.

// False when the root cannot be opened.
bool holdMachineRoot();
void releaseMachineRoot();

using RootGoneHandler = std::function<void()>;
// Installs the handler that the first finding of a gone root calls (on the finding thread) and
// returns the one installed before.
RootGoneHandler installRootGoneHandler(RootGoneHandler handler);

// True once the held root folder has been removed or another folder stands at its path.
bool machineRootGone();
// True once machineRootGone has found the root gone; asks the host nothing.
bool machineRootFoundGone();

// Makes the host folder and its missing parents. A folder inside the held root is made only inside
// the held folder, and never while the root is gone (then false, and machineRootGone has been
// asked); any other folder, or one while no root is held, as std::filesystem makes it.
bool createHostFolders(const std::string& folder);

} // namespace platform

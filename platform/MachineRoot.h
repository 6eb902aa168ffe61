#pragma once
// The machine root: the one host folder that holds all machine state. The program's entry sets it
// before any component runs; the file-access layer, the storage devices and the registry store find
// their folders below it. Thread: set on the start-up thread before other threads read it.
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

} // namespace platform

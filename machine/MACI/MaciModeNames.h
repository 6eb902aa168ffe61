#pragma once
// Package-internal: the mode names of the mode script commands. A mode list ("RunMode",
// "SubMode" of the check and prepare commands) is empty or "*" for any, else names separated by
// ",", each trimmed and compared exactly; an invalid name is traced through the command and
// skipped. A single name (the change command) is empty or "*" to keep the part in force, else one
// name, not trimmed, among the modes proper (the LAST_ names are no modes here).
#include <cstdint>
#include <string>

namespace CMDI {
class ICmd;
}

namespace MACI {

// Whether the run mode matches the "RunMode" list and the sub-mode the "SubMode" list.
bool matchesModeLists(const CMDI::ICmd& command, const std::string& runModes, const std::string& subModes,
                      std::int32_t runMode, std::int32_t subMode);

// The target of a change: the current system mode with each named part replaced; false (after an
// Error trace through the command) when a name is not valid.
bool resolveTargetMode(const CMDI::ICmd& command, const std::string& runModeName, const std::string& subModeName,
                       std::int32_t& runMode, std::int32_t& subMode);

} // namespace MACI

#pragma once
// Package-internal: what the speed-sensor commands share. Nothing outside drives/MSSI includes
// this header.
#include <cstdint>

namespace CMDI {
class ICmd;
}

namespace MSSI {

class CMSSCmdContext;

// The session's speed-sensor context, made when the session has none. The command runs (it has a
// session).
CMSSCmdContext& contextOf(const CMDI::ICmd& command);

// Whether a request is in the range of a command: the command's State, and its Value unless that
// is negative.
bool isInRange(std::int32_t state, std::uint32_t value, std::int32_t rangeState, std::int32_t rangeValue);

} // namespace MSSI

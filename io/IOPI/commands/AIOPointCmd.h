#pragma once
// The base of the IO script commands: finding a point by name in the IO-point registry, failing
// with a traced reason, and moving values between the command's session variables and the points.
// The points belong to the registry; a command keeps plain pointers to them for its whole life.
// Package-internal. Thread: as every command (the lookups on the preparing thread, the rest on
// the session's).
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>
#include <string>

namespace IOPI {

class IIOPoint;

class AIOPointCmd : public CMDI::ICmd {
protected:
    AIOPointCmd() = default;

    // The point registered under the name; null when there is no registry or the name is not
    // registered. The caller converts it to the kind it needs with that kind's fromIOPoint.
    static IIOPoint* findRegisteredPoint(const std::string& name);
    // Calls check, then open, of a point found; their results are not looked at. Null is left alone.
    static void checkAndOpen(IIOPoint* point);

    // Traces the text at the level (TCSI::kTraceError, kTraceWarning) and fails; notifyFailed(text)
    // is the same at Error.
    void fail(const std::string& text, std::int32_t level);
    // Sets the session variable, making the session's variables when there are none yet, and
    // succeeds.
    void succeedWithVariable(const std::string& name, double value);
    // The session variable as a 32-bit whole number; false when the session has no variables
    // (none are made) or not this one.
    bool readVariable(const std::string& name, std::int32_t& value) const;

    // Where a literal-or-variable number came from.
    enum class NumberSource { eNone, eVariable, eLiteral };
    // A number that a script gives as the name of a session variable or as a decimal number:
    // the variable of that name when the session has it (as readVariable), else the number the
    // text begins with ("50ms" gives 50; out of 32 bits, the nearest end). eNone, value left
    // alone, when it is neither.
    NumberSource readNumberOrVariable(const std::string& text, std::int32_t& value) const;
};

} // namespace IOPI

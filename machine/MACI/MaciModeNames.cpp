/*
 * Turns the mode names of scripts into codes, in two ways. A list is cut at its commas and each
 * piece is looked up until one equals the given code; a single name replaces one part of the mode
 * in force. Unknown names are traced as errors through the calling command.
 */
#include "machine/MACI/MaciModeNames.h"

#include "commands/CMDI/core/ICmd.h"
#include "framework/SYMI/RunModes.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace MACI {

namespace {

// Cuts blanks only; a text of nothing but blanks gives an empty string.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The code of the name among codes 0 to count - 1, or -1.
std::int32_t findName(const std::string& name, std::int32_t count, const char* (*nameOf)(std::int32_t))
{
    for (std::int32_t code = 0; code < count; ++code) {
        if (name == nameOf(code)) {
            return code;
        }
    }
    return -1;
}

bool matchesList(const CMDI::ICmd& command, const std::string& list, std::int32_t code, bool runModes)
{
    if (list.empty() || list == "*") {
        return true;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string piece =
            trimmed(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // These counts include the LAST_ names, so "LAST_RUNMODE" finds code 8 and can match
        // before the first announcement.
        const std::int32_t found = runModes ? findName(piece, SYMI::kRunModeCount, &SYMI::getRunModeName)
                                            : findName(piece, SYMI::kSubModeCount, &SYMI::getSubModeName);
        if (found < 0) {
            command.trace(runModes ? "RunMode: " + piece + " is not a valid RunMode!"
                                   : "SubMode: " + piece + " is not a valid SubMode!",
                          TCSI::kTraceError);
        } else if (found == code) {
            // Ends at the first match, so an invalid name after it is neither looked up nor
            // traced.
            return true;
        }
        if (comma == std::string::npos) {
            return false;
        }
        start = comma + 1;
    }
}

} // namespace

bool matchesModeLists(const CMDI::ICmd& command, const std::string& runModes, const std::string& subModes,
                      std::int32_t runMode, std::int32_t subMode)
{
    // When the run mode does not match, the sub-mode list is not read and its invalid names leave
    // no trace.
    return matchesList(command, runModes, runMode, true) && matchesList(command, subModes, subMode, false);
}

bool resolveTargetMode(const CMDI::ICmd& command, const std::string& runModeName, const std::string& subModeName,
                       std::int32_t& runMode, std::int32_t& subMode)
{
    // Both outputs start as the mode in force and keep that value for an empty, "*" or unknown
    // name; they are written even when the result is false.
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    bool valid = true;
    if (!runModeName.empty() && runModeName != "*") {
        // Counting to eLAST_RUNMODE instead of kRunModeCount leaves that name itself out.
        const std::int32_t code = findName(runModeName, SYMI::eLAST_RUNMODE, &SYMI::getRunModeName);
        if (code >= 0) {
            runMode = code;
        } else {
            command.trace("RunMode: " + runModeName + " is not valid RunMode!", TCSI::kTraceError);
            valid = false;
        }
    }
    if (!subModeName.empty() && subModeName != "*") {
        const std::int32_t code = SYMI::findSubMode(subModeName);
        if (code >= 0) {
            subMode = code;
        } else {
            command.trace("SubMode: " + subModeName + " is not valid SubMode!", TCSI::kTraceError);
            valid = false;
        }
    }
    return valid;
}

} // namespace MACI

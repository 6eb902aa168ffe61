#pragma once
// The run modes and sub-modes that every component shares, with their names.
#include <cstdint>
#include <string>

namespace SYMI {

enum ERunModes : std::int32_t {
    eSewing = 0,
    eEmbroidery = 1,
    eService = 2,
    eSetup = 3,
    eProductionTest = 4,
    eUICalibration = 5,
    eStitchRegulator = 6,
    eQuiltMotion = 7,
    eLAST_RUNMODE = 8,
};

// The sub-modes: the value is the position in the name table; 0 means no particular sub-mode.
enum ESYMISubModes : std::int32_t {
    eDefault = 0,
    eIdle = 1,
    eSelectConfiguration = 91,
    eHome = 153,
    eLAST_SUBMODE = 156,
};

constexpr std::int32_t kRunModeCount = 9;   // names, LAST_RUNMODE included
constexpr std::int32_t kSubModeCount = 157; // names, LAST_SUBMODE included

// Whether the code is a run mode or a sub-mode proper: LAST_RUNMODE and LAST_SUBMODE only end the
// tables, and a code outside them names no mode.
constexpr bool isRunMode(std::int32_t runMode)
{
    return runMode >= 0 && runMode < eLAST_RUNMODE;
}
constexpr bool isSubMode(std::int32_t subMode)
{
    return subMode >= 0 && subMode < eLAST_SUBMODE;
}

// The name of a run mode or sub-mode; "???" outside the tables.
const char* getRunModeName(std::int32_t runMode);
const char* getSubModeName(std::int32_t subMode);
// The sub-mode of that name (exact letter case), or -1; "LAST_SUBMODE" is no sub-mode: -1.
std::int32_t findSubMode(const std::string& name);

// The run mode's name, followed by "::" and the sub-mode's name when the sub-mode is not 0.
std::string getRunModeString(std::int32_t runMode, std::int32_t subMode);

} // namespace SYMI

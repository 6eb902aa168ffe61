#pragma once
// Script commands that end-to-end tests send over the PC link as a user's actions: the pedal, the
// needle and presser foot, and the check of a condition set.
#include "app/tests/RunningProgram.h"

#include <string>

namespace apptest {

// The pedal pressed (state 1) or released (0) at the given percentage, as the foot control's
// sensor reports it.
inline std::string pedal(int state, int percent)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgMSSSet\"><State>" + std::to_string(state) + " </State><Value>" +
                                  std::to_string(percent) + " </Value></Message>");
}

// A needle of the given lateral extent (millimetres from the needle bar's centre), announced as
// the needle loader does.
inline std::string needleWidth(double low, double high)
{
    return element("CCmdPARParameterChanged",
                   "<ParamName>\"KVD_NEEDLE_WIDTH_RANGE\"</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>6</VARIANT_TYPE>"
                   "<VARIANT_VALUE><e>" + std::to_string(low) + "</e><e>" + std::to_string(high) +
                       "</e></VARIANT_VALUE></ParamValue>");
}

// The user's choice of a presser foot, as the screen asks the presser-foot loader for it.
inline std::string selectFoot(const char* name)
{
    return element("CCmdPARChangeParameter",
                   "<ParamName>\"KVD_PRESSER_FOOT_NAME\"</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE>"
                   "<VARIANT_VALUE>\"" + std::string(name) + "\"</VARIANT_VALUE></ParamValue>");
}

inline std::string checkSet(const char* name)
{
    return element("CCmdCCVCheckConditionSet", "<ConditionSetName>\"" + std::string(name) + "\"</ConditionSetName>");
}

} // namespace apptest

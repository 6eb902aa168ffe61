/*
 * Turns lists of text arguments into UI action objects through one creator function per action
 * name, which registerUIActions() hands to the action factory. A creator tests the argument count
 * first, reads the texts through the shared reading helpers and allocates the action only when
 * everything has passed. A failed test goes through uarRefuse(), which traces the arguments and
 * gives the null that the creator returns. The creators keep no state between calls.
 */
#include "ui/UICUtil/UICUtilActionRegistrations.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICUtil/CUIActionChangeParameter.h"
#include "ui/UICUtil/CUIActionEditParameter.h"
#include "ui/UICUtil/CUIActionExecuteCmd.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIActionSendMsg.h"
#include "ui/UICUtil/UICUtilTrace.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace UICUtil {

namespace {

using UarArguments = UICI::CUIActionFactory::Arguments;
using UarInvokeMode = CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode;

// The refusal trace; always null, for the creator to return.
UICI::IUIAction* uarRefuse(const char* action, const UarArguments& arguments)
{
    // SelectValue with the arguments 7 and x is traced as: CUIActionFactory: SelectValue refuses
    // its arguments ("7", "x").
    std::string text = std::string("CUIActionFactory: ") + action + " refuses its arguments (";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "\"" : ", \"") + arguments[i] + "\"";
    }
    g_trace.line(TCSI::kTraceError, text + ")");
    return nullptr;
}

// Accepts a text only if all of it reads as one finite number; on failure value keeps what the
// caller put there.
bool uarReadFloat(const std::string& text, float& value)
{
    // For an empty text strtof stops at the start, which is also the end, so the test below would
    // accept it as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an older error would make a
    // good number fail.
    errno = 0;
    const float read = std::strtof(text.c_str(), &end);
    // The end test refuses trailing text: "1.5x" stops at the x. The finite test is needed because
    // "inf" and "nan" read without an error.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

// Follows the same pattern as uarReadFloat(), in base 10, and also leaves value alone on failure.
bool uarReadInt(const std::string& text, std::int32_t& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, 3000000000 reads without an error, so the 32-bit limits are tested
    // before the cast.
    if (errno != 0 || end != text.c_str() + text.size() || read < INT32_MIN || read > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(read);
    return true;
}

// A parameter of the dictionary by id or name, and its dictionary type.
bool uarReadParameter(const std::string& text, std::int32_t& id, std::int32_t& type)
{
    std::int32_t read = -1;
    // The number is tried first, so a text such as "12" is taken as an id and is not looked up as
    // a name.
    if (!uarReadInt(text, read)) {
        read = PARI::CParamInfo::getId(text.c_str());
    }
    // The range is tested before the cast to 16 bits, since 65537 cast unchecked would become 1.
    if (read < 0 || read > PARI::CParameter::kMaxId) {
        return false;
    }
    type = PARI::CParamInfo::getType(static_cast<std::int16_t>(read));
    // An empty type counts as no such parameter. By then type has been written, whereas id is
    // written only on success.
    if (type == PARI::CVariant::eEmpty) {
        return false;
    }
    id = read;
    return true;
}

bool uarIsScalarParameter(std::int32_t type)
{
    return type == PARI::CVariant::eBool || type == PARI::CVariant::eLong || type == PARI::CVariant::eFloat;
}

UICI::IUIAction* uarCreateSendMsg(const UarArguments& arguments)
{
    // The count is tested before the first argument is indexed. An empty second argument is
    // accepted and equals leaving the body out.
    if (arguments.empty() || arguments.size() > 2 || arguments[0].empty()) {
        return uarRefuse("SendMsg", arguments);
    }
    return new CUIActionSendMsg(arguments[0], arguments.size() == 2 ? arguments[1] : std::string());
}

UICI::IUIAction* uarCreateExecuteCmd(const UarArguments& arguments)
{
    if (arguments.size() != 1 || arguments[0].empty()) {
        return uarRefuse("ExecuteCmd", arguments);
    }
    return new CUIActionExecuteCmd(arguments[0].c_str());
}

UICI::IUIAction* uarCreateEnterRunMode(const UarArguments& arguments)
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    // With "5" and "2" the modes become 5 and 2; with "5" alone the sub-mode stays 0. An empty
    // second text is refused, not read as 0.
    if (arguments.empty() || arguments.size() > 2 || !uarReadInt(arguments[0], runMode) ||
        (arguments.size() == 2 && !uarReadInt(arguments[1], subMode))) {
        return uarRefuse("EnterRunMode", arguments);
    }
    // Only these run modes have a mode message; another would stop the program when triggered.
    if (runMode < SYMI::eSewing || runMode > SYMI::eStitchRegulator || runMode == SYMI::eUICalibration) {
        return uarRefuse("EnterRunMode", arguments);
    }
    return new UarInvokeMode(UarInvokeMode::eEnterRunMode, runMode, subMode);
}

UICI::IUIAction* uarCreateEnterPreviousMode(const UarArguments& arguments)
{
    // A surplus argument is refused rather than ignored, so the mistake shows in the trace.
    if (!arguments.empty()) {
        return uarRefuse("EnterPreviousMode", arguments);
    }
    return new UarInvokeMode(UarInvokeMode::eEnterPreviousMode, 0, 0);
}

UICI::IUIAction* uarCreateEnterPreviousRunMode(const UarArguments& arguments)
{
    if (!arguments.empty()) {
        return uarRefuse("EnterPreviousRunMode", arguments);
    }
    return new UarInvokeMode(UarInvokeMode::eEnterPreviousRunMode, 0, 0);
}

UICI::IUIAction* uarCreateSelectValue(const UarArguments& arguments)
{
    float value = 0.0F;
    if (arguments.size() != 1 || !uarReadFloat(arguments[0], value)) {
        return uarRefuse("SelectValue", arguments);
    }
    return new CUIActionSelectValue(nullptr, value);
}

UICI::IUIAction* uarCreateChangeParameter(const UarArguments& arguments)
{
    std::int32_t id = 0;
    std::int32_t type = 0;
    float value = 0.0F;
    // The action's value must become a bool, a long or a float.
    if (arguments.empty() || arguments.size() > 2 || !uarReadParameter(arguments[0], id, type) ||
        !uarIsScalarParameter(type) || (arguments.size() == 2 && !uarReadFloat(arguments[1], value))) {
        return uarRefuse("ChangeParameter", arguments);
    }
    // The two constructors keep a given "0" apart from no value at all, which passing the preset 0
    // would not.
    if (arguments.size() == 2) {
        return new CUIActionChangeParameter(id, value);
    }
    return new CUIActionChangeParameter(id);
}

UICI::IUIAction* uarCreateIncrementParameter(const UarArguments& arguments)
{
    std::int32_t id = 0;
    std::int32_t type = 0;
    float step = 0.0F;
    if (arguments.empty() || arguments.size() > 2 || !uarReadParameter(arguments[0], id, type) ||
        (arguments.size() == 2 && !uarReadFloat(arguments[1], step))) {
        return uarRefuse("IncrementParameter", arguments);
    }
    // As for ChangeParameter, an omitted step is left to the action's other constructor instead of
    // being passed as 0.
    if (arguments.size() == 2) {
        return new CUIActionIncrementParameter(id, step);
    }
    return new CUIActionIncrementParameter(id);
}

UICI::IUIAction* uarCreateEditParameter(const UarArguments& arguments)
{
    std::int32_t id = 0;
    std::int32_t type = 0;
    // The type is read only because uarReadParameter() delivers it with the id.
    if (arguments.size() != 1 || !uarReadParameter(arguments[0], id, type)) {
        return uarRefuse("EditParameter", arguments);
    }
    return new CUIActionEditParameter(id);
}

} // namespace

void registerUIActions()
{
    // Each name is repeated in its creator's refusal trace, so a rename has to change both places.
    UICI::CUIActionFactory::registerCreator("SendMsg", &uarCreateSendMsg);
    UICI::CUIActionFactory::registerCreator("ExecuteCmd", &uarCreateExecuteCmd);
    UICI::CUIActionFactory::registerCreator("EnterRunMode", &uarCreateEnterRunMode);
    UICI::CUIActionFactory::registerCreator("EnterPreviousMode", &uarCreateEnterPreviousMode);
    UICI::CUIActionFactory::registerCreator("EnterPreviousRunMode", &uarCreateEnterPreviousRunMode);
    UICI::CUIActionFactory::registerCreator("SelectValue", &uarCreateSelectValue);
    UICI::CUIActionFactory::registerCreator("ChangeParameter", &uarCreateChangeParameter);
    UICI::CUIActionFactory::registerCreator("IncrementParameter", &uarCreateIncrementParameter);
    UICI::CUIActionFactory::registerCreator("EditParameter", &uarCreateEditParameter);
}

} // namespace UICUtil

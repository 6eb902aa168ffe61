#pragma once
// Edits one parameter in the parameter box: opens a modal box of type 5 on a copy of the
// parameter's last reported value (a parameter without values when none was reported) and, when
// the user confirms, asks for the change with the entered value. A cancelled box sends nothing
// and leaves the reported parameter untouched.
// Life: counted (the widgets that bind it). Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICI/IUIAction.h"

#include <cstdint>

namespace UICUtil {

class CUIActionEditParameter : public UICI::IUIAction,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // -1: no parameter, the action does nothing.
    explicit CUIActionEditParameter(std::int32_t parameterId) : m_parameterId(parameterId) {}

    void execute(float argument) override;
    std::int32_t getParameterId() const { return m_parameterId; }

private:
    std::int32_t m_parameterId;
};

} // namespace UICUtil

#pragma once
// Asks the parameter service to add a step to one parameter on each trigger while enabled: the
// fixed step, or the value the widget passes. The step goes as a float whatever the parameter's
// type; nothing is sent while no value of the parameter has been reported.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICUtil/CUIActionAlterParameter.h"

#include <cstdint>

namespace UICUtil {

class CUIActionIncrementParameter : public CUIActionAlterParameter,
                                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    explicit CUIActionIncrementParameter(std::int32_t parameterId) : CUIActionAlterParameter(parameterId) {}
    CUIActionIncrementParameter(std::int32_t parameterId, float fixedStep)
        : CUIActionAlterParameter(parameterId, fixedStep)
    {
    }

    void execute(float argument) override;
};

} // namespace UICUtil

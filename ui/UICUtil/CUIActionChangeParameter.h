#pragma once
// Asks the parameter service for a new value of one parameter on each trigger while enabled: the
// fixed value, or the value the widget passes (a click passes 0), as the parameter's type.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICUtil/CUIActionAlterParameter.h"

#include <cstdint>

namespace UICUtil {

class CUIActionChangeParameter : public CUIActionAlterParameter,
                                 public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    explicit CUIActionChangeParameter(std::int32_t parameterId) : CUIActionAlterParameter(parameterId) {}
    CUIActionChangeParameter(std::int32_t parameterId, float fixedValue)
        : CUIActionAlterParameter(parameterId, fixedValue)
    {
    }

    void execute(float argument) override;
};

} // namespace UICUtil

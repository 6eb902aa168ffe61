#include "ui/UICUtil/CUIActionIncrementParameter.h"

namespace UICUtil {

void CUIActionIncrementParameter::execute(float argument)
{
    if (!isEnabled()) {
        return;
    }
    sendIncrement(static_cast<std::uint16_t>(getParameterId()), valueFor(argument));
}

} // namespace UICUtil

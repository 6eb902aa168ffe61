#include "ui/UICUtil/CUIActionChangeParameter.h"

namespace UICUtil {

void CUIActionChangeParameter::execute(float argument)
{
    if (!isEnabled()) {
        return;
    }
    send(makeParameter(valueFor(argument)));
}

} // namespace UICUtil

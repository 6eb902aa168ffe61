/*
 * Sends a clear request for the layer fixed at construction, ignoring the trigger's argument.
 */
#include "ui/UICUtil/CUIActionParamClearSettings.h"

namespace UICUtil {

void CUIActionParamClearSettings::execute(float)
{
    send(m_layer);
}

} // namespace UICUtil

/*
 * Stores the run mode, notifies observers on a real change, and gives up its own reference only
 * after the thing part has terminated.
 */
#include "ui/UICUtil/CUIModelSYMRunMode.h"

namespace UICUtil {

bool CUIModelSYMRunMode::create()
{
    UIF::CUIFValueModel::addRef();
    return UICI::IUIThing::create();
}

void CUIModelSYMRunMode::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFValueModel::release();
}

void CUIModelSYMRunMode::setRunMode(std::int32_t runMode)
{
    if (runMode == m_runMode) {
        return;
    }
    m_runMode = runMode;
    notifyObservers();
}

} // namespace UICUtil

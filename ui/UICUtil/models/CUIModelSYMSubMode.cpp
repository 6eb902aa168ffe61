/*
 * Stores a new sub-mode before notifying, so observers read the new one, and releases its own
 * reference last in terminate, which may end it.
 */
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICUtil {

bool CUIModelSYMSubMode::create()
{
    UIF::CUIFValueModel::addRef();
    return UICI::IUIThing::create();
}

void CUIModelSYMSubMode::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFValueModel::release();
}

void CUIModelSYMSubMode::setSubMode(std::int32_t subMode)
{
    if (subMode == m_subMode) {
        return;
    }
    m_subMode = subMode;
    notifyObservers();
}

} // namespace UICUtil

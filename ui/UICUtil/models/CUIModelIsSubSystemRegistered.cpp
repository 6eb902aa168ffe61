#include "ui/UICUtil/models/CUIModelIsSubSystemRegistered.h"

#include "framework/SYM/CSystemMGR.h"

namespace UICUtil {

CUIModelIsSubSystemRegistered::CUIModelIsSubSystemRegistered(const char* subsystemName)
    : m_registered(subsystemName != nullptr && SYM::CSystemMGR::instance()->isSubSystemRegistered(subsystemName))
{
}

} // namespace UICUtil

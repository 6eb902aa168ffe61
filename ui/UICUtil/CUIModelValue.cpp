/*
 * Brackets the thing's life with one value-model reference, taken before create and dropped after
 * terminate.
 */
#include "ui/UICUtil/CUIModelValue.h"

namespace UICUtil {

bool CUIModelValue::create()
{
    UIF::CUIFDefaultValueModel::addRef();
    return UICI::IUIThing::create();
}

void CUIModelValue::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFDefaultValueModel::release();
}

} // namespace UICUtil

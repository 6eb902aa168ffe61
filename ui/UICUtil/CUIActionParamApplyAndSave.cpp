#include "ui/UICUtil/CUIActionParamApplyAndSave.h"

#include "ui/UICI/CUIThingContainer.h"

namespace UICUtil {

bool CUIActionParamApplyAndSave::create()
{
    UICI::CUIActionContainer::create();
    return getThingContainer()->create();
}

void CUIActionParamApplyAndSave::terminate()
{
    getThingContainer()->terminate();
    UICI::CUIActionContainer::terminate();
}

void CUIActionParamApplyAndSave::execute(float)
{
    send();
}

void CUIActionParamApplyAndSave::destroySelf()
{
    // Unlike a plain container, the last release ends the action.
    UIF::IUIFReferenceCounted::destroySelf();
}

} // namespace UICUtil

/*
 * Builds a composite action whose children sit in two lists: the thing container creates and
 * terminates them, and the action list passes them the trigger.
 */
#include "ui/UICUtil/CUIActionParamRevertAndSave.h"

#include "parameters/PARI/CParameter.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamClearSettings.h"

namespace UICUtil {

bool CUIActionParamRevertAndSave::create()
{
    UICI::CUIActionContainer::create();
    auto* clearTemp = new CUIActionParamClearSettings(PARI::CParameter::eTemporaryLayer);
    auto* clearUser = new CUIActionParamClearSettings(PARI::CParameter::eUserLayer);
    auto* save = new CUIActionParamApplyAndSave();
    UICI::CUIThingContainer* children = getThingContainer();
    // Each child is entered in both lists, and the order of the addAction calls is the order of
    // the requests.
    children->addThing(clearTemp);
    addAction(clearTemp);
    children->addThing(clearUser);
    addAction(clearUser);
    children->addThing(save);
    addAction(save);
    return children->create();
}

void CUIActionParamRevertAndSave::terminate()
{
    // The children go first, because the base call gives up the action's own reference and may
    // delete it.
    getThingContainer()->terminate();
    UICI::CUIActionContainer::terminate();
}

void CUIActionParamRevertAndSave::destroySelf()
{
    // Unlike a plain container, the last release ends the action (and lets its children go).
    UIF::IUIFReferenceCounted::destroySelf();
}

} // namespace UICUtil

/*
 * Passes execute on to the sender base; terminate drops create's reference last, after the thing's
 * own teardown.
 */
#include "ui/UICEby/CUIActionEbyCalibrate.h"

namespace UICEby {

bool CUIActionEbyCalibrate::create()
{
    UICI::IUIAction::addRef();
    return true;
}

void CUIActionEbyCalibrate::terminate()
{
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionEbyCalibrate::execute(float /*argument*/)
{
    send();
}

} // namespace UICEby

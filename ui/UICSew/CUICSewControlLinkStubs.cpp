// FIXME: the bodies of the controller's drive-start delayer and number callback are missing from
// the controller's interface change; these do nothing so that the UI library links meanwhile.
// Delete this file when the controller's bodies arrive.
#include "ui/UICSew/CUICSewControlDelayer.h"
#include "ui/UICSew/CUICSewControlModels.h"

namespace UICSew {

bool CUICSewControl::CDriveStartDelayer::startBehavior()
{
    return false;
}

void CUICSewControl::CSelectPatternByNumberCB::onValueFinished(float /*value*/)
{
}

} // namespace UICSew

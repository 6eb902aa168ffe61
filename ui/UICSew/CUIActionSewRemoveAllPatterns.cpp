/*
 * Passes each press to the controller; no confirmation is asked here.
 */
#include "ui/UICSew/CUIActionSewRemoveAllPatterns.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewRemoveAllPatterns::execute(float /*argument*/)
{
    getControl()->removeAllPatterns();
}

} // namespace UICSew

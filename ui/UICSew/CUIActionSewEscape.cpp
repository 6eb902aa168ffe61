/*
 * Passes each press on to the controller and keeps no state.
 */
#include "ui/UICSew/CUIActionSewEscape.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewEscape::execute(float /*argument*/)
{
    getControl()->escape();
}

} // namespace UICSew

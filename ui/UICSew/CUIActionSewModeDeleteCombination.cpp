/*
 * Passes each press to the controller, which carries out the mode switch.
 */
#include "ui/UICSew/CUIActionSewModeDeleteCombination.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewModeDeleteCombination::execute(float /*argument*/)
{
    getControl()->modeDeleteCombination();
}

} // namespace UICSew

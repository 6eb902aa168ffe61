/*
 * Passes each press to the controller, which carries out the mode switch.
 */
#include "ui/UICSew/CUIActionSewModeLoadNewCombination.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewModeLoadNewCombination::execute(float /*argument*/)
{
    getControl()->modeLoadNewCombination();
}

} // namespace UICSew

/*
 * Passes each press to the controller, which carries out the mode switch.
 */
#include "ui/UICSew/CUIActionSewModeOverwriteCombination.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewModeOverwriteCombination::execute(float /*argument*/)
{
    getControl()->modeOverwriteCombination();
}

} // namespace UICSew

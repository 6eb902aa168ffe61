/*
 * Passes each press on to the controller without checking that an item is chosen.
 */
#include "ui/UICSew/CUIActionSewRemovePatternFromPersonalProgram.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewRemovePatternFromPersonalProgram::execute(float /*argument*/)
{
    getControl()->removePatternFromPersonalProgram();
}

} // namespace UICSew

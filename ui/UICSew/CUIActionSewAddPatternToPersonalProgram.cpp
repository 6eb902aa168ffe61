/*
 * Hands each press straight to the controller given at construction, keeping nothing itself.
 */
#include "ui/UICSew/CUIActionSewAddPatternToPersonalProgram.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewAddPatternToPersonalProgram::execute(float /*argument*/)
{
    getControl()->addPatternToPersonalProgram();
}

} // namespace UICSew

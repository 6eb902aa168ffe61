/*
 * Passes each press on without checking that a pattern is selected.
 */
#include "ui/UICSew/CUIActionSewRemovePattern.h"

#include "ui/UICSew/CUICSewControl.h"

namespace UICSew {

void CUIActionSewRemovePattern::execute(float /*argument*/)
{
    getControl()->removePattern();
}

} // namespace UICSew

#include "ui/UICSim/CUISimActionTerminate.h"

#include <cstdlib>

namespace UICSim {

void CUISimActionTerminate::run(UIF::CUIFWidget*)
{
    // At once, as the machine's host does: no destructor, no saving, nobody told.
    std::_Exit(0);
}

} // namespace UICSim

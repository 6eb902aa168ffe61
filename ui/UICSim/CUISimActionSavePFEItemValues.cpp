#include "ui/UICSim/CUISimActionSavePFEItemValues.h"

namespace UICSim {

void CUISimActionSavePFEItemValues::run(UIF::CUIFWidget*)
{
    send();
}

} // namespace UICSim

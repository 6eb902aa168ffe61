/*
 * Turns a widget's run call into execute with argument zero.
 */
#include "ui/UICI/IUIAction.h"

namespace UICI {

void IUIAction::run(UIF::CUIFWidget*)
{
    execute(0.0F);
}

} // namespace UICI

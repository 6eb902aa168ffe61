/*
 * Reduces an entered number to two values: -0.3 gives 1.0, -0.0 gives 0.0.
 */
#include "emulator/PFGWin32/CBinaryOperatingItemControl.h"

namespace PFGWin32 {

double CBinaryOperatingItemControl::convert(double x) const
{
    return x != 0.0 ? 1.0 : 0.0;
}

} // namespace PFGWin32

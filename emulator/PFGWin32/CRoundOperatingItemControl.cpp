#include "emulator/PFGWin32/CRoundOperatingItemControl.h"

#include <cmath>

namespace PFGWin32 {

double CRoundOperatingItemControl::convert(double x) const
{
    // fmod keeps the sign of x: -0.25 gives -0.25, which is 0.75 of a turn.
    double r = std::fmod(x, 1.0);
    if (r < 0.0) {
        r += 1.0;
    }
    return r;
}

} // namespace PFGWin32

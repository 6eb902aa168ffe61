#include "emulator/PFGWin32/CFloatingOperatingItemControl.h"

namespace PFGWin32 {

double CFloatingOperatingItemControl::convert(double x) const
{
    if (x < getRangeMin()) {
        return getRangeMin();
    }
    if (x > getRangeMax()) {
        return getRangeMax();
    }
    return x;
}

} // namespace PFGWin32

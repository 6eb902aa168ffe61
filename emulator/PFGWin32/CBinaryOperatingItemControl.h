#pragma once
// The control of an item of type 0: an entered number becomes 1.0 when it is not 0, else 0.0.
// Thread: as COperatingItemControl.
#include "emulator/PFGWin32/COperatingItemControl.h"

namespace PFGWin32 {

class CBinaryOperatingItemControl : public COperatingItemControl {
public:
    explicit CBinaryOperatingItemControl(const ItemDescription& item) : COperatingItemControl(item) {}
    double convert(double x) const override;
};

} // namespace PFGWin32

#pragma once
// The control of an item of type 2: an entered number becomes its fraction of a turn, in [0, 1).
// Thread: as COperatingItemControl.
#include "emulator/PFGWin32/COperatingItemControl.h"

namespace PFGWin32 {

class CRoundOperatingItemControl : public COperatingItemControl {
public:
    explicit CRoundOperatingItemControl(const ItemDescription& item) : COperatingItemControl(item) {}
    double convert(double x) const override;
};

} // namespace PFGWin32

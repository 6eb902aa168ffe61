#pragma once
// The control of an item of type 1: an entered number becomes itself limited to the item's range.
// Thread: as COperatingItemControl.
#include "emulator/PFGWin32/COperatingItemControl.h"

namespace PFGWin32 {

class CFloatingOperatingItemControl : public COperatingItemControl {
public:
    explicit CFloatingOperatingItemControl(const ItemDescription& item) : COperatingItemControl(item) {}
    double convert(double x) const override;

protected:
    bool isWithinRange(double x) const override { return x >= getRangeMin() && x <= getRangeMax(); }
};

} // namespace PFGWin32

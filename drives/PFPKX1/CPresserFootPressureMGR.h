#pragma once
// The manager of the presser-foot pressure. It goes through the life cycle and has no work of its
// own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/PFPI/IPresserFootPressureMGR.h"

#include <cstdint>

namespace PFPKX1 {

class CPresserFootPressureMGR : public SYMI::CBasicSubSystemMGR<PFPI::IPresserFootPressureMGR> {
public:
    CPresserFootPressureMGR();

    std::int32_t getVersionCode() const override { return 0; }
};

} // namespace PFPKX1

#pragma once
// A ramp strategy: plans the single steps of a stepper move within a time budget. Strategies are
// shared through MMU::CRcPtr and counted in themselves; the last release deletes one. So far only
// the counted node that a stepper is handed; the strategy kinds and their planning come with the
// stepper ramps.
#include "framework/MMU/CRefCounted.h"

namespace IOPI {

class IStepperRampStrategy : public MMU::CRefCounted {
protected:
    IStepperRampStrategy() = default;
    ~IStepperRampStrategy() override = default;
};

} // namespace IOPI

#pragma once
// Runs its children as late as possible: when they fit the move's steps exactly and leave time
// over, that time goes first, as one block of pauses, and the children follow.
// Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/CStepperRampStrategyWithChildren.h"

namespace IOPI {

class CStepperRampStrategyAsLateAsPossible : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyAsLateAsPossible";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // A trial run and the real one.
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
};

} // namespace IOPI

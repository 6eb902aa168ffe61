#pragma once
// A ramp computed for the length of the move: it accelerates from "MaxStepUs" towards
// "MinStepUs", runs at "MinStepUs" and decelerates symmetrically, in 24.8 fixed point and integer
// arithmetic only. Long stretches at constant speed go out as one step in blocks of up to 255
// repetitions. Between the acceleration and the run, and between the run and the deceleration,
// the strategies named "StrategyNameAfterAcceleration" and "StrategyNameBeforeDecceleration" run
// when they are bound (current-table changes, for instance). Its nominal steps are 1: among
// siblings it takes every step that the others leave.
// Thread and ownership: see IStepperRampStrategy; the named strategies are shared.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <string>

namespace IOPI {

class CStepperRampStrategyCalculatedRamp : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyCalculatedRamp";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    // Makes exactly steps steps (none when steps is not positive); see NOTE 1 in the .cpp.
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // 1.
    std::int32_t getSteps() override { return 1; }
    // Binds the two names with the root's find unless they are bound already; an empty name or
    // one that is not found stays unbound and is skipped.
    void resolve(IStepperRampStrategy* root) override;
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
    void unbind() override;

private:
    std::uint16_t m_minStepUs = 1;
    std::uint16_t m_maxStepUs = 1;
    std::string m_afterAccelerationName;
    std::string m_beforeDecelerationName;
    MMU::CRcPtr<IStepperRampStrategy> m_afterAcceleration;
    MMU::CRcPtr<IStepperRampStrategy> m_beforeDeceleration;
};

} // namespace IOPI

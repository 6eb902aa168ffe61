#pragma once
// Chooses by the length of the move: more steps than "StepRange" run the upper child, the others
// the lower-equal child. Both children must be there when it calculates (the tree check refuses a
// file without them). Thread and ownership: see IStepperRampStrategy; the children are shared.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>

namespace IOPI {

class CStepperRampStrategyStepRange : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyStepRange";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    // "StepRange", then the two children, either of which may be absent.
    void serialize(SERI::ISerContext& context) override;
    // A missing child is a fatal error.
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // The smaller of the two children's steps; a missing child is a fatal error.
    std::int32_t getSteps() override;
    // Hands the root on to both children.
    void resolve(IStepperRampStrategy* root) override;
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
    void unbind() override;

private:
    std::int32_t m_stepRange = 0;
    MMU::CRcPtr<IStepperRampStrategy> m_lowerEqual;
    MMU::CRcPtr<IStepperRampStrategy> m_upper;
};

} // namespace IOPI

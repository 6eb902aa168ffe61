#pragma once
// Stands for the strategy named "RealStrategyName" elsewhere in the tree, bound when the tree is
// read; it must be bound when it calculates (the tree check refuses a file where it is not).
// Thread and ownership: see IStepperRampStrategy; the target is shared.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <string>

namespace IOPI {

class CStepperRampStrategyProxy : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyProxy";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    // The target calculates; without one, a fatal error.
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // The target's steps; without one, a fatal error.
    std::int32_t getSteps() override;
    // Looks "RealStrategyName" up with the root's find unless a target is bound already. An empty
    // name names no strategy.
    void resolve(IStepperRampStrategy* root) override;
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;
    void unbind() override;

private:
    std::string m_realStrategyName;
    MMU::CRcPtr<IStepperRampStrategy> m_target;
};

} // namespace IOPI

#pragma once
// Chooses one child for the move: among the children whose nominal steps fit, those that use the
// move's steps up exactly are candidates, and the one that leaves the most time ("Fastest") or
// the one that fits the time budget most closely runs. Nothing runs without a candidate.
// Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/CStepperRampStrategyWithChildren.h"

namespace IOPI {

class CStepperRampStrategyBestSpeed : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategyBestSpeed";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    // "Strategies", then "Fastest".
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // The smallest of the children's steps (0 without children).
    std::int32_t getSteps() override;
    // A trial run of each child and the run of the chosen one.
    std::uint64_t checkLinks(CStepperRampTreeCheck& check) override;

private:
    // Whether a candidate leaving timeLeft replaces the one chosen so far, which left chosenLeft.
    bool isBetter(std::int32_t timeLeft, std::int32_t chosenLeft) const;

    bool m_fastest = true;
};

} // namespace IOPI

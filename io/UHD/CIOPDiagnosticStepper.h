#pragma once
// Records the step times of each planned move of a stepper and sends them as one
// IOPI::CMsgIOPStepperTiming: the move executor's diagnostic recorder, which plans every move a
// second time against itself. Each step time is listed as often as its repeat block runs.
// Thread: the move executor's. Owned by the move executor.
#include "framework/MMU/CRcPtr.h"
#include "io/IOPI/points/CMsgIOPStepperTiming.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UHD {

class CIOPDiagnosticStepper : public IOPI::IStepperRampStrategy::IStepperRampCB,
                              public IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingSender {
public:
    explicit CIOPDiagnosticStepper(std::string stepperName);

    // IStepperRampCB: a block's count applies to the steps added after it.
    void beginRepeat(int count) override { m_repeatCount = count; }
    void addStep(std::uint16_t stepTimeUs) override;

    // Plans |steps| steps within timeUs with the stored strategy and sends the step times; false
    // when no strategy is stored.
    bool prepareMotion(std::int32_t steps, std::int32_t timeUs);
    void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy);

private:
    // Steps added before the first block count once.
    int m_repeatCount = 1;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
    std::string m_stepperName;
    std::vector<std::int32_t> m_stepTimes;
};

} // namespace UHD

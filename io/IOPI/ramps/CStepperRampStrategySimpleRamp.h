#pragma once
// A ramp of fixed step times ("Ramp", microseconds each): one forward step per entry, all in one
// block. Thread and ownership: see IStepperRampStrategy.
#include "io/IOPI/ramps/IStepperRampStrategy.h"

#include <cstdint>
#include <vector>

namespace IOPI {

class CStepperRampStrategySimpleRamp : public IStepperRampStrategy {
public:
    static constexpr const char* kTypeName = "CStepperRampStrategySimpleRamp";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override;
    // The number of entries.
    std::int32_t getSteps() override;

protected:
    const std::vector<std::uint16_t>& getRamp() const { return m_ramp; }
    // The sum of the entries.
    std::int64_t getTotalTimeUs() const { return m_totalTimeUs; }
    // Sums the entries up once they are read.
    bool finishReading(std::string& problem) override;

private:
    std::vector<std::uint16_t> m_ramp;
    std::int64_t m_totalTimeUs = 0;
};

} // namespace IOPI

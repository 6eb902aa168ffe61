#pragma once
// Tension to stepper position along one straight line between configured end points, shifted
// afterwards by the user's adjustment KVD_THREAD_TENSION_ADJUSTMENT (steps). TensionMin and
// TensionMax are thread-tension units: the mapping divides the tenths it gets by 10 itself. A
// configuration with equal tension or step bounds is refused when read. Thread: the thread
// tension's. Owned by the handler's configuration.
#include "drives/TTAKX1/ITension2StepperPosition.h"

namespace TTAKX1 {

class CTTAHandler::CTension2StepperZB : public ITension2StepperPosition {
public:
    static constexpr std::uint16_t kAdjustmentId = 257; // KVD_THREAD_TENSION_ADJUSTMENT

    CTension2StepperZB() = default;

    const char* getName() const override { return "Tension2StepperZB"; }
    void serialize(SERI::ISerContext& context) override;
    // Reads the attributes, then fails the stream when a bound pair is empty.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    bool toStepperPosition(double tensionTimes10, std::int32_t& steps) override;
    // The inverse of toStepperPosition: the adjustment removed, the steps held to
    // [StepMin, StepMax], the tension to [TensionMin, TensionMax].
    bool toTension(std::int32_t steps, double& tensionTimes10) override;

private:
    // Both bound pairs span something (never the case before the configuration is read).
    bool hasRange() const { return m_tensionMin != m_tensionMax && m_stepMin != m_stepMax; }

    double m_tensionMin = 0;
    double m_tensionMax = 0;
    std::int32_t m_stepMin = 0;
    std::int32_t m_stepMax = 0;
};

} // namespace TTAKX1

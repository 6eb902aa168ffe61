#pragma once
// Polls the speed slider "aiSsuSlider", normalises each reading with the calibration corrections
// of SRC_CALIBRATION_SSU, and for a move of more than 3 hands it to the sensor and publishes the
// slider position as KVD_SSU_SLIDER_POS. Thread: the sensor's. Owned by the sensor.
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "io/UHDI/IInputPollerCB.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>

namespace IOPI {
class IAnalogInput;
}
namespace UHD {
class CAnalogInputPoller;
}

namespace MSSZB2 {

class CManualSpeedSensor::CStartStopSensorObserver
    : public UHDI::IInputPollerCB,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kInputName = "aiSsuSlider";
    static constexpr std::uint16_t kPositionParameter = 156;      // KVD_SSU_SLIDER_POS
    static constexpr std::uint16_t kMinCorrectionParameter = 271; // SRC_CALIBRATION_SSU_MIN_VALUE_CORRECTION
    static constexpr std::uint16_t kMaxCorrectionParameter = 272; // SRC_CALIBRATION_SSU_MAX_VALUE_CORRECTION
    static constexpr std::uint32_t kHysteresis = 3;

    // The raw reading r mapped from the calibrated span lower ... upper onto 0 ... rangeMax -
    // rangeMin, held to at most rangeMax (unsigned 32-bit); below the lower edge rangeMin.
    static std::uint32_t normalise(std::uint32_t r, std::uint32_t rangeMin, std::uint32_t rangeMax,
                                   std::int32_t minCorrection, std::int32_t maxCorrection);

    CStartStopSensorObserver(CManualSpeedSensor* owner, FwThread* thread);
    ~CStartStopSensorObserver() override;

    void setPollingRate(std::uint32_t ms) { m_pollingRate = ms; }
    // Looks "aiSsuSlider" up; false (Error trace) when it is missing or no analog input.
    bool findInput();
    // Opens the input, makes the poller and prepares it with the token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);
    void setCalibrationSet(PARI::CPublicParamSetPacker* set) { m_calibrationSet = set; }
    void activate();
    void deactivate();
    std::uint32_t getRangeMax() const;
    std::uint32_t getRangeMin() const;

    void onInputChanged(std::int32_t value) override;

private:
    // A correction of the set's TEMP layer with fall-through; 0 when it has none.
    std::int32_t correction(std::uint16_t id) const;

    std::uint32_t m_discriminator = 0;
    std::uint16_t m_filterCount = 5;
    std::uint32_t m_lastSliderValue = 0;
    std::uint32_t m_pollingRate = 0;
    FwThread* m_thread;
    std::unique_ptr<UHD::CAnalogInputPoller> m_poller;
    CManualSpeedSensor* m_owner;
    PARI::CPublicParamSetPacker* m_calibrationSet = nullptr;
    IOPI::IAnalogInput* m_input = nullptr;
};

} // namespace MSSZB2

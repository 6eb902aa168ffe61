#pragma once
// The step range of the tension stepper: the configured Min and Max, narrowed by a calibrated
// range from the parameters SRC_TTA_DEVICE_UNIT_RANGE_*. A calibrated bound outside the
// configured one is replaced by it, written back and saved once. Thread: the thread tension's,
// a framework thread (it sends change requests). Owned by the handler's configuration.
#include "drives/TTAKX1/CTTAHandler.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <optional>

namespace TTAKX1 {

class CTTAHandler::CDeviceUnitRange : public SERI::IComplexType,
                                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr std::uint16_t kMinId = 375;  // SRC_TTA_DEVICE_UNIT_RANGE_MIN
    static constexpr std::uint16_t kMaxId = 376;  // SRC_TTA_DEVICE_UNIT_RANGE_MAX
    static constexpr std::uint16_t kDoneId = 377; // SRC_TTA_DEVICE_UNIT_RANGE_CALIBRATION_DONE

    CDeviceUnitRange() = default;

    const char* getName() const override { return "TTA_DeviceUnitRange"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // The calibrated bound when the calibration is done, held inside the configured range.
    std::int32_t getMax();
    std::int32_t getMin();
    // Lowers the value to getMax, then raises it to getMin.
    void clamp(std::int32_t& value);

private:
    // The calibrated bound held by the configured one (above: larger is outside), or the
    // configured one when there is no calibrated value.
    std::int32_t calibratedBound(std::uint16_t id, std::int32_t configured, bool outsideAbove,
                                 std::optional<std::int32_t>& lastCorrected);

    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
    std::uint16_t m_objectId = 1;
    // Per bound, the calibrated value last corrected: it stays in the parameter until the change
    // request has gone round, and is written back and saved once, not on every call.
    std::optional<std::int32_t> m_correctedMin;
    std::optional<std::int32_t> m_correctedMax;
};

} // namespace TTAKX1

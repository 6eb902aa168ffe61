#pragma once
// Polls the analog pedal input, classifies each reading into a range (inactive, undefined,
// kickback, forward with a speed value), publishes the pedal position as SRC_FOOT_CONTROL_POSITION
// and hands the reading to the sensor while the upper-shaft safety circuit is active; a press that
// comes while it is not waits for its next "Active" true, a release always passes. It is also the
// configuration object "MSS_FootControlSensorObserver" with the range thresholds.
// Thread: the sensor's. Owned by the sensor.
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "drives/USSI/CMsgUSSState.h"
#include "framework/statecharts/FwReactive.h"
#include "io/UHDI/IInputPollerCB.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace IOPI {
class IAnalogInput;
}
namespace UHD {
class CAnalogInputPoller;
}

namespace MSSZB2 {

class CManualSpeedSensor::CFootControlSensorObserver
    : public FwReactive,
      public UHDI::IInputPollerCB,
      public SERI::IComplexType,
      public USSI::CMsgUSSState::CMsgUSSStateReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "MSS_FootControlSensorObserver";
    static constexpr std::uint16_t kPositionParameter = 141; // SRC_FOOT_CONTROL_POSITION

    enum ERange : std::int32_t { eUndefined = -1, eInactive = 0, eKickback = 2, eForward = 3, eDeactivated = 4 };
    enum EEvent : std::int32_t {
        toPressFC_CFootControlSensorObserver_Event = 31000,
        toReleaseFC_CFootControlSensorObserver_Event = 31001,
        toUSSActive_CFootControlSensorObserver_Event = 31002,
    };
    enum EState : std::int32_t { eNone, eWaitUSS, eIdle };

    // The range thresholds in raw units of the pedal input.
    struct Thresholds {
        std::uint32_t inactive = 5;            // Range0Inactive
        std::uint32_t lowerUndefined = 40;     // Range1Undefined
        std::uint32_t backward = 55;           // Range2Backward
        std::uint32_t upperUndefined = 80;     // Range3Undefined
        std::uint32_t forwardMin = 105;        // Range4ForwardMin
        std::uint32_t forwardPercentage = 175; // Range5ForwardPercentage
    };
    // What a raw reading means: the value handed on, its range and the pedal position published
    // in percent (none for the undefined bands; -1 for a kickback).
    struct Reading {
        std::uint32_t value;
        std::int32_t range;
        std::optional<std::int32_t> percent;
    };
    // Classifies the raw reading r of an input whose range is rangeMin ... rangeMax. The forward
    // value rises linearly from 0 at forwardMin to rangeMax - rangeMin at forwardPercentage.
    static Reading classify(const Thresholds& thresholds, std::uint32_t r, std::uint32_t rangeMin,
                            std::uint32_t rangeMax);
    // Whether the thresholds rise and the forward span is not empty (the conversion divides by it).
    static bool isValid(const Thresholds& thresholds);

    CFootControlSensorObserver(CManualSpeedSensor* owner, FwThread* thread);
    ~CFootControlSensorObserver() override;

    // Loads the configuration object; without a stored one the defaults hold.
    void readConfiguration();
    // Looks the point up; false (Error trace) when it is missing or no analog input.
    bool setIOPoint(const std::string& name);
    void setPollingRate(std::uint32_t ms) { m_pollingRate = ms; }
    // Opens the input, makes the poller, prepares it with the token and starts the statechart.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);
    void activate();
    // The stored range becomes 4, so that the next reading is always reported.
    void deactivate();
    std::uint32_t getRangeMax() const;
    std::uint32_t getRangeMin() const;
    bool hasInput() const { return m_input != nullptr; }

    void onInputChanged(std::int32_t value) override;
    void onMsgUSSState(USSI::CMsgUSSState* message) override;

    // "Range0Inactive" ... "Range5ForwardPercentage" (unsigned long), "FilterCount" (unsigned
    // short), all mandatory.
    void serialize(SERI::ISerContext& context) override;
    const char* getName() const override { return kClassName; }
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    const Thresholds& getThresholds() const { return m_thresholds; }
    std::uint16_t getFilterCount() const { return m_filterCount; }
    // The active state; eNone before the statechart starts.
    EState getState() const;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    bool isGateOpen() const;
    void trigger(EEvent event);
    void passOn();
    void publish(std::int32_t percent);

    std::int32_t m_footControlRange = eUndefined;
    std::uint32_t m_footControlValue = 0;
    std::uint32_t m_discriminator = 0;
    std::uint16_t m_filterCount = 5;
    std::uint16_t m_objectId = 1;
    std::uint32_t m_pollingRate = 0;
    Thresholds m_thresholds;
    std::unique_ptr<UHD::CAnalogInputPoller> m_poller;
    CManualSpeedSensor* m_owner;
    IOPI::IAnalogInput* m_input = nullptr;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace MSSZB2

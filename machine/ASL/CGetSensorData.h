#pragma once
// The sensor-data command of the stitch regulator, so far its configuration part: the regulation
// constants "ZRLCalculationConfiguration" of the stitch-regulator configuration (class
// "ASL_CGetSensorData"). The regulation itself grows here with regulated sewing.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace ASL {

class CGetSensorData : public SERI::IComplexType {
public:
    // The regulation constants as stored; the values the file does not give start at 0, except
    // those with a default of their own.
    struct Calculation {
        float boostStartOffsetBaseMode1 = 15.0f;
        float boostStartOffsetBaseMode2 = 15.0f;
        float boostStartOffsetDyn = 1.0f;
        float boostOffsetReduction = 0.0f;
        std::uint16_t filterDefaultLenMode1 = 0;
        std::uint16_t filterDefaultLenMode2 = 0;
        std::uint16_t boostStartStopDetect = 0;
        float baseResolution = 0.0f;
        float machineDelayTimeQuad = 0.0f;
        std::uint32_t speedSwitchToShotMode = 0;
        std::uint32_t speedSwitchToContMode = 0;
        std::uint32_t shotModeCutInTime = 0;
        float ssuSwitchOffSpeed = 0.0f;
        std::uint32_t maxSpeedMainDrive = 0;
        std::uint32_t minSpeedMainDrive = 0;
        std::int32_t movedTooFastBeeper = 0;
        std::uint32_t speedChangeHysteresis = 0;
        std::uint32_t sewingTimeout = 0;
        bool decelerationBreakOn = false;
        float telegramValid = 1.75f;
    };

    CGetSensorData() = default;

    const char* getName() const override { return "ASL_CGetSensorData"; }
    // The 20 constants, each mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    const Calculation& getCalculation() const { return m_calculation; }

private:
    Calculation m_calculation;
    std::uint16_t m_objectId = 0;
};

} // namespace ASL

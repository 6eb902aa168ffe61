#pragma once
// The first link of the pressure-control chain: turns one measurement of the presser-foot height,
// with the main-shaft angle and speed, into a calculated and a steady fabric thickness.
// Thread: the presser-foot pressure manager's.
#include "drives/PCSI/IPCS.h"

#include <cstdint>

namespace PCSI {

class IPCSFabricThickness : public IPCS {
public:
    // One measurement.
    class CInput {
    public:
        // Every field 0 or false; the time stamp is left unset.
        CInput() = default;
        // Stamps the record with the high-resolution counter now.
        CInput(float distance, std::int32_t speed, float angle, bool forceDown, float position, bool hold);
        // With an explicit time stamp of the high-resolution counter.
        CInput(float distance, std::int32_t speed, float angle, bool forceDown, float position, bool hold,
               std::int64_t timeStamp);

        // The stepper set-point (mm) in force when the height was measured.
        float getPosition() const { return m_position; }
        // The measurement counts as a feed-dog-down sample whatever the angle.
        bool isForceDown() const { return m_forceDown; }
        // The measured presser-foot height (mm).
        float getDistance() const { return m_distance; }
        // The controller makes no correction for this measurement.
        bool isHold() const { return m_hold; }
        std::int64_t getTimeStamp() const { return m_timeStamp; }
        // The main-shaft angle (degrees).
        float getAngle() const { return m_angle; }
        // The main-shaft speed (rpm).
        std::int32_t getSpeed() const { return m_speed; }

    private:
        float m_position = 0;
        bool m_forceDown = false;
        float m_distance = 0;
        bool m_hold = false;
        std::int64_t m_timeStamp = 0;
        float m_angle = 0;
        std::int32_t m_speed = 0;
    };

    // The thickness of one measurement; Position, Hold, TimeStamp and Speed come from its input.
    class COutput {
    public:
        COutput() = default;

        void fill(const CInput& input, float steady, float calculated, bool updated);

        float getPosition() const { return m_position; }
        // The measurement fell into a feed-dog window.
        bool isUpdated() const { return m_updated; }
        float getCalculated() const { return m_calculated; }
        float getSteady() const { return m_steady; }
        bool isHold() const { return m_hold; }
        std::int64_t getTimeStamp() const { return m_timeStamp; }
        std::int32_t getSpeed() const { return m_speed; }

    private:
        float m_position = 0;
        bool m_updated = false;
        float m_calculated = 0;
        float m_steady = 0;
        bool m_hold = false;
        std::int64_t m_timeStamp = 0;
        std::int32_t m_speed = 0;
    };

    // Always true.
    virtual bool calculate(const CInput& input, COutput& output) = 0;
};

} // namespace PCSI

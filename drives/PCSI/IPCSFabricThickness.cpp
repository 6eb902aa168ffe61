#include "drives/PCSI/IPCSFabricThickness.h"

#include "framework/OSSI/IOSServiceMGR.h"

namespace PCSI {

IPCSFabricThickness::CInput::CInput(float distance, std::int32_t speed, float angle, bool forceDown, float position,
                                    bool hold)
    : CInput(distance, speed, angle, forceDown, position, hold, 0)
{
    OSSI::getTimeStamp(m_timeStamp);
}

IPCSFabricThickness::CInput::CInput(float distance, std::int32_t speed, float angle, bool forceDown, float position,
                                    bool hold, std::int64_t timeStamp)
    : m_position(position), m_forceDown(forceDown), m_distance(distance), m_hold(hold), m_timeStamp(timeStamp),
      m_angle(angle), m_speed(speed)
{
}

void IPCSFabricThickness::COutput::fill(const CInput& input, float steady, float calculated, bool updated)
{
    m_position = input.getPosition();
    m_updated = updated;
    m_calculated = calculated;
    m_steady = steady;
    m_hold = input.isHold();
    m_timeStamp = input.getTimeStamp();
    m_speed = input.getSpeed();
}

} // namespace PCSI

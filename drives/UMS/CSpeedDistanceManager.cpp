#include "drives/UMS/CSpeedDistanceManager.h"

#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace UMS {

std::uint32_t CPositionController::CSpeedDistanceManager::getMaxSpeed(std::uint32_t distance) const
{
    return distance < m_maxSpeed.size() ? m_maxSpeed[distance] : static_cast<std::uint32_t>(kNoLimit);
}

void CPositionController::CSpeedDistanceManager::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleCollection<std::vector<std::uint32_t>> maxSpeed("MaxSpeed", &m_maxSpeed);
    context.addCollection(maxSpeed);
}

} // namespace UMS

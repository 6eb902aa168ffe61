#include "emulator/PFE/CIOPoint.h"

#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/IIOPointMGR.h"

namespace PFE {

CIOPoint::~CIOPoint()
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    if (m_registered != nullptr && registry != nullptr && registry->getIOPoint(m_pointId) == m_registered) {
        registry->unregisterIOPoint(m_pointId.c_str());
    }
}

bool CIOPoint::readAttributes(CExpression& owner)
{
    if (!m_pointId.empty()) {
        return true;
    }
    const bool named = owner.readString("PointId", m_pointId);
    return owner.readString("Description", m_description) && named;
}

bool CIOPoint::registerPoint(IOPI::IIOPoint* point, CExpression& owner)
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    if (registry == nullptr) {
        return true;
    }
    if (registry->isRegistered(m_pointId)) {
        owner.reportError("an IO point named '" + m_pointId + "' is registered already");
        return false;
    }
    registry->registerIOPoint(m_pointId.c_str(), point);
    m_registered = point;
    traceLine(TCSI::kTraceInfo, "IO point '" + m_pointId + "' registered");
    return true;
}

bool CNumericIOPoint::readAttributes(CExpression& owner)
{
    const bool named = CIOPoint::readAttributes(owner);
    const bool low = owner.readUnsigned("RangeMin", m_rangeMin);
    return owner.readUnsigned("RangeMax", m_rangeMax) && low && named;
}

} // namespace PFE

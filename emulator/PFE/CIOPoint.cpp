#include "emulator/PFE/CIOPoint.h"

#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/BTI/TextUtilities.h"
#include "io/IOPI/points/IIOPointMGR.h"

#include <algorithm>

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
    const bool named = owner.readString("PointId", m_pointId) && checkPointName(m_pointId, owner);
    if (!named) {
        m_pointId.clear();
    }
    return owner.readString("Description", m_description) && named;
}

bool CIOPoint::checkPointName(const std::string& name, CExpression& owner)
{
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](char c) { return BTI::isControlCharacter(static_cast<unsigned char>(c)); });
    if (!name.empty() && !control) {
        return true;
    }
    const CExpressionNamespace* expressions = owner.getOwningNamespace();
    const std::string file = expressions != nullptr ? " in '" + expressions->getSource() + "'" : std::string();
    owner.reportError("PointId '" + BTI::escapeControlCharacters(name) + "'" + file +
                      " is refused: a point name is text " + "without control characters");
    return false;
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
    g_trace.line(TCSI::kTraceInfo, "IO point '" + m_pointId + "' registered");
    return true;
}

bool CNumericIOPoint::readAttributes(CExpression& owner)
{
    const bool named = CIOPoint::readAttributes(owner);
    const bool low = owner.readUnsigned("RangeMin", m_rangeMin);
    return owner.readUnsigned("RangeMax", m_rangeMax) && low && named;
}

} // namespace PFE

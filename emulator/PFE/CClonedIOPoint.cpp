#include "emulator/PFE/CClonedIOPoint.h"

#include "emulator/PFE/CIOPoint.h"
#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/points/IIOPointMGR.h"

namespace PFE {

CClonedIOPoint::~CClonedIOPoint()
{
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    if (m_registered && registry != nullptr && registry->isRegistered(m_ownName) &&
        registry->getIOPoint(m_ownName) == m_registeredPoint) {
        registry->unregisterIOPoint(m_ownName.c_str());
    }
}

void CClonedIOPoint::resolveInputs()
{
    if (readString("PointId", m_ownName)) {
        CIOPoint::checkPointName(m_ownName, *this);
    }
    if (!readString("CloneOf", m_cloneOfName)) {
        return;
    }
    CExpression* source = findReferencedExpression(m_cloneOfName);
    // A clone of no node refuses the namespace, as a reference to no node does: the file can be
    // edited on the machine's drive.
    if (source == nullptr) {
        reportError("CloneOf names no expression: '" + m_cloneOfName + "'");
        return;
    }
    source->readString("PointId", m_sourceName);
}

bool CClonedIOPoint::registerPoints()
{
    bool registered = true;
    IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance();
    if (registry != nullptr) {
        if (registry->isRegistered(m_ownName)) {
            reportError("an IO point named '" + m_ownName + "' is registered already");
            registered = false;
        } else {
            m_registeredPoint = registry->getIOPoint(m_sourceName);
            registry->registerIOPoint(m_ownName.c_str(), m_registeredPoint);
            m_registered = true;
            g_trace.line(TCSI::kTraceInfo,
                         "IO point '" + m_ownName + "' registered as a clone of '" + m_sourceName + "'");
        }
    }
    return CExpression::registerPoints() && registered;
}

} // namespace PFE

#include "io/VFM/CStateObserverEntry.h"

#include <algorithm>

namespace VFM {

namespace {

bool appendOnce(std::vector<int>& codes, int functionCode)
{
    if (std::find(codes.begin(), codes.end(), functionCode) != codes.end()) {
        return false;
    }
    codes.push_back(functionCode);
    return true;
}

} // namespace

void CStateObserverEntry::onStateEntered(int functionCode)
{
    if (m_active) {
        return;
    }
    m_active = true;
    m_observer->onStateEntered(functionCode);
}

void CStateObserverEntry::onStateExited(int functionCode)
{
    if (!m_active) {
        return;
    }
    m_active = false;
    m_observer->onStateExited(functionCode);
}

bool CStateObserverEntry::addEnterFunction(int functionCode)
{
    return appendOnce(m_enterFunctions, functionCode);
}

bool CStateObserverEntry::addExitFunction(int functionCode)
{
    return appendOnce(m_exitFunctions, functionCode);
}

} // namespace VFM

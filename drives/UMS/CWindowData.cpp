/*
 * Answers queries for a window's bounds and length from the manager's live table, copying nothing
 * in advance.
 */
#include "drives/UMS/CWindowData.h"

#include "drives/UMS/CManager2Encoder.h"

namespace UMS {

bool CWindowEncoderManager::CWindowData::getWindow(const std::string& windowName, std::int16_t& start,
                                                   std::int16_t& stop)
{
    // On a false result start and stop keep the caller's values, so the result must be checked
    // before they are used. A null manager gives false without a trace.
    if (m_manager == nullptr) {
        return false;
    }
    const CManager2Encoder* window = m_manager->findWindow(windowName);
    if (window == nullptr) {
        return false;
    }
    start = static_cast<std::int16_t>(window->getStart());
    stop = static_cast<std::int16_t>(window->getStop());
    return true;
}

std::int16_t CWindowEncoderManager::CWindowData::getWindowLength(const std::string& windowName)
{
    const CManager2Encoder* window = m_manager != nullptr ? m_manager->findWindow(windowName) : nullptr;
    return window != nullptr ? static_cast<std::int16_t>(window->getLength()) : static_cast<std::int16_t>(-1);
}

} // namespace UMS
